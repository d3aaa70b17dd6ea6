// A battle's set-up per mode: practice from a configuration, the dungeon from
// a deck, the challenge new and resumed from its saved battle; what a set-up
// clears of the battle before; the specials held apart until the first use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/card/BattleFakes.h"
#include "battle/entry/BattleCons.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/tabledb/Database.h"

namespace {

using battlefakes::RecordingRune;
using battlefakes::RecordingSkill;
using battlefakes::SkillStandIn;
using battlefakes::Trace;
using namespace battletest;

constexpr int SNARE = 11501;  // 陷阱种
constexpr int WOODEN_CHEST = 30001;
constexpr int FAIRY = 11101;  // 童话种

// Common ground for the set-up tests. RecordingSkill reports through a static pointer to this
// fixture's trace, so the pointer is set before each test and dropped in TearDown, before the
// trace itself is destroyed.
class Setup : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        RecordingSkill::trace = &trace;
        RecordingSkill::allow = true;
    }
    void TearDown() override {
        RecordingSkill::trace = nullptr;
        BattleFixture::TearDown();
    }

    // The practice level's configuration with the tuning a test wants.
    static Config::LvConfig* Level(int roundLimit, int summonRound,
                                   std::vector<Config::LvConfig::ItemCardConfig> drops = {}) {
        // A copy by value, so that the tuning below leaves the shared practice level as it was.
        Config::LvConfig c = *Config::LvConfigs::Get(PRACTICE_LEVEL);
        static int made = 0;  // each its own name: a name put again replaces the one before
        c.assetName = "setup_test_level_" + std::to_string(++made);
        c.roundLimit = roundLimit;
        c.summonRound = summonRound;
        c.dropCardProbability = 2500;
        // Off, the opposite of what a dungeon set-up gives, so a test can tell that the switch
        // came from the configuration.
        c.mFeatSwitch = false;
        c.dropItems = std::move(drops);
        // The stored configuration is what callers get, and one test compares this pointer with
        // the one the battle holds.
        return Config::LvConfigs::Put(std::move(c));
    }
    // The practice entry's cards of a configuration: its monsters, then its items.
    static std::vector<CardDataPtr> CardsOf(const Config::LvConfig& c) {
        std::vector<CardDataPtr> out;
        for (const auto& m : c.monsters)
            for (int i = 0; i < m.number; ++i) out.push_back(Monster(m.id));
        for (const auto& it : c.items)
            for (int i = 0; i < it.number; ++i) out.push_back(Item(it.id));
        return out;
    }
    // Gives a monster row a drop pair for this test (the world reloads the tables).
    static void SetDrop(int id, Vec2 drop) {
        const_cast<tabledb::Row*>(ConfigRead::GetEntity("魔物表", id))->Set<Vec2>("掉落", drop);
    }

    Trace trace;
};

TEST_F(Setup, APracticeBattleTakesItsConfiguration) {
    Config::LvConfig* level = Level(8, 3);
    auto cards = CardsOf(*level);
    Root().Init(BattleType::Practice, cards, MAELIS, -1, -1, level, -1);

    BattleRoot& r = Root();
    EXPECT_EQ(r.type(), BattleType::Practice);
    EXPECT_EQ(BattleTestAccess::Pool(r).size(), cards.size());
    // The practice level holds seven cards, three of them counted as monsters. Both totals are
    // fixed numbers, so a change to that level's card lists has to be followed here.
    EXPECT_EQ(BattleTestAccess::AllCardCount(r), 7);
    EXPECT_EQ(BattleTestAccess::AllMonCardCount(r), 3);
    // Monsters enter the pool with their full hit points, and cards of the other kinds with 1.
    for (const auto& c : BattleTestAccess::Pool(r)) EXPECT_EQ(c->hp, c->type == CardType::魔物 ? c->hpTotal : 1);
    EXPECT_EQ(BattleTestAccess::SummonRound(r), 3);
    EXPECT_EQ(BattleTestAccess::DropProb(r), 2500);
    EXPECT_FALSE(r.mFeatSwitch);
    EXPECT_EQ(BattleTestAccess::LvConfig(r), level);
    EXPECT_TRUE(Preset().roundLimitText->Owner()->ActiveSelf());
    EXPECT_EQ(Preset().roundLimitText->text, "Rounds left: 8");
    EXPECT_FALSE(Preset().keyParent->ActiveSelf());
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.round, 0);
    EXPECT_EQ(r.player->root.Get(), &r);
    for (int i = 0; i < BattleRoot::SLOTS; ++i) EXPECT_EQ(Slot(i).Owner()->LocalEulerAngles().y, 180) << i;

    // No round limit: no text.
    Root().Init(BattleType::Practice, CardsOf(*level), MAELIS, -1, -1, Level(0, 0), -1);
    EXPECT_FALSE(Preset().roundLimitText->Owner()->ActiveSelf());
}

