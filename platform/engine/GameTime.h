#pragma once
// The engine's one clock. Game time advances by dt × TimeScale() at the start
// of every frame; unscaled ("real") time by dt. Times are doubles so that long
// runs keep exact sums; per-frame deltas are floats.
#include <cstdint>

namespace engine {

class GameTime {
public:
    // Seconds of game time since the engine started (or the last reset).
    static double Time();
    static float DeltaTime();
    static double UnscaledTime();
    static float UnscaledDeltaTime();
    // Frames begun so far; the first frame is 1.
    static uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // The fixed step (default 0.02 s).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);

    // The frame loop's own; tests use FrameLoop::Step instead.
    static void BeginFrame(float dt);
    static void Reset();
};

// Waits and timers compare sums of frame deltas with durations; this slack
// keeps 0.1 + 0.1 + 0.1 from missing 0.3 by a rounding error.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
