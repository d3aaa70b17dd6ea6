/*
 * Builds the scene's parts in list order, through a scene load or at once, and stops early when a
 * part calls StopBuild().
 */
#include "scene/GameScene.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "scene/SceneParts.h"

namespace GameScene {
namespace {
bool g_stopped = false;
// The variable exists only to register the reset hook during static initialization.
const bool resets = (engine::World::OnReset([] { g_stopped = false; }), true);

void BuildParts() {
    // Clears a stop left by an earlier build.
    g_stopped = false;
    for (const SceneParts::Part& p : SceneParts::All()) {
        p.build();
        if (g_stopped) break;
    }
}
}  // namespace

std::vector<std::string> PartNames() {
    std::vector<std::string> names;
    for (const SceneParts::Part& p : SceneParts::All()) names.emplace_back(p.name);
    return names;
}

void BuildNow() {
    // Must outlive BuildParts(), so the parts are made inside it.
    engine::Scene::Build build;
    BuildParts();
}

void Load() { engine::Scene::Load(&BuildParts); }

void StopBuild() { g_stopped = true; }
bool Stopped() { return g_stopped; }

}  // namespace GameScene
