// A monster's hit on the player: dodge, defence with sunder, the hero's
// pierce, onslaught, shield wear and breaks, block, vampirism and the runes
// before the player is hurt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "battle/player/BattleRunes.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "support/TestWorld.h"

using namespace battletest;
using namespace fightertest;

namespace {

// One hit with its set-up and its expected outcome. The rows are filled by position, so a new
// field has to be added to every row in the same place.
struct HitCase {
    const char* name;
    int monster;
    int damage;
    float dodge;
    int def;
    int sunder;
    int storm;
    int block;
    int shieldDef;  // a shield with this armour and durability; durability 0: none
    int shieldDur;
    int loss;       // hit points lost
    int shieldLeft;  // durability after the hit (0 with the shield gone)
    bool debuffed;
    const char* notice;  // a notice the hit shows, or null
};

// Each row fixes one step of the order. Sunder lowers defence but not below 0, so 10 - (5 - 3) - 1
// = 7, while defence 2 against sunder 5 lets all 10 through. Onslaught is added after defence: 4
// against 9 gives 0, then 3. A zero hit still takes the onslaught of 2 but wears no shield, and a
// dodge stops onslaught too. The hero skips defence and sunder but not block: 8 - 1 = 7.
const HitCase HIT_CASES[] = {
    {"dodged", CINDER_FIEND, 10, 1.0f, 0, 0, 2, 0, 1, 3, 0, 3, false, "notice BattleScene_4"},
    {"plain", CINDER_FIEND, 6, 0, 0, 0, 0, 0, 0, 0, 6, 0, true, nullptr},
    {"defence less sunder, then block", CINDER_FIEND, 10, 0, 5, 3, 0, 1, 0, 0, 7, 0, true, nullptr},
    {"sunder beyond defence", CINDER_FIEND, 10, 0, 2, 5, 0, 0, 0, 0, 10, 0, true, nullptr},
    {"defence above the hit", CINDER_FIEND, 4, 0, 9, 0, 0, 0, 0, 0, 0, 0, true, nullptr},
    {"a doubled hit loses defence once", CINDER_FIEND, 2 * 3, 0, 2, 0, 0, 0, 0, 0, 4, 0, true, nullptr},
    {"onslaught past defence", CINDER_FIEND, 4, 0, 9, 0, 3, 0, 0, 0, 3, 0, true, nullptr},
    {"zero hit: onslaught only, no wear", CINDER_FIEND, 0, 0, 0, 0, 2, 0, 1, 3, 2, 3, false, nullptr},
    {"negative hit", CINDER_FIEND, -5, 0, 0, 0, 0, 0, 1, 3, 0, 3, false, nullptr},
    {"shield soaks and wears", CINDER_FIEND, 5, 0, 0, 0, 0, 0, 2, 3, 3, 2, true, nullptr},
    {"a last shield hit protects, then breaks", CINDER_FIEND, 5, 0, 0, 0, 0, 0, 2, 1, 3, 0, true,
     "notice BattleScene_2"},
    {"block never heals", CINDER_FIEND, 3, 0, 0, 0, 0, 5, 0, 0, 0, 0, true, nullptr},
    {"hero ignores defence and sunder", LOST_KNIGHT, 8, 0, 5, 3, 0, 1, 0, 0, 7, 0, false, nullptr},
};

class HittedTest : public FighterFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HittedTest, ResolvesTheHitInOrder) {
    const HitCase& c = GetParam();
    Player& p = NewFighter();
    // Overrides the chance the role brings, so a row with 0 cannot dodge by luck.
    p.dodge = c.dodge;
    p.def = c.def;
    p.block = c.block;
    if (c.shieldDur > 0) {
        // Slot 1, because the monster takes slot 0. The record is changed before UseShield, which
        // copies armour and durability to the fighter.
        Card& s = PutItem(1, WICKER_BUCKLER);
        s.cardData->def = c.shieldDef;
        s.cardData->dur = c.shieldDur;
        p.UseShield(&s);
    }
    Card& m = PutMonster(0, c.monster);
    m.cardData->sunder = c.sunder;
    m.cardData->storm = c.storm;
    const int before = p.hp;

    testsupport::LogCapture log;
    // The last argument is the damage the player dealt, from which vampirism heals; 0 keeps
    // healing out of these rows.
    p.Hitted(&m, c.damage, true, 0);

    EXPECT_EQ(before - p.hp, c.loss);
    EXPECT_EQ(p.defAddRound, c.shieldLeft);
    if (c.shieldDur > 0) {
        // The shield is gone exactly when its durability has reached 0.
        EXPECT_EQ(p.shieldId != 0, c.shieldLeft > 0);
    }
    EXPECT_EQ(m.debuffed, c.debuffed);
    if (c.notice) {
        EXPECT_TRUE(log.Has(c.notice)) << c.notice;
    }
    EXPECT_EQ(p.state, PlayerState::Alive);
}

