#pragma once
// The card operate panel: one entry of the run's bag with its count and the
// price of its next level; strengthening makes one upgraded copy at the
// panel's own prices. Nothing in the game fills it; its strengthen button is
// bound in the scene.
#include <array>

#include "foundation/saves/CardData.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/cardbag/StrengthenPrice.h"

class CardBagUI;

class CardBagOperateUI : public engine::Component {
public:
    // The two texts of one button's label; whoever changes it writes both alike.
    struct BtnLabel {
        engine::Handle<engine::Text> norText;
        engine::Handle<engine::Text> pressText;

        void SetColor(engine::Rgba c) const;
        void SetText(const std::string& text) const;
    };

    static constexpr engine::Rgba NOR_COLOR{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    static constexpr engine::Rgba BAN_COLOR{125 / 255.f, 122 / 255.f, 117 / 255.f, 1};
    // Curse debris and magic stones paid to leave a level.
    static constexpr StrengthenPrice PRICE{{0, 0, 5, 10, 15}, {0, 0, 0, 0, 1}};

    // Set in the scene.
    BtnLabel up;
    engine::Handle<engine::Button> cancelBtn;
    engine::Handle<CardBagUI> cardBagUI;
    engine::Handle<engine::Text> num;
    engine::Handle<engine::Text> cardName;
    engine::Handle<engine::Image> type;
    engine::Handle<engine::Text> nextUpDesc;
    engine::Handle<engine::Image> img;

    void Set(CardDataPtr data);
    bool CheckStrengthenCost(const CardData& data) const;
    void ConsumeCost(const CardData& data);
    void Strengthen();

    const CardDataPtr& Current() const { return _cur; }

private:
    CardDataPtr _cur;
};