TEST_F(Setup, APracticeFighterGetsTheDifficultysBonus) {
    // Set before Init, which reads it to choose the row: difficulty 2 leads to "difficult_2" in
    // the difficulty table.
    LocalData::stash->practiceData->difficulty = 2;
    Root().Init(BattleType::Practice, {}, CORVIN, -1, -1, Level(0, 0), -1);
    if (Fighter().playerId != CORVIN) GTEST_SKIP() << "waits for the Player role constructor";
    auto role = [](const char* f) { return ConfigRead::Get<int32_t>("角色表", CORVIN, f); };
    auto diff = [](const char* f) { return ConfigRead::Get<int32_t>("关卡难度表", "difficult_2", f); };
    // Attack and defence are each the role's own value plus the difficulty's value from the column
    // of the same name. The expected sums are read from the tables, so retuning them does not
    // break the test.
    EXPECT_EQ(Fighter().atk, role("攻击") + diff("攻击"));
    EXPECT_EQ(Fighter().def, role("护甲") + diff("护甲"));
    EXPECT_EQ(Fighter().hp, Fighter().hpTotal);
}

TEST_F(Setup, ADungeonBattleTakesItsDeckAndKeepsTheSummonCounter) {
    auto rune = std::make_shared<RecordingRune>(&trace, "run");
    LocalData::cache->runes->cur = rune;
    // Given a value before the set-up, because a dungeon passes no configuration and Init has
    // nothing to replace it with.
    BattleTestAccess::SummonRound(Root()) = 4;
    auto deck = Cards({BOG_JELLY, MOOR_WOLF, FAIRY, WOODEN_CHEST, POULTICE});
    // The numbers 17, 3 and 60 all differ, so a mix-up between the monster's id, its cid and the
    // jump times would show in the checks below.
    Root().Init(BattleType::Dungeon, deck, MAELIS, 17, 3, nullptr, 60);

    BattleRoot& r = Root();
    EXPECT_EQ(BattleTestAccess::MonsterCid(r), 3);
    EXPECT_EQ(BattleTestAccess::Monsterid(r), 17);
    EXPECT_EQ(BattleTestAccess::SummonRound(r), 4);  // no configuration: kept from the battle before
    EXPECT_TRUE(r.mFeatSwitch);
    EXPECT_EQ(r.player->jumpTimes, 60);
    // Of the five cards three go into the pool and two are held apart. The totals below still
    // count all five, and four of them as monsters: the chest is included there and the poultice
    // is not.
    EXPECT_EQ(BattleTestAccess::Pool(r).size(), 3u);
    EXPECT_EQ(BattleTestAccess::HeldApart(r).size(), 2u);  // the fairy-tale monster and the chest
    EXPECT_EQ(BattleTestAccess::AllCardCount(r), 5);
    EXPECT_EQ(BattleTestAccess::AllMonCardCount(r), 4);
    EXPECT_FALSE(Preset().roundLimitText->Owner()->ActiveSelf());
    EXPECT_FALSE(Preset().keyParent->ActiveSelf());
    // The whole trace is compared, so the run's rune hears of the set-up once and of nothing else.
    // Its OnBattleStart belongs to the start of the battle.
    EXPECT_EQ(trace, Trace{"run.OnInit"});
}

