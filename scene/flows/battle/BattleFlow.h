#pragma once
// What the battle screen's graphs do:
// - the battle-start confirm's start button closes the dialog, shows the
//   battle screen, starts the set-up battle and plays the start banner (whose
//   tween end lets the first deal go on);
// - "skill001" on the effect object drops the black curtain, and every custom
//   event on that object (the skills' "skill002", PlaySkillGraphAnim's) plays
//   its effect; when the effect ends the battle's graphSkillAnimEnd is set;
// - "end" on the quit button leaves the battle screen for the screen it was
//   started from.
#include "platform/engine/SceneObject.h"

class BattleRoot;

namespace BattleFlow {

// How long the graphs' effects last before they report their end.
inline constexpr float CURTAIN_SECONDS = 0.5f;
inline constexpr float EFFECT_SECONDS = 0.6f;

// The start banner under the battle screen and its tween.
inline constexpr const char* START_BANNER = "start_banner";
inline constexpr const char* BANNER_TWEEN = "show";
// The start button of the battle-start confirm, under the message box.
inline constexpr const char* START_PANEL = "panel_battlestart";
inline constexpr const char* START_BUTTON = "btn_start";

// Listens on the effect object for every custom event raised on it; ends with
// the object.
class SkillGraphAnims : public engine::Component {
public:
    engine::ObjectRef blackDot;  // the curtain "skill001" drops

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnEvent(const std::string& name);
    uint64_t _listener = 0;
    float _curtainAlpha = 1;
};

// Shows the battle screen, starts the battle and plays the start banner.
void StartBattle(BattleRoot* root);

// Installs the flows on the battle screen of the scene; false (and a line
// logged) when the scene has no battle screen.
bool InstallFromScene();

}  // namespace BattleFlow
