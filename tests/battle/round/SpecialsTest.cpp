// The special monsters and traps of a new hand: devour pairing, the illusion
// swap, plant growth, the fairy-tale shuffle, the curse buffs and the traps,
// each on a board set directly and run through the deal's special step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/BattleFixture.h"
#include "battle/buffs/Buff.h"
#include "battle/round/DealWorld.h"
#include "support/TestWorld.h"

using namespace battletest;
using dealtest::Replay;
using A = BattleTestAccess;

namespace {

// The tests here set card records on board slots, run the deal's special step as a routine to its
// end, and compare slots, records, grave and pool with the outcome worked out by hand. Where
// chance decides, a Replay is started from the live counter before the step and makes the expected
// draws in the expected order. Its final counter is then compared with the live one, so the amount
// of drawing is checked as well as the result. Values changed on a record must be set before Board
// copies them to the slot; values changed on a slot must be set after it.
constexpr int BANDIT = 10401;          // 人形种
constexpr int THORN_CREEPER = 10501;   // 植物种, 5 hp
constexpr int ALPHA_STAG = 10304;      // 野兽种, elite
constexpr int MIRROR_WISP = 11001;     // 幻想种, 3 hp, attack 5
constexpr int TRICKSY_HOB = 11101;     // 童话种
constexpr int HOLLOW_TYRANT = 11301;   // 魔王种, 14 hp, attack 4
constexpr int ASHEN_SOVEREIGN = 11302; // 魔王种, elite, 26 hp, attack 6
constexpr int SPIKE_PIT = 11501;       // 陷阱种, attack 2

class Specials : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ShowScreen();
        Frames(1);
        dealtest::PutFighter(Root());
        dealtest::SpendAll(Root());
    }
    // Deals these cards into the first slots; the others stay spent.
    void Board(std::vector<CardDataPtr> cards) {
        // Clears what an earlier Board call left, since some tests deal a second board within one
        // test.
        dealtest::SpendAll(Root());
        for (size_t i = 0; i < cards.size(); ++i) dealtest::Load(Slot(static_cast<int>(i)), cards[i]);
    }
    // The argument is the index of the slot an escaped humanoid ambushes; the default -1 names no
    // slot. False means the routine was still running when RunToEnd's frames were used up, so
    // callers assert it before they read the board.
    bool RunSpecials(int humanoidTo = -1) {
        return dealtest::RunToEnd(Root(), Root().PropelSpecials(humanoidTo));
    }
    static int Attack(const Card& c) { return c.damage + c.damageAddit; }
};

TEST_F(Specials, DemonKingsDevourTheShuffledPreyStrongestFirstOneEach) {
    DEALTEST_WAITS_FOR(dealtest::HurtEndLanded(Slot(0)), "Card::OnHurtAnimEnd");
    // Three kings (attacks 6, 5, 4) and two prey, one of them elite.
    auto strong = Monster(ASHEN_SOVEREIGN), middle = Monster(HOLLOW_TYRANT), weak = Monster(HOLLOW_TYRANT);
    // Set on the record before Board, because Load copies the damage into the slot. Without it two
    // kings would tie at attack 4 and their order would be undecided.
    middle->damage = 5;
    auto wolf = Monster(MOOR_WOLF), stag = Monster(ALPHA_STAG);
    Board({weak, wolf, strong, stag, middle});
    Replay replay(GameContext::ramSeed);
    // Listed in slot order, wolf in slot 1 and stag in slot 3, because the result of a shuffle
    // depends on the order it starts from.
    std::vector<CardDataPtr> prey{wolf, stag};
    replay.Shuffle(prey);

    ASSERT_TRUE(RunSpecials());
    // An elite gives 40 hit points and 5 attack, other prey 10 hit points and no attack. If the
    // stag is shuffled first, the strongest king ends at 26 + 40 = 66 with attack 11 and the
    // middle one at 14 + 10 = 24.
    auto gain = [](const CardDataPtr& eaten) { return eaten->elite ? 40 : 10; };
    EXPECT_EQ(Slot(2).hp, 26 + gain(prey[0]));
    EXPECT_EQ(Attack(Slot(2)), 6 + (prey[0]->elite ? 5 : 0));
    EXPECT_EQ(Slot(4).hp, 14 + gain(prey[1]));
    EXPECT_EQ(Slot(4).cardData->hp, Slot(4).hp) << "the record takes the new hit points";
    EXPECT_EQ(Slot(0).hp, 14) << "the third king finds no prey left";
    for (int i : {1, 3}) {
        EXPECT_EQ(Slot(i).cardType, CardType::Used);
        EXPECT_EQ(Slot(i).hp, 0);
    }
    // The grave receives the prey in the order it was devoured, so the shuffled order decides
    // which record comes first.
    EXPECT_EQ(A::Grave(Root()), (std::vector<CardDataPtr>{prey[0]->elite ? stag : wolf, prey[0]->elite ? wolf : stag}));
    EXPECT_EQ(GameContext::ramSeed, replay.Counter());
}

