#include "platform/engine/LiveEntries.h"

#include <algorithm>

namespace engine {
namespace {
// Never destroyed: kinds' sets live in leaked state of their own.
std::vector<LiveEntries*>& Kinds() {
    static auto& kinds = *new std::vector<LiveEntries*>;
    return kinds;
}
}  // namespace

LiveEntries::LiveEntries() { Kinds().push_back(this); }

LiveEntries::~LiveEntries() { std::erase(Kinds(), this); }

void LiveEntries::OwnerEnded(const SceneObject* owner, OwnerEnd how) {
    if (!owner || !owner->_liveHead) return;  // most objects own no entries
    auto& kinds = Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) kinds[i]->EndOwner(owner, how);
}

}  // namespace engine
