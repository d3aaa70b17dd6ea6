#pragma once
// The event system: raycasts screen points into the interface, and turns
// pointer input into pointer events on the topmost target.
//
// A raycast target is an active, enabled Graphic with raycastTarget on, inside
// no canvas group that stops raycasts, not scaled to nothing, whose rectangle
// holds the point. Topmost: a blocking ScreenBlocker; then the canvas of
// highest sortingOrder; then the one drawn last (later in hierarchy order).
// Colour alpha does not matter: a clear image still catches taps.
//
// Pointer input (front ends and tests call these, usually from the frame
// loop's input step; each also records the Input state):
//   Down  the hit object's nearest down handler gets OnPointerDown; the press
//         goes to it (or to the nearest click handler).
//   Move  enter/exit follow the hit object; a press that has moved
//         dragThreshold pixels begins a drag on the nearest drag handler,
//         then every move is a drag step.
//   Up    the press gets OnPointerUp; OnPointerClick when the release is over
//         the same click handler and no drag took the press; an open drag ends.
// Pointer -1 is the mouse (pointer button 0); 0.. are fingers, and finger 0
// also drives pointer button 0.
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"

namespace engine {

struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int drawIndex = 0;  // hierarchy order: higher is drawn later
};

class EventSystem {
public:
    // Every target under the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // The topmost target, or null.
    static SceneObject* RaycastTop(Vec2 screen);
    // The same without laying out the interface first: for many points in a
    // row, after one Layout::SyncAll (a raycast's own sync walks every object).
    static SceneObject* RaycastTopAsLaidOut(Vec2 screen);
    // Some interface element lies under the point.
    static bool IsPointerOverUI(Vec2 screen);

    static void PointerDown(Vec2 screen, int pointerId = -1);
    static void PointerMove(Vec2 screen, int pointerId = -1);
    static void PointerUp(Vec2 screen, int pointerId = -1);
    // Down and up at one point.
    static void Tap(Vec2 screen, int pointerId = -1);

    // Pointer data of a pointer that is down (null otherwise).
    static const PointerEventData* Pressed(int pointerId = -1);
    // The object the pointer is over (entered), or null.
    static SceneObject* Hovered(int pointerId = -1);

    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // The nearest object from `o` upwards with an enabled component of type T.
    template <typename T>
    static SceneObject* HandlerOf(SceneObject* o) {
        for (; o; o = o->Parent())
            for (size_t i = 0; i < o->ComponentCount(); ++i) {
                Component* c = o->ComponentAt(i);
                if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c)) return o;
            }
        return nullptr;
    }

    static void Reset();
};

}  // namespace engine
