/*
 * Writes bundle files by hand with BundleFile::Write and checks how they are read: through
 * BundleLoader with its manifest and dependencies, from memory, and as built-in resources by path.
 * The fixture puts a manifest and three bundles under StreamingAssets/Android, and the list and
 * count of opened files show when the disk is touched and when a cached bundle answers. PngHeader
 * and Wave make the smallest media data the tests need.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Material.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A 3 x 2 PNG header: the loader reads only the size.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The length is passed because the literal contains zero bytes, at which a plain C string
    // would end. The 16 bytes are the 8-byte signature, the chunk length 13 and the chunk name.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers are big-endian, so the highest byte goes first: 3 becomes 00 00 00 03.
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    // Five more bytes complete the 13 announced for the chunk: 4 for width, 4 for height, 5 for
    // the remaining settings. No checksum or image data follows.
    return b + std::string(5, '\0');
}

// A WAVE file of `seconds` of 8 kHz 8-bit mono silence.
std::string Wave(float seconds) {
    // WAVE numbers are little-endian, the reverse of the PNG header above.
    auto u32 = [](uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // One byte per sample, so this is the sample count as well as the data size: 0.25 s gives
    // 2000.
    uint32_t n = static_cast<uint32_t>(8000 * seconds);
    // PCM with one channel, 8000 samples and 8000 bytes per second, one byte per frame and 8 bits
    // per sample: 16 bytes, as the chunk size below says.
    std::string fmt = std::string("\x01\x00\x01\x00", 4) + u32(8000) + u32(8000) + std::string("\x01\x00\x08\x00", 4);
    // Samples of 8 bits are unsigned, so silence is the midpoint 0x80 and not zero.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(n) + std::string(n, '\x80');
    // The RIFF size counts what follows it: 36 bytes of headers plus the samples, 2036 for a
    // quarter of a second.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(testsupport::DataDir()) / "StreamingAssets";
        fs::create_directories(root / "Android");
        Paths::SetStreamingAssetsPath(root.string());
        AssetBundleManifest m;
        m.bundles = {{"images/cards", {"materials", "images/common"}}, {"materials", {}}, {"images/common", {}}};
        // The manifest is itself a bundle, named like the platform folder and holding a single
        // asset under a fixed name.
        Put("Android", {{std::string(BundleFile::MANIFEST_ASSET), AssetKind::Manifest, m.ToJson()}});
        Put("images/cards", {{"Assets/Res/Images/Cards/card_01.png", AssetKind::Sprite, PngHeader(3, 2)},
                             {"Assets/Res/Images/Cards/card_02.png", AssetKind::Sprite, PngHeader(5, 7)}});
        Put("materials", {{"Assets/Res/Material/vfx_ice.mat", AssetKind::Material,
                           R"({"shader": "ui/add", "textures": {"_MainTex": "ice"}, "floats": {"_Speed": 2}})"}});
        Put("images/common", {});
    }
    // A bundle name may contain a slash, so its folder is made before the file is opened.
    void Put(const std::string& name, const std::vector<BundleFile::Input>& assets) {
        fs::path p = root / "Android" / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << BundleFile::Write(assets);
    }
    std::string At(const std::string& name) const { return (root / "Android" / name).string(); }
    fs::path root;
};

}  // namespace

TEST_F(BundleTest, ManifestOnceDependenciesInOrderThenCached) {
    BundleLoader loader((root / "Android").string(), "Android");
    auto cards = loader.Load("images/cards");
    ASSERT_TRUE(cards);
    // The requested bundle opens first, then the manifest, then the dependencies in the order the
    // manifest lists them.
    EXPECT_EQ(AssetBundle::OpenedFiles(),
              (std::vector<std::string>{At("images/cards"), At("Android"), At("materials"), At("images/common")}));
    auto a = cards->LoadAsset<Sprite>("Assets/Res/Images/Cards/card_01.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size, (Vec2{3, 2}));
    EXPECT_EQ(a->name, "card_01");

    // Another asset of the cached bundle, and a dependency asked for itself: no file opens.
    auto again = loader.Load("images/cards");
    // The path differs from the stored one in case only, and still finds the asset.
    auto b = again->LoadAsset<Sprite>("assets/res/images/cards/CARD_02.png");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->size, (Vec2{5, 7}));
    // The bare file name, without folder and extension, is enough too.
    auto mat = loader.Load("materials")->LoadAsset<Material>("vfx_ice");
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->shader, "ui/add");
    EXPECT_EQ(mat->textureNames.at("_MainTex"), "ice");
    EXPECT_EQ(mat->GetFloat("_Speed"), 2);
    // Still the four files of the first load.
    EXPECT_EQ(AssetBundle::FilesOpened(), 4);
    // Same object for the same asset; the wrong kind gives nothing.
    EXPECT_EQ(cards->LoadAsset<Sprite>("Assets/Res/Images/Cards/card_01.png"), a);
    EXPECT_EQ(cards->LoadAsset<AudioClip>("Assets/Res/Images/Cards/card_01.png"), nullptr);
}

TEST_F(BundleTest, MissingBundleOrAssetGivesNothingAndIsTriedAgain) {
    BundleLoader loader((root / "Android").string(), "Android");
    testsupport::LogCapture log;
    EXPECT_EQ(loader.Load("images/none"), nullptr);
    EXPECT_EQ(loader.Load(""), nullptr);
    EXPECT_EQ(loader.Load("images/none"), nullptr);
    // Both tries for images/none count, so a failure is not remembered; the empty name adds
    // nothing.
    EXPECT_EQ(AssetBundle::FilesOpened(), 2);  // the manifest waits for a bundle that loads
    EXPECT_EQ(loader.Manifest(), nullptr);
    EXPECT_EQ(loader.Load("images/cards")->LoadAsset("Assets/Res/Images/Cards/none.png"), nullptr);
    // Something missing is an ordinary answer, not an error to log, unlike the damaged data in the
    // next test.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(BundleTest, DamagedFilesAreRefusedWithAnError) {
    std::string good = BundleFile::Write({{"a.txt", AssetKind::Text, "hello"}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // The payload sits at the end, so this turns "hello" into "hellX". The size stays right, and
    // only a check of the content can notice.
    flipped.back() = 'X';
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 2)},
        {"payload changed", flipped},
        {"not a bundle", "hello world, this is text"},
        {"trailing bytes", good + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case, so that each refusal has to log its own error.
        testsupport::LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory("x", c.bytes), nullptr);
        EXPECT_FALSE(log.errors.empty());
    }
    auto ok = AssetBundle::LoadFromMemory("x", good);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->LoadAsset<TextAsset>("a.txt")->text, "hello");
}

TEST_F(BundleTest, BuiltInResourcesByPath) {
    // Clears whatever has this name, since the stream below cannot open a path that is a folder.
    fs::remove_all(root / "resources");
    std::ofstream(root / "resources", std::ios::binary) << BundleFile::Write({
        {"Images/UI/star_lv_1.png", AssetKind::Sprite, PngHeader(16, 16)},
        {"sound/click.wav", AssetKind::Audio, Wave(0.25f)},
        {"Levels/practice_01_1.json", AssetKind::Text, R"({"roundLimit": 3})"},
    });
    // A registered template needs no entry in the resources file. The function fills in the object
    // it is given, here with one child.
    Templates::Register("Prefabs/obj_chess", [](SceneObject& root) { Scene::Create("icon", &root); });
    auto star = Resources::Load<Sprite>("Images/UI/star_lv_1");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->size, (Vec2{16, 16}));
    auto click = Resources::Load<AudioClip>("sound/click");
    ASSERT_TRUE(click);
    // 2000 samples at 8000 per second.
    EXPECT_FLOAT_EQ(click->length, 0.25f);
    EXPECT_EQ(Resources::Load<TextAsset>("Levels/practice_01_1")->text, R"({"roundLimit": 3})");
    auto chess = Resources::Load<TemplateAsset>("Prefabs/obj_chess");
    ASSERT_TRUE(chess);
    SceneObject* made = chess->Instantiate();
    ASSERT_TRUE(made);
    // The new object is named after the last part of the template path.
    EXPECT_EQ(made->Name(), "obj_chess");
    auto sprite = std::make_shared<Sprite>();
    Resources::Add("Images/Gen/dot.png", sprite);
    // Added with its extension, found without it, and the very same object comes back.
    EXPECT_EQ(Resources::Load<Sprite>("Images/Gen/dot"), sprite);
    // Listed names keep their extension, and the sprite just added under Images/Gen stays out
    // because it lies in another folder.
    EXPECT_EQ(Resources::List("Images/UI"), (std::vector<std::string>{"Images/UI/star_lv_1.png"}));
    for (const char* missing : {"Images/UI/none", "sound/none", "", "Images/UI/star_lv_1.wav/x"})
        EXPECT_EQ(Resources::Load(missing), nullptr) << missing;
    // The path exists but holds a sprite, so asking for another kind gives null.
    EXPECT_EQ(Resources::Load<AudioClip>("Images/UI/star_lv_1"), nullptr);
}
