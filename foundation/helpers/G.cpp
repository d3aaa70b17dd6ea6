/*
 * Draws repeatable random numbers and runs timed label animations. A counter-based draw advances
 * its counter in GameContext and reseeds the shared engine generator, so the number and order of
 * calls decide later results. NumBeat builds on FrameBeat, which starts the Beat routine on a
 * scene object.
 */
#include "foundation/helpers/G.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/tables/ConfigRead.h"
#include "platform/engine/input/EventSystem.h"

int G::Ram(int min, int max) {
    GameContext::ramSeed = Wrap(GameContext::ramSeed);
    engine::Random::InitState(GameContext::ramSeed);
    return engine::Random::Range(min, max);
}

float G::Ram(float min, float max) {
    GameContext::ramSeed = Wrap(GameContext::ramSeed);
    engine::Random::InitState(GameContext::ramSeed);
    return engine::Random::Range(min, max);
}

int G::RamOrder(int min, int max) {
    GameContext::next = Wrap(GameContext::next);
    engine::Random::InitState(GameContext::next);
    return engine::Random::Range(min, max);
}

float G::RamOrder(float min, float max) {
    GameContext::next = Wrap(GameContext::next);
    engine::Random::InitState(GameContext::next);
    return engine::Random::Range(min, max);
}

int G::RamOrder(int seed, int min, int max) {
    engine::Random::InitState(seed);
    return engine::Random::Range(min, max);
}

// Gives the same result as the seeded RamOrder; only the place of the seed argument differs.
int G::RamFixed(int min, int max, int seed) {
    engine::Random::InitState(seed);
    return engine::Random::Range(min, max);
}

int G::WeightedIndex(const std::vector<int>& weights, int r) {
    int64_t remain = 0;
    for (int w : weights) remain += w;
    if (remain <= 0) return -1;
    // Weights {2, 3, 5} total 10 and leave remainders 8, 5 and 0: r of 9 or 10 picks index 0, 6 to
    // 8 index 1, and 1 to 5 index 2.
    for (size_t i = 0; i < weights.size(); ++i) {
        remain -= weights[i];
        if (r > remain) return static_cast<int>(i);
    }
    return -1;
}

int G::RamOrderWeighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    // The upper bound is exclusive, hence total + 1. The order counter moves even when the list is
    // empty.
    int r = RamOrder(1, total + 1);
    return WeightedIndex(weights, r);
}

namespace {
engine::Routine Beat(float dur, std::function<void(float)> onChange, std::function<void()> onEnd) {
    float passed = 0;
    while (true) {
        co_await engine::WaitSeconds{0.01f};
        passed += 0.01f;
        // v runs from 0 down to -1, so halfway v is -0.75 and onChange gets 0.75. The last step
        // may overshoot dur, so onEnd has to set the exact final state. A dur of 0 ends after one
        // wait; a negative one would never meet either end test.
        float t = passed / dur;
        float v = t * (t - 2);
        if (onChange) onChange(-v);
        if (v <= -1.0f || t >= 1.0f) {
            if (onEnd) onEnd();
            co_return;
        }
    }
}
}  // namespace

engine::RoutineHandle G::FrameBeat(engine::SceneObject* depend, float dur, std::function<void(float)> onChange,
                                   std::function<void()> onEnd) {
    return engine::Routines::Start(depend, Beat(dur, std::move(onChange), std::move(onEnd)));
}

std::string G::Content(int idx) { return ConfigRead::GetByIdx<std::string>("文本表", idx, "内容"); }

engine::RoutineHandle G::NumBeat(engine::Text* label, int cur, int to, float dur, std::function<void()> onEnd) {
    // The label may be destroyed while its owner still runs the beat, so each step looks it up
    // again through the handle.
    engine::Handle<engine::Text> ref(label);
    return FrameBeat(
        label->Owner(), dur,
        [ref, cur, to](float v) {
            if (auto* t = ref.Get()) {
                float k = std::clamp(v, 0.0f, 1.0f);
                // From 10 to 20, a value of 0.75 gives 17.5 and shows 17.
                t->text = std::to_string(static_cast<int>(std::floor(static_cast<float>(cur) + static_cast<float>(to - cur) * k)));
            }
        },
        [ref, to, onEnd = std::move(onEnd)] {
            if (auto* t = ref.Get()) t->text = std::to_string(to);
            if (onEnd) onEnd();
        });
}

bool G::IsPointerOverUI(Vec2 screenPosition) { return engine::EventSystem::IsPointerOverUI(screenPosition); }
