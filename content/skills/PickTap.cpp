/*
 * Routes a tap on a board card to that card's onSkillClick through one component, added on the
 * first Arm and afterwards only enabled or disabled.
 */
#include "content/skills/PickTap.h"

namespace Skills {

void PickTap::Arm(Card& card) {
    auto* tap = card.Owner()->GetComponent<PickTap>();
    if (!tap) tap = card.Owner()->AddComponent<PickTap>();
    tap->_card = &card;
    tap->SetEnabled(true);
}

void PickTap::Disarm(Card& card) {
    if (auto* tap = card.Owner()->GetComponent<PickTap>()) tap->SetEnabled(false);
}

void PickTap::OnPointerClick(engine::PointerEventData&) {
    if (Card* c = _card.Get()) c->onSkillClick.Invoke(c);
}

}  // namespace Skills
