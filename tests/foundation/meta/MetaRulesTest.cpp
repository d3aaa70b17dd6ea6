// The meta-progression rules on small tables made in the test.
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/Talent.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/tabledb/StableIds.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

using testsupport::CounterFor;
using testsupport::DrawAt;

// Exercises the meta-progression rules: hallow levels, practice unlocks, rune stones, talents,
// records and the weekly map draw. SetUp fills small tables and only then loads LocalData; tests
// change the stash directly, call a rule and check both the live objects and the stored JSON text.
// Randomness depends on two counters, GameContext::ramSeed and GameContext::next. Tests set them
// to fix the outcome: CounterFor finds a counter that yields the wanted draws, and DrawAt tells
// what a given counter yields. WeeklyDraw adds a map table on top of the same setup.
class MetaRules : public ::testing::Test {
protected:
    void SetUp() override {
        _db = ftest::EmptyTables();
        // Practice: difficulty 1 ends at 103, 2 at 202, 3 at 301.
        for (auto [id, d] : std::vector<std::pair<int, int>>{{101, 1}, {102, 1}, {103, 1}, {201, 2}, {202, 2}, {301, 3}}) {
            auto& r = Add("关卡表", "lv" + std::to_string(id));
            r.Set<int32_t>("ID", id);
            // Each row fills only the config column of its own difficulty, and that column ties
            // the level to the difficulty.
            r.Set<tabledb::LevelConfigRef>("关卡配置" + std::to_string(d), {"lv_" + std::to_string(id)});
        }
        // Level n needs 100 + 50n energy. The ten entries serve levels 0 to 9; level 10 has no
        // threshold and is the top.
        int thresholds[] = {100, 150, 200, 250, 300, 350, 400, 450, 500, 550};
        for (int lv = 0; lv < 10; ++lv) {
            auto& r = Add("等级经验表", "l" + std::to_string(lv));
            r.Set<int32_t>("ID", lv);
            r.Set<float>("经验值", static_cast<float>(thresholds[lv]) + 0.75f);  // truncated
        }
        for (int cid = 1; cid <= 14; ++cid) {
            auto& r = Add("符文表", "r" + std::to_string(cid));
            r.Set<std::string>("ID", "tzbuff_" + std::to_string(cid));
            r.Set<std::string>("name", "Stone " + std::to_string(cid) + " Lv{0}");
        }
        auto& notice = Add("通知表", "getstone");
        notice.Set<std::string>("ID", "getstone");
        notice.Set<std::string>("内容", "got {0}");
        auto& t1 = Add("天赋表", "t1");
        t1.Set<std::string>("ID", "skill001_1");
        t1.Set<int32_t>("角色ID", 2);
        t1.Set<int32_t>("激活等级", 3);
        LocalData::Load();
    }
    tabledb::Row& Add(std::string_view table, std::string name) {
        return ftest::AddRow(*_db, table, std::move(name));
    }
    // Looks the stash up on each call, so that tests which reset and reload LocalData do not go on
    // using the earlier object.
    StashSave& Stash() { return *LocalData::stash; }
    tabledb::Database* _db = nullptr;
    // As a member it is in place before SetUp loads the save. Tests that use stone 5 arrange its
    // class themselves.
    ftest::ScopedRunes _runes{{"tzbuff_1", "tzbuff_2", "tzbuff_8", "tzbuff_14"}};
};

TEST_F(MetaRules, AddPowerRaisesLevelsAgainstEachThreshold) {
    struct Case {
        int lv, energy, add, endLv, endEnergy;
    } cases[] = {
        {0, 0, 260, 2, 10},    // 100, then 150
        {0, 0, 99, 0, 99},     // not enough
        {0, 40, 60, 1, 0},     // exactly the threshold
        {9, 0, 549, 9, 549},
        {9, 0, 551, 10, 1},
        {10, 5, 1000, 10, 1005},  // at 10 energy only adds up
    };
    for (auto& c : cases) {
        // Level and energy are both overwritten, so no case depends on the one before. In the
        // first case 260 - 100 - 150 leaves 10 at level 2; in the fifth 551 - 550 leaves 1 at
        // level 10.
        Stash().hallows[7] = c.lv;
        Stash().money->power[7] = c.energy;
        Stash().money->AddPower(7, c.add);
        EXPECT_EQ(Stash().hallows.at(7), c.endLv) << c.lv << "+" << c.add;
        EXPECT_EQ(Stash().money->power.at(7), c.endEnergy) << c.lv << "+" << c.add;
    }
    Stash().money->AddPower(8, 120);  // a role with nothing yet
    EXPECT_EQ(Stash().hallows.at(8), 1);
    // AddPower has saved the stash by itself. The 10 of role 7 is left from the last case; role 8
    // spent 100 of its 120 on level 1.
    EXPECT_NE(LocalData::StashText().find("\"hallows\":{\"7\":10,\"8\":1}"), std::string::npos);
}

