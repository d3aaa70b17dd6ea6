#include "foundation/meta/RuneStone.h"

#include <algorithm>

#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/UnknownRune.h"

void RuneStone::GenrRune() {
    _rune = ContentRegistry::Create<IRune>(RuneClass());
    if (_rune) _rune->GenrVals(lv);
}

void RuneStone::Upgrade() {
    // Callers test the level first; past the top there is no cost to index.
    if (lv < 0 || lv >= MAX_LV) return;
    auto& stash = *LocalData::stash;
    std::string cls = RuneClass();
    amount -= UP_COST[static_cast<size_t>(lv)];
    stash.money->crystal -= (lv + 1) * UP_COST_CRYSTAL;
    lv += 1;
    if (active && _rune) {
        _rune->OnUpgrade(lv);
        for (auto& r : stash.runes) {
            if (!r || r->ClassName() != cls) continue;
            // Read while its class was not known: made anew now that it is.
            if (dynamic_cast<UnknownRune*>(r.get())) r = ContentRegistry::Create<IRune>(cls);
            r->GenrVals(lv);
        }
    }
    LocalData::SaveStash();
}

bool RuneStone::ReActive(const std::function<void(const std::string&)>& /*err*/) {
    auto& stash = *LocalData::stash;
    std::string cls = RuneClass();
    // By class name, so a stored rune of a class this build lacks goes too.
    auto dropStored = [&] {
        std::erase_if(stash.runes, [&](const std::shared_ptr<IRune>& r) { return r && r->ClassName() == cls; });
    };
    if (active) {
        if (_rune) _rune->OnDispose();
        dropStored();
        active = false;
    } else {
        active = true;
        if (_rune) _rune->OnInit();
        if (auto rune = ContentRegistry::Create<IRune>(cls)) {
            rune->GenrVals(lv);
            dropStored();
            stash.runes.push_back(rune);
        }
    }
    LocalData::SaveStash();
    return true;
}
