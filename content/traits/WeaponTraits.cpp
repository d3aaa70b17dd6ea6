/*
 * Picks the weapon trait by kind, giving the wand its own class and other kinds NorWeaponFeat,
 * which needs the kind for its cost.
 */
#include "content/traits/WeaponTraits.h"

#include "battle/player/WeaponFactory.h"
#include "content/traits/NorWeaponFeat.h"
#include "content/traits/WandFeat.h"

namespace WeaponTraits {

std::shared_ptr<IWeaponFeat> Make(MiniCardType ct) {
    if (ct == MiniCardType::法杖) return std::make_shared<WandFeat>();
    return std::make_shared<NorWeaponFeat>(ct);
}

void Install() { WeaponFactory::Install(&Make); }

}  // namespace WeaponTraits
