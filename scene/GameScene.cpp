#include "scene/GameScene.h"

#include <algorithm>

#include "platform/engine/Scene.h"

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
    for (auto& p : Sorted()) p.build();
}

void Load() {
    engine::Scene::Load([] {
        for (auto& p : Sorted()) p.build();
    });
}

}  // namespace GameScene
