#pragma once
// Conversions between screen points and interface rectangles. A null camera
// means an overlay canvas: world units are screen pixels.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"

namespace engine {

class RectUtility {
public:
    // The screen point on the rectangle's plane, in world space.
    static Vec3 ScreenToWorld(Vec2 screen, const Camera* cam);
    // The screen point in the rectangle's local space (pivot at the origin).
    // False when the rectangle is scaled to nothing on an axis (the point is
    // then (0, 0) on that axis).
    static bool ScreenPointToLocalPointInRectangle(const UiRect* rect, Vec2 screen, const Camera* cam, Vec2& local);
    static bool RectangleContainsScreenPoint(const UiRect* rect, Vec2 screen, const Camera* cam);
    // A world point in a transform's local space; a zero scale maps to 0.
    static Vec3 WorldToLocal(const SceneObject* o, Vec3 world);
    static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
};

}  // namespace engine
