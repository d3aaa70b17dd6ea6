/*
 * Gives the monster traits a once-per-death test and thin wrappers over the battle root, the
 * chance draw and the curtain.
 */
#include "content/traits/MonFeatBase.h"

#include "battle/card/Card.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"
#include "platform/tween/TweenAnim.h"

void MonFeatBase::BeforeHurt(Card* card, HurtActive, int&, bool&, bool&, bool&) {
    // Hit points above zero before a hit mean the last death is over, so the next drop to zero
    // counts again.
    if (card && card->hp > 0) _deathSeen = false;
}

bool MonFeatBase::Killed(const Card* card) {
    if (!card || card->hp > 0 || _deathSeen) return false;
    _deathSeen = true;
    return true;
}

namespace MonFeats {

BattleRoot* Root() { return BattleRoot::inst; }

bool Forbidden(MonsterType mt) {
    BattleRoot* r = Root();
    return !r || r->buffMgr.IsForbid(mt);
}

bool Fires(float p) {
    int r = G::Ram(1, 10000);
    // For p = 0.25 a draw of 2500 fires and 2501 does not.
    return p * 10000 >= static_cast<float>(r);
}

std::string NameOf(const Card& card) { return card.config ? card.config->Get<std::string>("name") : std::string(); }

void HoldInput(BattleRoot& r) { r.StartRoutine(r.PushMonFeatGUIWait()); }

void LiftCurtain(BattleRoot& r) {
    if (RootPreset* preset = r.preset.Get())
        if (engine::SceneObject* dot = preset->blackDot.Get()) engine::TweenAnim::Restart(dot, "out");
}

}  // namespace MonFeats
