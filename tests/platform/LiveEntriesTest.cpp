// Timers, tweens and routines share one core: ids, owners, deferred removal,
// and one rule for an owner's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

using namespace engine;
using testsupport::Frames;

namespace {

Routine Forever(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

// One entry of each kind on an object, counting what each does.
struct Entries {
    int timerTicks = 0, tweenSteps = 0, tweenDone = 0, routineTicks = 0;
    TimerHandle timer;
    TweenRef tween;
    RoutineHandle routine;
    explicit Entries(SceneObject* o) {
        timer = Timer::Start({.duration = 0, .onComplete = [this] { ++timerTicks; }, .loop = true, .owner = o,
                              .pauseWhileHidden = true});
        tween = Tweens::Float(0, 1, 10, [this](float) { ++tweenSteps; }, o).OnComplete([this] { ++tweenDone; });
        routine = Routines::Start(o, Forever(&routineTicks));
    }
    std::vector<bool> Live() const { return {Timer::IsRunning(timer), tween.IsActive(), Routines::IsRunning(routine)}; }
};

}  // namespace

TEST(LiveEntries, AnOwnersEndStopsItsEntriesByOneRule) {
    // Deactivation ends routines only (timers asked to pause pause); destruction,
    // of the owner or above it, ends every kind at once and silently.
    struct Case {
        const char* what;
        std::function<void(SceneObject* parent, SceneObject* owner)> end;
        std::vector<bool> live;  // timer, tween, routine
    };
    const Case cases[] = {
        {"owner hidden", [](SceneObject*, SceneObject* o) { o->SetActive(false); }, {true, true, false}},
        {"parent hidden", [](SceneObject* p, SceneObject*) { p->SetActive(false); }, {true, true, false}},
        {"owner destroyed", [](SceneObject*, SceneObject* o) { Scene::Destroy(o); }, {false, false, false}},
        {"parent destroyed", [](SceneObject* p, SceneObject*) { Scene::Destroy(p); }, {false, false, false}},
    };
    for (const Case& c : cases) {
        World::Reset();
        SceneObject* parent = Scene::Create("parent");
        SceneObject* owner = Scene::Create("owner", parent);
        SceneObject* other = Scene::Create("other", Scene::Create("elsewhere"));
        Entries mine(owner), theirs(other);
        Frames(1);
        c.end(parent, owner);
        Frames(1);  // the frame in which a destruction takes effect
        EXPECT_EQ(mine.Live(), c.live) << c.what;
        int timer = mine.timerTicks, tween = mine.tweenSteps, routine = mine.routineTicks;
        Frames(2);
        EXPECT_EQ(mine.timerTicks, timer) << c.what;  // stopped or paused
        EXPECT_EQ(mine.tweenSteps > tween, c.live[1]) << c.what;
        EXPECT_EQ(mine.routineTicks, routine) << c.what;
        EXPECT_EQ(mine.tweenDone, 0) << c.what;  // ended without completing
        EXPECT_EQ(theirs.Live(), (std::vector<bool>{true, true, true})) << c.what;
        EXPECT_EQ(Timer::Count(), c.live[0] ? 2u : 1u) << c.what;
        EXPECT_EQ(Tweens::Count(), c.live[1] ? 2u : 1u) << c.what;
        EXPECT_EQ(Routines::Count(), 1u) << c.what;
    }
}

TEST(LiveEntries, AnIdOutlivesItsEntryWithoutFindingTheNext) {
    // Ending an entry frees its place for the next one; the old id must stay dead.
    int fired = 0;
    TimerHandle old = Timer::After(0.5f, [&] { ++fired; });
    Timer::Cancel(old);
    Frames(1);
    TimerHandle next = Timer::After(0.5f, [&] { ++fired; });
    EXPECT_NE(old, next);
    EXPECT_FALSE(Timer::IsRunning(old));
    Timer::Cancel(old);
    EXPECT_TRUE(Timer::IsRunning(next));

    SceneObject* o = Scene::Create("o");
    TweenRef first = Tweens::LocalMoveX(o, 5, 1);
    first.Kill();
    Frames(1);
    TweenRef second = Tweens::LocalMoveX(o, 5, 1);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    EXPECT_TRUE(second.IsActive());

    int ticks = 0;
    RoutineHandle r1 = Routines::Start(o, Forever(&ticks));
    Routines::Stop(r1);
    Frames(1);
    RoutineHandle r2 = Routines::Start(o, Forever(&ticks));
    EXPECT_FALSE(Routines::IsRunning(r1));
    Routines::Stop(r1);
    EXPECT_TRUE(Routines::IsRunning(r2));
    Routines::Stop(r2);  // its frame points at this test's locals
}

TEST(LiveEntries, EntriesRunInOrderOfStartAcrossRemovals) {
    std::string order;
    std::vector<TimerHandle> timers;
    for (char c : std::string("abcdef"))
        timers.push_back(Timer::Start({.duration = 0, .onComplete = [&order, c] { order += c; }, .loop = true}));
    for (size_t i = 0; i < timers.size(); i += 2) Timer::Cancel(timers[i]);  // a, c, e
    Frames(1);
    EXPECT_EQ(order, "bdf");
    // New timers take freed places but still run after the older ones.
    Timer::Start({.duration = 0, .onComplete = [&order] { order += 'g'; }, .loop = true});
    Timer::Start({.duration = 0, .onComplete = [&order] { order += 'h'; }, .loop = true});
    order.clear();
    Frames(1);
    EXPECT_EQ(order, "bdfgh");
}
