#pragma once
// The tap of a board card in pick mode: while armed, a tap on the card raises
// its onSkillClick. Card taps are refused while a skill holds the input lock,
// and a picking skill holds it until the pick arrives, so the pick comes
// through this component instead of the card's own input.
#include "battle/card/Card.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"

namespace Skills {

class PickTap : public engine::Component, public engine::IPointerClickHandler {
public:
    // Arms the card's pick tap (made on first use, kept disarmed after).
    static void Arm(Card& card);
    static void Disarm(Card& card);

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    engine::Handle<Card> _card;
};

}  // namespace Skills
