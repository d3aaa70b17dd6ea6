/*
 * Maps points between the screen, the world and a rectangle's local space. The hit test chains
 * these steps: screen to world through the camera, world to local through the owner's transform,
 * then a containment check against the laid-out rectangle. It does no layout itself, so the result
 * reflects the last one.
 */
#include "platform/engine/geometry/RectUtility.h"

#include "platform/engine/ui/Layout.h"

namespace engine {

Vec3 RectUtility::ScreenToWorld(Vec2 screen, const Camera* cam) {
    if (!cam) return {screen.x, screen.y, 0};
    Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const UiRect* rect, Vec2 screen, const Camera* cam, Vec2& local) {
    // Cleared first, so a caller that ignores a false result reads (0, 0) when there is no
    // rectangle or owner.
    local = {};
    if (!rect || !rect->Owner()) return false;
    Vec3 w = ScreenToWorld(screen, cam);
    // The owner's own z replaces the 0 from ScreenToWorld, so the point has the object's depth
    // before the inverse transform.
    Vec3 l = WorldToLocal(rect->Owner(), {w.x, w.y, rect->Owner()->Position().z});
    local = {l.x, l.y};
    Vec3 s = rect->Owner()->LossyScale();
    return s.x != 0 && s.y != 0;
}

Vec3 RectUtility::WorldToLocal(const SceneObject* o, Vec3 world) {
    Vec3 l = o->InverseTransformPoint(world);
    // A parent scaled to nothing leaves the object's own offset behind: 0 instead.
    Vec3 s = o->LossyScale();
    return {s.x == 0 ? 0 : l.x, s.y == 0 ? 0 : l.y, s.z == 0 ? 0 : l.z};
}

bool RectUtility::RectangleContainsScreenPoint(const UiRect* rect, Vec2 screen, const Camera* cam) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    return Layout::LocalRect(rect).Contains(local);
}

Vec2 RectUtility::WorldToScreenPoint(const Camera* cam, Vec3 world) {
    if (!cam) return {world.x, world.y};
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
