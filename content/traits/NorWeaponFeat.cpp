/*
 * Charges an attack's stamina, with the cost read once from the kind's table row when the trait is
 * made.
 */
#include "content/traits/NorWeaponFeat.h"

#include <algorithm>

#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/tables/ConfigRead.h"

NorWeaponFeat::NorWeaponFeat(MiniCardType ct) : _cost(ConfigRead::Get<int32_t>("道具类型表", "ID", ct, "体力消耗")) {}

void NorWeaponFeat::OnUsed(Player* player) {
    if (!player) return;
    // Stops at 0: with 3 left and a cost of 5, the result is 0.
    player->jumpTimes = std::max(0, player->jumpTimes - _cost);
    if (BattleRoot::inst) BattleGUIHelper::RefreshJumpBarUI(BattleRoot::inst, false);
}

void NorWeaponFeat::BeforeUse(Player*, int&, HurtActive) {}
