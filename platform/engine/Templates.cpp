/*
 * Keeps a process-wide map from path to builder and creates objects from it. Instantiate looks up
 * the path, creates a root named after its last part and lets the builder fill that root while a
 * Scene::Build is open.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/engine/Scene.h"

namespace engine {
namespace {
using Map = std::map<std::string, Templates::Builder, std::less<>>;
Map& Registry() {
    // Allocated on first use and not freed, so the map is usable during static initialisation and
    // still there during static destruction.
    static auto& r = *new Map;
    return r;
}
std::string LeafName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = leaf.find_last_of('.');
    // A leading dot is not an extension: "a/b.c" gives "b", while "a/.c" stays ".c".
    if (dot != std::string_view::npos && dot > 0) leaf = leaf.substr(0, dot);
    return std::string(leaf);
}
}  // namespace

bool Templates::Register(std::string path, Builder builder) {
    Registry()[std::move(path)] = std::move(builder);
    return true;
}

bool Templates::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

SceneObject* Templates::Instantiate(std::string_view path, SceneObject* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    // The copy keeps the running function alive if it replaces its own entry.
    Builder builder = it->second;  // a builder may register templates itself
    ObjectRef root;
    {
        Scene::Build build;
        root = Scene::Create(LeafName(path), parent);
        if (builder) builder(*root);
    }
    return root.Get();
}

void Templates::Reset() { Registry().clear(); }

}  // namespace engine
