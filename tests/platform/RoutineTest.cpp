/*
 * Checks when coroutine routines resume, what ends them and what happens to their frames. Starting
 * a routine runs its body at once up to the first wait; after that FrameLoop::Step resumes it.
 * Many bodies hold pointers or references to locals of the test, so the routines must end before
 * those locals go out of scope. Trace ties each line to a frame number, and Guard shows whether a
 * coroutine frame still exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/routine/Routine.h"
#include "platform/engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Stamps each line with the frame count, so one comparison covers both the order and the timing.
struct Trace {
    std::vector<std::string> lines;
    void At(const std::string& what) { lines.push_back(what + "@" + std::to_string(GameTime::FrameCount())); }
};

Routine Inner(Trace& t, float wait) {
    t.At("inner begins");
    co_await WaitSeconds(wait);
    t.At("inner waited");
}

// Awaiting Inner runs it as part of this routine: it begins without delay, and this body goes on
// in the same frame in which Inner ends.
Routine Outer(Trace& t, bool& flag) {
    t.At("outer begins");
    co_await Inner(t, 0.2f);
    t.At("after inner");
    co_await WaitUntil([&] { return flag; });
    t.At("flag seen");
    co_await WaitUntil([] { return true; });  // already true: no wait
    co_await NextFrame();
    t.At("next frame");
    co_await EndOfFrame();
    t.At("end of frame");
}

// Counts frames until destroyed, to see the frame go with its routine.
struct Guard {
    int* alive;
    explicit Guard(int* a) : alive(a) { ++*alive; }
    ~Guard() { --*alive; }
};
// The loop never ends by itself, so the guard is destroyed only when the coroutine frame is. That
// makes *alive the number of frames still held.
Routine Forever(int* alive, int* ticks) {
    Guard g(alive);
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

}  // namespace

TEST(Routine, NestedWaitsRunInOrder) {
    SceneObject* owner = Scene::Create("owner");
    Trace t;
    bool flag = false;
    RoutineHandle h = Routines::Start(owner, Outer(t, flag));
    // Runs at once up to the first wait.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"outer begins@0", "inner begins@0"}));
    // Two steps of 0.1 finish the inner wait in frame 2. Frames 3 and 4 find the flag unset, and
    // frame 5 is the first to see it.
    for (int i = 0; i < 4; ++i) FrameLoop::Step(0.1f);
    flag = true;
    for (int i = 0; i < 3; ++i) FrameLoop::Step(0.1f);
    // The end of frame wait resumes later within frame 6, so it shares that number with the line
    // before it.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"outer begins@0", "inner begins@0", "inner waited@2",
                                                 "after inner@2", "flag seen@5", "next frame@6",
                                                 "end of frame@6"}));
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Routine, SecondsCountFromTheFrameAfterTheWaitBegan) {
    // (wait, dt, frame at which it resumes); begun inside frame 1.
    struct Case {
        float wait, dt;
        uint64_t frame;
    };
    // The frame in which the wait began does not count. 0.3 s at 0.1 s a frame uses frames 2, 3
    // and 4, and 1 s at 60 frames a second ends in frame 61. Even a wait of zero lasts until the
    // next frame.
    for (Case c : {Case{0.01f, 1.0f / 60, 2}, Case{0.3f, 0.1f, 4}, Case{0.0f, 0.1f, 2}, Case{1.0f, 1.0f / 60, 61}}) {
        // The frame count must begin at zero for each case, since the routine is started in frame
        // 1 and the expected frames are absolute.
        engine::World::Reset();
        SceneObject* owner = Scene::Create("o");
        uint64_t resumed = 0;
        // Takes its data as parameters instead of captures: a coroutine copies its parameters into
        // its own frame, whereas captures stay in the lambda object.
        auto body = [](float wait, uint64_t* at) -> Routine {
            co_await WaitSeconds(wait);
            *at = GameTime::FrameCount();
        };
        FrameLoop::OnUpdate().Add([&](float) {
            if (GameTime::FrameCount() == 1) Routines::Start(owner, body(c.wait, &resumed));
        });
        // The limit of 80 lies above the slowest case, which needs 61 frames, and keeps a wait
        // that never ends from hanging the test.
        for (int i = 0; i < 80 && !resumed; ++i) FrameLoop::Step(c.dt);
        EXPECT_EQ(resumed, c.frame) << c.wait << " s at dt " << c.dt;
    }
}

TEST(Routine, OwnerDisabledOrDestroyedMidWaitEndsIt) {
    SceneObject* parent = Scene::Create("parent");
    SceneObject* owner = Scene::Create("owner", parent);
    int alive = 0, ticks = 0;
    RoutineHandle h = Routines::Start(owner, Forever(&alive, &ticks));
    FrameLoop::Step(0.1f);
    EXPECT_EQ(ticks, 1);
    parent->SetActive(false);  // the owner is hidden through its parent
    // Checked without a step in between: hiding the owner ends the routine inside the SetActive
    // call.
    EXPECT_FALSE(Routines::IsRunning(h));
    EXPECT_EQ(alive, 0);  // the frame is gone, its locals destroyed
    parent->SetActive(true);
    FrameLoop::Step(0.1f);
    EXPECT_EQ(ticks, 1);  // not resumed by reactivation

    Routines::Start(owner, Forever(&alive, &ticks));
    Scene::Destroy(parent);
    FrameLoop::Step(0.1f);
    // Destruction takes effect during the step, and the guard shows that the coroutine frame was
    // freed as well.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Routines::Count(), 0u);

    // Starting on an inactive object does nothing.
    SceneObject* off = Scene::Create("off");
    off->SetActive(false);
    testsupport::LogCapture log;
    EXPECT_FALSE(Routines::Start(off, Forever(&alive, &ticks)));
    // The refused routine must not leave its coroutine frame behind.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Routine, StopByHandleAndStopAllOfAnOwner) {
    SceneObject* a = Scene::Create("a");
    SceneObject* b = Scene::Create("b");
    int alive = 0, ta = 0, tb = 0;
    RoutineHandle a1 = Routines::Start(a, Forever(&alive, &ta));
    Routines::Start(a, Forever(&alive, &ta));
    RoutineHandle b1 = Routines::Start(b, Forever(&alive, &tb));
    EXPECT_EQ(alive, 3);
    Routines::Stop(a1);
    // Stop frees the coroutine frame right away and does not wait for the next step.
    EXPECT_EQ(alive, 2);
    FrameLoop::Step(0.1f);
    EXPECT_EQ(ta, 1);
    Routines::StopAll(a);
    FrameLoop::Step(0.1f);
    EXPECT_EQ(ta, 1);
    EXPECT_EQ(tb, 2);
    EXPECT_TRUE(Routines::IsRunning(b1));
    EXPECT_EQ(Routines::CountOf(b), 1u);
    // The frames point at this test's locals: end them while those still live.
    Routines::StopAll(b);
    EXPECT_EQ(alive, 0);
}

// The running body cannot be cut off in the middle, so StopAll lets it go on to its next co_await
// and ends it there. The waiting routine is ended at once. Both write nothing more.
TEST(Routine, StoppingItselfEndsAtTheNextWait) {
    SceneObject* board = Scene::Create("board");
    std::vector<std::string> seen;
    auto body = [](SceneObject* self, std::vector<std::string>* out) -> Routine {
        out->push_back("before stop");
        Routines::StopAll(self);
        out->push_back("after stop");
        co_await NextFrame();
        out->push_back("never");
    };
    auto other = [](std::vector<std::string>* out) -> Routine {
        co_await NextFrame();
        out->push_back("other never");
    };
    Routines::Start(board, other(&seen));
    Routines::Start(board, body(board, &seen));
    FrameLoop::Step(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"before stop", "after stop"}));
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST(Routine, WaitForAnotherRoutineAndErrors) {
    SceneObject* o = Scene::Create("o");
    auto slow = []() -> Routine { co_await WaitSeconds(0.2f); };
    RoutineHandle deal = Routines::Start(o, slow());
    uint64_t joined = 0;
    auto join = [](RoutineHandle h, uint64_t* at) -> Routine {
        co_await WaitRoutine(h);
        *at = GameTime::FrameCount();
    };
    Routines::Start(o, join(deal, &joined));
    for (int i = 0; i < 4; ++i) FrameLoop::Step(0.1f);
    // The wait of 0.2 s ends in frame 2. The joining routine was started later and so runs later
    // in that step, where it already finds the other one finished.
    EXPECT_EQ(joined, 2u);  // the deal ends first in the same routine step

    testsupport::LogCapture log;
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad cell");
    };
    bool after = false;
    // The captures live in this lambda object and not in the coroutine frame, so the object has to
    // outlive the routine.
    auto parent = [&](Routine child) -> Routine {
        co_await std::move(child);
        after = true;
    };
    Routines::Start(o, parent(failing()));
    FrameLoop::Step(0.1f);
    // The exception ends the awaiting parent along with the child. It is logged and does not
    // escape from Step.
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.HasError("bad cell"));
    EXPECT_EQ(Routines::Count(), 0u);
}
