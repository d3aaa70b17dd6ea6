#pragma once
// One cell of the rune-stone collection: the stone's picture in its state
// (not held, off, on), the amount held, and a marker while an upgrade can be
// paid now. A tap on a held stone opens the rune-stone dialog.
#include <memory>
#include <string>

#include "foundation/meta/RuneStone.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class StashSave;

class RuneItemUI : public engine::Component {
public:
    static constexpr const char* PATH = "Images/Skill_Talent/{0}{1}.png";
    // The picture's state digit.
    static constexpr int NOT_HELD = 0;
    static constexpr int OFF = 1;
    static constexpr int ON = 2;

    // Set in the scene.
    engine::Handle<engine::Text> desc;  // the amount
    engine::Handle<engine::Image> icon;
    engine::ObjectRef upTip;
    // Optional: the state in words, for a reader who sees no pictures.
    engine::Handle<engine::Text> stateText;

    int cid = 0;

    void Reset();
    void OnClick();
    // The state digit last shown.
    int State() const { return _state; }

    // What the next level costs, and whether the stash pays it now.
    static int StonesNeeded(const RuneStone& stone);
    static int CrystalNeeded(const RuneStone& stone);
    static bool Payable(const RuneStone& stone, const StashSave& stash);
    static std::string Picture(const std::string& stem, int state);

private:
    int _state = NOT_HELD;
};
