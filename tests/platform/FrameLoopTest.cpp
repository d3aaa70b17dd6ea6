/*
 * Checks the order of work within one frame, the fixed step remainder, the instant driver and time
 * scaling. The order test hooks a component, a timer, two routines, a tween and the loop's own
 * events to one shared list, runs a single frame and compares the list. The other tests count
 * calls or read the clock after steps of known length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {
// Shared by the component, the routines and the test's lambdas, so a test that reads it must clear
// it first.
std::vector<std::string> order;

class Stepper : public Component {
public:
    void OnStart() override { order.push_back("start"); }
    void FixedUpdate(float) override { order.push_back("fixed"); }
    void Update(float) override { order.push_back("update"); }
    void OnDestroy() override { order.push_back("destroy"); }
};

// Waits before it writes, so starting it adds nothing to the list and its entry marks the routine
// step of the frame.
Routine EveryFrame() {
    for (;;) {
        co_await NextFrame();
        order.push_back("routine");
    }
}
Routine AtEndOfFrame() {
    for (;;) {
        co_await EndOfFrame();
        order.push_back("end-of-frame routine");
    }
}
}  // namespace

TEST(FrameLoop, RunsTheStepsInTheDocumentedOrder) {
    order.clear();
    GameTime::SetFixedDeltaTime(0.02f);
    SceneObject* obj = Scene::Create("obj");
    obj->AddComponent<Stepper>();
    Timer::EveryFrame(obj, [] { order.push_back("timer"); });
    Routines::Start(obj, EveryFrame());
    Routines::Start(obj, AtEndOfFrame());
    Tweens::Float(0, 1, 10, [](float) { order.push_back("tween"); });
    FrameLoop::OnInput().Add([] { order.push_back("input"); });
    FrameLoop::PostInput([] { order.push_back("queued input"); });
    FrameLoop::OnEndOfFrame().Add([] { order.push_back("end of frame"); });
    FrameLoop::OnUpdate().Add([](float) {
        // Six entries exist when this runs in the first frame and thirteen at its end, so the
        // object is looked up and destroyed once only.
        if (order.size() < 12) {
            Scene::Destroy(Scene::FindByName("obj"));
            order.push_back("destroy asked");
        }
    });

    // 0.045 holds two steps of 0.02 and leaves 0.005. Destruction is only asked for in mid-frame:
    // the object's timer and routines still run, and its destroy step comes last.
    FrameLoop::Step(0.045f);  // two whole fixed steps
    EXPECT_EQ(order, (std::vector<std::string>{"start", "fixed", "fixed", "queued input", "input", "update",
                                               "destroy asked", "timer", "routine", "tween",
                                               "end-of-frame routine", "end of frame", "destroy"}));
    EXPECT_DOUBLE_EQ(GameTime::Time(), 0.045f);
    EXPECT_EQ(GameTime::FrameCount(), 1u);
}

TEST(FrameLoop, FixedStepsCarryTheRemainder) {
    GameTime::SetFixedDeltaTime(0.02f);
    int fixed = 0;
    FrameLoop::OnFixedStep().Add([&](float) { ++fixed; });
    std::vector<int> perFrame;
    // With a step of 0.02 the carried time goes 0.01 (none), 0.02 (one), 0.05 (two, leaving 0.01),
    // and then 0.01 again (none).
    for (float dt : {0.01f, 0.01f, 0.05f, 0.0f}) {
        int before = fixed;
        FrameLoop::Step(dt);
        perFrame.push_back(fixed - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 2, 0}));
}

TEST(FrameLoop, InstantDriverStopsAtQuit) {
    int frames = 0;
    FrameLoop::OnUpdate().Add([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        if (++frames == 3) Application::Quit();
    });
    // The limit is ten frames, but the third asks to quit. That frame is still finished and
    // counted.
    EXPECT_EQ(FrameLoop::RunInstant(10), 3);
    EXPECT_TRUE(Application::IsQuitting());
}

TEST(FrameLoop, TimeScaleSlowsGameTimeOnly) {
    GameTime::SetTimeScale(0.5f);
    FrameLoop::Step(0.2f);
    EXPECT_NEAR(GameTime::Time(), 0.1, 1e-7);
    EXPECT_NEAR(GameTime::UnscaledTime(), 0.2, 1e-7);
}
