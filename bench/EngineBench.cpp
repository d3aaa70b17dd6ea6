// Costs of the engine runtime as the scene grows: a frame with N objects, each
// with a per-frame component, an owned looping timer and a routine (N from 100
// to 10000, reported per object so that growth shows), and the destruction of N
// such objects (1000 to 100000), each by its own Destroy, in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

namespace {

using Clock = std::chrono::steady_clock;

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

std::vector<engine::SceneObject*> BuildWorld(int n, int* counter, int tweens) {
    engine::World::Reset();
    std::vector<engine::SceneObject*> objects;
    objects.reserve(static_cast<size_t>(n));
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
        objects.push_back(o);
    }
    engine::FrameLoop::Step(1.0f / 60);  // start steps out of the way
    return objects;
}

// "ns_per_object": the frame's time divided by the objects in it.
void BM_Frame(benchmark::State& state) {
    int counter = 0;
    const int n = static_cast<int>(state.range(0));
    BuildWorld(n, &counter, 0);
    auto t0 = Clock::now();
    for (auto _ : state) engine::FrameLoop::Step(1.0f / 60);
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    benchmark::DoNotOptimize(counter);
    state.counters["ns_per_object"] = ns / (double(state.iterations()) * n);
    state.SetItemsProcessed(state.iterations() * n);
    engine::World::Reset();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StepWithTweens(benchmark::State& state) {
    int counter = 0;
    BuildWorld(1000, &counter, static_cast<int>(state.range(0)));
    for (auto _ : state) engine::FrameLoop::Step(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    engine::World::Reset();
}
BENCHMARK(BM_StepWithTweens)->Arg(1000);

// N objects with a component, a timer, a routine and a tween, siblings under one
// root, each destroyed by its own call; the time is the frame that removes them.
// "ns_per_object" should stay flat across sizes.
void BM_Destroy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int counter = 0;
    double total = 0;
    for (auto _ : state) {
        auto objects = BuildWorld(n, &counter, n);
        auto t0 = Clock::now();
        for (engine::SceneObject* o : objects) engine::Scene::Destroy(o);
        engine::FrameLoop::Step(1.0f / 60);
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        total += s;
        if (engine::Scene::ObjectCount() != 1) state.SkipWithError("objects left after destruction");
    }
    state.counters["ns_per_object"] = total * 1e9 / (double(state.iterations()) * n);
    engine::World::Reset();
}
BENCHMARK(BM_Destroy)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