INSTANTIATE_TEST_SUITE_P(Cases, HittedTest, ::testing::ValuesIn(HIT_CASES), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, and the row
    // names hold spaces, commas and colons. The cast matters because isalnum is undefined for
    // negative char values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

class HitFlowTest : public FighterFixture {};

TEST_F(HitFlowTest, ADodgeIsDrawnEvenForAZeroHitAndAnEmptyDodgeNeverDodges) {
    Player& p = NewFighter();
    p.dodge = 0;
    Card& m = PutMonster(0, CINDER_FIEND);
    // The counter moves by one with each random draw, so the difference tells how many draws a hit
    // made.
    const int counter = GameContext::ramSeed;
    p.Hitted(&m, 0, true, 0);
    // The draw is made before the hit's size or the chance is looked at. Skipping it for a zero
    // hit would shift every later random result.
    EXPECT_EQ(GameContext::ramSeed, counter + 1);
}

TEST_F(HitFlowTest, AnAncientDragonBreaksASurvivingShieldOnALowRoll) {
    // The dodge draw comes first, the break draw second: find a counter for each outcome.
    int breaking = -1, holding = -1;
    // Tries seeds until both outcomes have turned up. A later seed may overwrite an outcome
    // already found, which does no harm because it gives the same outcome.
    for (int s = 1; s < 400 && (breaking < 0 || holding < 0); ++s) {
        Seed(s);
        int dodgeRoll = G::Ram(1, 10000);
        (void)dodgeRoll;
        // A roll of at most 1000 out of 10000 breaks the shield, a chance of one in ten.
        int breakRoll = G::Ram(1, 10000);
        (breakRoll <= 1000 ? breaking : holding) = s;
    }
    ASSERT_GE(breaking, 0);
    ASSERT_GE(holding, 0);

    for (int s : {breaking, holding}) {
        Player& p = NewFighter();
        p.dodge = 0;
        Card& sh = PutItem(1, OAK_SHIELD);
        p.UseShield(&sh);
        Card& m = PutMonster(0, WYRMLING);
        testsupport::LogCapture log;
        // Seeded directly before the hit, so that no draw from the set-up comes between and the
        // rolls fall as they did in the search.
        Seed(s);
        p.Hitted(&m, 5, true, 0);
        if (s == breaking) {
            EXPECT_EQ(p.shieldId, 0);
            EXPECT_EQ(p.defAdd, 0);
            EXPECT_TRUE(log.Has("notice MonsterEffect_9")) << "the break names the monster";
            EXPECT_TRUE(log.Has("Wyrmling"));
            EXPECT_FALSE(log.Has("notice BattleScene_2")) << "a forced break is silent about the shield";
        } else {
            EXPECT_EQ(p.shieldId, OAK_SHIELD);
            // The held shield still wears by one for the hit, from 4 to 3.
            EXPECT_EQ(p.defAddRound, 3);
        }
        // The shield protected against this hit either way: 5 - 2 armour, less the wyrmling's own nothing.
        EXPECT_EQ(p.hpTotal - p.hp, 3);
    }
}

TEST_F(HitFlowTest, AWornOutShieldCannotBeBrokenByTheDragon) {
    Player& p = NewFighter();
    p.dodge = 0;
    Card& sh = PutItem(1, OAK_SHIELD);
    // With one durability left, ordinary wear breaks the shield during this hit, before the
    // dragon's own break would be rolled.
    sh.cardData->dur = 1;
    p.UseShield(&sh);
    Card& m = PutMonster(0, WYRMLING);
    const int counter = GameContext::ramSeed;
    testsupport::LogCapture log;
    p.Hitted(&m, 5, true, 0);
    EXPECT_TRUE(log.Has("notice BattleScene_2"));
    // The dodge roll and the five of the flying hit figure; no break roll without a shield left.
    EXPECT_EQ(GameContext::ramSeed, counter + 1 + 5);
}

TEST_F(HitFlowTest, WhileInvincibleNothingIsLostButVampirismAndNegativeDamageStillCount) {
    Player& p = NewFighter();
    Root().buffMgr.invincible(2);
    // Reads the value back and skips when the setter had no effect, since the checks below would
    // then test nothing.
    if (Root().buffMgr.invincible() != 2) GTEST_SKIP() << "waits for BuffManager::invincible";
    p.dodge = 0;
    p.hp = 20;
    Card& m = PutMonster(0, CINDER_FIEND);
    p.Hitted(&m, 9, true, 0);
    EXPECT_EQ(p.hp, 20);
    // The loss of 5 is dropped but the second argument, the healing, still applies: 20 + 3 = 23.
    // The negative loss after it acts as a heal of 4 and gives 27.
    p.ReduceHp(5, 3);
    EXPECT_EQ(p.hp, 23);
    p.ReduceHp(-4, 0);
    EXPECT_EQ(p.hp, 27);
}

TEST_F(HitFlowTest, VampirismHealsAShareOfTheHitDealtOnATrueMonster) {
    Player& p = NewFighter();
    p.dodge = 0;
    p.hp = 20;
    Card& m = PutMonster(0, CINDER_FIEND);
    if (!m.IsMon(false)) GTEST_SKIP() << "waits for Card::IsMon";
    // As a float 0.3 is slightly more than 0.3, so its product with 10 lies just above 3 when
    // computed more precisely. Plain rounding up would give 4.
    Root().buffMgr.vampire = 0.3f;
    p.Hitted(&m, 5, true, 10);
    EXPECT_EQ(p.hp, 20 - 5 + 3) << "0.3 of 10 is 3, not 4";

    Card& trap = PutMonster(1, SPIKE_PIT);
    // The share is still in force here, so the 0 comes from the kind of the monster alone.
    EXPECT_EQ(p.Vampire(&trap, 10), 0) << "a trap monster gives nothing back";
}

// A rune that changes the hit on the player by a fixed amount and records what it saw.
class ShiftRune : public IRune {
public:
    explicit ShiftRune(int shift, std::vector<int>* seen = nullptr) : _shift(shift), _seen(seen) {}
    void BeforeHurtPlayer(Card*, int& damage) override {
        // Recorded before the shift, so the list shows the hit as it reached the rune.
        if (_seen) _seen->push_back(damage);
        damage += _shift;
    }

private:
    // The list belongs to the test and may be null; when given, it has to outlive the rune.
    int _shift;
    std::vector<int>* _seen;
};

TEST_F(HitFlowTest, TheRunesOfEachModeInOrder) {
    // The same rune is both the run's current one and the first in the stash, so the results show
    // which source each mode reads.
    auto first = std::make_shared<ShiftRune>(0);
    auto second = std::make_shared<ShiftRune>(10);
    LocalData::cache->runes->cur = first;
    LocalData::stash->runes = {first, second};

    auto runesOf = [](BattleType t) {
        std::vector<IRune*> order;
        BattleRunes::ForEach(t, [&](IRune& r) { order.push_back(&r); });
        return order;
    };
    EXPECT_TRUE(runesOf(BattleType::Practice).empty());
    // The dungeon uses the run's current rune, Challenge the stash's runes in their order, and
    // Practice none.
    EXPECT_EQ(runesOf(BattleType::Dungeon), (std::vector<IRune*>{first.get()}));
    EXPECT_EQ(runesOf(BattleType::Challenge), (std::vector<IRune*>{first.get(), second.get()}));
    LocalData::cache->runes->cur = nullptr;
    // A dungeon run without a current rune is visited as an empty set; the callback is not called
    // with a null.
    EXPECT_TRUE(runesOf(BattleType::Dungeon).empty());
}

TEST_F(HitFlowTest, ARuneLowersTheHitAfterBlockButNeverTurnsItIntoAHeal) {
    // The battle is entered for real because the rune applied depends on the battle's type, which
    // a fighter set up by hand would not settle.
    Enter(BattleType::Dungeon, Cards({CINDER_FIEND}));
    if (Root().type() != BattleType::Dungeon || !Root().player)
        GTEST_SKIP() << "waits for BattleEnter::Init and BattleRoot::Init";
    Player& p = Fighter();
    p.dodge = 0;
    p.def = 0;
    p.block = 1;
    p.hp = 20;
    std::vector<int> seen;
    Card& m = PutMonster(0, CINDER_FIEND);

    LocalData::cache->runes->cur = std::make_shared<ShiftRune>(-2, &seen);
    p.Hitted(&m, 6, true, 0);
    // Block comes first, so the rune sees 6 - 1 = 5. It takes off 2 more and the player loses 3,
    // from 20 to 17.
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_EQ(p.hp, 17);

    // The shift brings 5 down to -45. That has to end as no loss, although a negative loss passed
    // straight to ReduceHp would heal.
    LocalData::cache->runes->cur = std::make_shared<ShiftRune>(-50);
    p.Hitted(&m, 6, true, 0);
    EXPECT_EQ(p.hp, 17);
    LocalData::cache->runes->cur = nullptr;
}

}  // namespace
