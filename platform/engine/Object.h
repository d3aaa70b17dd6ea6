#pragma once
// Anything a Handle can point at. Handles never dangle: each live Object holds a
// slot in one table, and a slot's generation moves on when its Object dies, so
// a stale handle reads as null instead of touching freed memory.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return _slot; }
    uint32_t HandleGen() const { return _gen; }

    // Resolves a slot/generation pair; null once the Object is gone.
    static Object* Resolve(uint32_t slot, uint32_t gen);
    static size_t LiveCount();

private:
    uint32_t _slot;
    uint32_t _gen;
};

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* p) {
        if (p) {
            _slot = p->HandleSlot();
            _gen = p->HandleGen();
        }
    }
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& o) : _slot(o.Slot()), _gen(o.Gen()) {}

    T* Get() const {
        if (_gen == 0) return nullptr;
        Object* o = Object::Resolve(_slot, _gen);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for an empty handle and for one whose object is gone.
    bool IsNull() const { return Get() == nullptr; }
    void Reset() { _slot = _gen = 0; }

    uint32_t Slot() const { return _slot; }
    uint32_t Gen() const { return _gen; }
    // Same target (both may be gone); an empty handle equals only empty ones.
    friend bool operator==(const Handle& a, const Handle& b) { return a._slot == b._slot && a._gen == b._gen; }

private:
    uint32_t _slot = 0;
    uint32_t _gen = 0;
};

}  // namespace engine
