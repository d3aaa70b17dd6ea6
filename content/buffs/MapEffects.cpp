/*
 * Applies each handicap at its own moment: the attack and stamina cuts once at creation, the
 * durability loss from card events, and the hit-point loss on each round use. Changes to the
 * fighter are skipped when there is none.
 */
#include "content/buffs/MapEffects.h"

#include <algorithm>

#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"

using namespace BuffSupport;

namespace Buffs {

void mapeffect_1::OnCreate(Buff&) {
    // Dropping the old tokens leaves their events, so a second creation does not charge a hit
    // twice.
    _tokens.clear();
    BattleRoot* r = Root();
    if (!r) return;
    for (const engine::Handle<Card>& slot : r->cards)
        _tokens.push_back(EventToken::Join(slot.Get(), &Card::onActiveUsed,
                                           [this](Card* c, CardType ct, bool dodge, bool palsy) {
                                               OnCardUsed(c, ct, dodge, palsy);
                                           }));
}

void mapeffect_1::OnCardUsed(Card*, CardType ct, bool, bool) {
    if (ct != CardType::魔物) return;
    Player* p = Fighter();
    if (!p || p->weaponId == 0) return;
    const int draw = G::Ram(1, 10000);
    // The chance of 0.1 gives a threshold of 1000, so draws from 1 to 1000 cost durability and
    // 1001 upwards return here.
    if (CeilShare(_prob, 10000) < draw) return;
    p->UseWeaponDur(1);
    RefreshPlayer();
}

void mapeffect_2::OnCreate(Buff&) {
    if (Player* p = Fighter()) p->atk += _add;
    RefreshPlayer();
}

void mapeffect_3::OnCreate(Buff&) {
    if (Player* p = Fighter()) {
        // A maximum below the cut gives 0 and 0, not a negative stamina.
        p->maxJumpTimes = std::max(0, p->maxJumpTimes + _add);
        // Uses the maximum just lowered: from 90 of 100 the stamina becomes 80 of 80, while 50 of
        // 100 stays 50.
        p->jumpTimes = std::min(p->jumpTimes, p->maxJumpTimes);
    }
    RefreshJumpBar();
}

void mapeffect_4::OnUse(Buff& buff) {
    BattleRoot* r = Root();
    // Before the first move the round costs nothing and is not counted.
    if (!r || !r->started) return;
    HealOverRound(_add, GUIType::HurtFull);
    buff.AftOnUse();
}

}  // namespace Buffs