TEST_F(MetaRules, PassingTheLastLevelUnlocksTheNextDifficultyOnce) {
    int raised = 0;
    Stash().onPracticeUnlock.Add([&] { ++raised; });
    EXPECT_FALSE(Stash().CheckPassed(2));
    // 101 is not the last level of difficulty 1, so it is recorded as passed but the result, which
    // reports an unlock, is false.
    EXPECT_FALSE(Stash().PassPractice(101, true));
    EXPECT_EQ(raised, 1);  // every newly passed level, unlocking or not
    EXPECT_TRUE(Stash().PassPractice(103, true));
    // CheckPassed takes a difficulty here and tells whether it is open: passing 103, the last
    // level of difficulty 1, opened 2.
    EXPECT_TRUE(Stash().CheckPassed(2));
    EXPECT_EQ(GameContext::GetPracticeMaxDifficulty(), 2);
    EXPECT_EQ(Stash().GetPassMax(1), 103);
    EXPECT_EQ(Stash().peak->practices.at(1).at(103), 99999.0f);

    std::string stored = LocalData::StashText();
    Stash().money->coin = 77;  // would show if anything were saved
    EXPECT_FALSE(Stash().PassPractice(103, true));
    EXPECT_EQ(LocalData::StashText(), stored);
    EXPECT_EQ(raised, 2);
    // A lost level is neither recorded nor announced, although 102 had not been passed before.
    EXPECT_FALSE(Stash().PassPractice(102, false));
    EXPECT_EQ(raised, 2);
}

TEST_F(MetaRules, TheLastLevelOfTheLastDifficultyUnlocksNothing) {
    // PassPractice files the level under the current difficulty, so this must be 3 for 301 to
    // count there.
    Stash().practiceData->difficulty = 3;
    EXPECT_FALSE(Stash().PassPractice(301, true));
    EXPECT_FALSE(Stash().CheckPassed(4));
    EXPECT_EQ(Stash().GetPassMax(3), 301);
    // -1 stands for a difficulty with no passed set at all.
    EXPECT_EQ(Stash().GetPassMax(2), -1);
}

TEST_F(MetaRules, OrganizeRebuildsUnlocksAndHighestLevels) {
    // Written straight into the sets, bypassing PassPractice, so no unlock has been worked out
    // yet. 103 ends difficulty 1 and 202 ends difficulty 2, so the rebuild after loading must open
    // 2 and 3.
    Stash().practiceData->passed[1] = {101, 103};
    Stash().practiceData->passed[2] = {202};
    Stash().practiceData->passed[3] = {};
    LocalData::SaveStash();
    LocalData::Reset();
    LocalData::Load();
    EXPECT_TRUE(Stash().CheckPassed(1));
    EXPECT_TRUE(Stash().CheckPassed(2));
    EXPECT_TRUE(Stash().CheckPassed(3));
    EXPECT_EQ(GameContext::GetPracticeMaxDifficulty(), 3);
    EXPECT_EQ(Stash().GetPassMax(1), 103);
    EXPECT_EQ(Stash().GetPassMax(3), 0);  // an empty passed set
    Stash().practiceData->passed.clear();
    // Called directly, Organize must also drop earlier results: with no passed levels only
    // difficulty 1 stays open.
    Stash().Organize();
    EXPECT_EQ(GameContext::GetPracticeMaxDifficulty(), 1);
    EXPECT_EQ(Stash().GetPassMax(1), -1);
}