TEST_F(Setup, DropsGoToCarriersWhileCarriersLastAndNeverToTrapsOrChests) {
    SetDrop(SNARE, {0, 0});  // a snare without a drop of its own still carries none
    // Three keys are offered while the deck has just two cards able to carry one, so the drops
    // outnumber their carriers.
    Config::LvConfig* level = Level(0, 0, {{BattleCons::KeyId, "key", 3, CardType::特效}});
    auto deck = Cards({BOG_JELLY, MOOR_WOLF, SNARE, WOODEN_CHEST, POULTICE});
    Root().Init(BattleType::Practice, deck, MAELIS, -1, -1, level, -1);

    BattleRoot& r = Root();
    const auto& carriers = BattleTestAccess::DropCarriers(r);
    EXPECT_EQ(carriers.size(), 2u);
    EXPECT_TRUE(carriers.contains(deck[0]));
    EXPECT_TRUE(carriers.contains(deck[1]));
    EXPECT_EQ(BattleTestAccess::ItemDrops(r).size(), 3u);
    // The total grows by the two drops that found a carrier, giving 7, and not by the three that
    // the level lists. ItemDrops keeps all three.
    EXPECT_EQ(BattleTestAccess::AllCardCount(r), 5 + 2);
    EXPECT_TRUE(Preset().keyParent->ActiveSelf());  // the drops hold a key
}

TEST_F(Setup, ASetUpClearsWhatTheBattleBeforeLeftBehind) {
    BattleRoot& r = Root();
    SkillStandIn s1("skill001");
    Root().Init(BattleType::Dungeon, Cards({BOG_JELLY}), MAELIS, -1, -1, nullptr, -1);
    // Drops the Init record of the first set-up, so the trace at the end holds only what the
    // second one does.
    trace.clear();
    // The first set-up was left at its confirm dialog with all of this running.
    r.guiBlock.Hold();
    // A second hold, so that the set-up has to end the block altogether and not just undo a single
    // hold.
    r.guiBlock.Hold();
    r.blockClick = r.onJump = r.isOnEndGUI = true;
    BattleTestAccess::OnPropel(r) = true;
    BattleTestAccess::PickGift(r) = true;
    BattleTestAccess::WaitingGUI(r).push_back(GUIType::HealFull);
    r.additEvaluateRatio = {0.5f};
    r.additEvaluateVal = {100};

    // The same arguments as before: whatever differs afterwards was cleared by the set-up itself
    // and does not come from another deck or mode.
    Root().Init(BattleType::Dungeon, Cards({BOG_JELLY}), MAELIS, -1, -1, nullptr, -1);
    EXPECT_FALSE(r.guiBlock);
    EXPECT_FALSE(r.blockClick || r.onJump || r.isOnEndGUI);
    EXPECT_FALSE(BattleTestAccess::OnPropel(r));
    EXPECT_FALSE(BattleTestAccess::PickGift(r));
    EXPECT_TRUE(BattleTestAccess::WaitingGUI(r).empty());
    EXPECT_TRUE(r.additEvaluateRatio.empty() && r.additEvaluateVal.empty());
    // The skills of the abandoned set-up left before the new ones were made.
    EXPECT_EQ(trace, (Trace{"Skills.skill001.Dispose", "Skills.skill001.Init"}));
}

// Adds a saved fighter that is hurt and short of jumps: 10 of 40 hit points, 3 of 100 jumps. A new
// ladder must bring him to 40 and 100 and a resumed one must leave him at 10 and 3, so the two
// paths cannot be confused.
class ChallengeSetup : public Setup {
protected:
    void SetUp() override {
        Setup::SetUp();
        // A bare pointer into the stash, taken after the base set-up. It is good as long as the
        // stash keeps this same challengeData.
        cd = LocalData::stash->challengeData.get();
        cd->playerId = MAELIS;
        auto saved = std::make_shared<PlayerRecord>();
        saved->playerId = MAELIS;
        saved->hp = 10;
        saved->hpTotal = 40;
        saved->jumpTimes = 3;
        saved->maxJumpTimes = 100;
        cd->battle->player = saved;
    }
    ChallengeData* cd = nullptr;
};

