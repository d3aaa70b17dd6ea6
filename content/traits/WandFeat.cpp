#include "content/traits/WandFeat.h"

#include "battle/player/Player.h"
#include "battle/root/BattleRoot.h"

WandFeat::WandFeat() {}

void WandFeat::OnUsed(Player*) {}

void WandFeat::BeforeUse(Player*, int&, HurtActive) {}