TEST_F(MetaRules, OpeningABoxAddsStonesAndSwitchesANewOneOn) {
    testsupport::LogCapture log;
    Stash().money->boxDebris = 1500;
    // The first draw picks the stone, 1 to 14, and the second the amount, 1 to 4; the upper bounds
    // are exclusive. This counter gives four of stone 14.
    GameContext::ramSeed = CounterFor({{1, 15, 14}, {1, 5, 4}});
    Stash().OpenBox(false);
    auto stone = Stash().GetStone(14);
    ASSERT_TRUE(stone);
    EXPECT_EQ(stone->amount, 4);
    EXPECT_TRUE(stone->active);
    EXPECT_EQ(stone->lv, 0);
    ASSERT_EQ(Stash().runes.size(), 1u);
    EXPECT_EQ(Stash().runes[0]->ClassName(), "tzbuff_14");
    EXPECT_TRUE(Stash().RuneActive(14));
    // A paid box costs 1000 debris, so 1500 leaves 500, and it counts as an opening; the free box
    // below does neither.
    EXPECT_EQ(Stash().money->boxDebris, 500);
    EXPECT_EQ(Stash().boxOpenTimes, 1);
    // Two templates nest here: "Stone 14 Lv{0}" is filled with 1, although the stored level is 0,
    // and the result fills the notice's {0}.
    EXPECT_TRUE(log.Has("notice getstone: got Stone 14 Lv1"));
    EXPECT_NE(LocalData::StashText().find("\"runeStones\":{\"14\":{\"cid\":14,\"active\":true,\"amount\":4,\"lv\":0}}"),
              std::string::npos);

    // Again, free: the held stone only grows.
    GameContext::ramSeed = CounterFor({{1, 15, 14}, {1, 5, 2}});
    Stash().OpenBox(true);
    EXPECT_EQ(stone->amount, 6);
    EXPECT_EQ(Stash().runes.size(), 1u);
    EXPECT_EQ(Stash().money->boxDebris, 500);
    EXPECT_EQ(Stash().boxOpenTimes, 1);
}

TEST_F(MetaRules, AStoneWithoutARuneClassKeepsNoRune) {
    // Keeps the class unavailable to the end of the test. The stone is still added and switched
    // on, only without a rune on itself or in the stash.
    auto without = ftest::ScopedRunes::Without({"tzbuff_5"});
    auto stone = Stash().AddStone(5, 1);
    EXPECT_FALSE(stone->GetRune());
    EXPECT_TRUE(stone->active);
    EXPECT_TRUE(Stash().runes.empty());
}

// A stored rune read while its class is missing answers to its stored class
// name, so its stone still finds it: switching off removes it, upgrading remakes it.
TEST_F(MetaRules, AStoneFindsItsStoredRuneOfAMissingClass) {
    const std::string text = R"({"seed":3,"runes":[{"$type":"tzbuff_5, Kestrelmoor","lv":1,"val":1.5}],)"
                             R"("runeStones":{"5":{"cid":5,"active":true,"amount":20,"lv":1}}})";
    // The class is missing only while the save is read: `without` ends with the lambda, so the
    // calls afterwards run with the class available again.
    auto loadWithoutTheClass = [&] {
        auto without = ftest::ScopedRunes::Without({"tzbuff_5"});
        engine::Settings::SetString("Stash", text);
        LocalData::Reset();
        LocalData::Load();
    };
    ftest::ScopedRunes five({"tzbuff_5"});
    loadWithoutTheClass();
    ASSERT_EQ(Stash().runes.size(), 1u);
    EXPECT_EQ(Stash().runes[0]->ClassName(), "tzbuff_5");
    // The stone was stored as active, so this switches it off. The rune is matched by its stored
    // class name, and the emptied list is saved.
    EXPECT_TRUE(Stash().GetStone(5)->ReActive());
    EXPECT_TRUE(Stash().runes.empty());
    EXPECT_NE(LocalData::StashText().find("\"runes\":[]"), std::string::npos);

    loadWithoutTheClass();
    auto stone = Stash().GetStone(5);
    stone->GenrRune();  // the class is back
    Stash().money->crystal = 50000;
    stone->Upgrade();
    ASSERT_EQ(Stash().runes.size(), 1u);
    // The cast tells a rune of the real test class from what was kept for the missing one: the
    // upgrade must have replaced it.
    auto rune = std::dynamic_pointer_cast<ftest::TestRune>(Stash().runes[0]);
    ASSERT_TRUE(rune);
    EXPECT_EQ(rune->lv, 2);
    // The test rune's value is 1.5 per level, so level 2 stores 3.0.
    EXPECT_NE(LocalData::StashText().find("\"runes\":[{\"$type\":\"tzbuff_5, Kestrelmoor\",\"lv\":2,\"val\":3.0}]"),
              std::string::npos)
        << LocalData::StashText();
}

