#pragma once
// The side panel that describes the picked monster or element: a white
// monster's gift cards, a red monster's deck by species, and the description
// of anything else. Panels "panel_1" (white), "panel_2" (red) and "panel_4"
// (the rest) are children of the panel.
#include "foundation/notices/ConfirmUI.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class Piece;

class MonsterDetailUI : public engine::Component {
public:
    // What a white monster's cards cost, in stamina.
    static constexpr int GIFT_CARD_COST = 5;

    engine::ObjectRef titleMonIcon;
    engine::ObjectRef titleElemtIcon;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> desc;
    engine::Handle<engine::Text> giftCardCost;
    engine::Handle<engine::Text> giftCardNum;
    // One badge per species, in the order they are shown.
    OrderedMap<MonsterType, CardCal> sprites;
    engine::Handle<engine::Button> closeBtn;

    Piece* target() const;
    // Stores the piece and, for one that exists, fills the panel.
    void SetTarget(Piece* piece);
    void HideAll();
    void ResetInfo();
    void ResetMonsterInfo();
    void ResetElemtInfo();

private:
    void Show(const char* child, bool visible) const;
    engine::Handle<Piece> _target;
};
