// The end of a battle: the rewards of each mode on fixed streams, the
// "gameover" payload, the records and saves by mode, and the result panel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/use/UseSupport.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/vscript/GraphEvents.h"
#include "scene/SceneNames.h"
#include "scene/flows/battle/BattleResultFlow.h"
#include "support/TestWorld.h"

namespace {

using battletest::BattleFixture;
using Rewards = BattleRoot::Rewards;

// Ends battles in each mode and checks what is paid, recorded, reported and shown. Some tests call
// CalMoney alone for the rewards; others call OnBattleEnd, which also updates the saves and raises
// "gameover", whose arguments Listen turns into outcomes. The mode must be set up first, and for a
// dungeon win the map caches as well, since rewards are credited there. The saves keep their
// contents through a test, so payments are measured as differences. The later tests read the
// result panel that the same event fills.
class BattleEnd : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A plain pointer into the global save: it holds only as long as LocalData::stash is not
        // replaced during a test.
        stash = LocalData::stash.get();
        stash->hallows.insert_or_assign(0, 10);  // at the top level, hallow energy only adds up
    }
    // An absent entry yields a null pointer and counts as no energy.
    int Energy() { return stash->money->power.get(0) ? *stash->money->power.get(0) : 0; }

    // A practice battle of level 0 at the difficulty: `spent` of `cards` in the grave.
    Player& Practice(int difficulty, int spent, int cards) {
        stash->practiceData->lastId = 0;
        stash->practiceData->difficulty = difficulty;
        Player& p = usetest::NewFighter(Root());
        auto& grave = BattleTestAccess::Grave(Root());
        grave.clear();
        for (int i = 0; i < spent; ++i) grave.push_back(Item(battletest::POULTICE));
        // Progress is the grave's size against this count, so both are set together; 20 of 20 is a
        // finished battle. Which card fills the grave does not matter here.
        BattleTestAccess::AllCardCount(Root()) = cards;
        return p;
    }

    // Listens for "gameover" (the screen must be shown to receive it).
    std::vector<BattleResultFlow::Outcome>& Listen() {
        ShowScreen();
        vscript::GraphEvents::OnCustom(Preset().winLoseGraphAnim.Get(), "gameover",
                                       [this](const vscript::EventArgs& a) {
                                           // A failed ASSERT leaves only this handler, so a
                                           // malformed event adds no outcome and shows up in the
                                           // test as a missing one.
                                           ASSERT_EQ(a.size(), 9u);
                                           outcomes.push_back(BattleResultFlow::Outcome::From(a));
                                       });
        // A reference to the member, so the caller sees outcomes that arrive later; the newest is
        // at the back.
        return outcomes;
    }

    StashSave* stash = nullptr;
    std::vector<BattleResultFlow::Outcome> outcomes;
};

// The factor multiplies 20 for crystal and 30 for energy, then the difficulty. For 3.6 at
// difficulty 2 that is 144 and 216; for 1.05 the energy is 31.5 and the fraction is dropped,
// giving 31.
TEST_F(BattleEnd, PracticeRewardsGrowWithHealthAndFewRounds) {
    struct Case {
        int difficulty, hp, round;
        int crystal, energy;  // factor x ("魔晶石" 20, "圣器能量" 30) x difficulty
    };
    for (const Case& c : std::vector<Case>{{1, 40, 4, 120, 180},    // full health, fewest rounds: factor 6
                                           {2, 20, 6, 144, 216},    // 50 %, two rounds over: 3.6
                                           {1, 1, 2, 21, 31}}) {    // 3 %, two rounds under: 1.05
        Player& p = Practice(c.difficulty, 20, 20);
        p.hp = c.hp;
        Root().round = c.round;
        int crystal = stash->money->crystal, coin = stash->money->coin, energy = Energy();
        Seed(4321);
        // Reads the draw ahead of CalMoney. Seeding again below lets CalMoney meet the same value,
        // which requires the coins to be its first draw.
        float luck = G::Ram(0.9f, 11.0f);  // the lucky coins' draw, bound 11.0 as it always was
        Seed(4321);
        Rewards r = Root().CalMoney();
        // Rounding to six decimals removes float noise, and the small subtraction keeps a whole
        // product from being raised by one: a luck of 3.5 at difficulty 2 gives 7, not 8.
        int coins = static_cast<int>(std::ceil(std::round(luck * 1e6) / 1e6 * c.difficulty - 1e-9));
        EXPECT_EQ(r, (Rewards{1, c.crystal, 4, coins})) << c.hp << " hp, round " << c.round;
        EXPECT_EQ(stash->money->crystal - crystal, c.crystal);
        EXPECT_EQ(stash->money->coin - coin, coins);
        EXPECT_EQ(Energy() - energy, c.energy);
    }
}

