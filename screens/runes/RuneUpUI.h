#pragma once
// The rune-stone dialog ("panel_iteminfo" under the message box): the stone's
// name with its level, the amount held, its rune's description, its picture
// and the next level's price, with the upgrade and switch buttons. The
// message box fills it (MsgBox::ShowRuneUp); it shows and hides nothing itself
// but for the switch, which closes it through the close button's actions.
#include <memory>

#include "foundation/notices/MsgBox.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/cardbag/CardBagOperateUI.h"
#include "screens/runes/RuneItemUI.h"

class RuneUpUI : public IRuneUpUI {
public:
    // Text-table rows.
    static constexpr int TEXT_AMOUNT = 67;
    static constexpr int TEXT_PRICE = 68;
    static constexpr int TEXT_PRICE_TOP = 69;
    static constexpr int TEXT_CAN_UPGRADE = 71;
    static constexpr int TEXT_CANNOT_UPGRADE = 98;
    static constexpr int TEXT_CRYSTAL = 102;

    // Set in the scene.
    engine::Handle<engine::Text> runeName;
    engine::Handle<engine::Text> num;
    engine::Handle<engine::Text> desc;
    engine::Handle<engine::Text> cost;
    engine::Handle<engine::Image> icon;
    engine::ObjectRef upBtn;
    CardBagOperateUI::BtnLabel upBtnLabels;
    engine::Handle<engine::Button> cancelBtn;
    engine::ObjectRef line1, line2;
    engine::ObjectRef activeBtn;
    // Optional: whether the stone is switched on, in words.
    engine::Handle<engine::Text> stateText;

    void Reset(std::shared_ptr<RuneStone> stone, RuneItemUI* ui) override;
    void Up();
    void Active();

    const std::shared_ptr<RuneStone>& Stone() const { return _cur; }

private:
    void RefreshCell();

    std::shared_ptr<RuneStone> _cur;
    engine::Handle<RuneItemUI> _curUi;
};
