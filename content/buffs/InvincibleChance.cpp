/*
 * Makes one draw per round increase and writes the result to the battle's invincible counter,
 * which also serves as the memory of the previous round.
 */
#include "content/buffs/InvincibleChance.h"

#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"

using namespace BuffSupport;

namespace Buffs {

void buff10032::Join() {
    _token = EventToken::Join(Root(), &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
}

void buff10032::OnRoundInc() {
    BattleRoot* r = Root();
    if (!r) return;
    const int draw = G::Ram(1, 10000);
    // Compared as floats, as the chance is written: 2000 of the 9999 draws.
    const bool lucky = _prob * 10000 >= static_cast<float>(draw);
    BuffManager& m = r->buffMgr;
    if (lucky && m.violent() > 0) {
        MsgBox::Show("BattleScene_16");
        m.violent(0);
    }
    // Compared before the counter is overwritten, so a message appears only on a change: two lucky
    // rounds in a row announce it once.
    if ((lucky ? 1 : 0) != m.invincible()) MsgBox::Show(lucky ? "BattleScene_14" : "BattleScene_15");
    m.invincible(lucky ? 1 : 0);
}

void buff10032::OnRemove(Buff&) {
    // Leaving the event first means no later round can set the counter again after it is zeroed.
    _token.Release();
    if (BattleRoot* r = Root()) r->buffMgr.invincible(0);
}

}  // namespace Buffs