TEST_F(MetaRules, UpgradingASwitchedOnStone) {
    auto stone = Stash().AddStone(2, 10);
    // Set directly, so the upgrade below goes from 2 to 3. That step costs 6 stones, 10 to 4, and
    // 30000 crystal, 50000 to 20000.
    stone->lv = 2;
    Stash().money->crystal = 50000;
    // An active stone has two rune objects: its own, from GetRune, and a separate one in the
    // stash's list. An upgrade must bring both to the new level.
    auto own = std::dynamic_pointer_cast<ftest::TestRune>(stone->GetRune());
    auto battle = std::dynamic_pointer_cast<ftest::TestRune>(Stash().runes.at(0));
    int ownInits = own->inits;
    stone->Upgrade();
    EXPECT_EQ(stone->amount, 4);
    EXPECT_EQ(Stash().money->crystal, 20000);
    EXPECT_EQ(stone->lv, 3);
    // The stone's own rune is disposed once and then set up again at level 3; the same object is
    // kept.
    EXPECT_EQ(own->disposes, 1);
    EXPECT_EQ(own->lv, 3);
    EXPECT_EQ(own->inits, ownInits + 1);
    EXPECT_EQ(battle->lv, 3);  // re-rolled, not set up again
    // Level 3 at 1.5 per level gives the stored 4.5.
    EXPECT_NE(LocalData::StashText().find("\"lv\":3,\"val\":4.5"), std::string::npos);
}

TEST_F(MetaRules, SwitchingOffAndOnLeavesOneRuneOfTheClass) {
    auto stone = Stash().AddStone(1, 1);
    Stash().AddStone(2, 1);
    ASSERT_EQ(Stash().runes.size(), 2u);
    EXPECT_TRUE(stone->ReActive());
    EXPECT_FALSE(stone->active);
    EXPECT_EQ(Stash().runes.size(), 1u);
    EXPECT_TRUE(stone->ReActive());
    EXPECT_TRUE(stone->active);
    int ofClass = 0;
    for (auto& r : Stash().runes) ofClass += r->ClassName() == "tzbuff_1";
    EXPECT_EQ(ofClass, 1);
    // The list goes from stones 1, 2 to 2 alone and then to 2, 1: switching on appends instead of
    // restoring the old place.
    EXPECT_EQ(Stash().runes.back()->ClassName(), "tzbuff_1");  // in the order of switching on
}

TEST_F(MetaRules, StoneEightSavesTheSkillCostByChance) {
    GameContext::ramSeed = 50;
    EXPECT_FALSE(Stash().RuneSaveSkillCost());
    // An unchanged counter matters because a needless draw would shift the results of later ones.
    EXPECT_EQ(GameContext::ramSeed, 50);  // no stone, no draw
    auto stone = Stash().AddStone(8, 1);
    stone->lv = 4;  // 25 %: draws up to 2500 save
    // The chance is compared in hundredths of a percent: 25 % is 2500, so a draw of 2500 still
    // saves the cost and 2501 no longer does.
    GameContext::ramSeed = CounterFor({{1, 10000, 2500}});
    EXPECT_TRUE(Stash().RuneSaveSkillCost());
    GameContext::ramSeed = CounterFor({{1, 10000, 2501}});
    EXPECT_FALSE(Stash().RuneSaveSkillCost());
    stone->ReActive();
    // The stone is still held at level 4, but switched off it gives no chance.
    EXPECT_FALSE(Stash().RuneSaveSkillCost());
}

