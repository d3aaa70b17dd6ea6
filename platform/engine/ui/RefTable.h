#pragma once
// A keyed table of scene references that the scene fills (name to panel object,
// kind to badge widget). Entries keep their order of first insertion; a look-up
// of a missing key, or of an object since destroyed, gives null.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

template <typename K, typename T>
class RefTable {
public:
    void Set(const K& key, const T* value) {
        for (auto& e : _entries)
            if (e.first == key) {
                e.second = Handle<T>(value);
                return;
            }
        _entries.emplace_back(key, Handle<T>(value));
    }
    T* Get(const K& key) const {
        for (auto& e : _entries)
            if (e.first == key) return e.second.Get();
        return nullptr;
    }
    T* operator[](const K& key) const { return Get(key); }
    bool Has(const K& key) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == key; });
    }
    bool TryGet(const K& key, T*& out) const {
        for (auto& e : _entries)
            if (e.first == key) {
                out = e.second.Get();
                return true;
            }
        out = nullptr;
        return false;
    }
    bool Remove(const K& key) {
        auto n = std::erase_if(_entries, [&](const auto& e) { return e.first == key; });
        return n > 0;
    }
    std::vector<K> Keys() const {
        std::vector<K> out;
        for (auto& e : _entries) out.push_back(e.first);
        return out;
    }
    size_t Count() const { return _entries.size(); }
    void Clear() { _entries.clear(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<K, Handle<T>>> _entries;
};

}  // namespace engine
