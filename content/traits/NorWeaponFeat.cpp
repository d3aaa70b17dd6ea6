#include "content/traits/NorWeaponFeat.h"

#include "battle/player/Player.h"

NorWeaponFeat::NorWeaponFeat(MiniCardType) {}

void NorWeaponFeat::OnUsed(Player*) {}

void NorWeaponFeat::BeforeUse(Player*, int&, HurtActive) {}
