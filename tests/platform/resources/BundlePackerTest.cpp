/*
 * Builds a small asset tree in the test data folder, packs it with PackAssetTree and reads the
 * result back through BundleLoader and Resources, so writer and readers are checked against each
 * other. The fixture lays out the sources before each test and Options points the packer at them.
 * One test follows a good tree from source files to loaded assets; the other breaks the tree in
 * one way at a time and expects errors and no manifest file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Paths.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/BundlePacker.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Material.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class BundlePackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        src = fs::path(testsupport::DataDir()) / "assets";
        out = fs::path(testsupport::DataDir()) / "StreamingAssets";
        Put("bundles/Images/Cards/card_01.png", "png");
        Put("bundles/Skill_fx/role_0_effect_1.prefab", R"({"template": "Skill_fx/role_0_effect_1"})");
        Put("bundles/Material/vfx_ice.mat", R"({"shader": "add"})");
        Put("bundles/.git/ignored", "x");
        // A chain, not a flat list: skill_fx needs material, which needs images/cards. The test
        // can thus tell direct dependencies from indirect ones.
        Put("bundles/dependencies.json", R"({"skill_fx": ["material"], "material": ["images/cards"]})");
        Put("resources/Images/UI/star_lv_1.png", "png");
        Put("levels/practice_01_1.json", "{}");
    }
    // Creates the parent folders first, because an ofstream does not make them, and replaces a
    // file that is already there.
    void Put(const std::string& rel, const std::string& text) {
        fs::create_directories((src / rel).parent_path());
        std::ofstream(src / rel, std::ios::binary) << text;
    }
    PackOptions Options() const {
        PackOptions o;
        o.bundlesDir = (src / "bundles").string();
        o.resourcesDir = (src / "resources").string();
        // Pairs a folder with the prefix its files get: levels/practice_01_1.json is later loaded
        // as "Levels/practice_01_1".
        o.extraResources = {{(src / "levels").string(), "Levels"}};
        o.outDir = out.string();
        o.assetPrefix = "Assets/ResOthers";
        return o;
    }
    fs::path src, out;
};

}  // namespace

TEST_F(BundlePackerTest, PacksFoldersIntoBundlesWithEveryDependency) {
    PackReport r = PackAssetTree(Options());
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    // Names come out in lower case, and .git yields no bundle although it is a folder under
    // bundles.
    EXPECT_EQ(r.bundles, (std::vector<std::string>{"images/cards", "material", "skill_fx"}));
    EXPECT_EQ(r.resources, 2);

    BundleLoader loader((out / "Android").string(), "Android");
    auto fx = loader.Load("skill_fx");
    ASSERT_TRUE(fx);
    ASSERT_TRUE(loader.Manifest());
    // Only material is declared for skill_fx; images/cards is reached through it.
    EXPECT_EQ(loader.Manifest()->GetAllDependencies("skill_fx"), (std::vector<std::string>{"material", "images/cards"}));
    auto t = fx->LoadAsset<TemplateAsset>("Assets/ResOthers/Skill_fx/role_0_effect_1.prefab");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->templatePath, "Skill_fx/role_0_effect_1");
    EXPECT_TRUE(loader.Load("material")->LoadAsset<Material>("Assets/ResOthers/Material/vfx_ice.mat"));

    Paths::SetStreamingAssetsPath(out.string());
    EXPECT_TRUE(Resources::Load<Sprite>("Images/UI/star_lv_1"));
    EXPECT_TRUE(Resources::Load<TextAsset>("Levels/practice_01_1"));
}

TEST_F(BundlePackerTest, ErrorsWriteNothing) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"a file outside any folder", "bundles/loose.png", "png"},
        {"an unknown dependency", "bundles/dependencies.json", R"({"material": ["nowhere"]})"},
        {"a circle", "bundles/dependencies.json", R"({"material": ["skill_fx"], "skill_fx": ["material"]})"},
        {"a broken material", "bundles/Material/bad.mat", "{not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the sources an earlier case overwrote, above all dependencies.json. The files
        // SetUp does not write, loose.png and bad.mat, have to be removed by hand below, or one
        // case's error would leak into the next.
        SetUp();
        fs::remove_all(out);
        fs::remove(src / "bundles/loose.png");
        fs::remove(src / "bundles/Material/bad.mat");
        Put(c.file, c.text);
        PackReport r = PackAssetTree(Options());
        EXPECT_FALSE(r.errors.empty());
        // The manifest is the file named like its folder.
        EXPECT_FALSE(fs::exists(out / "Android" / "Android"));
    }
}
