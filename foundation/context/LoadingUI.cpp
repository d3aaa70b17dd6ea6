/*
 * Runs the loading bar from a looping timer that OnStart begins and Tick ends. Each tick adds a
 * random step, and once the bar is full and `finished` is set, Tick hands over to the CloseLater
 * routine, which calls onClose and destroys the overlay.
 */
#include "foundation/context/LoadingUI.h"

#include <algorithm>
#include <cmath>

#include "foundation/helpers/G.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"

LoadingUI* LoadingUI::Create() {
    engine::SceneObject* canvas = engine::Scene::FindByName(MESSAGE_CANVAS, true);
    engine::SceneObject* obj = engine::Templates::Instantiate(TEMPLATE, canvas);
    return obj ? obj->GetComponent<LoadingUI>() : nullptr;
}

float LoadingUI::Progress() const { return bar ? bar->FillAmount() : 0.0f; }

void LoadingUI::SetProgress(float value) {
    if (bar) bar->SetFillAmount(value);
    // Rounding up shows 0.423 as "43%".
    if (progress) progress->text = std::to_string(static_cast<int>(std::ceil(value * 100))) + "%";
}

void LoadingUI::OnStart() {
    SetProgress(0);
    engine::TimerSpec spec;
    spec.duration = 0;
    spec.loop = true;
    spec.owner = Owner();
    spec.pauseWhileHidden = true;
    spec.onComplete = [this] { Tick(); };
    engine::Timer::Start(spec);
}

namespace {
engine::Routine CloseLater(engine::Handle<LoadingUI> ui) {
    co_await engine::WaitSeconds{1.0f};
    LoadingUI* self = ui.Get();
    if (!self || !self->onClose) co_return;
    // Moved out and cleared before the call, so the callback cannot run a second time.
    auto close = std::move(self->onClose);
    self->onClose = nullptr;
    engine::SceneObject* obj = self->Owner();
    close();
    engine::Scene::Destroy(obj);
}
}  // namespace

void LoadingUI::Tick() {
    float step = G::Ram(0.01f, 0.05f);
    // A step of 0.01 to 0.05 divided by 5 adds 0.002 to 0.01, so filling takes roughly 100 to 500
    // ticks. The clamp holds the bar at 1 while `finished` is awaited.
    float fill = std::clamp(Progress() + step / 5, 0.0f, 1.0f);
    SetProgress(fill);
    if (fill >= 1.0f && finished) {
        // The timer must stop first, or further ticks would start more closing routines.
        engine::Timer::CancelAll(Owner());
        engine::Routines::Start(Owner(), CloseLater(engine::Handle<LoadingUI>(this)));
    }
}
