#pragma once
// The frame loop: one clock, one frame order, two drivers.
//
// FrameLoop::Step(dt) runs one frame in this order, and nowhere else is it
// written down:
//   1. Clock: the frame count goes up by one; game time advances by dt × time
//      scale, unscaled time by dt (GameTime).
//   2. Start steps: OnStart of every component that became active and enabled
//      since the last frame (and has not started yet).
//   3. Fixed steps: the fixed-step accumulator takes the game dt; for each whole
//      fixed step in it (0..n per frame): FixedUpdate of every live component,
//      then the OnFixedStep event.
//   4. Input: the callbacks queued with PostInput, in order, then the OnInput
//      event (front ends deliver pointer and key events here).
//   5. Per-frame updates: start steps for objects made in steps 3-4, then
//      Update of every live started component in order of addition, then the
//      OnUpdate event.
//   6. Timers (platform/timer).
//   7. Resumable routines: those waiting for seconds, for a predicate or for the
//      next frame resume (platform/routine).
//   8. Tweens (platform/tween).
//   9. End of frame: routines waiting for the end of the frame resume, then the
//      OnEndOfFrame event.
//  10. Destruction: objects and components destroyed during the frame go (with
//      OnDisable/OnDestroy), then a scene load asked for during the frame runs.
//
// Anything started during a frame (a timer, a wait, a tween) first counts time
// in the next frame, so a 0.3 s wait begun at game time t ends in the first
// frame whose game time is at least t + 0.3.
#include <functional>

#include "platform/engine/Event.h"

namespace engine {

class FrameLoop {
public:
    static void Step(float dt);
    // True while Step runs.
    static bool InFrame();

    // Instant driver: `frames` frames of `dt` each (default: one target frame
    // interval), without sleeping; stops early when the application quits.
    // Returns the frames run.
    static int RunInstant(int frames, float dt = 0);
    // Real-time driver: runs frames paced to the target frame rate until the
    // application quits. Each frame's dt is the measured interval, at most 0.1 s
    // (a stall does not jump the game ahead). Returns the frames run.
    static long RunRealTime();

    static void PostInput(std::function<void()> callback);
    static Event<float>& OnFixedStep();
    static Event<>& OnInput();
    static Event<float>& OnUpdate();
    static Event<>& OnEndOfFrame();

    // Resets the whole runtime (scene, clock, timers, routines, tweens, graph
    // events, templates); World::Reset calls it.
    static void Reset();
};

}  // namespace engine
