#pragma once
// Object templates by path ("Prefabs/obj_chess"): a builder fills a fresh root
// object, and Instantiate runs it inside a Scene::Build, so the creation steps
// of the whole new tree run (all OnCreate, then all OnEnable) before
// Instantiate returns, and its start steps before its first frame.
// Inside an open Scene::Build (a scene load) the creation steps wait for the
// outermost build to close.
//
// The scene's parts register their templates when they build; World::Reset
// drops every template.
//   engine::Templates::Register("Prefabs/obj_chess", &BuildChess);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

class Templates {
public:
    using Builder = std::function<void(SceneObject& root)>;
    // Registering a path again replaces its builder.
    static bool Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    static std::vector<std::string> Paths();
    // A new object named after the last part of the path (without extension),
    // built under parent (a root when null). Null for an unknown path.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    static void Reset();
};

// A template as a scene field refers to one ("hurtEffect", "buffTemplate").
struct TemplateRef {
    std::string path;
    bool IsSet() const { return !path.empty(); }
    SceneObject* Instantiate(SceneObject* parent = nullptr) const {
        return path.empty() ? nullptr : Templates::Instantiate(path, parent);
    }
};

}  // namespace engine
