/*
 * Checks how a level configuration turns its card lists into pools, draws cards from them, and
 * passes through JSON and the packed level file. The fixture tests fill the lists of one LvConfig,
 * rebuild the pools with ReInitRamList and then draw, with DrawAt giving the expected result for a
 * known counter value. The counters, the stash and the default database are global, so tests set
 * the ones they depend on before drawing. The later tests parse sources with FromJson, compare
 * them with what LvConfigs::Get returns, and feed ReadPack both good and refused text. When
 * KM_LEVELPACK_EXE is defined, the packing program is also run as a separate process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"
#include "platform/engine/Paths.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

using Config::LvConfig;
using Config::LvConfigs;
using Pool = LvConfig::Pool;
using json = nlohmann::json;

namespace {

using testsupport::DrawAt;

LvConfig::ItemCardConfig Item(int id, CardType t, int n) { return {id, "", n, t}; }
// The species stays None because the draw rules find it by id in the monster table filled by
// SetUp, not in the configuration entry.
LvConfig::MonsterCardConfig Mon(int id, int n) { return {id, "", n, MonsterType::None}; }

// A database with a few monsters of known species, and a stash outside the ladder.
class LvConfigTest : public ::testing::Test {
protected:
    // Gives each test its own monster table and a new stash, replacing the global ones. Ids 1 to 5
    // get five different species; outside a challenge only id 2 can be drawn from a monster pool.
    void SetUp() override {
        auto db = TableSchema::MakeEmpty();
        auto& t = db->GetTable("魔物表");
        auto add = [&](int id, MonsterType s) {
            auto& r = t.AddRow(tabledb::RowId("魔物表", std::to_string(id)), "m" + std::to_string(id));
            r.Set<int32_t>("ID", id);
            r.Set("类型", s);
        };
        add(1, MonsterType::幻想种);
        add(2, MonsterType::野兽种);
        add(3, MonsterType::童话种);
        add(4, MonsterType::魔王种);
        add(5, MonsterType::陷阱种);
        // Ownership moves to the global default here, so the rows are all added before this line.
        tabledb::Database::SetDefault(std::move(db));
        LocalData::stash = std::make_shared<StashSave>();
        // The name appears in the logged errors, which the tests compare word for word.
        cfg.assetName = "test_cfg";
    }
    LvConfig cfg;
    testsupport::LogCapture log;
};

TEST_F(LvConfigTest, PoolsRepeatEntriesByNumberAndSplitItemsByKind) {
    // The count is the number of slots an entry takes: 5 appears twice and 6 once, while the
    // counts 0 and -2 give no slot. The weapon is in the weapon pool as well as in the general
    // item pool.
    cfg.items = {Item(5, CardType::武器, 2), Item(6, CardType::道具, 1), Item(7, CardType::盾牌, 0),
                 Item(8, CardType::盾牌, -2)};
    cfg.monsters = {Mon(2, 3)};
    cfg.bosses = {Mon(4, 1)};
    cfg.challengeGift = {Item(9, CardType::治疗, 2)};
    for (int pass = 0; pass < 2; ++pass) {  // a second rebuild changes nothing
        // A rebuild has to empty the pools first; otherwise the second pass would find 5, 5, 6
        // twice over.
        cfg.ReInitRamList();
        EXPECT_EQ(cfg.PoolIds(Pool::Items), (std::vector<int>{5, 5, 6}));
        EXPECT_EQ(cfg.PoolIds(Pool::Weapons), (std::vector<int>{5, 5}));
        EXPECT_TRUE(cfg.PoolIds(Pool::Shields).empty());
        EXPECT_EQ(cfg.PoolIds(Pool::Monsters), (std::vector<int>{2, 2, 2}));
        EXPECT_EQ(cfg.PoolIds(Pool::Bosses), (std::vector<int>{4}));
        EXPECT_EQ(cfg.PoolIds(Pool::Gifts), (std::vector<int>{9, 9}));
    }
    cfg.items.clear();
    // Changing the lists does not touch the pools. They keep their old slots until this call.
    cfg.ReInitRamList();
    EXPECT_TRUE(cfg.PoolIds(Pool::Items).empty());
}

TEST_F(LvConfigTest, ItemDrawsTakeTheEntryAtAFreeDrawWithoutBonuses) {
    cfg.items = {Item(5, CardType::武器, 2), Item(6, CardType::道具, 1), Item(7, CardType::盾牌, 1)};
    cfg.ReInitRamList();
    struct Case {
        // Asking for 道具 draws from all items, weapons and shields included, while the other two
        // kinds have pools of their own.
        CardType kind;
        std::vector<int> pool;
    } cases[] = {{CardType::道具, {5, 5, 6, 7}}, {CardType::武器, {5, 5}}, {CardType::盾牌, {7}}};
    for (const auto& c : cases) {
        GameContext::ramSeed = 40;
        auto d = cfg.Draw(c.kind, false);
        ASSERT_TRUE(d);
        // The counter is raised before the draw, so a start of 40 means the draw at 41. The upper
        // bound is excluded, which makes the result a valid index into the pool.
        int idx = DrawAt(41, 0, static_cast<int>(c.pool.size()));
        EXPECT_EQ(d->id, c.pool[static_cast<size_t>(idx)]);
        EXPECT_FALSE(d->monster);
        EXPECT_EQ(d->durBonus + d->statBonus, 0);
        // A weapon taken from the item pools gets no bonus draws. An extra draw would shift every
        // later result on this stream.
        EXPECT_EQ(GameContext::ramSeed, 41);  // one draw only
    }
}

// The first bonus draw decides: at 5000 durability, then the stat at 5000 or
// less; at 5001 the stat alone, always.
TEST_F(LvConfigTest, GiftWeaponBonusesFollowTheFirstDraw) {
    cfg.challengeGift = {Item(5, CardType::武器, 1)};
    cfg.ReInitRamList();
    for (int first : {5000, 5001}) {
        // The gift's pick of one (always 0), then the first bonus draw.
        const int s = testsupport::CounterFor({{0, 1, 0}, {1, 10000, first}});
        // CounterFor finds a start whose next two draws have the wanted results. The pick is then
        // at s + 1 and the first bonus draw at s + 2, and the checks below count on from there.
        GameContext::ramSeed = s;
        // Both 特效 here and Used further down draw from the gifts. The result carries the gift's
        // own type, not the kind that was asked for.
        auto d = cfg.Draw(CardType::特效, false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->id, 5);
        EXPECT_EQ(d->type, CardType::武器);
        if (first == 5000) {
            // At 5000 or less the durability amount is the next draw, from 1 to 5. Whether there
            // is a stat bonus is decided at s + 4, and only then is its amount drawn at s + 5.
            EXPECT_EQ(d->durBonus, DrawAt(s + 3, 1, 6));
            int stat = DrawAt(s + 4, 1, 10000) <= 5000 ? DrawAt(s + 5, 1, 6) : 0;
            EXPECT_EQ(d->statBonus, stat);
        } else {
            EXPECT_EQ(d->durBonus, 0);
            // The amount comes from s + 4, so the draw at s + 3 is used up although it cannot
            // refuse the bonus here. Leaving it out would move this amount and all later draws.
            EXPECT_EQ(d->statBonus, DrawAt(s + 4, 1, 6));
            EXPECT_GE(d->statBonus, 1);
        }
    }
    // A gift that is neither shield nor weapon draws no bonus.
    cfg.challengeGift = {Item(6, CardType::食物, 1)};
    cfg.ReInitRamList();
    GameContext::ramSeed = 7;
    EXPECT_EQ(cfg.Draw(CardType::Used, false), (LvConfig::Drawn{6, CardType::食物, false, 0, 0}));
    // One draw for the pick and none for bonuses: the counter goes from 7 to 8.
    EXPECT_EQ(GameContext::ramSeed, 8);
}

TEST_F(LvConfigTest, OutsideAChallengeSkippedSpeciesAreDrawnAgain) {
    // Monster 1 is of a species skipped outside a challenge, so each draw has to end at 2, if
    // necessary after drawing again. Forty different starts make it practically certain that the
    // skipped one comes up.
    cfg.monsters = {Mon(1, 1), Mon(2, 1)};
    cfg.bosses = {Mon(3, 1), Mon(1, 1)};
    cfg.ReInitRamList();
    for (int s = 0; s < 40; ++s) {
        GameContext::ramSeed = s * 3;
        auto d = cfg.Draw(CardType::魔物, false);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->id, 2);
        EXPECT_TRUE(d->monster);
    }
    // In a challenge every species may come; both show up.
    LocalData::stash->challengeData->entered = true;
    std::set<int> seen;
    for (int s = 0; s < 40; ++s) {
        GameContext::ramSeed = s;
        // The second argument selects the boss pool, which holds 3 and 1. Both are skipped
        // species, so seeing them shows that entering the challenge lifts the rule.
        seen.insert(cfg.Draw(CardType::魔物, true)->id);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    // Drawing again because of a skipped species is normal play and must not log an error.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(LvConfigTest, AnEmptyOrOnlySkippedPoolGivesNoCard) {
    // All four species are skipped outside a challenge. Drawing again would never end with this
    // pool, so it has to be recognised before the first draw; the unchanged counter shows that it
    // is.
    cfg.monsters = {Mon(1, 2), Mon(3, 1), Mon(4, 1), Mon(5, 1)};
    cfg.ReInitRamList();
    GameContext::ramSeed = 10;
    EXPECT_FALSE(cfg.Draw(CardType::魔物, false));
    EXPECT_EQ(GameContext::ramSeed, 10);  // nothing drawn
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "level configuration 'test_cfg': the monster pool holds only species drawn in challenges; no card drawn");
    LocalData::stash->challengeData->entered = true;
    // The same pool gives a card once the challenge is entered. The flag in the stash decides
    // this, not the second argument, which is still false.
    EXPECT_TRUE(cfg.Draw(CardType::魔物, false));

    log.errors.clear();
    // No items or gifts were configured, so these four kinds find their pools empty and log one
    // error each. The boss draw below adds the fifth, with a text that names its pool.
    for (CardType k : {CardType::道具, CardType::盾牌, CardType::武器, CardType::治疗})
        EXPECT_FALSE(cfg.Draw(k, false)) << static_cast<int>(k);
    EXPECT_FALSE(cfg.Draw(CardType::魔物, true));
    EXPECT_EQ(log.errors.size(), 5u);
    EXPECT_EQ(log.errors.back(), "level configuration 'test_cfg': the boss pool is empty; no card drawn");
    // No stash at all counts as outside a challenge.
    LocalData::stash.reset();
    // A null stash has to be accepted here and treated like one with no challenge entered.
    EXPECT_FALSE(cfg.Draw(CardType::魔物, false));
}

TEST_F(LvConfigTest, TheSingleItemDrawIsOnTheOrderStream) {
    cfg.items = {Item(5, CardType::武器, 2), Item(6, CardType::道具, 1), Item(7, CardType::食物, 0)};
    GameContext::next = 100;
    // GetOne works from the item list itself: ReInitRamList is not called in this test. It uses
    // the next counter, so resetting that to 100 gives the same item again.
    int a = cfg.GetOne();
    GameContext::next = 100;
    EXPECT_EQ(cfg.GetOne(), a);
    EXPECT_EQ(GameContext::next, 101);
    const int expected[] = {5, 5, 6};
    // The counts 2, 1 and 0 spread out to 5, 5, 6, and the index is the draw at 101 among these
    // three.
    EXPECT_EQ(a, expected[DrawAt(101, 0, 3)]);

    cfg.items = {Item(7, CardType::食物, 0)};
    // With no slot left the result is -1, and the counter stays at 101 because nothing is drawn.
    // An error is logged instead.
    EXPECT_EQ(cfg.GetOne(), -1);
    EXPECT_EQ(GameContext::next, 101);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(LvConfigSource, ReadsEveryFieldAndRefusesWhatIsNotAConfiguration) {
    json doc = json::parse(R"({"audio": "Sound/Music/x", "roundLimit": 12, "summonRound": 3, "mFeatSwitch": false,
        "dropCardProbability": 40, "totalNumber": 9,
        "monsters": [{"id": 1, "name": "a", "number": 2, "type": 3}],
        "items": [{"id": 5, "name": "b", "number": 1, "type": 4}],
        "bosses": [], "ghost": [{"id": 2, "number": 1}], "summons": [], "challengeGift": [],
        "dropItems": [], "devilSummon": [{"id": 3, "name": "c", "number": 1, "type": 7}]})");
    std::string error;
    auto cfg = LvConfig::FromJson(doc, error);
    ASSERT_TRUE(cfg) << error;
    EXPECT_EQ(cfg->audio.name, "Sound/Music/x");
    EXPECT_EQ(cfg->roundLimit, 12);
    EXPECT_EQ(cfg->summonRound, 3);
    EXPECT_FALSE(cfg->mFeatSwitch);
    EXPECT_EQ(cfg->dropCardProbability, 40);
    EXPECT_EQ(cfg->monsters, (std::vector<LvConfig::MonsterCardConfig>{{1, "a", 2, MonsterType::野兽种}}));
    EXPECT_EQ(cfg->items, (std::vector<LvConfig::ItemCardConfig>{{5, "b", 1, CardType::武器}}));
    // The ghost entry gives only id and number; the missing name and type become an empty string
    // and None.
    EXPECT_EQ(cfg->ghost, (std::vector<LvConfig::MonsterCardConfig>{{2, "", 1, MonsterType::None}}));
    EXPECT_EQ(cfg->devilSummon[0].type, MonsterType::恶魔种);
    // Writing and reading again must lose nothing, so the text form is compared after a full round
    // trip.
    EXPECT_EQ(cfg->ToJson(), LvConfig::FromJson(cfg->ToJson(), error)->ToJson());

    // Defaults for what is left out.
    auto empty = LvConfig::FromJson(json::object(), error);
    // An empty object is a valid configuration. mFeatSwitch is the default to watch, as it is true
    // when left out.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->mFeatSwitch);
    EXPECT_EQ(empty->roundLimit, 0);

    struct Bad {
        const char* doc;
        // The expected text names the exact place, with list and index where there is one. Field
        // names are case-sensitive, and a number too large for an int is reported like a fraction,
        // as not a whole number.
        const char* error;
    } bad[] = {
        {R"([])", "the configuration is not a JSON object"},
        {R"({"roundlimit": 1})", "\"roundlimit\" is not a field of a level configuration"},
        {R"({"roundLimit": 1.5})", "\"roundLimit\" is not a whole number"},
        {R"({"roundLimit": 9999999999})", "\"roundLimit\" is not a whole number"},
        {R"({"mFeatSwitch": 1})", "\"mFeatSwitch\" is not true or false"},
        {R"({"audio": 3})", "\"audio\" is not a string"},
        {R"({"items": {}})", "\"items\" is not a list"},
        {R"({"items": [3]})", "\"items[0]\" is not an entry {id, name, number, type}"},
        {R"({"bosses": [{"id": 1}, {"id": "x"}]})", "\"bosses[1].id\" is not a whole number"},
        {R"({"monsters": [{"id": 1, "count": 2}]})", "\"monsters[0].count\" is not a field of an entry"},
        // Every count is a pool slot: an unbounded one would be an unbounded allocation.
        {R"({"items": [{"id": 1, "number": 2147483647, "type": 2}]})",
         "\"items[0].number\" is 2147483647; a count runs from 0 to 1000"},
        {R"({"bosses": [{"id": 1, "number": 1000}, {"id": 2, "number": -1}]})",
         "\"bosses[1].number\" is -1; a count runs from 0 to 1000"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(LvConfig::FromJson(json::parse(b.doc), error)) << b.doc;
        // The same string is reused for all cases, so each refusal must replace the text and not
        // append to it.
        EXPECT_EQ(error, b.error) << b.doc;
    }

    // The limit on all the lists together: each count allowed, their sum not.
    json many = json::object();
    for (const char* list : {"monsters", "items"})
        for (int i = 0; i < LvConfig::MAX_TOTAL / LvConfig::MAX_NUMBER / 2; ++i)
            many[list].push_back({{"id", i}, {"number", LvConfig::MAX_NUMBER}});
    EXPECT_TRUE(LvConfig::FromJson(many, error)) << error;
    many["bosses"].push_back({{"id", 1}, {"number", 1}});
    EXPECT_FALSE(LvConfig::FromJson(many, error));
    EXPECT_EQ(error, "\"bosses[0].number\" brings the counts of the configuration to 10001, above the limit of 10000");
}

TEST(LvConfigPack, ThePackHoldsEverySourceAsWritten) {
    testsupport::LogCapture log;
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& e : fs::directory_iterator(fs::path(testsupport::SourceDir()) / "assets/levels")) {
        // Other files in the folder are not sources and are passed over.
        if (e.path().extension() != ".json") continue;
        std::ifstream f(e.path());
        std::stringstream text;
        text << f.rdbuf();
        std::string error;
        auto src = LvConfig::FromJson(json::parse(text.str()), error);
        ASSERT_TRUE(src) << e.path() << ": " << error;
        // The file name without its extension is the key in the pack and also becomes the
        // assetName.
        const std::string name = e.path().stem().string();
        LvConfig* packed = LvConfigs::Get(name);
        ASSERT_NE(packed, nullptr) << name;
        EXPECT_EQ(packed->assetName, name);
        // Comparing the JSON forms covers all fields that are written out, so a source edited
        // without packing again fails here.
        EXPECT_EQ(packed->ToJson(), src->ToJson()) << name;
        ++count;
    }
    // Guards against a folder with no sources, where the loop would check nothing and still pass.
    EXPECT_GT(count, 0);
    // Looking up by table reference and by name must give the same object, not two equal copies.
    EXPECT_EQ(LvConfigs::Get(tabledb::LevelConfigRef{"practice_00_1"}), LvConfigs::Get("practice_00_1"));
    EXPECT_TRUE(log.errors.empty());

    // An empty name means that there is no configuration and stays silent; an unknown name also
    // gives null but is logged.
    EXPECT_EQ(LvConfigs::Get(""), nullptr);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(LvConfigs::Get("no_such_level"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "level configuration 'no_such_level' is not among the packed assets");
}

TEST(LvConfigPack, AnUnreadablePackLoadsNothingAndSaysWhy) {
    testsupport::LogCapture log;
    const std::string dir = testsupport::DataDir() + "/assets";
    std::filesystem::create_directories(dir);
    const std::string old = engine::Paths::StreamingAssetsPath();
    // The path has to point to the test folder before Get looks for the pack. It is a global
    // setting, so the old value is put back further down.
    engine::Paths::SetStreamingAssetsPath(dir);
    std::map<std::string, LvConfig> one{{"a", LvConfig{}}};
    std::string whole = LvConfigs::WritePack(one);
    // Half of a valid pack is JSON that breaks off in the middle. The temporary stream closes at
    // the end of the statement, so the file is complete on disk before Get reads it.
    std::ofstream(dir + "/levels.json") << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(LvConfigs::Get("a"), nullptr);
    ASSERT_GE(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("not a JSON document"), std::string::npos) << log.errors[0];

    // A configuration put in place wins, with or without a pack.
    LvConfig mine;
    mine.assetName = "a";
    mine.roundLimit = 4;
    // Put hands back the stored configuration, and Get then finds it by its assetName even though
    // the pack could not be read.
    EXPECT_EQ(LvConfigs::Put(mine)->roundLimit, 4);
    EXPECT_EQ(LvConfigs::Get("a")->roundLimit, 4);
    engine::Paths::SetStreamingAssetsPath(old);

    std::map<std::string, LvConfig> read;
    std::string error;
    EXPECT_TRUE(LvConfigs::ReadPack(whole, read, error));
    EXPECT_EQ(read.at("a").assetName, "a");
    // The map still holds "a" from the successful read. A refused pack must leave it empty, so a
    // caller cannot go on with old or half-read levels.
    EXPECT_FALSE(LvConfigs::ReadPack(R"({"levels": {"b": {"items": 3}}})", read, error));
    EXPECT_EQ(error, "'b': \"items\" is not a list");
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(LvConfigs::ReadPack(R"({"levels": [], "x": 1})", read, error));
}

TEST(LvConfigPack, APackAskingForAHugeCountIsRefused) {
    testsupport::LogCapture log;
    const std::string dir = testsupport::DataDir() + "/assets";
    std::filesystem::create_directories(dir);
    engine::Paths::SetStreamingAssetsPath(dir);
    std::ofstream(dir + "/levels.json") << R"({"levels":{"x":{"items":[{"id":1,"number":2147483647,"type":2}]}}})";
    // The limits on counts also hold when a pack is loaded, not only when a source is packed. The
    // refusal has to come before any pool is built from the number.
    EXPECT_EQ(LvConfigs::Get("x"), nullptr);
    ASSERT_GE(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'x': \"items[0].number\" is 2147483647"), std::string::npos) << log.errors[0];
}

}  // namespace

#ifdef KM_LEVELPACK_EXE
namespace {

// Returns the whole file as text, and an empty string if it cannot be opened.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(LevelPackTool, PacksEverySourceOrWritesNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testsupport::DataDir()) / "levels";
    fs::create_directories(dir);
    std::ofstream(dir / "good.json") << R"({"roundLimit": 3, "items": [{"id": 5, "name": "x", "number": 2, "type": 4}]})";
    std::ofstream(dir / "bad.json") << R"({"roundLimit": 3, "round": 1})";
    std::ofstream(dir / "broken.json") << R"({"roundLimit": )";
    std::ofstream(dir / "huge.json") << R"({"items": [{"id": 1, "number": 2147483647, "type": 2}]})";
    const std::string out = (dir / "pack.json").string(), err = (dir / "err.txt").string();
    // Runs the program through the shell on files in the test folder and returns the status, 0 for
    // success. Its error output goes to a file that each run overwrites, so the report has to be
    // read before the next run.
    auto run = [&](const std::vector<std::string>& files) {
        std::string cmd = std::string(KM_LEVELPACK_EXE) + " --out " + out;
        for (const auto& f : files) cmd += " " + (dir / f).string();
        return std::system((cmd + " 2>" + err).c_str());
    };

    // The good file is listed first, so the missing output shows that one bad source stops the
    // whole pack. All three bad files must appear in the report, so the program cannot stop at the
    // first.
    EXPECT_NE(run({"good.json", "bad.json", "broken.json", "huge.json"}), 0);
    EXPECT_FALSE(fs::exists(out));
    const std::string report = ReadFile(err);
    EXPECT_NE(report.find("huge.json: \"items[0].number\" is 2147483647; a count runs from 0 to 1000"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("bad.json: \"round\" is not a field of a level configuration"), std::string::npos) << report;
    EXPECT_NE(report.find("broken.json: is not valid JSON"), std::string::npos) << report;

    ASSERT_EQ(run({"good.json"}), 0) << ReadFile(err);
    std::map<std::string, LvConfig> read;
    std::string error;
    ASSERT_TRUE(LvConfigs::ReadPack(ReadFile(out), read, error)) << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at("good").roundLimit, 3);
    // A pack carries the lists, not the pools, so they have to be built after reading. Type 4 is
    // 武器 and the count is 2, which gives 5 twice among the weapons.
    read.at("good").ReInitRamList();
    EXPECT_EQ(read.at("good").PoolIds(Pool::Weapons), (std::vector<int>{5, 5}));
}

}  // namespace
#endif