TEST_F(Specials, WithoutOtherPreyTheStrongerKingDevoursTheWeaker) {
    DEALTEST_WAITS_FOR(dealtest::HurtEndLanded(Slot(0)), "Card::OnHurtAnimEnd");
    auto strong = Monster(ASHEN_SOVEREIGN), weak = Monster(HOLLOW_TYRANT);
    Board({weak, strong});
    ASSERT_TRUE(RunSpecials());
    // A devoured king gives the same gains as elite prey: 26 + 40 = 66 hit points and 6 + 5 = 11
    // attack, and the attack is written to the record too.
    EXPECT_EQ(Slot(1).hp, 26 + 40);
    EXPECT_EQ(Attack(Slot(1)), 6 + 5);
    EXPECT_EQ(strong->damage, 11);
    EXPECT_EQ(Slot(0).cardType, CardType::Used);
    EXPECT_EQ(A::Grave(Root()), std::vector<CardDataPtr>{weak});
}

TEST_F(Specials, AnIllusionSwapsEveryMonstersHealthAndAttackLeavingAtLeastOneHitPoint) {
    auto wisp = Monster(MIRROR_WISP), wolf = Monster(MOOR_WOLF), jelly = Monster(BOG_JELLY), trap = Monster(SPIKE_PIT);
    Board({wisp, wolf, jelly, trap, Item(OATCAKE)});
    // These go on the slot only, so the wolf's record can reach 3 hit points below only if the
    // swap writes it back.
    Slot(1).hp = 7;
    Slot(1).damage = 3;
    Slot(2).damage = 0;  // a monster without attack
    testsupport::LogCapture log;

    ASSERT_TRUE(RunSpecials());
    EXPECT_TRUE(log.Has("notice MonsterEffect_10"));
    EXPECT_EQ(Slot(0).hp, 5);
    EXPECT_EQ(Attack(Slot(0)), 3);
    EXPECT_EQ(Slot(1).hp, 3);
    EXPECT_EQ(Attack(Slot(1)), 7);
    EXPECT_EQ(wolf->hp, 3) << "the record takes the swap";
    // The jelly's attack of 0 would become 0 hit points and leave a dead card on the board; the
    // floor makes it 1, while its attack still takes the full 4 hit points.
    EXPECT_EQ(Slot(2).hp, 1) << "a live monster keeps at least one hit point";
    EXPECT_EQ(Attack(Slot(2)), 4);
    EXPECT_EQ(Slot(3).hp, 1) << "a trap monster is not a true monster";
    EXPECT_EQ(Attack(Slot(3)), 2);
}

TEST_F(Specials, PlantsGrowOnlyOnceTheBattleHasStarted) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        Root().started = started;
        Board({Monster(THORN_CREEPER), Monster(MOOR_WOLF)});
        ASSERT_TRUE(RunSpecials());
        // One step adds 2 hit points, 5 to 7. Each pass deals a new creeper, so growth cannot
        // carry over between passes.
        EXPECT_EQ(Slot(0).hp, started ? 7 : 5);
        EXPECT_EQ(Slot(1).hp, Slot(1).cardData->hpTotal);
    }
}

