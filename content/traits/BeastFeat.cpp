/*
 * When a beast dies, walks the board in slot order and raises the damage of the other beasts that
 * pass their own roll. OnHurt only filters the death and starts Rage, which spreads the work over
 * several waits. GUIEnd reports false from Rage's first step to its last.
 */
#include "content/traits/BeastFeat.h"

#include "battle/card/Card.h"
#include "battle/control/BattleRoot.h"
#include "foundation/notices/MsgBox.h"

namespace {
constexpr float STEP_SECONDS = 0.5f;
constexpr float RAISE_SECONDS = 0.5f;
}  // namespace

void BeastFeat::OnHurt(Card* card, HurtActive) {
    BattleRoot* r = MonFeats::Root();
    if (!Killed(card) || !r || MonFeats::Forbidden(MonsterType::野兽种)) return;
    r->StartRoutine(Rage(Self<BeastFeat>(), engine::Handle<Card>(card)));
}

engine::Routine BeastFeat::Rage(std::shared_ptr<BeastFeat> self, engine::Handle<Card> dead) {
    self->_guiEnd = false;
    // Runs on the controller, so the controller outlives it.
    BattleRoot* r = MonFeats::Root();
    bool any = false;
    for (size_t i = 0; r && i < r->cards.size(); ++i) {
        // A handle is kept because the card may be destroyed during a wait; it is tested again
        // after each one before c is used.
        engine::Handle<Card> slot = r->cards[i];
        Card* c = slot.Get();
        if (!c || c == dead.Get() || c->cardType == CardType::Used || c->mt != MonsterType::野兽种) continue;
        if (!MonFeats::Fires(self->_prob)) continue;
        // The first beast waits two steps, 1 second in all, and later ones 0.5.
        if (!any) {
            MonFeats::HoldInput(*r);
            r->ShowBlockBlack("野兽种");
            co_await engine::WaitSeconds{STEP_SECONDS};
        }
        co_await engine::WaitSeconds{STEP_SECONDS};
        if (!slot) continue;
        c->PlayHurtEffect("hurt");
        if (!any) MsgBox::Show("MonsterEffect_3", MonFeats::NameOf(*c));
        any = true;
        co_await c->SetDamageAddit(self->_add, RAISE_SECONDS, 0, true);
        if (!slot) continue;
        if (engine::SceneObject* outline = c->waitForPickOutline.Get()) outline->SetActive(false);
    }
    if (any) {
        co_await engine::WaitSeconds{STEP_SECONDS};
        MonFeats::LiftCurtain(*r);
    }
    self->_guiEnd = true;
}