// Kind 5 is paid into magicStone and kind 3 into curseDebirs, both in the map cache rather than
// the stash. Amounts are random, so each is checked against its bounds and then against what the
// cache gained.
TEST_F(BattleEnd, DungeonRewardsByPiece) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Dungeon, 1, 77), "BattleRoot::Init (the set-up)");
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    cache.mapCtrler->sizeId = "mapsize_0";  // crystal 150, coins 3, hallow energy 200
    struct Case {
        int piece;
        Rewards lo, hi;  // the bounds of each draw
    };
    for (const Case& c : std::vector<Case>{{1, {5, 10, 3, 20}, {5, 20, 3, 50}},
                                           {2, {5, 10, 3, 20}, {5, 20, 3, 50}},
                                           {4, {5, 20, 3, 40}, {5, 40, 3, 100}}}) {
        // Changes the piece without setting the battle up again; the mode and the caches stay as
        // they are for all three cases.
        BattleTestAccess::MonsterCid(Root()) = c.piece;
        int stones = cache.map->magicStone, debris = cache.map->curseDebirs, energy = Energy();
        Rewards r = Root().CalMoney();
        EXPECT_EQ(r.kind1, c.lo.kind1);
        EXPECT_EQ(r.kind2, c.lo.kind2);
        EXPECT_GE(r.amount1, c.lo.amount1);
        EXPECT_LE(r.amount1, c.hi.amount1);
        EXPECT_GE(r.amount2, c.lo.amount2);
        EXPECT_LE(r.amount2, c.hi.amount2);
        EXPECT_EQ(cache.map->magicStone - stones, r.amount1);
        EXPECT_EQ(cache.map->curseDebirs - debris, r.amount2);
        EXPECT_GE(Energy() - energy, 36);  // 0.9 .. 1.1 x 200 x 0.2
        EXPECT_LE(Energy() - energy, 44);
    }
}

// The payment is divided by the number of wins over the piece, which stops at 5. The second win
// pays 75 / 2 = 37.5, rounded up to 38; the sixth pays 15 like the fifth.
TEST_F(BattleEnd, EachWinOverTheSameGoldPiecePaysLessDownToAFifth) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Dungeon, 3, 77), "BattleRoot::Init (the set-up)");
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    cache.mapCtrler->sizeId = "mapsize_0";
    // Crystal ceil(150 x 0.5 / e); coins ceil(3 x 0.5 x 0.9..1.1 / e).
    struct Win {
        int fights, crystal, coins;
    };
    for (const Win& w : std::vector<Win>{{1, 75, 2}, {2, 38, 1}, {3, 25, 1}, {4, 19, 1}, {5, 15, 1}, {5, 15, 1}}) {
        int crystal = stash->money->crystal;
        // No seed is needed: the coins' spread of 0.9 to 1.1 vanishes in the rounding up. The
        // first win gives 1.35 to 1.65, so 2; the second 0.675 to 0.825, so 1.
        Rewards r = Root().CalMoney();
        EXPECT_EQ(r, (Rewards{4, w.coins, 1, w.crystal})) << "win " << w.fights;
        EXPECT_EQ(stash->money->crystal - crystal, w.crystal);
        // 77 is the id given to SetUpMode; the wins are counted under it.
        EXPECT_EQ(*cache.map->fightTimes.get(77), w.fights);
    }
}

