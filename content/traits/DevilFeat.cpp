/*
 * Turns a dying demon's card into another monster, at most once per feat object. OnHurt rolls the
 * chance and starts Summon, which picks an id, waits for the death animation, then puts fresh
 * CardData on the same card and turns it. The turn's callback lifts the curtain and reports the
 * end through _guiEnd.
 */
#include "content/traits/DevilFeat.h"

#include <vector>

#include "battle/card/Card.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/control/BattleRoot.h"
#include "foundation/cards/MonsterFilter.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CardData.h"

namespace {
constexpr float SETTLE_SECONDS = 0.2f;  // after the dead card's own animation
}

void DevilFeat::OnHurt(Card* card, HurtActive) {
    BattleRoot* r = MonFeats::Root();
    if (!Killed(card) || !r || _called || MonFeats::Forbidden(MonsterType::恶魔种)) return;
    // A failed roll leaves _called false, so a later death can roll again.
    if (!MonFeats::Fires(_prob)) return;
    _guiEnd = false;
    _called = true;
    MonFeats::HoldInput(*r);
    r->StartRoutine(Summon(Self<DevilFeat>(), engine::Handle<Card>(card)));
}

// Gives false once the summon is called, until the card carries data marked Stay.
bool DevilFeat::BeforeRecycle(Card* card) {
    return !(_called && card && card->cardData && card->cardData->summon != ::Summon::Stay);
}

int DevilFeat::PickSummon() {
    BattleRoot* r = MonFeats::Root();
    if (!r) return -1;
    if (r->type() == BattleType::Practice) return r->SummonDeveil();
    const std::vector<int>& devils = MonsterFilter::GetStrength(MonsterType::恶魔种, false);
    // No ordinary fiend to call: the dead one stays dead.
    if (devils.empty()) return -1;
    int i = G::Ram(0, static_cast<int>(devils.size()));
    return devils[static_cast<size_t>(i)];
}

engine::Routine DevilFeat::Summon(std::shared_ptr<DevilFeat> self, engine::Handle<Card> card) {
    const int id = PickSummon();
    BattleRoot* r = MonFeats::Root();
    if (id == -1 || !r) {
        self->_guiEnd = true;
        co_return;
    }
    r->ShowBlockBlack("恶魔种");
    MsgBox::Show("MonsterEffect_6");
    co_await engine::WaitUntil{[card] { return !card || !card->onAnim; }};
    // Testing the handle too ends the wait if the card is destroyed meanwhile.
    co_await engine::WaitSeconds{SETTLE_SECONDS};
    Card* c = card.Get();
    if (!c) {
        MonFeats::LiftCurtain(*r);
        self->_guiEnd = true;
        co_return;
    }
    auto data = std::make_shared<CardData>();
    data->Init(id, true, CardType::魔物, 0);
    // Filled before Reset, which is passed this hp.
    data->hp = data->hpTotal;
    data->summon = ::Summon::Stay;
    c->cardData = data;
    c->Reset(id, true, data->hp, true);
    // Capturing self keeps the feat alive until the turn ends; the controller is looked up again
    // because it may be gone by then.
    c->Turn(0, true, [self] {
        if (BattleRoot* root = MonFeats::Root()) MonFeats::LiftCurtain(*root);
        self->_guiEnd = true;
    });
    BattleGUIHelper::ResetJumpDesc(r);
}
