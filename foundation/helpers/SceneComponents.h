#pragma once
// Three tiny scene components: a pressed look for buttons, shrink-then-remove,
// and remove-at-the-end-of-a-tween.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/input/PointerEvents.h"

class QvBtnEffect : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
public:
    std::string normalChildName = "normal_obj";
    std::string pressChildName = "press_obj";

    // Pointer events on the button's object.
    void OnPointerDown(engine::PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
    void OnPointerEnter(engine::PointerEventData&) override { OnPointerEnter(); }
    void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerEnter();
    void OnPointerExit();
    bool Pressed() const { return _pressed; }

protected:
    void OnStart() override;

private:
    void Show(bool press);
    engine::ObjectRef _normal, _press;
    bool _pressed = false;
};

class ScaleToDestroy : public engine::Component {
public:
    float dur = 0;  // seconds, set in the scene

protected:
    // Shrinks with 1 - t^2 over dur, then destroys the object.
    void OnStart() override;
};

class TweenDestroySelf : public engine::Component {
public:
    // Bound to the end of a tween in the scene.
    void DestroySelf();
};
