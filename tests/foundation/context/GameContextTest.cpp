// Start-up: the scene context's creation order, its queries, and what its
// destruction stores.
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/Clock.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "support/TestWorld.h"

namespace {

// Both fixtures add nothing to the empty tables; they only group the tests under two names.
class GameContextStart : public ftest::OnEmptyTables {};
class GameContextQueries : public ftest::OnEmptyTables {};

GameContext* StartScene() {
    engine::SceneObject* obj = engine::Scene::Create("GameContext");
    return obj->AddComponent<GameContext>();
}

// Creation runs when the build scope closes: the saves are loaded first, then the steps run, and
// the counters are set from the saves.
TEST_F(GameContextStart, CreationLoadsSavesThenStepsThenCounters) {
    // The clock is fixed so that ramSeed, taken from Clock::Time() at start-up, can be compared
    // exactly afterwards.
    ftest::SetLocalNow(2026, 12, 24, 10, 0, 0);
    // A stored counter that the context has to pick up; 777 must survive the save made inside the
    // second step.
    engine::Settings::SetString("Cache", R"({"next":777})");
    std::vector<std::string> ran;
    GameContext* ctx = nullptr;
    {
        // The scene adds the steps inside its build, before the context's creation.
        engine::Scene::Build build;
        ctx = StartScene();
        ctx->AddCreateStep("first", [&] { ran.push_back("first (replaced)"); });
        ctx->AddCreateStep("second", [&] {
            ran.push_back(LocalData::cache && LocalData::stash ? "second saw the saves" : "second");
            LocalData::SaveCache();  // a step that saves keeps the run's counter
        });
        // Adding a step under a name already in use replaces its action but keeps its place, so
        // "first" still runs before "second", and the replaced action never runs.
        ctx->AddCreateStep("first", [&] { ran.push_back("first"); });
    }
    EXPECT_EQ(GameContext::inst, ctx);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second saw the saves"}));
    EXPECT_NE(LocalData::CacheText().find("\"next\":777"), std::string::npos);
    EXPECT_EQ(GameContext::next, 777);
    EXPECT_EQ(GameContext::seed, LocalData::stash->seed);
    EXPECT_EQ(GameContext::ramSeed, Clock::Time());
    EXPECT_TRUE(ctx->showLogo);
}

TEST_F(GameContextStart, DestructionStoresTheCounterAndTheRun) {
    StartScene();
    GameContext::next = 31337;
    engine::Scene::Destroy(engine::Scene::FindByName("GameContext"));
    // The checks come after a frame, which lets the destruction finish and the context store its
    // counter.
    engine::FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(GameContext::inst, nullptr);
    EXPECT_EQ(LocalData::cache->next, 31337);
    // Resetting the settings before reading shows that the counter was stored, not just held in
    // memory.
    engine::Settings::Reset();
    EXPECT_NE(LocalData::CacheText().find("\"next\":31337"), std::string::npos);
}

TEST_F(GameContextStart, ASecondStartReadsTheStashBack) {
    StartScene();
    // Copied out because the stash is reset below. Unloading the scene and resetting both the
    // saves and the settings leaves the second start with only what was stored.
    int seed = LocalData::stash->seed;
    engine::Scene::Unload();
    LocalData::Reset();
    engine::Settings::Reset();
    StartScene();
    EXPECT_EQ(LocalData::stash->seed, seed);
    EXPECT_EQ(GameContext::seed, seed);
}

// A level of 0 counts as locked, just like a missing entry: 2 and 9 both give false. Missing
// levels and powers read as 0.
TEST_F(GameContextQueries, HallowsAndPower) {
    StartScene();
    LocalData::stash->hallows[1] = 3;
    LocalData::stash->hallows[2] = 0;
    LocalData::stash->money->power[1] = 45;
    EXPECT_TRUE(GameContext::UnlockHallow(1));
    EXPECT_FALSE(GameContext::UnlockHallow(2));
    EXPECT_FALSE(GameContext::UnlockHallow(9));
    EXPECT_EQ(GameContext::GetHallowLv(1), 3);
    EXPECT_EQ(GameContext::GetHallowLv(9), 0);
    EXPECT_EQ(GameContext::GetHallowPower(1), 45);
    EXPECT_EQ(GameContext::GetHallowPower(2), 0);
}

TEST(SetTargetFrameRate, SixtyWithoutVerticalSync) {
    // Both values start different from the expected 0 and 60, so the test passes only if the
    // component sets them itself.
    engine::Application::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(30);
    engine::Scene::Create("fps")->AddComponent<SetTargetFrameRate>();
    engine::FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(engine::Application::VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    testsupport::LogCapture log;
    engine::Scene::FindByName("fps")->GetComponent<SetTargetFrameRate>()->TestGraph("evt_7");
    EXPECT_TRUE(log.Has("evt_7"));
}

}  // namespace
