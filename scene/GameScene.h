#pragma once
// The one game scene, built in code: what an editor would have laid out.
//
// Each piece of the scene (the message canvas, the sound systems, the context
// object, a screen...) registers a part with an order; Build() makes every part
// in that order inside one scene build, so all creation steps run before any
// start step. Parts register from static objects next to their code:
//
//   static const bool reg = GameScene::RegisterPart("notices", 200, &BuildMessageCanvas);
//
// Orders: 0-99 roots and canvases, 100-199 the scene context and services,
// 200-299 shared panels and dialogs, 300+ screens, 900+ flows (graph wiring).
#include <functional>
#include <string>
#include <vector>

namespace GameScene {

using PartBuilder = std::function<void()>;

bool RegisterPart(std::string name, int order, PartBuilder build);
// Parts in build order (for tests and the front end).
std::vector<std::string> PartNames();
// Replaces the running scene with the game scene.
void Load();
// Builds the parts now (inside a scene build), without a scene change.
void BuildNow();

// Called by a part whose check fails (start-up cannot go on): the parts after
// it are not built. Holds for the build under way only.
void StopBuild();
// Whether the last build was stopped.
bool Stopped();

}  // namespace GameScene
