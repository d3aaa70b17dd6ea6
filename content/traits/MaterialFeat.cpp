/*
 * Lets the player's own strike wear the held weapon by one point on a chance draw, with the cap
 * counted in the battle root so that cards with this trait share it.
 */
#include "content/traits/MaterialFeat.h"

#include "battle/card/Card.h"
#include "battle/control/BattleRoot.h"
#include "foundation/notices/MsgBox.h"

namespace {
constexpr int MOST_BEFORE = 2;  // fires while the round's count is at most this
}

void MaterialFeat::OnHurt(Card* card, HurtActive active) {
    BattleRoot* r = MonFeats::Root();
    if (!card || !r || !r->player || active != HurtActive::Active) return;
    Player& p = *r->player;
    if (p.weaponId == 0 || MonFeats::Forbidden(MonsterType::物质种)) return;
    // Read before it is raised, so counts 0, 1 and 2 pass and 3 stops.
    if (r->GetMonsFeatTimes(COUNTER) > MOST_BEFORE) return;
    if (!MonFeats::Fires(_prob)) return;
    r->AddMonsFeatTimes(COUNTER);
    p.UseWeaponDur(1);
    const char* notice = p.weaponType == MiniCardType::远程武器 ? "MonsterEffect_1_1"
                         : p.weaponType == MiniCardType::法杖   ? "MonsterEffect_1_2"
                                                                : "MonsterEffect_1";
    MsgBox::Show(notice, MonFeats::NameOf(*card));
}
