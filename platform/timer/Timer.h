#pragma once
// The timer utility. A timer counts game time (or unscaled time) from the
// frame after it was started; each frame it reports its progress (0 to 1) and,
// when the duration is reached, completes. A duration of 0 completes every
// frame when looping (a per-frame update), once on its first tick otherwise.
// A looping timer carries the overshoot into its next round.
//
// An owned timer ends, silently, with its owner; with pauseWhileHidden it does
// not count (nor call back) while the owner is inactive in the hierarchy.
// Timers run in the frame loop's timer step (FrameLoop.h), in order of start.
#include <cstdint>
#include <functional>

#include "platform/engine/SceneObject.h"

namespace engine {

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

struct TimerSpec {
    float duration = 0;
    std::function<void()> onComplete = {};
    std::function<void(float)> onProgress = {};  // 0..1
    bool loop = false;
    bool realTime = false;  // unscaled time instead of game time
    SceneObject* owner = nullptr;
    bool pauseWhileHidden = false;
};

class Timer {
public:
    static TimerHandle Start(const TimerSpec& timer);
    // A timer owned by `owner`, paused while it is hidden.
    static TimerHandle Attach(SceneObject* owner, float duration, std::function<void()> onComplete,
                              bool loop = false);
    // A per-frame callback owned by `owner`, paused while it is hidden.
    static TimerHandle EveryFrame(SceneObject* owner, std::function<void()> onFrame);
    // A one-shot timer that no object owns.
    static TimerHandle After(float duration, std::function<void()> onComplete);

    static void Cancel(TimerHandle h);
    static void CancelAll(SceneObject* owner);
    static void Pause(TimerHandle h);
    static void Resume(TimerHandle h);
    // Still counting or waiting to (not completed, cancelled or owner-ended).
    static bool IsRunning(TimerHandle h);
    static bool IsPaused(TimerHandle h);
    // Progress 0..1 of the current round; 0 for an ended timer.
    static float Progress(TimerHandle h);
    static size_t Count();
    static size_t CountOf(SceneObject* owner);

    static void Tick();  // the frame loop's timer step
    static void Reset();
};

}  // namespace engine
