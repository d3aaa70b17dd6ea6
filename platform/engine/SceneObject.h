#pragma once
// Scene objects and their components.
//
// The scene tree owns every object; everyone else keeps a Handle (ObjectRef,
// Handle<SomeComponent>) that reads as null once the object is destroyed.
// Objects are made with Scene::Create or a template (Templates), and destroyed
// with Scene::Destroy, which takes effect at the end of the frame.
//
// Component lifecycle, as the engine runs it:
//   OnCreate   once, the first time the object is active in the hierarchy. For
//              everything made inside a Scene::Build (a scene load, a template
//              instantiation) it runs after the whole build, so every creation
//              step of the build runs before any start step.
//   OnEnable   each time the component becomes active and enabled.
//   OnStart    once, before the component's first frame while active and enabled.
//   FixedUpdate / Update   each fixed step / frame while active, enabled, started.
//   OnDisable  each time it stops being active and enabled (also before destruction).
//   OnDestroy  once, at destruction, when OnCreate ran.
// Deactivating an object stops the resumable routines running on it and on its
// descendants; timers that were asked to pause while their owner is hidden pause.
// Destroying it ends every timer, tween and routine it owns (LiveEntries.h).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class SceneObject;
class Scene;
struct SceneAccess;
struct LiveEntry;
class LiveEntries;
template <class>
class LiveSet;

// An object's children (or the scene's roots) in order. Taking one out leaves a
// hole that the next read closes, so removing many siblings in a row costs each
// O(1) rather than a search and a shift; every read sees the list whole.
class ChildList {
public:
    using Items = std::vector<std::unique_ptr<SceneObject>>;
    const Items& Get() const {
        if (_holes > 0) Close();
        return _items;
    }
    size_t Size() const { return _items.size() - _holes; }
    bool Empty() const { return Size() == 0; }
    SceneObject* At(size_t index) const;
    size_t IndexOf(const SceneObject* child) const;
    void PushBack(std::unique_ptr<SceneObject> child);
    // Null when child is not in the list.
    std::unique_ptr<SceneObject> Take(SceneObject* child);
    void Move(size_t from, size_t to);
    // The last child first, as destruction goes.
    void DestroyAll();
    Items TakeAll();

private:
    void Close() const;
    mutable Items _items;
    mutable size_t _holes = 0;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* Owner() const { return _owner; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy (OnEnable has run).
    bool IsActiveAndEnabled() const { return _live; }
    bool Started() const { return _started; }
    bool Created() const { return _created; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void FixedUpdate(float /*fixedDt*/) {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend struct SceneAccess;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;
    bool _started = false;
    bool _destroying = false;
};

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Destroy was called; the object goes at the end of the frame.
    bool IsDestroying() const { return _destroying; }
    // Survives Scene::Load (applies to the object's root).
    bool Persistent() const;
    void SetPersistent(bool on = true);

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    // Null parent makes a root. With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.Size(); }
    SceneObject* Child(size_t index) const { return _children.At(index); }
    // A copy, safe to walk while children are added or destroyed.
    std::vector<SceneObject*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* Root();
    bool IsChildOf(const SceneObject* ancestor) const;
    // A descendant by a path of names relative to this object ("txt/txt_1");
    // inactive objects are found too. Null when any step is missing.
    SceneObject* Find(std::string_view path) const;
    // Names from the root down to this object, joined with "/".
    std::string Path() const;

    // Transform: local values are stored; world values derive from the parents.
    // Rotations are Euler angles in degrees, applied z, then x, then y.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) { _localPosition = p; }
    Vec3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 e) { _localEuler = e; }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) { _localScale = s; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation as angles in [0, 360).
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    // Product of the scales up the tree (exact without rotated non-uniform scale).
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    // World point to this object's local space; a zero scale component maps to 0.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* p = c.get();
        Attach(std::move(c));
        return p;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* p = GetComponent<T>()) return p;
        for (auto& ch : _children.Get())
            if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t i) const { return i < _components.size() ? _components[i].get() : nullptr; }

private:
    friend class Scene;
    friend class Component;
    friend class ChildList;
    friend struct SceneAccess;
    template <class>
    friend class LiveSet;
    friend class LiveEntries;
    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto& ch : _children.Get()) ch->CollectInChildren<T>(out, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // set when placed in the scene
    bool _destroying = false;
    bool _persistent = false;
    SceneObject* _parent = nullptr;
    ChildList _children;
    size_t _place = 0;  // position in the parent's ChildList (holes counted)
    // Timers, tweens and routines this object owns, in order of start.
    LiveEntry* _liveHead = nullptr;
    LiveEntry* _liveTail = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
};

using ObjectRef = Handle<SceneObject>;

}  // namespace engine
