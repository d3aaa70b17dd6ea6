// Frame cost of the engine runtime: 1000 objects with a per-frame component,
// 1000 owned timers and 1000 routines, stepped on the instant driver.
#include <benchmark/benchmark.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update(float dt) override { angle += 90 * dt; }
};

engine::Routine Pulse(int* counter) {
    for (;;) {
        co_await engine::WaitSeconds(0.1f);
        ++*counter;
        co_await engine::NextFrame();
    }
}

void BuildWorld(int n, int* counter, int tweens) {
    engine::World::Reset();
    engine::SceneObject* root = engine::Scene::Create("root");
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = engine::Scene::Create("obj", root);
        o->AddComponent<Spinner>();
        engine::Timer::Start({.duration = 0.5f,
                              .onComplete = [counter] { ++*counter; },
                              .onProgress = [](float) {},
                              .loop = true,
                              .owner = o,
                              .pauseWhileHidden = true});
        engine::Routines::Start(o, Pulse(counter));
        if (i < tweens) engine::Tweens::LocalMoveX(o, 100, 1).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::FrameLoop::Step(1.0f / 60);  // start steps out of the way
}

void BM_StepObjectsTimersRoutines(benchmark::State& state) {
    int counter = 0;
    BuildWorld(static_cast<int>(state.range(0)), &counter, 0);
    for (auto _ : state) engine::FrameLoop::Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_StepObjectsTimersRoutines)->Arg(1000);

void BM_StepWithTweens(benchmark::State& state) {
    int counter = 0;
    BuildWorld(1000, &counter, static_cast<int>(state.range(0)));
    for (auto _ : state) engine::FrameLoop::Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    engine::World::Reset();
}
BENCHMARK(BM_StepWithTweens)->Arg(1000);

// Making and destroying a small template-like tree each frame.
void BM_CreateAndDestroy(benchmark::State& state) {
    engine::World::Reset();
    for (auto _ : state) {
        engine::SceneObject* o = engine::Scene::Create("card");
        for (int i = 0; i < 8; ++i) engine::Scene::Create("part", o)->AddComponent<Spinner>();
        engine::Scene::Destroy(o);
        engine::FrameLoop::Step(1.0f / 60);
    }
    engine::World::Reset();
}
BENCHMARK(BM_CreateAndDestroy);

}  // namespace