// Difficulty 1 pays m times 200 treasure, 300 energy and 2000 crystal; at layer 3, m is 4, hence
// 800, 1200 and 8000. Difficulty 2 uses 300, 450 and 3500, and its 14 layers are the 4 climbed
// plus 10 from the difficulty below.
TEST_F(BattleEnd, ChallengeRewardsFollowTheLayersClimbed) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    ChallengeData& ladder = *stash->challengeData;
    struct Case {
        int difficulty, layer;
        int treasureStoneLv;  // -1: off
        int treasure, boxDebris, energy, crystal;
    };
    // m = rate x (layer + the layers of the lower difficulties) + 1.
    for (const Case& c : std::vector<Case>{{1, 3, -1, 800, 800, 1200, 8000},        // m 4
                                           {2, 4, -1, 5340, 5340, 8010, 62300},    // m 1.2 x 14 + 1 = 17.8
                                           {1, 3, 2, 800, 920, 1200, 8000}}) {     // stone 5 at level 2: +15 %
        ladder.difficulty = c.difficulty;
        ladder.layer = c.layer;
        // Drops a stone left by an earlier case, which would otherwise raise the box debris of the
        // next one.
        stash->runeStones.clear();
        if (c.treasureStoneLv >= 0) {
            auto stone = std::make_shared<RuneStone>(5, 1);
            stone->active = true;
            stone->lv = c.treasureStoneLv;
            stash->runeStones.insert_or_assign(5, stone);
        }
        int box = stash->money->boxDebris, energy = Energy();
        Seed(99);
        // The first draw chooses coins or crystal for the second reward, the next one spreads the
        // coins. Both are read in CalMoney's order before the seed is set back.
        bool coins = G::Ram(1, 100) > 50;
        float spread = G::Ram(0.9f, 1.1f);
        Seed(99);
        Rewards r = Root().CalMoney();
        EXPECT_EQ(r.kind1, 6);
        EXPECT_EQ(r.amount1, c.treasure);
        // The stone's share goes into the stash only: the reported amount stays 800 while 800 x
        // 1.15 = 920 is credited.
        EXPECT_EQ(stash->money->boxDebris - box, c.boxDebris);
        EXPECT_EQ(Energy() - energy, c.energy);
        if (coins) {
            EXPECT_EQ(r.kind2, 4);
            // Recovers m from the expected treasure, for example 5340 / 300 = 17.8, to avoid a
            // further column in the table.
            double m = static_cast<double>(c.treasure) / (c.difficulty == 1 ? 200 : 300);
            // The tolerance of 1 allows for a product next to a whole number that float and double
            // round up differently.
            EXPECT_NEAR(r.amount2, std::ceil(spread * m * (c.difficulty == 1 ? 2 : 3)), 1);
        } else {
            EXPECT_EQ(r, (Rewards{6, c.treasure, 1, c.crystal}));
        }
    }
}

// Outcomes can be read right after OnBattleEnd, with no frames in between, because the event is
// raised within the call.
TEST_F(BattleEnd, APracticeWinRecordsItsRoundsAndReportsThem) {
    auto& seen = Listen();
    Practice(1, 20, 20);
    Root().round = 4;
    Seed(10);
    Root().OnBattleEnd(BattleResult::Win);
    ASSERT_EQ(seen.size(), 1u);
    const auto& o = seen[0];
    EXPECT_EQ(o.result, BattleResult::Win);
    EXPECT_FLOAT_EQ(o.progress, 1.f);
    EXPECT_EQ(o.roundOrLayer, 4);
    EXPECT_TRUE(o.record);
    EXPECT_EQ(o.kind1, 1);
    // Full health in 4 rounds gives the factor 6, so 6 x 20 at difficulty 1.
    EXPECT_EQ(o.amount1, 120);
    EXPECT_EQ(o.kind2, 4);
    EXPECT_FALSE(o.unlocked);  // level 0 is not the last of its difficulty
    EXPECT_TRUE(Root().over);
    EXPECT_TRUE(stash->practiceData->CheckPassed(0));
    EXPECT_FLOAT_EQ(stash->peak->practices.at(1).at(0), 4.f);  // the pass's 99999 gave way
    EXPECT_EQ(practiceMap->resets, (std::vector<std::pair<int, bool>>{{0, true}}));

    // A slower win keeps the record and says so; a faster one beats it.
    for (auto [round, record, best] : std::vector<std::tuple<int, bool, float>>{{6, false, 4}, {3, true, 3}}) {
        Practice(1, 20, 20);
        Root().round = round;
        Root().OnBattleEnd(BattleResult::Win);
        EXPECT_EQ(seen.back().record, record);
        EXPECT_FLOAT_EQ(stash->peak->practices.at(1).at(0), best);
    }
}

