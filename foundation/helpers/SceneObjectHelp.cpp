/*
 * Changes one object's transform, shows or hides it by scale, and starts opacity fades. The one-
 * and two-axis setters hand a lambda to a template helper that reads the whole vector, lets the
 * lambda change it and writes it back, so the other components keep their values. No state is kept
 * between calls. Apart from DestroyChildren, the methods here use their object pointer without a
 * null check, so callers must pass a real object.
 */
#include "foundation/helpers/SceneObjectHelp.h"

#include "platform/engine/Scene.h"

using engine::SceneObject;
using engine::Vec3;

void SceneObjectHelp::DestroyChildren(SceneObject* tsf) { engine::Scene::DestroyChildren(tsf); }

// Hiding an inactive object activates it too. Showing writes (1, 1, 1) whatever the scale was
// before, so an element at (2, 2, 2) comes back at (1, 1, 1) after a hide and a show.
void SceneObjectHelp::SetUIActive(SceneObject* o, bool active) {
    if (!o->ActiveSelf()) o->SetActive(true);
    o->SetLocalScale(active ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
}

// One non-zero axis is enough to count as shown: a scale of (0, 1, 1) gives true.
bool SceneObjectHelp::GetUIActive(const SceneObject* o) {
    return o->ActiveSelf() && o->LocalScale() != Vec3{0, 0, 0};
}

namespace {
// The lambda must take the vector by reference, because the edited local p is what gets written
// back.
template <class F>
void World(SceneObject* o, F&& change) {
    Vec3 p = o->Position();
    change(p);
    o->SetPosition(p);
}
template <class F>
void Local(SceneObject* o, F&& change) {
    Vec3 p = o->LocalPosition();
    change(p);
    o->SetLocalPosition(p);
}
template <class F>
void WorldAngles(SceneObject* o, F&& change) {
    Vec3 e = o->EulerAngles();
    change(e);
    o->SetEulerAngles(e);
}
template <class F>
void LocalAngles(SceneObject* o, F&& change) {
    Vec3 e = o->LocalEulerAngles();
    change(e);
    o->SetLocalEulerAngles(e);
}
template <class F>
void Scale(SceneObject* o, F&& change) {
    Vec3 s = o->LocalScale();
    change(s);
    o->SetLocalScale(s);
}
}  // namespace

void SceneObjectHelp::SetPositionX(SceneObject* o, float x) { World(o, [&](Vec3& p) { p.x = x; }); }
void SceneObjectHelp::SetPositionY(SceneObject* o, float y) { World(o, [&](Vec3& p) { p.y = y; }); }
void SceneObjectHelp::SetPositionZ(SceneObject* o, float z) { World(o, [&](Vec3& p) { p.z = z; }); }
// Both axes go out in one write, so the object is never placed at the new x with the old z.
void SceneObjectHelp::SetPositionXZ(SceneObject* o, float x, float z) {
    World(o, [&](Vec3& p) { p.x = x, p.z = z; });
}
void SceneObjectHelp::SetLocalPositionX(SceneObject* o, float x) { Local(o, [&](Vec3& p) { p.x = x; }); }
void SceneObjectHelp::SetLocalPositionY(SceneObject* o, float y) { Local(o, [&](Vec3& p) { p.y = y; }); }
void SceneObjectHelp::SetLocalPositionZ(SceneObject* o, float z) { Local(o, [&](Vec3& p) { p.z = z; }); }
void SceneObjectHelp::SetLocalPositionXZ(SceneObject* o, float x, float z) {
    Local(o, [&](Vec3& p) { p.x = x, p.z = z; });
}
void SceneObjectHelp::SetLocalPosition(SceneObject* o, float x, float y, float z) { o->SetLocalPosition({x, y, z}); }
void SceneObjectHelp::SetRotationX(SceneObject* o, float x) { WorldAngles(o, [&](Vec3& e) { e.x = x; }); }
void SceneObjectHelp::SetRotationY(SceneObject* o, float y) { WorldAngles(o, [&](Vec3& e) { e.y = y; }); }
void SceneObjectHelp::SetRotationZ(SceneObject* o, float z) { WorldAngles(o, [&](Vec3& e) { e.z = z; }); }
void SceneObjectHelp::SetLocalRotationX(SceneObject* o, float x) { LocalAngles(o, [&](Vec3& e) { e.x = x; }); }
void SceneObjectHelp::SetLocalRotationY(SceneObject* o, float y) { LocalAngles(o, [&](Vec3& e) { e.y = y; }); }
void SceneObjectHelp::SetLocalRotationZ(SceneObject* o, float z) { LocalAngles(o, [&](Vec3& e) { e.z = z; }); }
void SceneObjectHelp::SetScaleX(SceneObject* o, float x) { Scale(o, [&](Vec3& s) { s.x = x; }); }
void SceneObjectHelp::SetScaleY(SceneObject* o, float y) { Scale(o, [&](Vec3& s) { s.y = y; }); }
void SceneObjectHelp::SetScaleZ(SceneObject* o, float z) { Scale(o, [&](Vec3& s) { s.z = z; }); }
void SceneObjectHelp::SetScale(SceneObject* o, float scale) { o->SetLocalScale({scale, scale, scale}); }

engine::TweenRef SceneObjectHelp::newCanvasGroupFadeAnim(SceneObject* o, float alpha, float duration) {
    auto* group = o->GetComponent<engine::CanvasGroup>();
    // The added group is left on the object, so a later fade can reuse it.
    if (!group) group = o->AddComponent<engine::CanvasGroup>();
    return engine::Tweens::Fade(group, alpha, duration);
}
