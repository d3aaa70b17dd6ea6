#include "platform/engine/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 0;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};
// Never destroyed: objects held by other statics may die after it at exit.
Table& T() {
    static Table& t = *new Table;
    return t;
}
}  // namespace

Object::Object() {
    auto& t = T();
    if (t.free.empty()) {
        t.slots.push_back({});
        _slot = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        _slot = t.free.back();
        t.free.pop_back();
    }
    Slot& s = t.slots[_slot];
    // Generation 0 is the empty handle's; skip it on wrap-around.
    if (++s.gen == 0) s.gen = 1;
    s.ptr = this;
    _gen = s.gen;
    ++t.live;
}

Object::~Object() {
    auto& t = T();
    Slot& s = t.slots[_slot];
    s.ptr = nullptr;
    if (++s.gen == 0) s.gen = 1;
    t.free.push_back(_slot);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t gen) {
    auto& t = T();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.gen == gen ? s.ptr : nullptr;
}

size_t Object::LiveCount() { return T().live; }

}  // namespace engine
