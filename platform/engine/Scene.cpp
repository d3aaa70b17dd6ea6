/*
 * Keeps the tree of scene objects and takes their components through creation, enabling, start,
 * updates, disabling and destruction. One SceneState holds the roots, the update order and the
 * queues for work that must wait. Activity changes end in SceneAccess::Activate or Deactivated,
 * and an open Build holds creation back until the outermost one ends. Destroy only marks and
 * queues; FlushDestroyed does the removal and then runs a waiting load. Queued objects and
 * components are read back through Get(), because a callback may have removed them since.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/LiveEntries.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

struct SceneState {
    ChildList roots;
    // Every component in order of addition: the order of updates.
    std::vector<Handle<Component>> all;
    std::vector<Handle<Component>> pendingCreate;
    std::vector<Handle<Component>> pendingStart;
    std::vector<ObjectRef> pendingDestroy;
    std::vector<Handle<Component>> pendingDestroyComponents;
    std::function<void()> pendingLoad;
    int buildDepth = 0;
    int dispatchDepth = 0;  // lifecycle callbacks on the stack
    size_t deadInAll = 0;
    std::vector<ObjectRef> subtree;  // the objects a destruction takes, reused
    bool subtreeInUse = false;
};
// Never destroyed, so the objects it holds are not torn down at exit after statics they may use.
SceneState& S() {
    static SceneState& s = *new SceneState;
    return s;
}

// Runs one lifecycle callback; counts the depth so that a scene load asked for
// from inside a callback waits until no callback is running.
template <typename F>
void Dispatch(F&& f) {
    struct Depth {
        Depth() { ++S().dispatchDepth; }
        ~Depth() { --S().dispatchDepth; }
    } depth;
    f();
}

void PreOrder(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) PreOrder(o->Child(i), out);
}

}  // namespace

// The lifecycle machinery; a friend of SceneObject and Component.
struct SceneAccess {
    static void Refresh(SceneObject* o, bool parentActive, std::vector<SceneObject*>& on,
                        std::vector<SceneObject*>& off) {
        bool now = parentActive && o->_activeSelf;
        if (now == o->_activeInHierarchy) return;  // children depend only on this
        // Refresh sets the flags of the whole subtree before ActiveChanged runs any callback, so
        // callbacks see the final state.
        o->_activeInHierarchy = now;
        (now ? on : off).push_back(o);
        for (auto& c : o->_children.Get()) Refresh(c.get(), now, on, off);
    }
    // Works in two passes: OnCreate runs through the whole batch before the first OnEnable, so
    // OnEnable can rely on components of the same batch being created.
    static void Activate(const std::vector<Handle<Component>>& list) {
        auto& s = S();
        if (s.buildDepth > 0) {
            s.pendingCreate.insert(s.pendingCreate.end(), list.begin(), list.end());
            return;
        }
        for (auto& h : list) {
            Component* c = h.Get();
            // An earlier callback may have removed, created or deactivated this one. The enabled
            // flag is not tested, so a disabled component still gets its OnCreate.
            if (!c || c->_created || c->_destroying || !c->_owner->_activeInHierarchy) continue;
            c->_created = true;
            Dispatch([&] { c->OnCreate(); });
        }
        for (auto& h : list) Enable(h.Get());
    }
    static void Enable(Component* c) {
        if (!c || c->_live || c->_destroying || !c->_enabled || !c->_created || !c->_owner->_activeInHierarchy)
            return;
        // Set before the callback, so that a nested enable does not run OnEnable twice and a
        // nested disable takes effect.
        c->_live = true;
        Dispatch([&] { c->OnEnable(); });
        // Switching off and on before the first start queues the component twice; RunPendingStarts
        // skips the second entry by _started.
        if (!c->_started) S().pendingStart.push_back(c);
    }
    static void Disable(Component* c) {
        if (!c || !c->_live) return;
        c->_live = false;
        Dispatch([&] { c->OnDisable(); });
    }
    static void Deactivated(const std::vector<SceneObject*>& off) {
        for (SceneObject* o : off) {
            for (size_t i = 0; i < o->_components.size(); ++i) Disable(o->_components[i].get());
            LiveEntries::OwnerEnded(o, OwnerEnd::Deactivated);
        }
    }
    static std::vector<Handle<Component>> ComponentsOf(const std::vector<SceneObject*>& objs) {
        std::vector<Handle<Component>> out;
        for (SceneObject* o : objs)
            for (auto& c : o->_components) out.push_back(c.get());
        return out;
    }
    static void DestroyComponentNow(Component* c) {
        Disable(c);
        if (c->_created) Dispatch([&] { c->OnDestroy(); });
        auto& v = c->_owner->_components;
        // Looked up only after the callbacks, which may have changed the list and moved its
        // elements.
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
        if (it != v.end()) v.erase(it);
        ++S().deadInAll;
    }
    static void CollectSubtree(SceneObject* o, std::vector<ObjectRef>& out, size_t& components) {
        out.emplace_back(o);
        components += o->_components.size();
        for (auto& c : o->_children.Get()) CollectSubtree(c.get(), out, components);
    }
    // Goes over the subtree in separate passes: it disables the components, then calls OnDestroy,
    // then ends the live entries, and only then frees the objects. A parent's OnDestroy therefore
    // finds its children's components already disabled but still in memory.
    static void DestroyObjectNow(SceneObject* o) {
        ObjectRef ref(o);
        // One list for every destruction, so that none allocates; a destruction
        // inside another (none today) would take a list of its own.
        auto& st = S();
        std::vector<ObjectRef> own;
        std::vector<ObjectRef>& subRefs = st.subtreeInUse ? own : st.subtree;
        struct InUse {
            bool& flag;
            bool was;
            std::vector<ObjectRef>& list;
            ~InUse() {
                list.clear();
                flag = was;
            }
        } inUse{st.subtreeInUse, st.subtreeInUse, subRefs};
        st.subtreeInUse = true;
        size_t components = 0;
        CollectSubtree(o, subRefs, components);
        for (auto& r : subRefs)
            if (SceneObject* s = r.Get()) {
                // Children are marked too, so a Destroy on one of them from a callback is ignored.
                s->_destroying = true;
                for (size_t i = 0; i < s->_components.size(); ++i) Disable(s->_components[i].get());
                LiveEntries::OwnerEnded(s, OwnerEnd::Deactivated);
            }
        for (auto& r : subRefs)
            if (SceneObject* s = r.Get())
                for (size_t i = 0; i < s->_components.size(); ++i) {
                    Component* c = s->_components[i].get();
                    if (c->_created && !c->_destroying) {
                        c->_destroying = true;
                        Dispatch([&] { c->OnDestroy(); });
                    }
                }
        // Timers and tweens outlive the destroy steps, which may still use them.
        for (auto& r : subRefs)
            if (SceneObject* s = r.Get()) LiveEntries::OwnerEnded(s, OwnerEnd::Destroyed);
        if (SceneObject* still = ref.Get()) {
            S().deadInAll += components;
            auto hold = Scene::Detach(still);
            hold.reset();
        }
    }
};

void Scene::ActiveChanged(SceneObject* obj) {
    bool parentActive = obj->_parent ? obj->_parent->_activeInHierarchy : true;
    std::vector<SceneObject*> on, off;
    SceneAccess::Refresh(obj, parentActive, on, off);
    if (!off.empty()) SceneAccess::Deactivated(off);
    if (!on.empty()) SceneAccess::Activate(SceneAccess::ComponentsOf(on));
}

void Scene::ComponentAdded(Component* c) {
    // Joins the update order even when its object is inactive; _live keeps it from being updated
    // until it is enabled.
    S().all.push_back(c);
    if (c->_owner->_activeInHierarchy) SceneAccess::Activate({Handle<Component>(c)});
}

void Scene::ComponentEnabledChanged(Component* c) {
    if (c->_destroying) return;
    if (!c->_enabled) {
        SceneAccess::Disable(c);
        return;
    }
    if (!c->_owner->_activeInHierarchy) return;
    // Activate runs the missing OnCreate first or, inside a Build, queues the component. One that
    // is already created only needs enabling.
    if (!c->_created || S().buildDepth > 0) {
        SceneAccess::Activate({Handle<Component>(c)});
        return;
    }
    SceneAccess::Enable(c);
}

std::unique_ptr<SceneObject> Scene::Detach(SceneObject* obj) {
    auto out = (obj->_parent ? obj->_parent->_children : S().roots).Take(obj);
    obj->_parent = nullptr;
    return out;
}

// Neither Place nor Detach updates _activeInHierarchy or runs callbacks; that is left to the
// caller, as in Create.
SceneObject* Scene::Place(std::unique_ptr<SceneObject> obj, SceneObject* parent) {
    SceneObject* raw = obj.get();
    raw->_parent = parent;
    (parent ? parent->_children : S().roots).PushBack(std::move(obj));
    return raw;
}

const ChildList& Scene::RootList() { return S().roots; }

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
    SceneObject* o = Place(std::make_unique<SceneObject>(std::move(name)), parent);
    o->_activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    return o;
}

void Scene::Destroy(SceneObject* obj) {
    if (!obj || obj->_destroying) return;
    obj->_destroying = true;
    // The mark set above keeps a second Destroy from queueing the object again. Nothing is
    // disabled or freed until FlushDestroyed.
    S().pendingDestroy.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->_destroying) return;
    c->_destroying = true;
    S().pendingDestroyComponents.push_back(c);
}

void Scene::DestroyChildren(SceneObject* obj) {
    if (!obj) return;
    for (SceneObject* c : obj->Children()) Destroy(c);
}

namespace {
SceneObject* FindIn(SceneObject* o, std::string_view name, bool includeInactive) {
    // An inactive object hides its whole subtree, so nothing below it is searched.
    if (!includeInactive && !o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == name) return o;
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (SceneObject* hit = FindIn(o->Child(i), name, includeInactive)) return hit;
    return nullptr;
}
}  // namespace

SceneObject* Scene::FindByName(std::string_view name, bool includeInactive) {
    if (name.find('/') != std::string_view::npos) {
        SceneObject* hit = FindByPath(name);
        return hit && (includeInactive || hit->ActiveInHierarchy()) ? hit : nullptr;
    }
    for (auto& r : S().roots.Get())
        if (SceneObject* hit = FindIn(r.get(), name, includeInactive)) return hit;
    return nullptr;
}

SceneObject* Scene::FindByPath(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/A/B/C" the first part is A, and "B/C" goes to Find on each root named A until one has
    // it. Without a slash, the root itself is the answer.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : S().roots.Get())
        if (r->Name() == first) {
            if (slash == std::string_view::npos) return r.get();
            if (SceneObject* hit = r->Find(path.substr(slash + 1))) return hit;
        }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() {
    std::vector<SceneObject*> out;
    for (auto& r : S().roots.Get()) out.push_back(r.get());
    return out;
}

size_t Scene::ObjectCount() {
    size_t n = 0;
    for (auto& r : S().roots.Get()) {
        std::vector<SceneObject*> sub;
        PreOrder(r.get(), sub);
        n += sub.size();
    }
    return n;
}

Scene::Build::Build() { ++S().buildDepth; }
Scene::Build::~Build() {
    auto& s = S();
    if (--s.buildDepth > 0) return;
    // Moved out first, because a callback may open another Build that fills pendingCreate while
    // this list is being walked.
    auto list = std::move(s.pendingCreate);
    s.pendingCreate.clear();
    SceneAccess::Activate(list);
}

namespace {
void RunLoad(const std::function<void()>& build) {
    for (SceneObject* r : Scene::Roots())
        if (!r->Persistent()) SceneAccess::DestroyObjectNow(r);
    Scene::Build b;
    if (build) build();
}
}  // namespace

void Scene::Load(std::function<void()> build) {
    auto& s = S();
    if (FrameLoop::InFrame() || s.dispatchDepth > 0 || s.buildDepth > 0) {
        // An empty function replaces a null build, since FlushDestroyed reads a null pendingLoad
        // as no request. A later request replaces one still waiting.
        s.pendingLoad = build ? std::move(build) : std::function<void()>([] {});
        return;
    }
    RunLoad(build);
}

void Scene::Unload() {
    auto& s = S();
    if (FrameLoop::InFrame() || s.dispatchDepth > 0) {
        Log::Error("the scene cannot be unloaded from inside a frame or a lifecycle step");
        return;
    }
    // Front to back, each root taken from a snapshot, so no root's removal
    // shifts the others; roots made by destroy steps go in the next round.
    while (!s.roots.Empty()) {
        std::vector<ObjectRef> roots;
        for (auto& r : s.roots.Get()) roots.emplace_back(r.get());
        // A destroy step may have put a root under another object; it then goes with its new
        // parent.
        for (auto& r : roots)
            if (SceneObject* o = r.Get(); o && !o->Parent()) SceneAccess::DestroyObjectNow(o);
    }
    s.pendingDestroy.clear();
    s.pendingDestroyComponents.clear();
    s.pendingLoad = nullptr;
}

void Scene::RunPendingStarts() {
    auto& s = S();
    // Starts may make objects whose starts run in the same pass; the cap only
    // guards against a start that makes a new object every time.
    for (int round = 0; round < 64 && !s.pendingStart.empty(); ++round) {
        auto list = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& h : list) {
            Component* c = h.Get();
            // One switched off since it was queued is passed over; Enable queues it again later.
            if (!c || c->_started || !c->_live || c->_destroying) continue;
            c->_started = true;
            Dispatch([&] { c->OnStart(); });
        }
    }
}

void Scene::FixedUpdateAll(float fixedDt) {
    auto& s = S();
    // The count is fixed up front, so components added by a callback wait for the next pass, and
    // indexing still works when the vector grows.
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i].Get();
        if (c && c->_live && c->_started) Dispatch([&] { c->FixedUpdate(fixedDt); });
    }
}

void Scene::UpdateAll(float dt) {
    auto& s = S();
    size_t n = s.all.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.all[i].Get();
        if (c && c->_live && c->_started) Dispatch([&] { c->Update(dt); });
    }
}

void Scene::FlushDestroyed() {
    auto& s = S();
    if (s.dispatchDepth > 0) return;  // the frame's end will do it
    while (!s.pendingDestroy.empty() || !s.pendingDestroyComponents.empty()) {
        // Components go before objects, since DestroyObjectNow gives no OnDestroy to a component
        // already marked.
        auto comps = std::move(s.pendingDestroyComponents);
        s.pendingDestroyComponents.clear();
        for (auto& h : comps)
            if (Component* c = h.Get()) SceneAccess::DestroyComponentNow(c);
        auto objs = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (auto& h : objs)
            if (SceneObject* o = h.Get()) SceneAccess::DestroyObjectNow(o);
    }
    if (s.pendingLoad) {
        auto build = std::move(s.pendingLoad);
        // Cleared before the load runs, so a load requested during it is kept for the next flush.
        s.pendingLoad = nullptr;
        RunLoad(build);
    }
    // Drop handles of gone components now and then, not on every frame.
    if (s.deadInAll > 64 && s.deadInAll * 4 > s.all.size()) {
        // With 65 gone, a list of 200 is compacted (260 > 200) but one of 300 waits. The rest keep
        // their order, which is the update order.
        std::erase_if(s.all, [](const Handle<Component>& h) { return h.IsNull(); });
        s.deadInAll = 0;
    }
}

void Scene::Reset() {
    auto& s = S();
    // The roots leave the state first, so destructors find an empty root list. Unlike Unload, this
    // dispatches no OnDisable or OnDestroy.
    auto roots = s.roots.TakeAll();
    roots.clear();
    s = SceneState{};
}

}  // namespace engine
