// The deal on a short pool with the free stream's counter fixed: what lands in
// which slot, the round limit, summons, the heal pity and the all-monster
// relief, the escaped humanoid's ambush, the per-round buff pass, and the pool
// and grave bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/BattleFixture.h"
#include "battle/buffs/IBuff.h"
#include "battle/round/DealWorld.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "support/TestWorld.h"

using namespace battletest;
using dealtest::Replay;
using A = BattleTestAccess;

namespace {

// Runs the deal routines to their end and compares the board, the pool and the random counter with
// a prediction. The prediction comes from a Replay, which makes the same draws in the same order
// from the same counter, so one extra, missing or reordered draw in the deal shows up as a
// different final counter. Where a test needs a particular roll, FindCounter searches for a
// starting counter that yields it, and Seed sets that counter just before the deal. Fighter,
// slots, pool and held-apart cards all live in the battle root, so loops over cases spend the
// board and set the state again on each pass.
class DealFlow : public BattleFixture {
protected:
    // The base set-up comes first because the rest works on its battle root. Spending all slots
    // last leaves no live card from the set-up to flow back into the pool under test.
    void SetUp() override {
        BattleFixture::SetUp();
        ShowScreen();
        Frames(1);
        dealtest::PutFighter(Root());
        dealtest::SpendAll(Root());
    }
    // A reference to the battle's own pool: assigning to it replaces the pool, and reading it
    // after a deal shows what was left.
    std::vector<CardDataPtr>& Pool() const { return A::Pool(Root()); }
    bool RunDeal(bool jump = false) { return dealtest::RunToEnd(Root(), Root().Propel(jump)); }
    // A started battle of a practice level with this configuration.
    void Started(Config::LvConfig* cfg = nullptr) {
        Root().started = true;
        Root().round = 1;
        // The battle keeps the pointer, not a copy, so the configuration must outlive the deal it
        // steers.
        A::LvConfig(Root()) = cfg;
    }
    static bool IsMonster(const CardDataPtr& c) { return c->type == CardType::魔物; }
    // Five monsters and one heal: the pity only matters when the heal stays in the pool.
    static std::vector<CardDataPtr> PityPool() {
        return Cards({MOOR_WOLF, BOG_JELLY, RUSTED_SENTINEL, MOOR_WOLF, BOG_JELLY, POULTICE});
    }
};

TEST_F(DealFlow, AShortPoolFillsTheFirstSlotsInDrawOrderAndLeavesTheRestSpent) {
    auto cards = Cards({MOOR_WOLF, BOG_JELLY, POULTICE});
    Pool() = cards;
    Replay replay(GameContext::ramSeed);
    // Picks removes what it draws from the vector it is given, so the pool was set from the full
    // list first. Asked for a whole hand, it finds only three cards here.
    auto expected = replay.Picks(cards, BattleRoot::SLOTS);

    ASSERT_TRUE(RunDeal(true));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i).cardData, expected[static_cast<size_t>(i)]) << "slot " << i;
    for (int i = 3; i < BattleRoot::SLOTS; ++i) {
        EXPECT_EQ(Slot(i).cardData, nullptr) << "slot " << i;
        EXPECT_EQ(Slot(i).cardType, CardType::Used) << "slot " << i;
    }
    EXPECT_TRUE(Pool().empty());
    EXPECT_EQ(GameContext::ramSeed, replay.Counter()) << "one draw per card, nothing more";
    EXPECT_FALSE(Root().guiBlock);
    EXPECT_FALSE(Root().blockClick);
}

