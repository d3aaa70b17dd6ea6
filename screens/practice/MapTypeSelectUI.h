#pragma once
// The practice difficulty selector: steps between the difficulties the player
// has unlocked, shows each one's name, text and the bonuses its battles give
// the role, and stores the chosen one. It offers difficulties 1 and 2 only.
#include "platform/engine/Event.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class PracticeMapUI;

class MapTypeSelectUI : public engine::Component {
public:
    // The highest difficulty the selector steps to.
    static constexpr int MAX_SELECT = 2;
    static constexpr float DIMMED = 100 / 255.0f;
    static constexpr float CONFIRM_DIMMED = 0.2f;

    // Set in the scene.
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Text> typeText;
    engine::Handle<engine::Text> powerDesc;
    engine::Handle<engine::Image> rBtnImg;
    engine::Handle<engine::Image> lBtnImg;
    engine::Handle<engine::CanvasGroup> confirmCg;
    engine::Handle<engine::Button> cancelBtn;  // its handlers close the selector
    engine::Handle<PracticeMapUI> mapUI;

    // Raised after the selector has shown a difficulty (for captions).
    engine::Event<> onShown;

    void ResetUI(int difficulty);
    void Bigger();
    void Smaller();
    void Save();

    int curSelect() const { return _curSelect; }

protected:
    void OnEnable() override;

private:
    int _curSelect = 1;
};
