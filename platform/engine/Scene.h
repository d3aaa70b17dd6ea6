#pragma once
// The one scene: its root objects, creation and end-of-frame destruction,
// look-ups, scene loads, and the lifecycle steps the frame loop calls.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

class Scene {
public:
    // A new active object under parent (a root when null).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (the frame loop's last
    // step), or at the next FlushDestroyed. Null or already destroying: nothing.
    static void Destroy(SceneObject* obj);
    static void Destroy(Component* component);
    static void DestroyChildren(SceneObject* obj);

    // The first object with this name in hierarchy order (roots in order, depth
    // first); inactive ones only when asked. A name with "/" is a path from a
    // root, as for FindByPath.
    static SceneObject* FindByName(std::string_view name, bool includeInactive = false);
    // A path of names from a root ("Canvas/panel/txt"); inactive objects too.
    static SceneObject* FindByPath(std::string_view path);
    static std::vector<SceneObject*> Roots();
    static size_t ObjectCount();

    // While a Build is open, creation steps (OnCreate, OnEnable) of what is made
    // are held back; when the outermost Build closes they run for everything
    // made in it, all OnCreate first, then all OnEnable. Nests.
    class Build {
    public:
        Build();
        ~Build();
        Build(const Build&) = delete;
        Build& operator=(const Build&) = delete;
    };

    // Replaces the scene: every root that is not persistent is destroyed (with
    // OnDisable/OnDestroy), then build() runs inside a Build. Called during a
    // frame, the change happens at the end of that frame.
    static void Load(std::function<void()> build);
    // Destroys everything now, persistent objects too, running the callbacks
    // (application shutdown). Refused inside a frame or a lifecycle step.
    static void Unload();

    // Frame loop steps.
    static void RunPendingStarts();
    static void FixedUpdateAll(float fixedDt);
    static void UpdateAll(float dt);
    static void FlushDestroyed();

    // Drops the scene without callbacks (destructors still run).
    static void Reset();

private:
    friend class SceneObject;
    friend class Component;
    friend struct SceneAccess;
    // Takes obj out of its parent's children (or the roots) and hands it over.
    static std::unique_ptr<SceneObject> Detach(SceneObject* obj);
    // Puts obj last under parent, or last among the roots.
    static SceneObject* Place(std::unique_ptr<SceneObject> obj, SceneObject* parent);
    static const ChildList& RootList();
    static void ComponentAdded(Component* c);
    static void ActiveChanged(SceneObject* obj);
    static void ComponentEnabledChanged(Component* c);
};

}  // namespace engine
