// The weapon traits the content installs: the stamina cost of an attack and
// the wand's roll paid from its durability.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "FighterFixture.h"
#include "battle/player/WeaponFactory.h"
#include "content/traits/NorWeaponFeat.h"
#include "content/traits/WandFeat.h"
#include "content/traits/WeaponTraits.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;

namespace {

// Calls the weapon traits' hooks directly, with BeforeUse settling the damage and OnUsed charging
// the stamina, and reads the results off the fighter. A wand's roll is made predictable by seeding
// the counter, drawing the value with G::Ram, then seeding again so that the trait draws the same
// one. Tests that expect wear call BeforeUse before OnUsed, because a wand that has rolled nothing
// has nothing to spend. The maker behind WeaponFactory and the battle root are shared state, so a
// test that replaces the maker puts it back.
class WeaponTraitsTest : public FighterFixture {
protected:
    // A wand with this equipment attack and durability on a fighter of base attack 3.
    Player& Wand(int atkAdd, int dur) {
        Player& p = NewFighter();
        p.atk = 3;
        Card& w = PutItem(0, BIRCH_WAND);
        w.cardData->damage = atkAdd;
        w.cardData->dur = dur;
        p.UseWeapon(&w);
        return p;
    }
};

TEST_F(WeaponTraitsTest, TheFactoryMakesAWandTraitForWandsAndTheOrdinaryOneForTheRest) {
    ASSERT_TRUE(WeaponFactory::Installed()) << "the content installs its maker at start-up";
    EXPECT_EQ(typeid(*WeaponFactory::Create(MiniCardType::法杖)), typeid(WandFeat));
    for (MiniCardType k : {MiniCardType::单手武器, MiniCardType::双手武器, MiniCardType::义手, MiniCardType::远程武器})
        EXPECT_EQ(typeid(*WeaponFactory::Create(k)), typeid(NorWeaponFeat));

    // Install returns the maker it replaces. With an empty one, Create still returns an object,
    // the null trait, so callers get no null pointer here.
    auto previous = WeaponFactory::Install({});
    EXPECT_EQ(typeid(*WeaponFactory::Create(MiniCardType::法杖)), typeid(NullWeaponFeat));
    // The maker is static, so leaving it empty would give later tests null traits. The check above
    // is an EXPECT, not an ASSERT, so this line runs even when it fails.
    WeaponFactory::Install(previous);
}

TEST_F(WeaponTraitsTest, AnOrdinaryWeaponCostsItsKindsStaminaNeverBelowZero) {
    Player& p = NewFighter();
    NorWeaponFeat axe(MiniCardType::双手武器);  // 4 stamina an attack
    int damage = 9;
    axe.BeforeUse(&p, damage, HurtActive::Active);
    EXPECT_EQ(damage, 9);
    p.jumpTimes = 10;
    axe.OnUsed(&p);
    EXPECT_EQ(p.jumpTimes, 6);
    // 3 - 4 would be -1; the cost stops at 0.
    p.jumpTimes = 3;
    axe.OnUsed(&p);
    EXPECT_EQ(p.jumpTimes, 0);
}

TEST_F(WeaponTraitsTest, AWandRollsUpToItsAttackSpendsAtMostItsDurabilityAndHitsForWhatItSpent) {
    bool clamped = false, under = false, broke = false;
    for (int s = 1; s <= 60; ++s) {
        Player& p = Wand(6, 4);
        Seed(s);
        // The upper bound is exclusive, so an attack of 6 rolls 1 to 6. A roll of 5 is cut to the
        // durability of 4 and hits for 3 + 4 = 7; a roll of 2 hits for 5 and leaves 2.
        const int roll = G::Ram(1, 7);
        const int spent = std::min(roll, 4);
        Seed(s);
        // A value no roll can reach, which shows that the wand replaces the incoming damage
        // instead of adding to it.
        int damage = 100;
        testsupport::LogCapture log;
        p.weaponFeat->BeforeUse(&p, damage, HurtActive::Active);
        ASSERT_EQ(damage, 3 + spent) << "counter " << s;
        const int stamina = p.jumpTimes;
        p.weaponFeat->OnUsed(&p);
        EXPECT_EQ(p.jumpTimes, stamina - 2) << "a wand costs its kind's stamina";
        if (spent == 4) {
            EXPECT_EQ(p.weaponId, 0) << "spending the last durability breaks the wand";
            EXPECT_TRUE(log.Has("notice BattleScene_1"));
            broke = true;
        } else {
            EXPECT_EQ(p.atkAddRound, 4 - spent);
        }
        (roll > 4 ? clamped : under) = true;
    }
    EXPECT_TRUE(clamped && under && broke) << "the counters tried cover every branch";
}

TEST_F(WeaponTraitsTest, AWeakFighterSpendsAndAddsHalfTheRollRoundedUp) {
    for (int s = 1; s <= 20; ++s) {
        // Durability 10 is above any half roll, so the durability limit cannot hide the halving.
        Player& p = Wand(6, 10);
        p.jumpTimes = 1;  // below the wand's 2
        Seed(s);
        const int roll = G::Ram(1, 7);
        Seed(s);
        int damage = 0;
        p.weaponFeat->BeforeUse(&p, damage, HurtActive::Active);
        // Integer division after adding 1 rounds up: a roll of 5 gives 3, so the hit is 6 and 7
        // durability is left.
        const int half = (roll + 1) / 2;
        ASSERT_EQ(damage, 3 + half) << "counter " << s;
        p.weaponFeat->OnUsed(&p);
        EXPECT_EQ(p.atkAddRound, 10 - half);
        EXPECT_EQ(p.jumpTimes, 0);
    }
}

TEST_F(WeaponTraitsTest, SkillAndEffectHitsLeaveTheWandAlone) {
    Player& p = Wand(6, 4);
    for (HurtActive a : {HurtActive::Skill, HurtActive::Effect, HurtActive::Feat}) {
        // Each draw moves this counter, so an unchanged value proves that no roll was made.
        const int counter = GameContext::ramSeed;
        int damage = 7;
        p.weaponFeat->BeforeUse(&p, damage, a);
        EXPECT_EQ(damage, 7);
        EXPECT_EQ(GameContext::ramSeed, counter) << "no roll";
    }
    p.weaponFeat->OnUsed(&p);
    EXPECT_EQ(p.atkAddRound, 4) << "nothing rolled, nothing spent";
}

TEST_F(WeaponTraitsTest, AWandMadeWithoutAFighterRollsNothing) {
    Root().player = nullptr;
    // The order matters: the trait is built while the battle has no player. It then hits for the
    // base attack of 3 alone, dropping the 50 passed in.
    WandFeat wand;
    Player& p = NewFighter();
    p.atk = 3;
    const int counter = GameContext::ramSeed;
    int damage = 50;
    wand.BeforeUse(&p, damage, HurtActive::Active);
    EXPECT_EQ(damage, 3);
    EXPECT_EQ(GameContext::ramSeed, counter);
}

TEST_F(WeaponTraitsTest, UnderViolenceTheWandsHitIsTripled) {
    Player& p = Wand(6, 10);
    Root().buffMgr.violent(1);
    if (Root().buffMgr.violent() != 1) GTEST_SKIP() << "waits for BuffManager::violent";
    Seed(5);
    const int roll = G::Ram(1, 7);
    Seed(5);
    int damage = 0;
    p.weaponFeat->BeforeUse(&p, damage, HurtActive::Active);
    // The factor covers base attack and roll together: a roll of 4 gives 3 x 7 = 21, not 3 + 12 =
    // 15.
    EXPECT_EQ(damage, 3 * (3 + roll));
}

}  // namespace
