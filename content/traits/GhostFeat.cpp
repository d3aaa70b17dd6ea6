/*
 * Turns a kill into a delayed return: AftKillTurn draws the chance, marks the trait busy and sets
 * the hit points, then the Rise routine gives the card back its kind and turns it after a pause.
 */
#include "content/traits/GhostFeat.h"

#include "battle/card/Card.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/control/BattleRoot.h"
#include "foundation/notices/MsgBox.h"

namespace {
constexpr float PAUSE_SECONDS = 0.2f;
constexpr float LOST = 0.9f;  // the share of the chance each rising uses up
}  // namespace

void GhostFeat::AftKillTurn(Card* card) {
    BattleRoot* r = MonFeats::Root();
    if (!card || !r || MonFeats::Forbidden(MonsterType::亡灵种)) return;
    if (!MonFeats::Fires(_prob)) return;
    _guiEnd = false;
    MonFeats::HoldInput(*r);
    // The chance falls from 1.0 to about 0.1, then 0.01, so the first draw is certain to succeed.
    _prob = _prob - LOST * _prob;
    card->hp = 1;
    card->onAnim = true;
    if (auto* texts = card->texts.get("monster_elite"))
        if (engine::Text* hp = texts->Get("hp")) hp->text = "1";
    r->StartRoutine(Rise(Self<GhostFeat>(), engine::Handle<Card>(card)));
}

engine::Routine GhostFeat::Rise(std::shared_ptr<GhostFeat> self, engine::Handle<Card> card) {
    if (Card* c = card.Get()) MsgBox::Show("MonsterEffect_8", MonFeats::NameOf(*c));
    co_await engine::WaitSeconds{PAUSE_SECONDS};
    Card* c = card.Get();
    // The card can be destroyed during the pause; the flag must still be raised, or the input wait
    // would not end.
    if (!c) {
        self->_guiEnd = true;
        co_return;
    }
    // Alive again.
    c->cardType = CardType::魔物;
    c->Turn(0, true, [self] { self->_guiEnd = true; });
    if (BattleRoot* r = MonFeats::Root()) BattleGUIHelper::ResetJumpDesc(r);
}
