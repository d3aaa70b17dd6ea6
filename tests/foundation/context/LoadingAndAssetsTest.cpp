// The loading overlay and the asset loader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/context/AssetsMgr.h"
#include "foundation/context/LoadingUI.h"
#include "foundation/helpers/G.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/BundleFile.h"
#include "platform/ui/UiTestScene.h"
#include "scene/GameScene.h"
#include "support/TestWorld.h"

namespace {

// The game scene's template, under a message canvas.
LoadingUI* MakeOverlay() {
    engine::Scene::Create(LoadingUI::MESSAGE_CANVAS);
    GameScene::BuildNow();  // registers the templates (and builds the rest of the scene)
    LoadingUI* ui = LoadingUI::Create();
    EXPECT_TRUE(ui);
    return ui;
}

void Frames(int n) { testsupport::Frames(n, 1.0f / 60); }

TEST(LoadingUI, FillsByItselfAndClosesOnlyWhenFinished) {
    LoadingUI* ui = MakeOverlay();
    ASSERT_TRUE(ui);
    engine::ObjectRef obj(ui->Owner());
    EXPECT_EQ(ui->Owner()->Parent()->Name(), LoadingUI::MESSAGE_CANVAS);
    Frames(1);  // starts at 0, then fires every frame
    EXPECT_LE(ui->Progress(), 0.01f);
    Frames(20);
    float p = ui->Progress();
    EXPECT_GT(p, 20 * 0.002f - 1e-4f);  // 0.002 to 0.01 a frame
    EXPECT_LT(p, 21 * 0.01f + 1e-4f);
    EXPECT_EQ(ui->progress->text, std::to_string(static_cast<int>(std::ceil(p * 100))) + "%");

    int closed = 0;
    ui->onClose = [&] { ++closed; };
    Frames(600);  // full long ago, but not finished: keeps firing at 100 %
    EXPECT_EQ(ui->Progress(), 1.0f);
    EXPECT_EQ(ui->progress->text, "100%");
    EXPECT_EQ(closed, 0);
    ui->finished = true;
    Frames(2);
    EXPECT_EQ(closed, 0);
    Frames(60);  // one second later
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_TRUE(obj.IsNull());
}

TEST(LoadingUI, StaysWithoutOnClose) {
    LoadingUI* ui = MakeOverlay();
    ASSERT_TRUE(ui);
    engine::ObjectRef obj(ui->Owner());
    ui->finished = true;
    Frames(800);
    EXPECT_FALSE(obj.IsNull());
}

// Bundle files written into a streaming-assets folder of the test's own.
class AssetsMgrTest : public ::testing::Test {
protected:
    // The folder setting outlives the world's reset, so it is put back.
    void TearDown() override { engine::Paths::SetStreamingAssetsPath(_old); }
    void SetUp() override {
        _old = engine::Paths::StreamingAssetsPath();
        _dir = testsupport::DataDir() + "/StreamingAssets";
        std::filesystem::create_directories(_dir + "/Android/images");
        engine::Paths::SetStreamingAssetsPath(_dir);
        Write("Android", {{std::string(engine::BundleFile::MANIFEST_ASSET), engine::AssetKind::Manifest,
                           R"({"bundles":{"images/cards":["images/common"],"images/common":[]}})"}});
        Write("images/cards", {{"Assets/ResOthers/Images/Cards/card_1.txt", engine::AssetKind::Text, "one"},
                               {"Assets/ResOthers/Images/Cards/card_2.txt", engine::AssetKind::Text, "two"}});
        Write("images/common", {{"Assets/ResOthers/Images/Common/frame.txt", engine::AssetKind::Text, "frame"}});
    }
    void Write(const std::string& name, const std::vector<engine::BundleFile::Input>& assets) {
        std::ofstream out(_dir + "/Android/" + name, std::ios::binary);
        out << engine::BundleFile::Write(assets);
    }
    std::string _dir, _old;
};

TEST_F(AssetsMgrTest, OpensTheManifestOnceAndCachesBundles) {
    int before = engine::AssetBundle::FilesOpened();
    auto one = AssetsMgr::loadAsset<engine::TextAsset>("Images/Cards/card_1.txt");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->text, "one");
    EXPECT_EQ(engine::AssetBundle::FilesOpened() - before, 3);  // the bundle, the manifest, the dependency
    auto two = AssetsMgr::loadAsset<engine::TextAsset>("Images/Cards/card_2.txt");
    ASSERT_TRUE(two);
    auto frame = AssetsMgr::loadAsset<engine::TextAsset>("Images/Common/frame.txt");
    ASSERT_TRUE(frame);
    EXPECT_EQ(engine::AssetBundle::FilesOpened() - before, 3);  // nothing opened again
}

TEST_F(AssetsMgrTest, MissingThingsGiveNothing) {
    EXPECT_FALSE(AssetsMgr::loadAsset("card_1.txt"));                   // no folder: the empty bundle name
    EXPECT_FALSE(AssetsMgr::loadAsset("Images/Cards/card_9.txt"));      // no such asset
    EXPECT_FALSE(AssetsMgr::loadAsset("Sound/Music/theme.wav"));         // no such bundle
    EXPECT_FALSE(AssetsMgr::loadAudio("Images/Cards/card_1.txt"));       // of another kind
    // A bundle that failed is tried again once it is there.
    std::filesystem::create_directories(_dir + "/Android/sound");
    Write("sound/music", {{"Assets/ResOthers/Sound/Music/theme.txt", engine::AssetKind::Text, "la"}});
    EXPECT_TRUE(AssetsMgr::loadAsset("Sound/Music/theme.txt"));
}

TEST(NumBeat, CountsToTheTarget) {
    auto* canvas = uitest::MakeCanvas();
    auto* label = engine::Scene::Create("num", canvas)->AddComponent<engine::Text>();
    std::vector<std::string> shown;
    int ends = 0;
    G::NumBeat(label, 10, 110, 0.1f, [&] { ++ends; });
    for (int i = 0; i < 30; ++i) {
        engine::FrameLoop::Step(1.0f / 60);
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    EXPECT_EQ(label->text, "110");
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(shown.size(), 10u);  // one step of 0.01 s per frame
    EXPECT_EQ(shown[0], "28");     // 10 + 100 × 0.19 in single precision, rounded down
    EXPECT_EQ(shown[8], "108");
}

TEST(PointerOverUI, AskTheInterface) {
    auto* canvas = uitest::MakeCanvas();
    uitest::MakeImage(canvas, "panel", {}, {600, 600});
    EXPECT_TRUE(G::IsPointerOverUI({300, 400}));
    EXPECT_FALSE(G::IsPointerOverUI({10, 10}));
}

}  // namespace