TEST_F(DealFlow, TheRoundLimitEndsTheBattleBeforeTheNextHand) {
    struct Case {
        int roundBefore;
        bool ends;
        const char* text;
    };
    // The round is raised before the check. 4 becomes 5, the last round allowed, so 1 is left; 5
    // becomes 6, past the limit of 5, so 0 are left and the battle ends.
    for (const Case& c : {Case{4, false, "Rounds left: 1"}, Case{5, true, "Rounds left: 0"}}) {
        SCOPED_TRACE(c.roundBefore);
        // Clears the end flag and the input lock, so that a case which ends the battle cannot leak
        // into another.
        Root().isOnEndGUI = false;
        Root().guiBlock.Clear();
        dealtest::SpendAll(Root());
        Config::LvConfig cfg;
        cfg.roundLimit = 5;
        Started(&cfg);
        Root().round = c.roundBefore;
        Pool() = Cards({MOOR_WOLF});

        RunDeal();
        EXPECT_EQ(Root().round, c.roundBefore + 1);
        EXPECT_EQ(Preset().roundLimitText->text, c.text);
        EXPECT_EQ(Root().isOnEndGUI, c.ends);
        EXPECT_EQ(Pool().size(), c.ends ? 1u : 0u) << "the hand is drawn only when the battle goes on";
        // A battle that ends keeps the input locked for its end.
        EXPECT_EQ(bool(Root().guiBlock), c.ends);
        EXPECT_EQ(Root().blockClick, c.ends);
    }
}

