#include "scene/GameScene.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace GameScene {
namespace {
struct Part {
    std::string name;
    int order;
    PartBuilder build;
};
// Registered from static objects; never reset, since registration happens once.
std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}
std::vector<Part> Sorted() {
    auto parts = Parts();
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.order < b.order; });
    return parts;
}
bool g_stopped = false;
const bool resets = (engine::World::OnReset([] { g_stopped = false; }), true);

void BuildParts() {
    g_stopped = false;
    for (auto& p : Sorted()) {
        p.build();
        if (g_stopped) break;
    }
}
}  // namespace

bool RegisterPart(std::string name, int order, PartBuilder build) {
    Parts().push_back({std::move(name), order, std::move(build)});
    return true;
}

std::vector<std::string> PartNames() {
    std::vector<std::string> names;
    for (auto& p : Sorted()) names.push_back(p.name);
    return names;
}

void BuildNow() {
    engine::Scene::Build build;
    BuildParts();
}

void Load() { engine::Scene::Load(&BuildParts); }

void StopBuild() { g_stopped = true; }
bool Stopped() { return g_stopped; }

}  // namespace GameScene
