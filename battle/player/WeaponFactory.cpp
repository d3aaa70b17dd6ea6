/*
 * Keeps one shared maker and falls back to the null trait when it is empty or returns null.
 */
#include "battle/player/WeaponFactory.h"

#include <utility>

namespace {
// Built on the first call, so static initialisers elsewhere may already install a maker.
WeaponFactory::Maker& Current() {
    static WeaponFactory::Maker maker;
    return maker;
}
}  // namespace

std::shared_ptr<IWeaponFeat> WeaponFactory::Create(MiniCardType ct) {
    if (auto& maker = Current())
        if (auto feat = maker(ct)) return feat;
    return std::make_shared<NullWeaponFeat>();
}

WeaponFactory::Maker WeaponFactory::Install(Maker maker) { return std::exchange(Current(), std::move(maker)); }

bool WeaponFactory::Installed() { return static_cast<bool>(Current()); }
