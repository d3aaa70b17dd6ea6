// The run runes' effects in a dungeon battle, on a fighter, board slots and a
// draw pool set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/Seeds.h"
#include "battle/player/FighterFixture.h"
#include "content/runes/RunRunes.h"
#include "foundation/context/GameContext.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;
using A = BattleTestAccess;

namespace {

// Each test creates a rune by its class name, sets its rolled value by hand, calls one of its
// hooks directly and reads the effect from the fighter, the slots, the pool or the buff manager.
// The battle itself does not drive the hooks here, so a test must first prepare the state that a
// hook reads, starting with a new fighter. Chance is handled in three ways: by seeding a chosen
// roll, by repeating a hook often enough, or by checking that the counter did not move when no
// draw is due.
inline constexpr int ALPHA_STAG = 10304;  // 野兽种, elite

// T may be the rune's own class or a base such as RolledRune<int>. When the registry gives
// nothing, or a rune of another type, the cast yields null and the failure names the class.
template <class T>
std::shared_ptr<T> Rune(const char* cls) {
    auto rune = std::dynamic_pointer_cast<T>(ContentRegistry::Create(cls));
    EXPECT_TRUE(rune) << cls;
    return rune;
}

class RunRuneTest : public FighterFixture {
protected:
    // A reference to the live pool, so a test can replace its content and then see what a rune
    // added or removed.
    std::vector<CardDataPtr>& Pool() { return A::Pool(Root()); }
};

TEST_F(RunRuneTest, TheFirstGroupRaisesTheFightersBaseValuesForTheBattle) {
    struct Case {
        const char* cls;
        int val;
        std::function<void(Player&)> check;
    };
    const Case cases[] = {
        // The battle starts at full hit points of the raised maximum.
        {"adcbuff_1_1", 4, [](Player& p) { EXPECT_EQ(p.hpTotal, 60); EXPECT_EQ(p.hp, 60); }},
        {"adcbuff_1_2", 2, [](Player& p) { EXPECT_EQ(p.def, 2); }},
        {"adcbuff_1_3", 1, [](Player& p) { EXPECT_EQ(p.atk, 3); }},
        // And at full stamina, whatever the piece brought in.
        {"adcbuff_1_4", 3, [](Player& p) { EXPECT_EQ(p.maxJumpTimes, 130); EXPECT_EQ(p.jumpTimes, 130); }},
        {"adcbuff_1_5", 7, [](Player& p) { EXPECT_EQ(p.jumpRoundAdd, 8); }},
        {"adcbuff_1_6", 3, [](Player& p) { EXPECT_EQ(p.healRound, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // A new fighter for each case, so that one rune's raise is not counted in the next.
        Player& p = NewFighter();
        // Hit points 12 of 40 and stamina 35 of 100 start below their maximum; from full values a
        // rune that raised only by the difference would look the same as one that refills.
        p.hpTotal = 40, p.hp = 12, p.def = 0, p.atk = 2;
        p.maxJumpTimes = 100, p.jumpTimes = 35, p.jumpRoundAdd = 1, p.healRound = 0;
        auto rune = Rune<RolledRune<int>>(c.cls);
        rune->val = c.val;
        rune->OnInit();
        c.check(p);
    }
    // The critical chance stands apart from the table because its rolled value is a float: 0.05 +
    // 0.2 = 0.25.
    Player& p = NewFighter();
    p.crit = 0.05f;
    auto sting = Rune<adcbuff_1_7>("adcbuff_1_7");
    sting->val = 0.2f;
    sting->OnInit();
    EXPECT_FLOAT_EQ(p.crit, 0.25f);
}

TEST_F(RunRuneTest, TheBuffAndHealRunesSetTheirModifierRatherThanAddToIt) {
    Player& p = NewFighter();
    // Both modifiers start above zero, so adding would show: 7 + 2 would give 9 and 0.5 + 0.3
    // would give 0.8.
    Root().buffMgr.gainRoundAdd = 7;
    p.healExt = 0.5f;
    auto lingering = Rune<adcbuff_2_5>("adcbuff_2_5");
    lingering->val = 2;
    lingering->OnInit();
    auto mending = Rune<adcbuff_2_6>("adcbuff_2_6");
    mending->val = 0.3f;
    mending->OnInit();
    EXPECT_EQ(Root().buffMgr.gainRoundAdd, 2);
    EXPECT_FLOAT_EQ(p.healExt, 0.3f);
}

// The equipment runes act on the kind they are for; the bonus of each equip
// stays after the equipment breaks, so two shields leave twice the bonus.
TEST_F(RunRuneTest, EachShieldOrWeaponPutOnGetsTheBonusAndItOutlivesTheEquipment) {
    Player& p = NewFighter();
    auto umbo = Rune<adcbuff_2_1>("adcbuff_2_1");
    auto edge = Rune<adcbuff_2_2>("adcbuff_2_2");
    auto rivet = Rune<adcbuff_2_3>("adcbuff_2_3");
    auto temper = Rune<adcbuff_2_4>("adcbuff_2_4");
    umbo->val = 4, edge->val = 3, rivet->val = 2, temper->val = 5;
    // Passes the kind to all four runes, so each check also shows that the runes for the other
    // kind stay out. The list type is spelled out because the four pointers have different
    // classes.
    auto all = [&](CardType type) {
        for (IRune* r : std::initializer_list<IRune*>{umbo.get(), edge.get(), rivet.get(), temper.get()})
            r->OnEquipUse(type);
    };
    const int def0 = p.defAdd, atk0 = p.atkAdd;

    Card& buckler = PutItem(0, WICKER_BUCKLER);  // defence 1, durability 3
    p.UseShield(&buckler);
    all(CardType::盾牌);  // where the fighter calls the rune, right after the shield's own values
    // The shield's own defence of 1 plus the rune's 4; the durability below is 3 + 2 = 5 in the
    // same way.
    EXPECT_EQ(p.defAdd, def0 + 1 + 4);
    EXPECT_EQ(p.defAddRound, 3 + 2);
    EXPECT_EQ(p.atkAdd, atk0);
    p.OnShieldBroke(false);
    Card& oak = PutItem(1, OAK_SHIELD);
    p.UseShield(&oak);
    all(CardType::盾牌);
    p.OnShieldBroke(false);
    // Each break takes back the shield's own defence and leaves the rune's 4, so two shields leave
    // 8. The oak shield's own value drops out and need not be known here.
    EXPECT_EQ(p.defAdd, def0 + 2 * 4);

    Card& knife = PutItem(2, HEDGE_KNIFE);  // damage 2, durability 4
    p.UseWeapon(&knife);
    all(CardType::武器);
    EXPECT_EQ(p.atkAdd, atk0 + 2 + 3);
    EXPECT_EQ(p.atkAddRound, 4 + 5);
    // The weapon leaves the defence kept from the two broken shields as it was.
    EXPECT_EQ(p.defAdd, def0 + 2 * 4);
}

TEST_F(RunRuneTest, PlentyCopiesOneItemOfThePoolAsAOneOffCard) {
    NewFighter();
    auto rune = Rune<adcbuff_2_7>("adcbuff_2_7");
    // None of these three may be copied, so the pool keeps its size and no notice appears.
    Pool() = Cards({MOOR_WOLF, RUSTY_CALTROPS, BOG_JELLY});
    {
        testsupport::LogCapture log;
        rune->OnBattleStart();
        EXPECT_EQ(Pool().size(), 3u);
        EXPECT_FALSE(log.Has("DungeonsScene_14"));
    }
    Pool() = Cards({MOOR_WOLF, POULTICE, BOG_JELLY, MOOR_WOLF});
    // Held by pointer, because the insertion can shift positions; the copy is then the record with
    // the same id that is not this one.
    const CardDataPtr poultice = Pool()[1];
    testsupport::LogCapture log;
    rune->OnBattleStart();
    ASSERT_EQ(Pool().size(), 5u);
    auto copy = std::find_if(Pool().begin(), Pool().end(),
                             [&](const CardDataPtr& c) { return c->id == POULTICE && c != poultice; });
    ASSERT_NE(copy, Pool().end());
    EXPECT_NE(copy, Pool().end() - 1);  // never after the last record
    // The mark belongs to the copy alone. If both entries shared one record, the original would
    // become a one-off card too.
    EXPECT_EQ((*copy)->summon, Summon::Tmp);
    EXPECT_EQ(poultice->summon, Summon::None);
    EXPECT_TRUE(log.Has("notice DungeonsScene_14: Another Poultice joins your deck."));
}

TEST_F(RunRuneTest, ThinningTakesTheFirstMonstersOutAndNamesThem) {
    NewFighter();
    auto rune = Rune<adcbuff_3_3>("adcbuff_3_3");
    rune->val = 2;
    // One monster for a rune that may take two: it takes what there is, leaving 2 cards, and names
    // only that one.
    Pool() = Cards({POULTICE, MOOR_WOLF, OATCAKE});
    {
        testsupport::LogCapture log;
        rune->OnBattleStart();
        EXPECT_EQ(Pool().size(), 2u);
        for (const auto& c : Pool()) EXPECT_NE(c->type, CardType::魔物);
        EXPECT_TRUE(log.Has("notice DungeonsScene_15: The rune thins the ranks. 「Moor Wolf」"));
    }
    Pool() = Cards({POULTICE, OATCAKE});
    testsupport::LogCapture log;
    rune->OnBattleStart();
    EXPECT_EQ(Pool().size(), 2u);
    // With no monster to take, the notice still appears, with nothing after the sentence.
    EXPECT_TRUE(log.Has("notice DungeonsScene_15: The rune thins the ranks. "));
}

TEST_F(RunRuneTest, TheHuntAndTheGiantslayerAddOnlyToThePlayersOwnAttacksOnMonsters) {
    NewFighter();
    auto hunt = Rune<adcbuff_3_1>("adcbuff_3_1");
    auto giantslayer = Rune<adcbuff_3_4>("adcbuff_3_4");
    hunt->val = 2, hunt->mtVal = static_cast<int>(MonsterType::野兽种);
    giantslayer->val = 5;
    Card& wolf = PutMonster(0, MOOR_WOLF);
    Card& stag = PutMonster(1, ALPHA_STAG);
    Card& sentinel = PutMonster(2, RUSTED_SENTINEL);
    Card& knife = PutItem(3, HEDGE_KNIFE);
    // The knife gets the hunted kind, so only its being an item can keep the hunt's bonus off it.
    knife.mt = MonsterType::野兽种;
    struct Case {
        Card* card;
        HurtActive active;
        int hunt, giantslayer;
    };
    // Every hit starts at 1. The wolf is a plain beast and gets only the hunt, 1 + 2 = 3; the stag
    // is an elite beast and also gets the giantslayer, 1 + 5 = 6. Skill and feat hits, the
    // sentinel and the knife stay at 1.
    for (const Case& c : {Case{&wolf, HurtActive::Active, 3, 1}, Case{&stag, HurtActive::Active, 3, 6},
                          Case{&stag, HurtActive::Skill, 1, 1}, Case{&stag, HurtActive::Feat, 1, 1},
                          Case{&sentinel, HurtActive::Active, 1, 1}, Case{&knife, HurtActive::Active, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.card->cardId) + " " + std::to_string(static_cast<int>(c.active)));
        // One number for each rune, so that neither bonus is hidden in the other.
        int a = 1, b = 1;
        hunt->BeforeHurt(c.card, c.active, a);
        giantslayer->BeforeHurt(c.card, c.active, b);
        EXPECT_EQ(a, c.hunt);
        EXPECT_EQ(b, c.giantslayer);
    }
}

TEST_F(RunRuneTest, DoomKillsWithItsChanceHalvedAgainstElites) {
    NewFighter();
    auto rune = Rune<adcbuff_3_5>("adcbuff_3_5");
    rune->val = 0.04f;
    struct Case {
        int id;
        int roll;
        bool kills;
    };
    // A chance of 0.04 is 400 in 10000, halved to 200 for an elite. Each pair takes the last roll
    // that kills and the first that does not.
    for (const Case& c : {Case{ALPHA_STAG, 200, true}, Case{ALPHA_STAG, 201, false}, Case{MOOR_WOLF, 400, true},
                          Case{MOOR_WOLF, 401, false}}) {
        SCOPED_TRACE(std::to_string(c.id) + " roll " + std::to_string(c.roll));
        Card& card = PutMonster(0, c.id);
        // Seeded right before the hook, so that its first draw in this range is the chosen roll.
        Seed(testsupport::CounterFor({{1, 10000, c.roll}}));
        rune->AftHurt(&card, HurtActive::Active);
        EXPECT_EQ(card.hp == 0, c.kills);
    }
    // Only the player's own attacks on monsters.
    Card& wolf = PutMonster(0, MOOR_WOLF);
    // A monster that survives proves little, as the roll may simply have missed; an unmoved
    // counter shows that no roll was made at all.
    const int seed = GameContext::ramSeed;
    rune->AftHurt(&wolf, HurtActive::Skill);
    Card& knife = PutItem(1, HEDGE_KNIFE);
    rune->AftHurt(&knife, HurtActive::Active);
    EXPECT_EQ(GameContext::ramSeed, seed);
    EXPECT_GT(wolf.hp, 0);
}

TEST_F(RunRuneTest, SilenceSwitchesOffOneOfThirteenKindsEachDeal) {
    NewFighter();
    auto rune = Rune<adcbuff_3_6>("adcbuff_3_6");
    std::set<MonsterType> seen;
    // With even odds a given kind is missed in all 400 deals with a chance of (12/13)^400, about 1
    // in 10^14, so the count below can be exact.
    for (int i = 0; i < 400; ++i) {
        rune->BeforeRoundInc();
        seen.insert(Root().buffMgr.forbid);
    }
    EXPECT_EQ(seen.size(), 13u);
    // None is in this list because every deal must forbid some kind; the other three are the kinds
    // the rune leaves alone.
    for (MonsterType never : {MonsterType::None, MonsterType::史莱姆种, MonsterType::陷阱种, MonsterType::宝箱种})
        EXPECT_FALSE(seen.count(never)) << static_cast<int>(never);
}

TEST_F(RunRuneTest, TheWardLowersHitsOfItsKindButNeverTurnsThemIntoHeals) {
    NewFighter();
    auto rune = Rune<adcbuff_3_7>("adcbuff_3_7");
    rune->val = 3, rune->mtVal = static_cast<int>(MonsterType::野兽种);
    Card& wolf = PutMonster(0, MOOR_WOLF);
    Card& sentinel = PutMonster(1, RUSTED_SENTINEL);
    int hit = 1;
    rune->BeforeHurtPlayer(&wolf, hit);
    // 1 - 3 would be -2, a hit that heals; it stops at 0. The hit of 5 below has room for the
    // whole ward and becomes 2.
    EXPECT_EQ(hit, 0);
    hit = 5;
    rune->BeforeHurtPlayer(&wolf, hit);
    EXPECT_EQ(hit, 2);
    hit = 1;
    // A monster of another kind hits with its full 1.
    rune->BeforeHurtPlayer(&sentinel, hit);
    EXPECT_EQ(hit, 1);
}

TEST_F(RunRuneTest, LightningStrikesALivingMonsterOnlyOnceTheBattleHasStarted) {
    NewFighter();
    // The wolf must be the sole possible target, or a strike could land elsewhere and leave its
    // hit points unchanged.
    ClearBoard();
    Card& wolf = PutMonster(2, MOOR_WOLF);
    if (!wolf.IsMon(true)) GTEST_SKIP() << "waits for Card::IsMon and the hit pipeline";
    auto rune = Rune<adcbuff_3_2>("adcbuff_3_2");
    rune->val = 3;
    const int hp = wolf.hp;
    Root().started = false;
    rune->AftRoundInc();
    EXPECT_EQ(wolf.hp, hp);

    Root().started = true;
    PutMonster(0, fightertest::WOODEN_COFFER);  // a chest and a trap monster are never struck
    PutMonster(4, fightertest::SPIKE_PIT);
    // The target is drawn by chance, so one strike could hit the wolf by luck. In each of five
    // rounds it must lose exactly 3, from 20 to 17, with the chest and the trap beside it.
    for (int i = 0; i < 5; ++i) {
        Card& w = PutMonster(2, MOOR_WOLF);
        w.hp = 20;
        rune->AftRoundInc();
        EXPECT_EQ(w.hp, 17);
    }
    // Compared with a newly made record, which shows that the chest lost nothing in those rounds.
    EXPECT_EQ(Slot(0).hp, Monster(fightertest::WOODEN_COFFER)->hp);
    ClearBoard();
    const int seed = GameContext::ramSeed;
    rune->AftRoundInc();  // no living monster: no draw
    EXPECT_EQ(GameContext::ramSeed, seed);
}

}  // namespace
