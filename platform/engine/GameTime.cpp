/*
 * Holds the clock in one static struct whose times and deltas only BeginFrame advances, so
 * everything that runs within a frame reads the same values.
 */
#include "platform/engine/GameTime.h"

namespace engine {
namespace {
struct Clock {
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0;
    uint64_t frame = 0;
    float scale = 1;
    float fixedStep = 0.02f;
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

double GameTime::Time() { return C().time; }
float GameTime::DeltaTime() { return C().delta; }
double GameTime::UnscaledTime() { return C().unscaledTime; }
float GameTime::UnscaledDeltaTime() { return C().unscaledDelta; }
uint64_t GameTime::FrameCount() { return C().frame; }
float GameTime::TimeScale() { return C().scale; }
void GameTime::SetTimeScale(float scale) { C().scale = scale < 0 ? 0 : scale; }
float GameTime::FixedDeltaTime() { return C().fixedStep; }
// Zero and negative steps are ignored: the frame loop subtracts the step until too little is left,
// and with zero it would never finish.
void GameTime::SetFixedDeltaTime(float step) {
    if (step > 0) C().fixedStep = step;
}

void GameTime::BeginFrame(float dt) {
    auto& c = C();
    if (dt < 0) dt = 0;
    ++c.frame;
    c.unscaledDelta = dt;
    c.unscaledTime += dt;
    c.delta = dt * c.scale;
    c.time += c.delta;
}

void GameTime::Reset() { C() = Clock{}; }

}  // namespace engine
