#pragma once
// Makes the trait of a weapon kind. The battle layer only knows the null trait;
// the content layer installs the real maker at start-up. Until then (and in
// tests that want no traits) every weapon gets NullWeaponFeat.
#include <functional>
#include <memory>

#include "battle/player/IWeaponFeat.h"
#include "foundation/types/Types.h"

class WeaponFactory {
public:
    using Maker = std::function<std::shared_ptr<IWeaponFeat>(MiniCardType)>;

    // A new trait for the weapon kind; never null.
    static std::shared_ptr<IWeaponFeat> Create(MiniCardType ct);
    // Puts the content's maker in place and returns the one it replaces; an
    // empty maker restores the null default.
    static Maker Install(Maker maker);
    static bool Installed();
};
