#pragma once
// The widget of one buff on the battle's buff panel, made from the buff icon
// template (RootPreset::buffTemplate); a tap shows the buff's info panel.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Buffs {
class Buff;
}

class BuffIcon : public engine::Component {
public:
    // Resources paths of the frame.
    static inline const std::string DEBUFF_FRAME = "Images/UI/buff_out_1";
    static inline const std::string BUFF_FRAME = "Images/UI/buff_out_0";
    // The stack pulse's child object.
    static inline const std::string STACK_PANEL = "panel";

    // A new icon from the battle's icon template, first on the buff panel (the
    // newest stands first); null without a panel, and logged naming `owner`
    // when the template makes no icon.
    static BuffIcon* NewOnPanel(const std::string& owner);

    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Text> roundTextBuff;
    engine::Handle<engine::Text> roundTextDebuff;
    engine::Handle<engine::Text> layerText;
    std::string bid;

    void SetId(const std::string& id, int round, Buffs::Buff* buff);
    void SetRound(int round);
    void ResetLayerText();
    // The info panel of the message canvas (bound to a tap in the template).
    void ShowInfo();

    // The buff is gone (its destructor); the icon may stay on the panel.
    void ForgetBuff() { _buff = nullptr; }
    Buffs::Buff* GetBuff() const { return _buff; }

private:
    bool _isDebuff = false;
    int _round = 0;
    Buffs::Buff* _buff = nullptr;
};
