#pragma once
// Pointer events on interface objects, and the handlers a component implements
// to receive them. An event goes to the nearest handler from the hit object up
// through its parents; the event system decides the hit (EventSystem.h).
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse (pointer button 0), 0.. touches
    Vec2 position{};
    Vec2 delta{};          // since the previous event of this pointer
    Vec2 pressPosition{};  // where the press began
    int clickCount = 0;
    bool dragging = false;
    ObjectRef pointerEnter;    // the object under the pointer
    ObjectRef pointerPress;    // the handler object that took the press
    ObjectRef rawPointerPress; // the object hit at the press
    ObjectRef pointerDrag;     // the handler object of the drag
    // A handler can stop the press from reaching click handlers.
    bool eligibleForClick = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