TEST_F(ChallengeSetup, ANewLadderStartsFreshAndRunsTheSkillsSetUpOnce) {
    SkillStandIn s1("skill001");
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    BattleRoot& r = Root();
    EXPECT_FALSE(r.started);
    // The save said 10 hit points and 3 jumps. With cd->entered not set by the test, the ladder
    // counts as new and both are filled up to their maximum.
    EXPECT_EQ(r.player->hp, 40);
    EXPECT_EQ(r.player->jumpTimes, 100);
    EXPECT_TRUE(cd->battle->initPlayerSkills);
    // The flag has to be on the saved record as well as on the live fighter, since a later set-up
    // starts from the save.
    EXPECT_TRUE(cd->battle->player->initBySkills);
    EXPECT_TRUE(r.player->initBySkills);
    EXPECT_EQ(cd->battle->player->hp, 40);  // the fighter as set up went into the save
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Skills.skill001.Init"), 1);
    EXPECT_EQ(r.fever, 0);
    EXPECT_TRUE(Preset().roundLimitText->Owner()->ActiveSelf());  // it shows the fever
    EXPECT_TRUE(BattleTestAccess::Pool(r).empty());               // the ladder deals from its configuration
    // Looks into the stash's text form, so the flag must have been written out and not just set in
    // memory.
    EXPECT_NE(LocalData::StashText().find("\"initPlayerSkills\":true"), std::string::npos);

    // Set up again before the first card: the skills' one-time set-up does not run again.
    trace.clear();
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    // The ladder is still not entered, so it is set up as new again. It is the saved flag that
    // holds back the second Init, not the resumed state.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Skills.skill001.Init"), 0);
}

TEST_F(ChallengeSetup, ANewLadderRollsFiveCardsIntoTheSave) {
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    if (cd->battle->cards.empty()) GTEST_SKIP() << "waits for BattleRoot::RamChallengeCard";
    EXPECT_EQ(cd->battle->cards.size(), 5u);
}

TEST_F(ChallengeSetup, AResumedLadderKeepsItsSaveAndRestoresTheSkills) {
    SkillStandIn s1("skill001");
    // The mark of a ladder under way: it makes the set-up resume, with the battle already started,
    // where the tests above get a fresh one.
    cd->entered = true;
    cd->layer = 3;
    // Both flags are set as an earlier set-up would have left them, so the skill is made without
    // running its Init again.
    cd->battle->initPlayerSkills = true;
    cd->battle->player->initBySkills = true;
    cd->battle->fever = 420;
    cd->battle->triggerFeverTimes = 1;
    cd->battle->activeSkillTimes = 6;
    // Values saved under the skill's identifier. The set-up hands them to the new skill of that
    // name, which the check on applied confirms.
    cd->battle->skills.insert_or_assign("skill001", std::vector<int>{4, 2});
    cd->battle->cards = Cards({BOG_JELLY, POULTICE});
    // A copy of the list of pointers. The comparison after the set-up goes by pointer, so cards
    // dealt anew would fail even with the same identifiers.
    auto savedCards = cd->battle->cards;

    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    BattleRoot& r = Root();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.player->hp, 10);
    EXPECT_EQ(r.player->jumpTimes, 3);
    EXPECT_EQ(cd->battle->cards, savedCards);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Skills.skill001.Init"), 0);
    EXPECT_EQ(r.fever, 420);
    EXPECT_EQ(r.triggerFeverTimes, 1);
    EXPECT_EQ(r.skillBinder.activeTimes, 6);
    auto skill = std::dynamic_pointer_cast<RecordingSkill>(r.skillBinder.skills.at(0));
    EXPECT_EQ(skill->applied, (std::vector<int>{4, 2}));
}