TEST_F(DealFlow, ASummonJoinsThePoolWhenItsCounterRunsOut) {
    struct Case {
        int counterBefore;
        bool withSummons;
        int counterAfter;
        bool summoned;
    };
    // The counter drops by one each deal. 1 reaches 0, summons and starts again at the configured
    // 3; 2 only drops to 1. With no summons configured it stays at 0 and is not started again.
    for (const Case& c : {Case{1, true, 3, true}, Case{2, true, 1, false}, Case{1, false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.counterBefore << (c.withSummons ? " with" : " without") << " summons");
        dealtest::SpendAll(Root());
        Config::LvConfig cfg;
        cfg.summonRound = 3;
        if (c.withSummons) cfg.summons = {{BOG_JELLY, "", 1, MonsterType::史莱姆种}};
        Started(&cfg);
        // An empty pool means that any card on the board afterwards must be the summon.
        Pool().clear();
        A::SummonRound(Root()) = c.counterBefore;
        // A summon also raises the battle's card total, here from 4 to 5.
        A::AllCardCount(Root()) = 4;
        testsupport::LogCapture log;

        RunDeal();
        EXPECT_EQ(A::SummonRound(Root()), c.counterAfter);
        EXPECT_EQ(A::AllCardCount(Root()), c.summoned ? 5 : 4);
        EXPECT_EQ(log.Has("notice BattleScene_9"), c.summoned);
        // The summon is the only card of the pool, so it is dealt at once.
        ASSERT_EQ(Slot(0).cardData != nullptr, c.summoned);
        if (c.summoned) {
            EXPECT_EQ(Slot(0).cardData->id, BOG_JELLY);
            EXPECT_EQ(Slot(0).cardData->hp, Slot(0).cardData->hpTotal);
        }
    }
}

TEST_F(DealFlow, TheHealPityTakesTheFormulasBoundOfAboutOneHalf) {
    // With 10 of 30 hit points the chance is (0.5 / 10 / 30 / 10 + 0.5) x 10000 = 5001.67.
    struct Case {
        int roll;
        bool fires;
    };
    // Two neighbouring rolls pin the bound from both sides: 5001 is under 5001.67 and fires, 5002
    // is over it and does not.
    for (const Case& c : {Case{5001, true}, Case{5002, false}}) {
        SCOPED_TRACE(c.roll);
        // The search has to draw in the deal's own order, five picks and then the pity roll. It
        // accepts a counter only if the heal is the card left in the pool and the roll is exactly
        // the case's.
        int counter = dealtest::FindCounter([&](Replay& r) {
            auto pool = PityPool();
            auto hand = r.Picks(pool, 5);
            return pool.front()->type == CardType::治疗 && r.Ram(0, 10000) == c.roll;
        });
        ASSERT_GE(counter, 0);
        dealtest::SpendAll(Root());
        Started();
        // The hand is all monsters here, so a true flag would bring in the all-monster relief and
        // its own draws.
        A::LastRoundAllMon(Root()) = false;
        Fighter().hp = 10;
        auto cards = PityPool();
        Pool() = cards;

        Replay replay(counter);
        auto hand = replay.Picks(cards, 5);
        // The value is already known from the search; the draw is repeated to move the counter on.
        replay.Ram(0, 10000);
        // The slot is drawn only when the pity fires, so the two cases end on different counters.
        int slot = c.fires ? replay.Ram(0, 5) : -1;
        Seed(counter);
        RunDeal();

        EXPECT_EQ(GameContext::ramSeed, replay.Counter());
        for (int i = 0; i < 5; ++i) {
            // After the picks, cards holds only the heal, so front() is the card that takes the
            // chosen slot.
            CardDataPtr want = i == slot ? cards.front() : hand[static_cast<size_t>(i)];
            EXPECT_EQ(Slot(i).cardData, want) << "slot " << i;
        }
        // The card the heal displaced goes to the end of the pool.
        ASSERT_EQ(Pool().size(), 1u);
        EXPECT_EQ(Pool().front(), c.fires ? hand[static_cast<size_t>(slot)] : cards.front());
    }
}

TEST_F(DealFlow, TheHealPityNeedsHalfTheHitPointsOrLess) {
    Started();
    // Just over half of 30. At 15 or less the deal would make the pity roll and the counter would
    // move further.
    Fighter().hp = 16;
    auto cards = PityPool();
    Pool() = cards;
    Replay replay(GameContext::ramSeed);
    replay.Picks(cards, 5);

    RunDeal();
    EXPECT_EQ(GameContext::ramSeed, replay.Counter()) << "no pity draw";
}

TEST_F(DealFlow, AnAllMonsterHandAfterAnAllMonsterDealGetsCardsFromThePoolInMonsterSlots) {
    // Five monsters and two other cards; the hand takes the five monsters.
    auto make = [] { return Cards({MOOR_WOLF, OATCAKE, BOG_JELLY, RUSTED_SENTINEL, HEDGE_KNIFE, MOOR_WOLF, BOG_JELLY}); };
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        // Looks for a counter whose hand is five monsters and whose next draw asks for this many
        // replacements. The upper bound is exclusive, so the draw gives 1 or 2.
        int counter = dealtest::FindCounter([&](Replay& r) {
            auto pool = make();
            auto hand = r.Picks(pool, 5);
            return std::all_of(hand.begin(), hand.end(), IsMonster) && r.Ram(1, 3) == count;
        });
        ASSERT_GE(counter, 0);
        dealtest::SpendAll(Root());
        Started();
        // The relief needs two all-monster deals in a row; this stands for the earlier one.
        A::LastRoundAllMon(Root()) = true;
        auto cards = make();
        Pool() = cards;

        // The expected deal: each of `count` other cards, first of the pool
        // first, takes a random monster slot; the monster goes to the pool's end.
        Replay replay(counter);
        auto hand = replay.Picks(cards, 5);
        replay.Ram(1, 3);
        std::vector<int> monsterSlots{0, 1, 2, 3, 4};
        // The picks have removed the five monsters, so the two other cards remain, in pool order.
        std::vector<CardDataPtr> rest = cards;
        for (int k = 0; k < count; ++k) {
            // The range shrinks as slots are used up, 0 to 4 and then 0 to 3, so the second card
            // cannot land on the first one's slot.
            int pick = replay.Ram(0, static_cast<int>(monsterSlots.size()));
            int slot = monsterSlots[static_cast<size_t>(pick)];
            monsterSlots.erase(monsterSlots.begin() + pick);
            // With two replacements the pool goes from [a, b] to [b, m1] to [m1, m2]: each monster
            // joins the end while the front card leaves. Taking from the end instead would deal
            // the monster straight back.
            rest.push_back(hand[static_cast<size_t>(slot)]);
            hand[static_cast<size_t>(slot)] = rest.front();
            rest.erase(rest.begin());
        }
        Seed(counter);
        RunDeal();

        EXPECT_EQ(GameContext::ramSeed, replay.Counter());
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(i).cardData, hand[static_cast<size_t>(i)]) << "slot " << i;
        EXPECT_EQ(Pool(), rest);
        // The hand now holds another kind of card, so the run of all-monster deals is broken.
        EXPECT_FALSE(A::LastRoundAllMon(Root()));
    }
}

