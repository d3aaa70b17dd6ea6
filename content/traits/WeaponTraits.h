#pragma once
// The weapon traits of the content layer, installed into the battle's
// WeaponFactory at start-up.
#include <memory>

#include "battle/player/IWeaponFeat.h"
#include "foundation/types/Types.h"

namespace WeaponTraits {

// The trait of a weapon kind; null leaves the factory's null trait.
std::shared_ptr<IWeaponFeat> Make(MiniCardType ct);
// Puts Make in place as the factory's maker.
void Install();

}  // namespace WeaponTraits
