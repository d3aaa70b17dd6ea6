/*
 * Holds a single process-wide maker and asks it for a trait per card, falling back to a fresh null
 * trait when no maker is set or the maker returns none.
 */
#include "battle/card/MonFeatCreator.h"

#include <utility>

namespace {
// The local static is built on first use, so even an Install during static initialisation finds it
// ready.
MonFeatCreator::Maker& Current() {
    static MonFeatCreator::Maker maker;
    return maker;
}
}  // namespace

std::shared_ptr<IMonsFeat> MonFeatCreator::Create(Card& card) {
    if (auto& maker = Current())
        if (auto feat = maker(card)) return feat;
    return std::make_shared<NullMonFeat>();
}

MonFeatCreator::Maker MonFeatCreator::Install(Maker maker) { return std::exchange(Current(), std::move(maker)); }

bool MonFeatCreator::Installed() { return static_cast<bool>(Current()); }