// An escape leaves a humanoid held apart; the next deal lets it ambush a
// slot of a card that is not a monster with a chance of 2500 in 10000.
TEST_F(DealFlow, AnEscapedHumanoidAmbushesAQuarterOfTheTimeAndOtherwiseReturnsAfterTheDeal) {
    // Five cards and no monster: the deal empties the pool, and every slot is open to the ambush,
    // which is why the target is drawn from 0 to 4.
    auto make = [] { return Cards({OATCAKE, POULTICE, HEDGE_KNIFE, WICKER_BUCKLER, RUSTY_CALTROPS}); };
    for (bool ambush : {true, false}) {
        SCOPED_TRACE(ambush);
        int counter = dealtest::FindCounter([&](Replay& r) {
            auto pool = make();
            r.Picks(pool, 5);
            // The chance is inclusive: a roll of 2500 still ambushes, 2501 does not.
            return (r.Ram(1, 10000) <= 2500) == ambush;
        });
        ASSERT_GE(counter, 0);
        dealtest::SpendAll(Root());
        Started();
        Root().onJump = true;
        CardDataPtr bandit = Monster(10401);
        A::Humanoid(Root()) = {bandit};
        auto cards = make();
        Pool() = cards;

        Replay replay(counter);
        auto hand = replay.Picks(cards, 5);
        replay.Ram(1, 10000);
        int target = ambush ? replay.Ram(0, 5) : -1;
        // With one humanoid the result can only be 0, but the draw still moves the counter and has
        // to be mirrored.
        if (ambush) replay.Ram(0, 1);  // which held-apart humanoid
        Seed(counter);
        ASSERT_TRUE(RunDeal());

        EXPECT_EQ(GameContext::ramSeed, replay.Counter());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Slot(i).cardData, i == target ? bandit : hand[static_cast<size_t>(i)]) << "slot " << i;
        // The displaced card, or the humanoid that did not act, is back in the pool.
        EXPECT_EQ(Pool(), std::vector<CardDataPtr>{ambush ? hand[static_cast<size_t>(target)] : bandit});
        EXPECT_TRUE(A::Humanoid(Root()).empty());
        EXPECT_FALSE(Root().onJump);
    }
}

// A monster trait that keeps its card out of the pool.
class KeepOut : public IMonsFeat {
public:
    void BeforeTurn(Card*) override {}
    void AftTurn(Card*) override {}
    void BeforeHurt(Card*, HurtActive, int&, bool&, bool&, bool&) override {}
    // The answer that matters: false makes PropelDatas leave the card out of the pool and skip
    // writing its hit points back. The other hooks do nothing.
    bool BeforeRecycle(Card*) override { return false; }
    void OnHurt(Card*, HurtActive) override {}
    void AftKillTurn(Card*) override {}
    bool GUIEnd() override { return true; }
};

