/*
 * Registers the skill, buff and rune classes by name, then installs the weapon and monster trait
 * makers.
 */
#include "content/ContentTables.h"

#include "content/traits/MonsterTraits.h"
#include "content/traits/WeaponTraits.h"

namespace ContentTables {

void RegisterAll() {
    RegisterSkills();
    RegisterBuffs();
    RegisterRunes();
    WeaponTraits::Install();
    MonsterTraits::Install();
}

}  // namespace ContentTables
