#pragma once
// What the battle's result graph does: on "gameover" the result panel over the
// battle screen says how the battle ended, what was won, the progress, the
// rounds or the layers climbed, a new record and an unlocked difficulty; its
// button leaves the battle screen for the screen the battle was started from.
#include <string>
#include <vector>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/vscript/GraphEvents.h"

class BattleRoot;

namespace BattleResultFlow {

inline constexpr const char* PANEL = "panel_result";
inline constexpr const char* CONTINUE_BUTTON = "btn_continue";

// The nine values of "gameover", in their order.
struct Outcome {
    BattleResult result = BattleResult::Win;
    float progress = 0;
    int roundOrLayer = 0;
    bool record = false;
    int kind1 = 0;
    int amount1 = 0;
    int kind2 = 0;
    int amount2 = 0;
    bool unlocked = false;

    // Missing or mistyped values keep their defaults.
    static Outcome From(const vscript::EventArgs& args);
};

// A reward kind in words ("Crystal", "Lucky coins", ...); empty for none.
std::string RewardName(int kind);

// The result panel (hidden until a battle ends).
class ResultPanel : public engine::Component {
public:
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> progress;
    engine::Handle<engine::Text> rounds;
    engine::Handle<engine::Text> record;
    engine::Handle<engine::Text> reward1;
    engine::Handle<engine::Text> reward2;
    engine::Handle<engine::Text> unlocked;

    void Show(BattleType mode, const Outcome& o);
};

// Remembers the screens that were shown when the battle screen came up, so
// that leaving the battle returns to them.
class OriginScreens : public engine::Component {
public:
    std::vector<engine::ObjectRef> shown;

protected:
    void OnEnable() override;
};

// Hides the result panel and the battle screen and shows the screen the battle
// was started from: the screens shown when it came up, else the screen of the
// battle's mode (practice map, challenge screen, dungeon board), else the main
// screen.
void ReturnToOrigin(BattleRoot* root);

// Builds the panel on the battle screen and listens for "gameover"; false (and
// a line logged) when the scene has no battle screen.
bool InstallFromScene();

}  // namespace BattleResultFlow
