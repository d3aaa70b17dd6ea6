#pragma once
// A multicast event. Handlers added while the event is raised are not called in
// that raise; handlers removed while it is raised are not called after removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using HandlerId = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler h) {
        HandlerId id = ++_nextId;
        _slots.push_back(std::make_shared<Slot>(Slot{id, std::move(h), true}));
        return id;
    }
    void Remove(HandlerId id) {
        for (auto& s : _slots)
            if (s->id == id) s->live = false;
        Compact();
    }
    void Clear() {
        for (auto& s : _slots) s->live = false;
        Compact();
    }
    bool Empty() const {
        for (auto& s : _slots)
            if (s->live) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& s : _slots) n += s->live ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        // Copy the slot list: handlers may add or remove during the raise.
        auto snapshot = _slots;
        ++_raising;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        HandlerId id;
        Handler fn;
        bool live;
    };
    void Compact() {
        if (_raising) return;
        std::erase_if(_slots, [](const auto& s) { return !s->live; });
    }
    std::vector<std::shared_ptr<Slot>> _slots;
    HandlerId _nextId = 0;
    int _raising = 0;
};

}  // namespace engine
