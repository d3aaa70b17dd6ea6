// The challenge ladder's deal: a layer rolled, saved and resumed to the same
// board, the layer counters that steer the item chance, and the layer notices
// of a reward layer and of a new difficulty.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleFixture.h"
#include "battle/preset/BattleNoticeUI.h"
#include "battle/round/DealWorld.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"

using namespace battletest;
using A = BattleTestAccess;

namespace {

class ChallengeDeal : public BattleFixture {
protected:
    ChallengeData& Ladder() const { return *LocalData::stash->challengeData; }
    BattleData& Saved() const { return *Ladder().battle; }

    // A ladder at this layer with a saved fighter of role 0 at full health.
    void SetLadder(int layer, bool entered, int difficulty = 1) {
        ChallengeData& ladder = Ladder();
        ladder.playerId = MAELIS;
        ladder.difficulty = difficulty;
        ladder.layer = layer;
        ladder.entered = entered;
        auto fighter = std::make_shared<PlayerRecord>();
        fighter->playerId = MAELIS;
        fighter->hp = fighter->hpTotal = 40;
        fighter->atk = 2;
        fighter->jumpTimes = fighter->maxJumpTimes = 30;
        Saved().player = fighter;
    }
    // Enters the ladder and deals its first board; false while the set-up is missing.
    bool EnterAndStart() {
        Enter(BattleType::Challenge, std::nullopt, MAELIS);
        if (Root().type() != BattleType::Challenge || !Root().player) return false;
        Start();
        return true;
    }
    bool Advance() {
        dealtest::SpendAll(Root());
        return dealtest::RunToEnd(Root(), Root().OnPropelGUI());
    }
    std::vector<int> BoardIds() const {
        std::vector<int> ids;
        for (int i = 0; i < BattleRoot::SLOTS; ++i) ids.push_back(Slot(i).cardData ? Slot(i).cardData->id : -1);
        return ids;
    }
};

TEST_F(ChallengeDeal, ALayerRolledSavedAndResumedDealsTheSameBoard) {
    SetLadder(0, false);
    DEALTEST_WAITS_FOR(EnterAndStart(), "BattleEnter::Init and BattleRoot::Init");
    ASSERT_EQ(Saved().cards.size(), 5u);
    std::vector<int> rolled;
    for (const auto& c : Saved().cards) rolled.push_back(c->id);
    EXPECT_EQ(BoardIds(), rolled);

    // The board plays copies: what happens to a card never reaches the saved layer.
    int savedHp = Saved().cards[0]->hp;
    EXPECT_NE(Slot(0).cardData, Saved().cards[0]);
    Slot(0).cardData->hp += 20;
    EXPECT_EQ(Saved().cards[0]->hp, savedHp);

    // Read back from the store, the same layer deals the same board.
    LocalData::Load();
    ASSERT_TRUE(EnterAndStart());
    EXPECT_EQ(BoardIds(), rolled);
    EXPECT_EQ(Slot(0).cardData->hp, savedHp);
}

TEST_F(ChallengeDeal, TheMonstersLeftStandingSteerTheNextLayersItemChance) {
    struct Case {
        int standing;  // of four monsters dealt
        int atten;
        int escapes;
    };
    for (const Case& c : {Case{0, 1000, 1}, Case{3, 1050, 0}, Case{4, 750, 0}}) {
        SCOPED_TRACE(c.standing);
        SetLadder(2, true);
        Saved().itemProbAtten = 1000;
        Saved().escapeTimes = 0;
        DEALTEST_WAITS_FOR(EnterAndStart(), "BattleEnter::Init and BattleRoot::Init");
        for (int i = 0; i < 4; ++i) {
            dealtest::Load(Slot(i), Monster(MOOR_WOLF));
            if (i >= c.standing) Slot(i).cardType = CardType::Used;
        }
        dealtest::Load(Slot(4), Item(OATCAKE));
        A::OnPropel(Root()) = true;
        ASSERT_TRUE(dealtest::RunToEnd(Root(), Root().OnPropelGUI()));
        EXPECT_EQ(Ladder().layer, 3);
        EXPECT_EQ(Saved().itemProbAtten, c.atten);
        EXPECT_EQ(Saved().escapeTimes, c.escapes);
    }
}

TEST_F(ChallengeDeal, ARewardLayerAndANewDifficultyOpenTheLayerNoticeAndTheDealWaitsForIt) {
    struct Case {
        int layerBefore;
        int difficulty;
        int layer;
        const char* title;
        int text;
    };
    for (const Case& c : {Case{4, 1, 5, "A Moment's Respite", 90}, Case{10, 2, 1, "High Moor", 112}}) {
        SCOPED_TRACE(c.layerBefore);
        SetLadder(c.layerBefore, true);
        Saved().itemProbAtten = 400;
        Saved().escapeTimes = 2;
        DEALTEST_WAITS_FOR(EnterAndStart(), "BattleEnter::Init and BattleRoot::Init");
        dealtest::SpendAll(Root());
        engine::RoutineHandle h = Root().StartRoutine(Root().OnPropelGUI());
        Frames(30);
        EXPECT_TRUE(engine::Routines::IsRunning(h)) << "the deal waits for the notice";
        BattleNoticeUI& notice = *Root().battleNoticeUI;
        EXPECT_TRUE(notice.panel->ActiveInHierarchy());
        EXPECT_EQ(notice.title->text, c.title);
        EXPECT_EQ(notice.desc->text, G::Content(c.text));
        EXPECT_EQ(Ladder().difficulty, c.difficulty);
        EXPECT_EQ(Ladder().layer, c.layer);

        Root().OnNoticeEnd();
        Frames(30);
        EXPECT_FALSE(engine::Routines::IsRunning(h));
        if (c.layer == 5) {
            // A reward layer deals the configuration's gifts.
            auto gifts = Config::LvConfigs::Get("challenge_pool_1")->PoolIds(Config::LvConfig::Pool::Gifts);
            for (int id : BoardIds()) EXPECT_NE(std::find(gifts.begin(), gifts.end(), id), gifts.end()) << id;
        } else {
            EXPECT_EQ(Saved().itemProbAtten, 0);
            EXPECT_EQ(Saved().escapeTimes, 0);
        }
    }
}

}  // namespace