// The grave includes the killer's card, which does not count as progress: 7 of 20 gives 6 / 20 =
// 0.3. The second death reaches only 0.2 and leaves the best at 0.3.
TEST_F(BattleEnd, APracticeDeathKeepsTheBestProgressOfALevelNotYetPassed) {
    auto& seen = Listen();
    struct Case {
        int spent;  // the killer's card included
        float progress, best;
    };
    for (const Case& c : std::vector<Case>{{7, 0.3f, 0.3f}, {5, 0.2f, 0.3f}, {11, 0.5f, 0.5f}}) {
        Player& p = Practice(1, c.spent, 20);
        p.hp = 0;
        p.state = PlayerState::Killed;
        Root().round = 3;
        int crystal = stash->money->crystal;
        Root().OnBattleEnd(BattleResult::Dead);
        const auto& o = seen.back();
        EXPECT_EQ(o.result, BattleResult::Dead);
        EXPECT_FLOAT_EQ(o.progress, c.progress);
        EXPECT_EQ(o.roundOrLayer, 3);
        EXPECT_FALSE(o.record);
        // One sum covers all four fields: a loss reports neither kinds nor amounts.
        EXPECT_EQ(o.kind1 + o.amount1 + o.kind2 + o.amount2, 0);
        EXPECT_EQ(stash->money->crystal, crystal);
        EXPECT_FLOAT_EQ(stash->peak->practices.at(1).at(0), c.best);
    }
    // Once passed, a lost battle records no progress.
    stash->PassPractice(0, false);
    Practice(1, 2, 20);
    Root().OnBattleEnd(BattleResult::RoundEnd);
    // Before a level is passed this entry holds progress up to 1, afterwards the fewest rounds,
    // with 99999 until a win supplies a number. Writing progress here after the pass would look
    // like an unbeatable record.
    EXPECT_FLOAT_EQ(stash->peak->practices.at(1).at(0), 99999.f);
    EXPECT_EQ(seen.back().result, BattleResult::RoundEnd);
}

TEST_F(BattleEnd, ABattleWithoutCardsMadeNoProgress) {
    auto& seen = Listen();
    Practice(1, 0, 0);
    Root().OnBattleEnd(BattleResult::Dead);
    ASSERT_EQ(seen.size(), 1u);
    // An exact comparison on purpose: 0 / 0 would be NaN, which equals nothing and would fail
    // here.
    EXPECT_EQ(seen[0].progress, 0.f);
    EXPECT_EQ(stash->peak->practices.at(1).at(0), 0.f);
}

// A challenge has no defeat, so Dead is reported as Win. The record and the reported layer come
// from passedLayer, 7 against a best of 5, while the reward follows layer: (3 + 1) x 200 = 800.
TEST_F(BattleEnd, AChallengeEndsAsAWinWithTheLayersPassed) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Challenge), "BattleRoot::Init (the set-up)");
    auto& seen = Listen();
    // Taken before the end, because OnBattleEnd puts a new ladder in its place; the settings below
    // must go to the one the battle uses.
    auto old = stash->challengeData;
    old->difficulty = 1;
    old->layer = 3;
    old->passedLayer = 7;
    stash->peak->challengeLayer = 5;
    Fighter().state = PlayerState::Killed;
    Root().OnBattleEnd(BattleResult::Dead);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].result, BattleResult::Win);
    EXPECT_EQ(seen[0].roundOrLayer, 7);
    EXPECT_TRUE(seen[0].record);
    EXPECT_EQ(seen[0].kind1, 6);
    EXPECT_EQ(seen[0].amount1, 800);
    EXPECT_EQ(stash->peak->challengeLayer, 7);
    EXPECT_NE(stash->challengeData, old);  // a fresh ladder for the next visit
    EXPECT_EQ(stash->challengeData->difficulty, 1);
    EXPECT_EQ(stash->challengeData->playerId, -1);
    EXPECT_EQ(challenge->resets, 1);
}