TEST_F(Specials, AFairyTaleShufflesTheLiveCardsUnderFog) {
    auto hob = Monster(TRICKSY_HOB), wolf = Monster(MOOR_WOLF), jelly = Monster(BOG_JELLY), cake = Item(OATCAKE);
    Board({hob, wolf, jelly, cake});
    Replay replay(GameContext::ramSeed);
    std::vector<CardDataPtr> deck{hob, wolf, jelly, cake};
    replay.Shuffle(deck);
    // Its value is not needed here, but the draw must be made for the counters to agree at the
    // end.
    replay.Ram(0, 1);  // the name in the notice

    ASSERT_TRUE(RunSpecials());
    EXPECT_EQ(GameContext::ramSeed, replay.Counter());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Slot(i).cardData, deck[static_cast<size_t>(i)]) << "slot " << i;
        EXPECT_TRUE(Slot(i).fog->ActiveSelf()) << "slot " << i;
    }
    EXPECT_EQ(Slot(4).cardData, nullptr) << "a spent slot takes no card";
    EXPECT_FALSE(Slot(4).fog->ActiveSelf());
}

TEST_F(Specials, AnEscapedHumanoidAmbushesTheChosenSlotAndItsCardGoesBackToThePool) {
    auto cake = Item(OATCAKE), bandit = Monster(BANDIT);
    Board({Monster(MOOR_WOLF), cake});
    // The humanoid is put straight into the list of escaped ones; the ambush must take it out of
    // there, or it would stand on the board and still be waiting.
    A::Humanoid(Root()) = {bandit};
    testsupport::LogCapture log;
    ASSERT_TRUE(RunSpecials(1));
    EXPECT_EQ(Slot(1).cardData, bandit);
    EXPECT_EQ(A::Pool(Root()), std::vector<CardDataPtr>{cake});
    EXPECT_TRUE(A::Humanoid(Root()).empty());
    EXPECT_TRUE(log.Has("notice MonsterEffect_4"));
}

TEST_F(Specials, ATrapSpringsOnceAfterTheStartAndHurtsTheFighter) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        Root().started = started;
        // Both passes share one fighter and one grave, so each starts from full hit points and an
        // empty grave.
        Fighter().hp = 30;
        A::Grave(Root()).clear();
        auto trap = Monster(SPIKE_PIT);
        Board({Monster(MOOR_WOLF), trap});

        ASSERT_TRUE(RunSpecials());
        EXPECT_EQ(Slot(1).cardType, started ? CardType::Used : CardType::魔物);
        // The spent slot and the grave entry go together: a sprung trap leaves the board and its
        // record is kept once.
        EXPECT_EQ(A::Grave(Root()), started ? std::vector<CardDataPtr>{trap} : std::vector<CardDataPtr>{});
        // The trap's attack, taken once although the traps run twice in the step.
        EXPECT_EQ(Fighter().hp, started ? 28 : 30);
    }
}

TEST_F(Specials, TheCurseBuffsWearMonstersDownOnceButNeverBelowOne) {
    DEALTEST_WAITS_FOR(dealtest::BuffListLanded(Root()), "BuffManager::Contains");
    for (const char* id : {"buff10030", "buff10031"}) {
        auto b = std::make_shared<Buffs::Buff>();
        b->id = id;
        b->round = 3;
        Root().buffs.push_back(b);
    }
    auto worn = Monster(MOOR_WOLF), bare = Monster(BOG_JELLY);
    Board({worn, bare});
    Slot(0).hp = 8;
    Slot(0).damage = 4;
    Slot(1).hp = 1;
    Slot(1).damage = 1;  // nothing to take: no draw is made for it

    // The draws: attack chance and cut, then health chance and cut, for the first slot only.
    int counter = dealtest::FindCounter([](Replay& r) { return r.Ram(1, 10000) <= 5000; });
    Replay replay(counter);
    replay.Ram(1, 10000);
    // The cut stops at 1: a cut of 5 on attack 4 would give -1 and is held at 1.
    int atk = std::max(1, 4 - replay.Ram(0, 6));
    int roll = replay.Ram(1, 10000);
    // The cut is drawn only when the roll succeeds; drawing it regardless would move the replay
    // past the live counter.
    int hp = roll <= 5000 ? std::max(1, 8 - replay.Ram(0, 10)) : 8;
    Seed(counter);

    ASSERT_TRUE(RunSpecials());
    EXPECT_EQ(GameContext::ramSeed, replay.Counter());
    EXPECT_EQ(Attack(Slot(0)), atk);
    EXPECT_EQ(Slot(0).hp, hp);
    EXPECT_EQ(Slot(1).hp, 1);
    EXPECT_EQ(Attack(Slot(1)), 1);
}

}  // namespace
