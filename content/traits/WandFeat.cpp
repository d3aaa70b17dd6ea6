#include "content/traits/WandFeat.h"

#include <algorithm>
#include <cmath>

#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"

namespace {
constexpr int VIOLENT_FACTOR = 3;
}

WandFeat::WandFeat() {
    // During the restore of a challenge battle the controller may hold no
    // fighter yet; the set-up makes the trait again once it does.
    const Player* p = BattleRoot::inst ? BattleRoot::inst->player.get() : nullptr;
    if (!p) return;
    _max = p->weaponId != 0 ? p->atkAdd : 0;
    _powerCost = ConfigRead::Get<int32_t>("道具类型表", "ID", p->weaponType, "体力消耗");
}

void WandFeat::OnUsed(Player* player) {
    if (!player) return;
    player->jumpTimes = std::max(0, player->jumpTimes - _powerCost);
    if (BattleRoot::inst) BattleGUIHelper::RefreshJumpBarUI(BattleRoot::inst, false);
    // Last: a wand that breaks here replaces the fighter's trait, which is this object.
    player->UseWeaponDur(_cost);
}

void WandFeat::BeforeUse(Player* player, int& damage, HurtActive active) {
    if (!player || active != HurtActive::Active) return;
    if (_max > 0) _cost = G::Ram(1, _max + 1);
    _cost = std::clamp(_cost, 0, std::max(0, player->atkAddRound));
    if (player->IsWeak()) _cost = (_cost + 1) / 2;
    const BattleRoot* r = BattleRoot::inst;
    const int buffAtk = r ? r->buffMgr.atkAdd : 0;
    const int f = r && r->buffMgr.violent() > 0 ? VIOLENT_FACTOR : 1;
    damage = f * std::max({player->atk + _cost + buffAtk, player->atk, 1});
}