// A win moves the kills from 3 to 4 of 8, so the share becomes 0.5. A loss leaves the count alone
// but still resets the panel and pays nothing.
TEST_F(BattleEnd, ADungeonWinCountsTheKillAndRefreshesTheWeeklyPanel) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Dungeon, 1, 77), "BattleRoot::Init (the set-up)");
    auto& seen = Listen();
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    cache.mapCtrler->sizeId = "mapsize_0";
    cache.mapCtrler->allMon = 8;
    cache.mapCtrler->killed = 3;
    Root().OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(cache.mapCtrler->killed, 4);
    EXPECT_FLOAT_EQ(cache.mapCtrler->percent, 0.5f);
    EXPECT_EQ(seedSetting->resets, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].record);
    EXPECT_EQ(seen[0].kind1, 5);
    Fighter().state = PlayerState::Killed;
    Root().OnBattleEnd(BattleResult::Dead);
    EXPECT_EQ(cache.mapCtrler->killed, 4);
    EXPECT_EQ(seedSetting->resets, 2);
    EXPECT_EQ(seen.back().kind1, 0);
    // A week that counts no monsters shows no share of them (not a division by zero).
    cache.mapCtrler->allMon = 0;
    // The loss above left the fighter killed; the state is put back so that this end is a plain
    // win.
    Fighter().state = PlayerState::Alive;
    Root().OnBattleEnd(BattleResult::Win);
    EXPECT_EQ(cache.mapCtrler->percent, 0.f);
}

TEST_F(BattleEnd, TheEvaluationIsLoggedAndTheControllerStopsAfterATenth) {
    Practice(1, 1, 2);
    Root().additEvaluateRatio = {-0.1f};
    bool timerRan = false;
    // Attached to the controller with a longer delay than the tenth after which it stops, so the
    // timer must be dropped together with its owner's others and never fire.
    engine::Timer::Attach(Root().Owner(), 0.3f, [&] { timerRan = true; });
    // Has to exist before the battle ends, as the evaluation is logged during OnBattleEnd.
    testsupport::LogCapture log;
    Root().OnBattleEnd(BattleResult::Dead);
    EXPECT_TRUE(log.Has("最终评价值: 1800"));
    Frames(5);
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(engine::Timer::CountOf(Root().Owner()), 0u);
}

class ResultPanel : public BattleEnd {
protected:
    engine::SceneObject* Panel() { return Root().Owner()->Find("screen/panel_result"); }
    // A missing or inactive label reads as an empty string, so expecting "" means that the line is
    // not shown.
    std::string Text(const char* name) {
        engine::SceneObject* o = Panel()->Find(name);
        return o && o->ActiveSelf() ? o->GetComponent<engine::Text>()->text : "";
    }
    void Continue() { Panel()->Find("btn_continue")->GetComponent<engine::Button>()->Click(); }
    engine::SceneObject* Screen(const char* name) {
        return engine::Scene::FindByName(SceneNames::CANVAS_SMALL, true)->Find(name);
    }
};

// The screen that is active before the battle is shown is the one to return to, which is why the
// main screen is switched on ahead of ShowScreen.
TEST_F(ResultPanel, SaysWhatWasWonAndLeavesForTheScreenTheBattleCameFrom) {
    Screen(SceneNames::LOGO_SCREEN)->SetActive(false);
    Screen(SceneNames::MAIN_SCREEN)->SetActive(true);
    ShowScreen();
    Practice(1, 20, 20);
    Root().round = 4;
    Root().OnBattleEnd(BattleResult::Win);
    ASSERT_TRUE(Panel()->ActiveInHierarchy());
    EXPECT_EQ(Text("txt_title"), "Victory");
    EXPECT_EQ(Text("txt_progress"), "Progress: 100%");
    EXPECT_EQ(Text("txt_rounds"), "Rounds: 4");
    EXPECT_EQ(Text("txt_record"), "New record: fewest rounds!");
    EXPECT_EQ(Text("txt_reward_1"), "Won: Crystal +120");
    // Only the start of the text is compared, since the number of coins is drawn without a fixed
    // seed.
    EXPECT_EQ(Text("txt_reward_2").rfind("Won: Lucky coins +", 0), 0u);
    EXPECT_EQ(Text("txt_unlocked"), "");

    Continue();
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_FALSE(Root().Owner()->Find(SceneNames::BATTLE_VIEW)->ActiveSelf());
    EXPECT_TRUE(Screen(SceneNames::MAIN_SCREEN)->ActiveSelf());
}

