// Stacking raises: every add raises the total and the fighter's maximum or the
// crit bonus; the end takes back exactly the total, holds the current hit
// points or stamina within the lowered maximum, and a non-stacking re-add
// keeps the total true.
#include <gtest/gtest.h>

#include <string>

#include "EffectKit.h"
#include "battle/control/BattleRoot.h"
#include "content/buffs/StackingBuffs.h"

namespace {

class StackingEffects : public effecttest::EffectFixture {};

TEST_F(StackingEffects, TheCritRaiseStacksPerAddAndItsEndTakesBackOnlyItsTotal) {
    ASSERT_NE(Add("buff10006"), nullptr);  // 10 % of its own
    Buffs::BuffPtr b = Add("buff10020");
    ASSERT_NE(b, nullptr);
    Add("buff10020");
    Add("buff10020");
    EXPECT_EQ(b->layer, 3);
    EXPECT_NEAR(Mgr().critAdd, 0.25, 1e-6);
    EXPECT_EQ(b->logic->GetDesc(*b), "Critical chance raised by 15% in total.");
    Mgr().Remove("buff10020");
    EXPECT_NEAR(Mgr().critAdd, 0.1, 1e-6);
}

TEST_F(StackingEffects, TheHitPointRaiseStacksAndItsEndHoldsTheHitPointsWithinTheMaximum) {
    Player& p = Fighter();
    const int total = p.hpTotal;
    Buffs::BuffPtr b = Add("buff10035");
    Add("buff10035");
    EXPECT_EQ(p.hpTotal, total + 10);
    EXPECT_EQ(p.hp, total + 10);
    EXPECT_EQ(b->logic->GetDesc(*b), "Maximum health raised by 10 in total.");
    Mgr().Remove("buff10035");
    EXPECT_EQ(p.hpTotal, total);
    EXPECT_EQ(p.hp, total) << "no more hit points than the maximum";

    // Hit points below the lowered maximum stay as they are.
    Add("buff10035");
    p.hp = 7;
    Mgr().Remove("buff10035");
    EXPECT_EQ(p.hpTotal, total);
    EXPECT_EQ(p.hp, 7);
}

TEST_F(StackingEffects, TheStaminaRaiseEndsWithTheStaminaWithinTheMaximum) {
    Player& p = Fighter();
    const int max = p.maxJumpTimes;
    p.jumpTimes = max;
    Add("buff10036");
    EXPECT_EQ(p.maxJumpTimes, max + 10);
    EXPECT_EQ(p.jumpTimes, max + 10);
    Mgr().Remove("buff10036");
    EXPECT_EQ(p.maxJumpTimes, max);
    EXPECT_EQ(p.jumpTimes, max);
    ASSERT_TRUE(Preset().jumpText);
    EXPECT_EQ(Preset().jumpText->text, std::to_string(max) + "/" + std::to_string(max)) << "the bar shows the end";
}

TEST_F(StackingEffects, ANonStackingReAddKeepsTheTotalTheEndTakesBack) {
    effecttest::AddRow<Buffs::buff10035>("tb_raise", -1, false, "{0}");
    Player& p = Fighter();
    const int total = p.hpTotal;
    Buffs::BuffPtr b = Add("tb_raise", 3);
    Add("tb_raise", 3);  // the list puts its value in the record first
    EXPECT_EQ(p.hpTotal, total + 10);
    EXPECT_EQ(b->val, 10);
    EXPECT_EQ(b->logic->GetDesc(*b), "10");
    Mgr().Remove("tb_raise");
    EXPECT_EQ(p.hpTotal, total);
}

}  // namespace