// One slot per kind of card: a humanoid, a plain monster, a temporary summon, a card its trait
// keeps, and a spent slot. Only the first two can return, and the humanoid's way back depends on
// the round.
TEST_F(DealFlow, TheLiveCardsGoBackToThePoolExceptHumanoidsSummonsAndCardsTheirTraitKeeps) {
    for (bool finalRound : {false, true}) {
        SCOPED_TRACE(finalRound ? "final round" : "not the final round");
        Started();
        CardDataPtr rest = Item(OATCAKE);
        // An empty pool is what makes the round final. The humanoid then joins the pool directly;
        // with cards still in the pool it is held apart instead.
        Pool() = finalRound ? std::vector<CardDataPtr>{} : std::vector<CardDataPtr>{rest};
        A::Humanoid(Root()).clear();
        auto bandit = Monster(10401), wolf = Monster(MOOR_WOLF), summon = Monster(BOG_JELLY), kept = Monster(BOG_JELLY);
        summon->summon = Summon::Tmp;
        dealtest::Load(Slot(0), bandit);
        dealtest::Load(Slot(1), wolf);
        // Damage lives in the slot during play. Recycling writes it back, so the wolf returns to
        // the pool with 2 hit points.
        Slot(1).hp = 2;
        dealtest::Load(Slot(2), summon);
        dealtest::Load(Slot(3), kept);
        Slot(3).feat = std::make_shared<KeepOut>();
        // Differs from the card's own value, so a write-back to the kept card would show.
        Slot(3).hp = 1;
        Slot(4).cardType = CardType::Used;

        Root().PropelDatas();
        EXPECT_EQ(wolf->hp, 2) << "the card keeps the hit points it has left";
        EXPECT_EQ(kept->hp, kept->hpTotal) << "a kept card is left as it was";
        if (finalRound) {
            EXPECT_TRUE(A::Humanoid(Root()).empty());
            EXPECT_EQ(Pool(), (std::vector<CardDataPtr>{bandit, wolf}));
        } else {
            EXPECT_EQ(A::Humanoid(Root()), std::vector<CardDataPtr>{bandit});
            EXPECT_EQ(Pool(), (std::vector<CardDataPtr>{rest, wolf}));
        }
    }
}

// The cases share one grave and one monster count, so their order matters. The wolf takes the
// count from 5 to 4 and is refused the second time; the lasting summon and the cake are buried
// without lowering it.
TEST_F(DealFlow, ASpentCardEntersTheGraveOnceAndOnlyOwnMonstersCount) {
    auto wolf = Monster(MOOR_WOLF), summon = Monster(BOG_JELLY), stay = Monster(BOG_JELLY), cake = Item(OATCAKE);
    summon->summon = Summon::Tmp;
    stay->summon = Summon::Stay;
    A::AllMonCardCount(Root()) = 5;
    struct Case {
        CardDataPtr card;
        bool spent;
        bool buried;
        int monstersLeft;
    };
    // A live card stays out, a card enters once, a temporary summon never; only
    // monster cards of the battle's own count down.
    for (const Case& c : {Case{wolf, false, false, 5}, Case{wolf, true, true, 4}, Case{wolf, true, false, 4},
                          Case{summon, true, false, 4}, Case{stay, true, true, 4}, Case{cake, true, true, 4}}) {
        SCOPED_TRACE(testing::Message() << c.card->id << (c.spent ? " spent" : " live"));
        size_t before = A::Grave(Root()).size();
        dealtest::Load(Slot(0), c.card);
        // Loading makes the slot live, so the spent mark has to come after it.
        if (c.spent) Slot(0).cardType = CardType::Used;
        Root().PushToGrave(&Slot(0));
        EXPECT_EQ(A::Grave(Root()).size(), before + (c.buried ? 1 : 0));
        EXPECT_EQ(A::AllMonCardCount(Root()), c.monstersLeft);
    }
    EXPECT_EQ(A::Grave(Root()), (std::vector<CardDataPtr>{wolf, stay, cake}));
}

// A buff effect that counts its uses and can finish its buff.
class CountingBuff : public Buffs::IBuff {
public:
    int uses = 0;
    bool finishes = false;
    void OnClone(const Buffs::BuffRecord&) override {}
    void OnCreate(Buffs::Buff&) override {}
    // Finishing is done by setting the rounds to 0, which the round pass takes as the sign to drop
    // the buff. The used flag is set here by the effect itself.
    void OnUse(Buffs::Buff& b) override {
        ++uses;
        if (finishes) b.round = 0;
        b.used = true;
    }
    void OnRemove(Buffs::Buff&) override {}
    void OnRefresh(Buffs::Buff&) override {}
    std::string GetDesc(Buffs::Buff&) override { return {}; }
};

