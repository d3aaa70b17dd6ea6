#pragma once
// A button: pointer clicks on it (or on a child without handlers of its own)
// raise onClick while it is interactable, enabled and no canvas group above
// forbids interaction. Click() raises onClick from code, as a bound call would.
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable = true;
    Event<> onClick;

    void Click() { onClick.Invoke(); }
    // Takes pointer input now.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed && _inside; }
    bool IsHovered() const { return _inside; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    bool _pressed = false;
    bool _inside = false;
};

}  // namespace engine
