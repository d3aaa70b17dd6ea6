#pragma once
// The one game scene, built in code: what an editor would have laid out.
//
// Build() makes every part of SceneParts.cpp's list (the message canvas, the
// sound systems, the context object, a screen...) in its order inside one
// scene build, so all creation steps run before any start step.
#include <string>
#include <vector>

namespace GameScene {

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