// Feeds outcomes straight to the panel without a battle. The same panel is filled three times, so
// each Show must also reset the lines the one before it hid or filled.
TEST_F(ResultPanel, ReadsForALossAndAChallenge) {
    ShowScreen();
    auto* ui = Panel()->GetComponent<BattleResultFlow::ResultPanel>();
    Panel()->SetActive(true);
    // The fields left out take their defaults: no record, no rewards and nothing unlocked, hence
    // "Nothing won" and an empty second line.
    ui->Show(BattleType::Practice, {BattleResult::Dead, 0.35f, 6});
    EXPECT_EQ(Text("txt_title"), "Defeated");
    EXPECT_EQ(Text("txt_progress"), "Progress: 35%");
    EXPECT_EQ(Text("txt_record"), "");
    EXPECT_EQ(Text("txt_reward_1"), "Nothing won");
    EXPECT_EQ(Text("txt_reward_2"), "");
    // The progress of 0.1 is passed but stays hidden, as a challenge is measured in layers. Kinds
    // 6 and 1 select the names "Box debris" and "Crystal".
    ui->Show(BattleType::Challenge, {BattleResult::Win, 0.1f, 12, true, 6, 900, 1, 8000});
    EXPECT_EQ(Text("txt_title"), "Challenge over");
    EXPECT_EQ(Text("txt_progress"), "");
    EXPECT_EQ(Text("txt_rounds"), "Layers climbed: 12");
    EXPECT_EQ(Text("txt_record"), "New record: best layer!");
    EXPECT_EQ(Text("txt_reward_1"), "Won: Box debris +900");
    EXPECT_EQ(Text("txt_reward_2"), "Won: Crystal +8000");
    ui->Show(BattleType::Practice, {BattleResult::Win, 1, 5, false, 1, 10, 4, 2, true});
    EXPECT_EQ(Text("txt_unlocked"), "Next difficulty unlocked!");
}

TEST_F(ResultPanel, ADungeonResultReachesTheBoardOnceWithTheGameover) {
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Dungeon, 2, 77), "BattleRoot::Init (the set-up)");
    ShowScreen();
    // Collects afresh on each call, keeping only the recorded calls that begin with "OnBattleEnd",
    // so other calls to the board do not disturb the count.
    auto Ends = [this] {
        std::vector<std::string> ends;
        for (const std::string& c : map->calls)
            if (c.rfind("OnBattleEnd", 0) == 0) ends.push_back(c);
        return ends;
    };
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    cache.mapCtrler->sizeId = "mapsize_0";
    Fighter().state = PlayerState::Killed;
    Root().OnBattleEnd(BattleResult::Dead);
    // With the battle's own saves, so a game ended on the result panel keeps both.
    EXPECT_EQ(Ends(), std::vector<std::string>{"OnBattleEnd 1"});
    Continue();
    // Continue only leaves the panel; telling the board again here would report one battle twice.
    EXPECT_EQ(Ends().size(), 1u);

    // A practice battle's end tells the board nothing.
    map->calls.clear();
    WAIT_FOR(usetest::SetUpMode(Root(), BattleType::Practice), "BattleRoot::Init (the set-up)");
    ShowScreen();
    Root().OnBattleEnd(BattleResult::Win);
    Continue();
    EXPECT_EQ(Ends(), std::vector<std::string>{});
}

TEST_F(ResultPanel, WithoutAScreenShownReturnsToTheModesScreen) {
    engine::SceneObject* canvas = engine::Scene::FindByName(SceneNames::CANVAS_SMALL, true);
    // Leaves no other screen active, so there is none to go back to and the mode's own screen must
    // be opened instead.
    for (engine::SceneObject* s : canvas->Children())
        if (s != Root().Owner()) s->SetActive(false);
    // This local hides the fixture's `map` recorder for the rest of the test.
    engine::SceneObject* map = engine::Scene::Create("practice_map", canvas);
    Root().practiceMapUI = map->AddComponent<battletest::RecordingPracticeMapUI>();
    // Must happen before ShowScreen; an active practice map would count as the screen the battle
    // came from, and the fallback would not be reached.
    map->SetActive(false);
    ShowScreen();
    BattleResultFlow::ReturnToOrigin(&Root());
    EXPECT_TRUE(map->ActiveSelf());
    EXPECT_FALSE(Root().Owner()->Find(SceneNames::BATTLE_VIEW)->ActiveSelf());
}

}  // namespace
