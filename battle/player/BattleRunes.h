#pragma once
// The runes a battle calls, by its mode: none in practice, the run's current
// rune in a dungeon battle, every rune of the stash in list order in a
// challenge. Which hooks a mode calls beyond that (a challenge never calls the
// round-edge or equipment hooks) is the caller's rule.
#include <memory>

#include "foundation/meta/IRune.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"
#include "foundation/types/Types.h"

namespace BattleRunes {

// Calls fn(IRune&) for each rune of a battle of this mode, in order. Walks by
// index and holds each rune while it runs, so a hook may change the list.
template <class F>
void ForEach(BattleType type, F&& fn) {
    if (type == BattleType::Dungeon) {
        if (!LocalData::cache || !LocalData::cache->runes) return;
        if (std::shared_ptr<IRune> cur = LocalData::cache->runes->cur) fn(*cur);
    } else if (type == BattleType::Challenge) {
        if (!LocalData::stash) return;
        for (size_t i = 0; i < LocalData::stash->runes.size(); ++i)
            if (std::shared_ptr<IRune> rune = LocalData::stash->runes[i]) fn(*rune);
    }
}

}  // namespace BattleRunes
