/*
 * Pointer events and timer callbacks drive small visual changes on the owning object, and OnStart
 * has to run first to find the children or start the shrink.
 */
#include "foundation/helpers/SceneComponents.h"

#include "foundation/helpers/EaseFunc.h"
#include "platform/engine/Scene.h"
#include "platform/timer/Timer.h"

void QvBtnEffect::OnStart() {
    _normal = Owner()->Find(normalChildName);
    _press = Owner()->Find(pressChildName);
}

void QvBtnEffect::Show(bool press) {
    if (auto* n = _normal.Get()) n->SetActive(!press);
    if (auto* p = _press.Get()) p->SetActive(press);
}

void QvBtnEffect::OnPointerDown() {
    _pressed = true;
    Show(true);
}

void QvBtnEffect::OnPointerUp() {
    _pressed = false;
    Show(false);
}

void QvBtnEffect::OnPointerExit() {
    // _pressed outlives the exit, so sliding off shows the normal look and sliding back shows the
    // pressed one, until OnPointerUp clears it.
    if (_pressed) Show(false);
}

void QvBtnEffect::OnPointerEnter() {
    if (_pressed) Show(true);
}

void ScaleToDestroy::OnStart() {
    engine::SceneObject* self = Owner();
    engine::TimerSpec timer;
    timer.duration = dur;
    timer.owner = self;
    timer.pauseWhileHidden = true;
    timer.onProgress = [self](float t) {
        // Halfway through, at t = 0.5, the scale is 0.75.
        float s = EaseFunc::OutQuad(1 - t);
        self->SetLocalScale({s, s, s});
    };
    timer.onComplete = [self] { engine::Scene::Destroy(self); };
    engine::Timer::Start(timer);
}

void TweenDestroySelf::DestroySelf() { engine::Scene::Destroy(Owner()); }
