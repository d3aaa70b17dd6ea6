// The input lock counts its holders; a routine's scope lets go even when the
// routine is stopped half-way, and a set-up's clear leaves old scopes inert.
#include <gtest/gtest.h>

#include "battle/control/GuiBlock.h"
#include "platform/engine/Scene.h"
#include "platform/routine/Routine.h"
#include "support/TestWorld.h"

namespace {

TEST(GuiBlock, IsHeldWhileAnyoneHoldsIt) {
    GuiBlock lock;
    EXPECT_FALSE(lock);
    {
        auto a = lock.Lock();
        lock.Hold();
        EXPECT_TRUE(lock);
        EXPECT_EQ(lock.Holders(), 2);
        lock.Release();
        EXPECT_TRUE(lock);  // the scope still holds
    }
    EXPECT_FALSE(lock);
    lock.Release();  // a stray release does not go below zero
    lock.Hold();
    EXPECT_TRUE(lock);
}

TEST(GuiBlock, KeepLeavesTheHoldAndClearEndsItForGood) {
    GuiBlock lock;
    {
        auto kept = lock.Lock();
        kept.Keep();
    }
    EXPECT_TRUE(lock);
    auto stale = lock.Lock();
    lock.Clear();
    EXPECT_FALSE(lock);
    auto fresh = lock.Lock();
    stale.Unlock();  // taken before the clear: lets go of nothing now
    EXPECT_TRUE(lock);
    fresh.Unlock();
    EXPECT_FALSE(lock);
}

engine::Routine HoldFor(GuiBlock& lock, float seconds) {
    auto held = lock.Lock();
    co_await engine::WaitSeconds{seconds};
}

TEST(GuiBlock, ARoutineStoppedHalfWayLetsGo) {
    GuiBlock lock;
    engine::SceneObject* owner = engine::Scene::Create("owner");
    engine::RoutineHandle h = engine::Routines::Start(owner, HoldFor(lock, 1.0f));
    EXPECT_TRUE(lock);
    testsupport::Frames(2);
    EXPECT_TRUE(lock);
    owner->SetActive(false);  // hiding the owner stops its routines
    EXPECT_FALSE(engine::Routines::IsRunning(h));
    EXPECT_FALSE(lock);

    owner->SetActive(true);
    engine::Routines::Start(owner, HoldFor(lock, 0.15f));
    testsupport::Frames(3);
    EXPECT_FALSE(lock);  // ended by itself
}

}  // namespace
