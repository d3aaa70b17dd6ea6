/*
 * Runs frames over one shared state: the in-frame flag, the fixed-step remainder, the queued input
 * and the events. Both drivers choose a dt, call Step and look for a quit only between frames, so
 * a quit asked for in a callback lets its frame finish. Step moves the clock first, since the
 * delta handed to the scene is read back from it.
 */
#include "platform/engine/FrameLoop.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace engine {
namespace {
struct LoopState {
    bool inFrame = false;
    double fixedAccumulator = 0;
    std::vector<std::function<void()>> input;
    Event<float> onFixedStep;
    Event<> onInput;
    Event<float> onUpdate;
    Event<> onEndOfFrame;
};
LoopState& L() {
    // Allocated and never freed, so code that runs during static destruction still finds it whole.
    static LoopState& l = *new LoopState;
    return l;
}
const bool registered = (World::OnReset([] { FrameLoop::Reset(); }), true);

float FrameInterval() {
    int fps = Application::VSyncCount() > 0 ? 60 : Application::TargetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
}
}  // namespace

bool FrameLoop::InFrame() { return L().inFrame; }

void FrameLoop::Step(float dt) {
    auto& l = L();
    if (l.inFrame) return;  // a frame never starts inside another
    l.inFrame = true;
    struct EndFrame {  // an error escaping a callback must not wedge the loop
        ~EndFrame() { L().inFrame = false; }
    } endFrame;

    GameTime::BeginFrame(dt);
    float gameDt = GameTime::DeltaTime();

    Scene::RunPendingStarts();

    l.fixedAccumulator += gameDt;
    // Read once, so a callback that changes the fixed step affects the next frame, not this loop.
    double step = GameTime::FixedDeltaTime();
    // With a step of 0.02 and an empty accumulator, a delta of 0.05 runs two steps and carries
    // about 0.01 over. The slack accepts a sum that rounding left just short, which can take the
    // accumulator slightly below zero; the clamp after the loop drops that.
    while (l.fixedAccumulator + kTimeEpsilon >= step) {
        l.fixedAccumulator -= step;
        Scene::FixedUpdateAll(static_cast<float>(step));
        l.onFixedStep.Invoke(static_cast<float>(step));
    }
    if (l.fixedAccumulator < 0) l.fixedAccumulator = 0;

    // Taken out of the queue first, so input posted by one of these callbacks waits for the next
    // frame instead of growing the vector being walked.
    auto input = std::move(l.input);
    l.input.clear();
    for (auto& cb : input) cb();
    l.onInput.Invoke();

    Scene::RunPendingStarts();
    Scene::UpdateAll(gameDt);
    l.onUpdate.Invoke(gameDt);

    Timer::Tick();
    Routines::Tick();
    Tweens::Tick();

    Routines::EndOfFrame();
    l.onEndOfFrame.Invoke();

    Scene::FlushDestroyed();
}

int FrameLoop::RunInstant(int frames, float dt) {
    if (dt <= 0) dt = FrameInterval();
    int run = 0;
    while (run < frames && !Application::IsQuitting()) {
        Step(dt);
        ++run;
    }
    return run;
}

long FrameLoop::RunRealTime() {
    using clock = std::chrono::steady_clock;
    long run = 0;
    auto last = clock::now();
    auto next = last;
    while (!Application::IsQuitting()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // The first frame has no earlier one to measure from, so it gets a full interval.
        if (run == 0) dt = FrameInterval();
        if (dt > 0.1f) dt = 0.1f;
        Step(dt);
        ++run;
        // Counting from the last deadline, not from the present time, keeps small oversleeps from
        // adding up: the next sleep is shorter by as much.
        next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<float>(FrameInterval()));
        auto after = clock::now();
        if (next < after) next = after;  // late: do not rush to catch up
        std::this_thread::sleep_until(next);
    }
    return run;
}

void FrameLoop::PostInput(std::function<void()> callback) { L().input.push_back(std::move(callback)); }
Event<float>& FrameLoop::OnFixedStep() { return L().onFixedStep; }
Event<>& FrameLoop::OnInput() { return L().onInput; }
Event<float>& FrameLoop::OnUpdate() { return L().onUpdate; }
Event<>& FrameLoop::OnEndOfFrame() { return L().onEndOfFrame; }

void FrameLoop::Reset() {
    // Routines, timers and tweens may hold callbacks into components, so they go
    // before the scene.
    Routines::Reset();
    Timer::Reset();
    Tweens::Reset();
    Templates::Reset();
    Scene::Reset();
    GameTime::Reset();
    Application::Reset();
    auto& l = L();
    l.inFrame = false;
    l.fixedAccumulator = 0;
    l.input.clear();
    l.onFixedStep.Clear();
    l.onInput.Clear();
    l.onUpdate.Clear();
    l.onEndOfFrame.Clear();
}

}  // namespace engine