TEST_F(MetaRules, TalentPathsAndOwnership) {
    Stash().talents.insert("other_role_talent");
    Stash().talents.insert("tf_b");
    // The third argument lists the talents this call decides on, the fourth those owned
    // afterwards. tf_b is only in the third and is removed, tf_a is in both and is added;
    // other_role_talent is in neither and stays.
    Stash().SetTalentData(2, {"s1-s2"}, {"tf_a", "tf_b", "tf_c"}, {"tf_a", "tf_c"}, {{"s1", "tf_a"}});
    EXPECT_TRUE(Stash().talents.contains("tf_a"));
    EXPECT_FALSE(Stash().talents.contains("tf_b"));
    EXPECT_TRUE(Stash().talents.contains("other_role_talent"));
    ASSERT_TRUE(Stash().GetLinesById(2));
    EXPECT_EQ(*Stash().GetLinesById(2), (std::vector<std::string>{"s1-s2"}));
    // A second call for the same role replaces its paths instead of adding an entry, so lines
    // keeps size 1. An empty star list is still found for role 2, whereas role 3, never set,
    // yields null.
    Stash().SetTalentData(2, {"s3-s4", "s4-s5"}, {}, {}, {});
    EXPECT_EQ(Stash().GetLinesById(2)->size(), 2u);
    EXPECT_TRUE(Stash().GetStarsById(2)->empty());
    EXPECT_EQ(Stash().lines.size(), 1u);
    EXPECT_FALSE(Stash().GetLinesById(3));
    EXPECT_FALSE(Stash().GetStarsById(3));
    // Indexed again after a load.
    LocalData::Reset();
    LocalData::Load();
    EXPECT_EQ(Stash().GetLinesById(2)->size(), 2u);
}

TEST_F(MetaRules, TalentsInForceNeedOwnershipAndTheHallowLevel) {
    auto* talent = engine::Scene::Create("talent")->AddComponent<Talent>();
    EXPECT_EQ(Talent::inst, talent);
    Stash().hallows[2] = 2;
    // With true, IsUnlock asks only for ownership; with false, only whether the hallow level of
    // the talent's role reaches the table's 3. Get needs both.
    EXPECT_FALSE(talent->IsUnlock("skill001_1", true));  // not owned
    EXPECT_FALSE(talent->IsUnlock("skill001_1", false));  // level 2 < 3
    // Set makes the talent owned and saves it, even though the role's level is still too low for
    // it to take effect.
    talent->Set("skill001_1");
    EXPECT_NE(LocalData::StashText().find("skill001_1"), std::string::npos);
    EXPECT_FALSE(talent->Get("skill001_1"));  // owned, but the role's level is below
    Stash().hallows[2] = 3;
    EXPECT_TRUE(talent->Get("skill001_1"));
    EXPECT_TRUE(talent->IsUnlock("skill001_1", true));
    auto& costs = TalentCons::CostAddit();
    ASSERT_EQ(costs.at("skill002").size(), 2u);
    EXPECT_EQ(costs.at("skill002")[1].tid, "skill002_4");
    EXPECT_EQ(costs.at("skill002")[1].val, -20);
}

TEST_F(MetaRules, PracticeAndChallengeRecords) {
    auto& p = *Stash().practiceData;
    p.passed[1] = {101, 102};
    p.passed[2] = {201};
    EXPECT_TRUE(p.CheckPassed(101));
    // Only the set of the current difficulty is searched, here 1, and 201 lies under 2.
    EXPECT_FALSE(p.CheckPassed(201));
    p.difficulty = 3;
    EXPECT_FALSE(p.CheckPassed(101));  // no entry for difficulty 3
    // The sum runs over the sets of each difficulty, 2 + 1, whichever is current.
    EXPECT_EQ(p.PassedSum(), 3);
    ChallengeData c;
    // Each step counts one layer and leaves a battle behind whose player is not yet filled.
    c.OnPropel();
    c.OnPropel();
    EXPECT_EQ(c.passedLayer, 2);
    EXPECT_TRUE(c.battle);
    EXPECT_FALSE(c.battle->player);
}

TEST_F(MetaRules, BestPracticeRecords) {
    Peak& peak = *Stash().peak;
    EXPECT_TRUE(peak.RecordPracticeRound(5, 12));  // first win
    // Fewer rounds are better: 15 does not beat 12, while 9 does.
    EXPECT_FALSE(peak.RecordPracticeRound(5, 15));
    EXPECT_TRUE(peak.RecordPracticeRound(5, 9));
    peak.RecordPracticeProcess(6, 0.8f);
    peak.RecordPracticeProcess(6, 0.5f);
    // Progress keeps the highest value, so the later 0.5 does not replace 0.8. Records are keyed
    // by difficulty, then level.
    EXPECT_EQ(peak.practices.at(1).at(6), 0.8f);
    Stash().practiceData->difficulty = 2;
    EXPECT_TRUE(peak.RecordPracticeRound(5, 20));  // each difficulty its own
}