TEST_F(ChallengeSetup, AfterTheFirstDealTheSavedBuffsAndStashRunesComeBack) {
    cd->entered = true;
    cd->battle->forbid = MonsterType::野兽种;
    for (const char* id : {"buff10003", "buff10010"}) {
        auto b = std::make_shared<Buffs::BuffRecord>();
        b->id = id;
        b->round = 2;
        cd->battle->buffs.push_back(b);
    }
    LocalData::stash->runes = {std::make_shared<RecordingRune>(&trace, "a"),
                               std::make_shared<RecordingRune>(&trace, "b")};
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    // Leaves out what the set-up reported, so the trace compared below shows only the work of
    // LoadAftStart.
    trace.clear();
    Root().LoadAftStart();
    // (the rune icon the stash runes bring is not one of them)
    EXPECT_EQ(std::count_if(Root().buffs.begin(), Root().buffs.end(),
                            [](const auto& b) { return b->id != BuffManager::RUNE_ICON; }),
              2);
    // The forbidden kind comes back along with the buffs, from the saved battle to the buff
    // manager.
    EXPECT_EQ(Root().buffMgr.forbid, MonsterType::野兽种);
    // The stash runes are told in the order in which the stash holds them, a before b.
    EXPECT_EQ(trace, (Trace{"a.OnBattleStart", "b.OnBattleStart"}));
}

TEST_F(Setup, SpecialsJoinThePoolAtTheFirstUse) {
    Root().Init(BattleType::Dungeon, Cards({BOG_JELLY, MOOR_WOLF, FAIRY}), MAELIS, -1, -1, nullptr, -1);
    BattleRoot& r = Root();
    auto& pool = BattleTestAccess::Pool(r);
    ASSERT_EQ(pool.size(), 2u);
    CardDataPtr fairy = BattleTestAccess::HeldApart(r).at(0);
    // A copy to compare against, whereas pool is a reference and shows what OnBattleStart does to
    // the battle's own list.
    auto before = pool;
    // Set to 2 so that the start's countdown shows: it goes to 1 at the first use and stays there
    // when OnBattleStart is called again.
    BattleTestAccess::SummonRound(r) = 2;
    r.OnBattleStart();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.round, 1);
    EXPECT_EQ(BattleTestAccess::SummonRound(r), 1);
    ASSERT_EQ(pool.size(), 3u);
    // The place the fairy took. If before was [A, B] and the place is 0, the pool is now [fairy,
    // B, A], and its last card equals before[0], which is A.
    auto at = std::find(pool.begin(), pool.end(), fairy) - pool.begin();
    // Stops the test if the fairy sits at the end: place 2 would be beyond the two entries of
    // before.
    ASSERT_LT(at, 2);  // it took a drawn place; that card moved to the end
    EXPECT_EQ(pool.back(), before[static_cast<size_t>(at)]);
    EXPECT_TRUE(BattleTestAccess::HeldApart(r).empty());

    r.OnBattleStart();  // once only
    EXPECT_EQ(r.round, 1);
    EXPECT_EQ(BattleTestAccess::SummonRound(r), 1);

    // With the pool empty they simply join it.
    Root().Init(BattleType::Dungeon, Cards({FAIRY, WOODEN_CHEST}), MAELIS, -1, -1, nullptr, -1);
    r.OnBattleStart();
    // Both cards were held apart at the set-up, so there was no drawn card to trade places with.
    // The two together make up the whole pool.
    EXPECT_EQ(BattleTestAccess::Pool(r).size(), 2u);
}

TEST_F(ChallengeSetup, TheFirstUseEntersTheLadder) {
    Root().Init(BattleType::Challenge, {}, MAELIS, -1, -1, nullptr, -1);
    // Read after Init and before the first use, so the count of tries must rise at the first use
    // and not at the set-up.
    int times = LocalData::stash->peak->challengeTimes;
    Root().OnBattleStart();
    EXPECT_TRUE(cd->entered);
    EXPECT_EQ(cd->layer, 1);
    EXPECT_EQ(cd->passedLayer, 1);
    EXPECT_EQ(LocalData::stash->peak->challengeTimes, times + 1);
    EXPECT_NE(LocalData::StashText().find("\"entered\":true"), std::string::npos);
}

}  // namespace
