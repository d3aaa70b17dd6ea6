// A start of the game scene on the instant driver, as the program runs it:
// the stash is made and stored, read back by the next start, kept aside when
// it cannot be read; a content asset that cannot be opened stops start-up
// before any save is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "foundation/cards/MonsterFilter.h"
#include "foundation/context/GameContext.h"
#include "foundation/login/PlatformHelper.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "scene/GameScene.h"
#include "SceneTestUtil.h"
#include "settings/PlatformSettings.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
// The stash is JSON text held as a string inside the store file, so it is parsed a second time
// here. With no stash stored the text is empty and the parse throws.
int StoredSeed() { return nlohmann::json::parse(scenetest::Stored("Stash"))["seed"].get<int>(); }
}  // namespace

TEST(StartUp, AFirstStartStoresANewStashAndTheNextReadsItBack) {
    testsupport::LogCapture log;
    scenetest::Start();
    std::string stash = scenetest::Stored("Stash");
    ASSERT_FALSE(stash.empty()) << "stored at once, before the program ends";
    EXPECT_GE(StoredSeed(), 1);
    EXPECT_EQ(GameContext::seed, StoredSeed());
    EXPECT_TRUE(MonsterFilter::IsReady()) << "the monster index is built with the scene context";
    // The scene is unloaded before the cache is checked, because the run is saved by the destroy
    // steps.
    scenetest::Stop();
    EXPECT_FALSE(scenetest::Stored("Cache").empty()) << "the run is stored at exit";
    // A fresh start logs no missing client identifier (nor anything else).
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(engine::Settings::GetString(PlatformHelper::CLIENT_ID_SETTING), settings::PLATFORM_CLIENT_ID);

    scenetest::Restart();
    scenetest::Start();
    // The second start must leave the stored text as it was, character for character: a new stash
    // or a changed seed would show here.
    EXPECT_EQ(scenetest::Stored("Stash"), stash);
    EXPECT_EQ(GameContext::seed, StoredSeed());
    EXPECT_EQ(LocalData::StashText(), stash);
}

TEST(StartUp, AStoredClientIdentifierIsKept) {
    // Set before the start, so start-up finds an identifier already there and must not put the
    // built-in one over it.
    engine::Settings::SetString(PlatformHelper::CLIENT_ID_SETTING, "OWNCLIENTIDENTIFY");
    scenetest::Start();
    EXPECT_EQ(engine::Settings::GetString(PlatformHelper::CLIENT_ID_SETTING), "OWNCLIENTIDENTIFY");
}

TEST(StartUp, ACorruptedStashIsKeptAsideAndReported) {
    // Cut off after a key, so it is not valid JSON, although the seed at its front could still be
    // made out.
    const std::string broken = R"({"seed":12,"money":{"crystal":)";
    engine::Settings::SetString("Stash", broken);
    // The broken text has to reach the file, because the restart resets the world and keeps only
    // the data folder.
    ASSERT_TRUE(engine::Settings::Save());
    scenetest::Restart();

    testsupport::LogCapture log;
    scenetest::Start();
    EXPECT_TRUE(log.HasError("\"Stash\"")) << "reported";
    // The unreadable text is kept unchanged under a key of its own, while "Stash" goes to the new
    // one.
    EXPECT_EQ(scenetest::Stored("Stash.unreadable-1"), broken);
    EXPECT_GE(StoredSeed(), 1);
    EXPECT_NE(scenetest::Stored("Stash"), broken);
    EXPECT_NE(GameContext::inst, nullptr) << "the game goes on with a new stash";
}

namespace {
// The streaming assets with the table content cut short.
void TruncateTheContent() {
    // The cut is made on a copy in the test's data folder, so the real asset stays whole for other
    // tests.
    fs::path assets = fs::path(testsupport::DataDir()) / "assets";
    fs::create_directories(assets);
    // The real path is asked for before the streaming assets are redirected below.
    std::string real = TableContent::AssetPath();
    ASSERT_TRUE(fs::exists(real));
    fs::copy_file(real, assets / TableContent::AssetName());
    // Half the size: the file exists and can be found, but its content ends early.
    fs::resize_file(assets / TableContent::AssetName(), fs::file_size(real) / 2);
    engine::Paths::SetStreamingAssetsPath(assets.string());
}

void ExpectStoppedBeforeAnySave(const testsupport::LogCapture& log) {
    // Exactly one error, so the stop is reported once and no later step fails on top of it.
    ASSERT_EQ(log.errors.size(), 1u) << log.errors.front();
    EXPECT_NE(log.errors[0].find(TableContent::AssetName()), std::string::npos) << log.errors[0];
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(GameContext::inst, nullptr);
    EXPECT_EQ(LocalData::stash, nullptr);
    // Stopped first, since a normal exit saves the run; only after that does a missing file show
    // that nothing was written at any point.
    scenetest::Stop();
    EXPECT_FALSE(scenetest::StoreFileExists()) << "no save read or written";
}
}  // namespace

TEST(StartUp, ATruncatedContentAssetStopsStartUpBeforeAnySave) {
    TruncateTheContent();
    // Capturing starts after the asset is cut, so the log holds only what start-up itself reports.
    testsupport::LogCapture log;
    scenetest::Start();
    EXPECT_TRUE(GameScene::Stopped()) << "nothing after the check is built";
    ExpectStoppedBeforeAnySave(log);
}

TEST(StartUp, AContextMadeOutsideTheGameSceneAlsoStopsOnTruncatedContent) {
    TruncateTheContent();
    testsupport::LogCapture log;
    {
        // The build has its own scope so that it ends before the first frame runs. No game scene
        // is loaded here; the context alone must find the bad content.
        engine::Scene::Build build;
        engine::Scene::Create("GameContext")->AddComponent<GameContext>();
    }
    engine::FrameLoop::RunInstant(2);
    ExpectStoppedBeforeAnySave(log);
}
