#pragma once
// What the battle screen's graphs do for the skills, on the effect object
// (RootPreset::graphEffectGo):
// - "skill001" drops the black curtain (the barrage's tween "out" lifts it);
// - "skill002" plays the freeze's flash, with the skill's name;
// each sets BattleRoot::graphSkillAnimEnd when its animation ends.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"

namespace SkillFlow {

inline constexpr const char* CURTAIN_EVENT = "skill001";
inline constexpr const char* FREEZE_EVENT = "skill002";
// How long the two animations run before they report their end.
inline constexpr float CURTAIN_SECONDS = 0.5f;
inline constexpr float FREEZE_SECONDS = 0.6f;
// The freeze's flash, made over the battle screen.
inline constexpr const char* FREEZE_FX = "fx_skill002";

// Answers the two events on its object; its handlers end with it.
class SkillGraphAnims : public engine::Component {
public:
    engine::ObjectRef blackDot;  // the curtain "skill001" drops
    engine::ObjectRef freezeFx;  // the flash of "skill002" (tween "show")

    // Takes the curtain and the flash; the flash's end reports the end.
    void Wire(engine::SceneObject* curtain, engine::SceneObject* freeze);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void DropCurtain();
    void PlayFreeze();
    engine::HandlerId _curtain = 0;
    engine::HandlerId _freeze = 0;
    float _curtainAlpha = 1;
};

// Builds the freeze's flash and wires the effect object of the battle screen;
// false (and a line logged) when the scene has no battle screen.
bool InstallFromScene();

}  // namespace SkillFlow
