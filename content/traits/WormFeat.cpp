/*
 * Draws a chance on the player's own strike and, on success, adds the poison to the battle's buff
 * manager.
 */
#include "content/traits/WormFeat.h"

#include "battle/control/BattleRoot.h"

void WormFeat::OnHurt(Card* card, HurtActive active) {
    BattleRoot* r = MonFeats::Root();
    if (!card || !r || active != HurtActive::Active || MonFeats::Forbidden(MonsterType::虫种)) return;
    if (!MonFeats::Fires(_prob)) return;
    // No rounds given: the buff table's duration.
    r->buffMgr.Add(POISON, Vec2{_add, 0});
}