// The pass skips buffs already used, uses the rest, drops those at 0 rounds, clears the used flags
// of those that remain, and then deals.
TEST_F(DealFlow, TheRoundAdvanceUsesEveryBuffOnceDropsTheFinishedOnesAndDeals) {
    auto make = [](const char* id, int round, bool used, bool finishes) {
        auto b = std::make_shared<Buffs::Buff>();
        b->id = id;
        b->round = round;
        b->used = used;
        auto logic = std::make_shared<CountingBuff>();
        logic->finishes = finishes;
        b->logic = logic;
        return b;
    };
    // Already used this round, so its use count must stay 0; the flag is only cleared for the next
    // round.
    auto usedAlready = make("buff10000", 3, true, false);
    auto lastRound = make("buff10001", 1, false, true);
    // A round count of -1 does not count as finished, so the buff outlives the pass.
    auto forever = make("buff10002", -1, false, false);
    Root().buffs = {usedAlready, lastRound, forever};
    Pool() = Cards({MOOR_WOLF});
    A::OnPropel(Root()) = true;

    ASSERT_TRUE(dealtest::RunToEnd(Root(), Root().OnPropelGUI()));
    auto uses = [](const Buffs::BuffPtr& b) { return std::static_pointer_cast<CountingBuff>(b->logic)->uses; };
    EXPECT_EQ(uses(usedAlready), 0);
    EXPECT_EQ(uses(lastRound), 1);
    EXPECT_EQ(uses(forever), 1);
    EXPECT_EQ(Root().buffs, (std::vector<Buffs::BuffPtr>{usedAlready, forever}));
    EXPECT_FALSE(usedAlready->used || forever->used) << "every buff is ready for the next round";
    EXPECT_NE(Slot(0).cardData, nullptr) << "the advance deals the next hand";
    EXPECT_FALSE(A::OnPropel(Root()));
}

TEST_F(DealFlow, AFighterKilledByTheRoundsEndEndsTheBattleInsteadOfDealing) {
    // The fighter's state is checked before the hand is drawn: the one card stays in the pool, and
    // the input stays locked for the battle's end.
    Fighter().state = PlayerState::Killed;
    Pool() = Cards({MOOR_WOLF});
    ASSERT_TRUE(dealtest::RunToEnd(Root(), Root().OnPropelGUI()));
    EXPECT_TRUE(Root().isOnEndGUI);
    EXPECT_EQ(Pool().size(), 1u);
    EXPECT_TRUE(Root().guiBlock);
}

TEST_F(DealFlow, AGoldPiecesDeckGivesUpItsFirstMonsterCardsThatReachTheGrave) {
    // Eight monster cards of a gold piece (kind 3) in cell 7.
    constexpr int cell = 7;
    std::vector<CardDataPtr> deck;
    for (int i = 0; i < 8; ++i) deck.push_back(Monster(MOOR_WOLF));
    // The bag's cell stores a single card whose num stands for all eight, while the battle gets
    // eight separate cards. The checks follow that num.
    deck.front()->num = 8;
    LocalData::cache->cardBag = std::make_shared<CardBag>();
    LocalData::cache->cardBag->dungeonMons.insert_or_assign(cell, std::vector<CardDataPtr>{deck.front()});
    Enter(BattleType::Dungeon, deck, MAELIS, nullptr, cell, 3, 30);
    DEALTEST_WAITS_FOR(Root().type() == BattleType::Dungeon && Root().player, "BattleEnter::Init and BattleRoot::Init");
    ASSERT_EQ(A::AllMonCardCount(Root()), 8);

    // Three different cards, because a card enters the grave only once and repeating one would not
    // lower the count.
    for (int i = 0; i < 3; ++i) {
        dealtest::Load(Slot(0), deck[static_cast<size_t>(i)]);
        Slot(0).cardType = CardType::Used;
        Root().PushToGrave(&Slot(0));
    }
    // 8 -> 7 and 7 -> 6 take a card from the deck; 6 -> 5 leaves it.
    EXPECT_EQ(LocalData::cache->cardBag->dungeonMons.get(cell)->front()->num, 6);
}

}  // namespace