// The weekly map draw and the board images, on the order stream.
class WeeklyDraw : public MetaRules {
protected:
    void SetUp() override {
        // Has to run first: it creates the database that Add writes the map rows to.
        MetaRules::SetUp();
        for (auto [id, w] : std::vector<std::pair<const char*, int>>{{"map_1", 5}, {"map_2", 3}, {"map_3", 2}}) {
            auto& r = Add("地图表", id);
            r.Set<std::string>("ID", id);
            r.Set<int32_t>("权重", w);
            r.Set<std::vector<std::string>>("道路图片", {"road_a", "road_b", "road_c"});
            r.Set<std::vector<std::string>>("障碍图片", {"obs_a", "obs_b"});
        }
    }
};

TEST_F(WeeklyDraw, GenrSeedsFromTheResetTime) {
    CacheSave::MapCtrler c;
    // One day after the epoch, which makes the seed 86400 seconds.
    c.nextTime = DateTime::Make(1970, 1, 2, 0, 0, 0);
    c.Genr();
    EXPECT_EQ(c.seed, 86400);
    EXPECT_EQ(GameContext::next, 86402);  // two order draws: the map, the size
    // Each draw advances the counter before using it, so the two draws are at 86401 and 86402.
    // This one lies in 1 to 10, the sum of the weights: 6 to 10 gives map_1 (5), 3 to 5 map_2 (3),
    // 1 and 2 map_3 (2).
    int r = DrawAt(86401, 1, 11);
    const char* expect = r >= 6 ? "map_1" : r >= 3 ? "map_2" : "map_3";
    EXPECT_EQ(c.mapId, expect);
    EXPECT_EQ(c.sizeId, "mapsize_" + std::to_string(DrawAt(86402, 0, 2)));

    CacheSave::MapCtrler again;
    again.nextTime = c.nextTime;
    // An unrelated counter value shows that Genr reseeds from the reset time, so the same week
    // gives the same map.
    GameContext::next = 5;
    again.Genr();
    EXPECT_EQ(again.mapId, c.mapId);
    EXPECT_EQ(again.sizeId, c.sizeId);
}

TEST_F(WeeklyDraw, BoardImagesAreDrawnOnceAndKept) {
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    // The image grid takes its size from the cached map; {1, 2} is the last cell of 2 rows by 3
    // columns.
    cache.map->row = 2, cache.map->col = 3;
    GameContext::next = 10;
    int img = cache.GetMapImg("map_1", false, {1, 2});
    EXPECT_EQ(img, DrawAt(11, 0, 3));
    ASSERT_TRUE(cache.imgs);
    EXPECT_EQ(cache.imgs->Rows(), 2);
    EXPECT_EQ(cache.imgs->Cols(), 3);
    // The grid stores the index plus one, which leaves 0 to mean that nothing has been drawn for a
    // cell.
    EXPECT_EQ((*cache.imgs)(1, 2), img + 1);
    EXPECT_EQ((*cache.imgs)(0, 0), 0);
    EXPECT_EQ(cache.GetMapImg("map_1", false, {1, 2}), img);
    EXPECT_EQ(GameContext::next, 11);  // no second draw
    int obs = cache.GetMapImg("map_1", true, {0, 0});
    // The flag selects the obstacle images, of which there are two, and the new cell takes the
    // next draw, at 12.
    EXPECT_EQ(obs, DrawAt(12, 0, 2));
}

TEST_F(MetaRules, TextsFromTheTextTable) {
    auto& r0 = Add("文本表", "t0");
    r0.Set<std::string>("内容", "plain");
    auto& r1 = Add("文本表", "t1");
    r1.Set<std::string>("内容", "got {0} of {1}");
    EXPECT_EQ(G::Content(0), "plain");
    EXPECT_EQ(G::Content(1), "got {0} of {1}");  // no arguments: as stored
    // Arguments fill the placeholders by index and may differ in type, here a number and a text.
    EXPECT_EQ(G::Content(1, 3, "ten"), "got 3 of ten");
}

}  // namespace
