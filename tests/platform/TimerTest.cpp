/*
 * Runs timers on the frame loop and checks in which frame their callbacks fire. Each test starts
 * timers, steps time by hand and compares counters that the callbacks raise through captured
 * references. Frames(n) advances n frames of 0.1 s, so a duration divided by 0.1 gives the
 * expected frame; FrameLoop::Step is used where the step length itself matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/World.h"
#include "platform/timer/Timer.h"
#include "support/TestWorld.h"

using namespace engine;

using testsupport::Frames;

TEST(Timer, ZeroDurationLoopFiresEveryFrame) {
    int fired = 0;
    Timer::Start({.duration = 0, .onComplete = [&] { ++fired; }, .loop = true});
    Frames(5);
    EXPECT_EQ(fired, 5);
    // Not looping: once, on its first tick.
    int once = 0;
    Timer::Start({.duration = 0, .onComplete = [&] { ++once; }});
    Frames(3);
    EXPECT_EQ(once, 1);
}

TEST(Timer, CompletesAtTheFirstFrameReachingItsDuration) {
    // (duration, dt, frames until completion)
    struct Case {
        float duration, dt;
        int frames;
    };
    // 0.35 s at 0.1 s a frame is not yet reached after frame 3 (0.3 s), so it completes at frame 4
    // (0.4 s). The 1/60 case adds up 18 inexact steps and must still not need a 19th.
    for (Case c : {Case{0.3f, 0.1f, 3}, Case{0.3f, 1.0f / 60, 18}, Case{1.0f, 0.25f, 4}, Case{0.35f, 0.1f, 4}}) {
        engine::World::Reset();
        int at = 0, frame = 0;
        Timer::Start({.duration = c.duration, .onComplete = [&] { at = frame; }});
        // The callback reads the loop counter by reference, so at holds the frame that fired it.
        // Two spare frames let a late completion show up as a wrong number instead of 0.
        for (frame = 1; frame <= c.frames + 2; ++frame) FrameLoop::Step(c.dt);
        EXPECT_EQ(at, c.frames) << c.duration << " s at dt " << c.dt;
    }
}

TEST(Timer, LoopingKeepsItsRhythmAndReportsProgress) {
    std::vector<float> progress;
    int rounds = 0;
    TimerHandle h = Timer::Start({.duration = 0.4f,
                                  .onComplete = [&] { ++rounds; },
                                  .onProgress = [&](float p) { progress.push_back(p); },
                                  .loop = true});
    Frames(8);
    EXPECT_EQ(rounds, 2);
    // Started before the first frame, so that frame already counts 0.1 s.
    std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5) << i;
    Timer::Cancel(h);
    Frames(4);
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(Timer::IsRunning(h));
}

TEST(Timer, StartedDuringAFrameCountsFromTheNext) {
    std::vector<double> firedAt;
    FrameLoop::Step(0.1f);  // t = 0.1
    int frame = 0;
    // The outer timer counts frame 1 and fires in frame 2. The inner one is started inside frame
    // 2, counts from frame 3 and fires in frame 4; if frame 2 counted for it, it would fire in 3.
    Timer::Start({.duration = 0.2f, .onComplete = [&] {
        Timer::Start({.duration = 0.2f, .onComplete = [&] { firedAt.push_back(frame); }});
        firedAt.push_back(frame);
    }});
    for (frame = 1; frame <= 6; ++frame) FrameLoop::Step(0.1f);
    EXPECT_EQ(firedAt, (std::vector<double>{2, 4}));
}

TEST(Timer, PausedWhileTheOwnerIsHiddenAndEndedWithIt) {
    SceneObject* panel = Scene::Create("panel");
    SceneObject* text = Scene::Create("text", panel);
    int paused = 0, unpaused = 0;
    Timer::Attach(text, 0.3f, [&] { ++paused; });
    // An owner alone does not pause a timer: this one runs on while the text is hidden and fires
    // in the third frame. The attached one stops at 0.2 s and needs one more visible frame.
    Timer::Start({.duration = 0.3f, .onComplete = [&] { ++unpaused; }, .owner = text});
    Frames(2);
    panel->SetActive(false);  // hides the child too
    Frames(5);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(unpaused, 1);
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(paused, 1);

    int ticks = 0;
    TimerHandle every = Timer::EveryFrame(text, [&] { ++ticks; });
    Frames(2);
    Scene::Destroy(panel);
    Frames(1);  // still there during the frame of Destroy
    Frames(3);
    // Two ticks before Destroy and one in the frame that follows it.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(Timer::IsRunning(every));
    EXPECT_EQ(Timer::Count(), 0u);
}

TEST(Timer, CancelAllOfAnOwnerLeavesOthers) {
    SceneObject* a = Scene::Create("a");
    SceneObject* b = Scene::Create("b");
    int fa = 0, fb = 0, free = 0;
    Timer::Attach(a, 0.1f, [&] { ++fa; }, true);
    Timer::Attach(a, 0.2f, [&] { ++fa; }, true);
    Timer::Attach(b, 0.1f, [&] { ++fb; }, true);
    Timer::After(0.1f, [&] { ++free; });
    EXPECT_EQ(Timer::CountOf(a), 2u);
    Timer::CancelAll(a);
    Frames(2);
    EXPECT_EQ(fa, 0);
    EXPECT_EQ(fb, 2);
    EXPECT_EQ(free, 1);
    // A timer cancelling its owner's timers from its own callback.
    int self = 0;
    Timer::Attach(b, 0.1f, [&] {
        ++self;
        Timer::CancelAll(b);
    }, true);
    // In the first of these frames b's older loop fires once more (fb goes from 2 to 3), then the
    // callback cancels both loops, itself included, so the other two frames add nothing.
    Frames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(fb, 3);
}

TEST(Timer, RealTimeIgnoresTheTimeScale) {
    GameTime::SetTimeScale(0);
    int game = 0, real = 0;
    Timer::After(0.2f, [&] { ++game; });
    // With the scale at 0 game time stands still, but the frames still bring 0.1 s of real time
    // each, so this one is due in the second.
    Timer::Start({.duration = 0.2f, .onComplete = [&] { ++real; }, .realTime = true});
    Frames(3);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}
