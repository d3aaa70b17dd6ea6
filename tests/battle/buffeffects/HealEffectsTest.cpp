// Heals and hurts over rounds: what each use changes, the rounds counted down
// to the buff's end, the heal bonus on every heal over rounds (the poison's
// too), and the descriptions with their figures.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EffectKit.h"
#include "battle/control/BattleRoot.h"
#include "content/buffs/RuneMarkBuffs.h"

namespace {

using effecttest::Make;
using effecttest::Made;

class HealEffects : public effecttest::EffectFixture {};

// One buff followed from its adding to its end. The amounts per use are signed, and uses is also
// the number of rounds the buff must start with, whether they come from the adder or from the row.
struct OverRounds {
    const char* name;
    const char* id;
    float val;                    // the adder's value
    std::optional<int> round;     // the adder's rounds; none takes the row's
    std::vector<const char*> with;  // listed first
    int hpPerUse, staminaPerUse;
    int uses;
};

TEST_F(HealEffects, EachUseHealsOrHurtsAndTheRoundsRunDownToTheEnd) {
    const std::vector<OverRounds> cases = {
        {"a heal card's amount", "buff10000", 4, 3, {}, 4, 0, 3},
        {"with the heal-over-time bonus", "buff10000", 4, 3, {"buff10025"}, 9, 0, 3},
        {"a share of the maximum (5 % of 40)", "buff10001", 0, std::nullopt, {}, 2, 0, 3},
        {"a share of the maximum (10 % of 40)", "buff10002", 0, std::nullopt, {}, 4, 0, 3},
        {"the row's amount", "buff10018", 0, std::nullopt, {}, 2, 0, 4},
        {"the poison", "buff10003", 0, std::nullopt, {}, -3, 0, 3},
        // The bonus is added whatever the sign, so the poison heals.
        {"the poison with the heal-over-time bonus", "buff10003", 0, std::nullopt, {"buff10025"}, 2, 0, 3},
        {"the instant-heal bonus leaves heals over rounds", "buff10000", 4, 3, {"buff10026"}, 4, 0, 3},
        {"stamina", "buff20000", 5, 3, {}, 0, 5, 3},
        {"stamina with its bonus", "buff20000", 5, 3, {"buff10027"}, 0, 15, 3},
    };
    for (const OverRounds& c : cases) {
        SCOPED_TRACE(c.name);
        // The clear comes before the new fighter, so the buffs of the case before end while the
        // fighter whose events they joined is still there.
        Mgr().Clear();
        Player& p = NewFighter();
        // A start of 10 leaves room both ways: three uses of the poison end at 1, still alive, and
        // three heals of 9 end at 37, still below the maximum of 40.
        p.hp = 10;
        p.jumpTimes = 0;
        for (const char* w : c.with) ASSERT_NE(Add(w), nullptr) << w;
        // Rounds given by the adder go in twice, as the buff's count and as the second number of
        // its value. Without them the count stays empty and the row decides, as for buff10018 with
        // its 4 rounds.
        Buffs::BuffPtr b = Add(c.id, c.val, c.round, c.round ? static_cast<float>(*c.round) : 0);
        ASSERT_NE(b, nullptr);
        // For the heal of 4 with the bonus of 5, hp reads 19, 28 and 37 while the rounds left read
        // 2, 1 and 0. The test keeps its own pointer to the buff, so the count can still be read
        // after the last round.
        for (int use = 1; use <= c.uses; ++use) {
            PassRound();
            EXPECT_EQ(p.hp, 10 + use * c.hpPerUse) << "use " << use;
            EXPECT_EQ(p.jumpTimes, use * c.staminaPerUse) << "use " << use;
            EXPECT_EQ(b->round, c.uses - use) << "use " << use;
        }
        EXPECT_EQ(Listed(c.id), nullptr) << "ended after its last round";
        PassRound();
        EXPECT_EQ(p.hp, 10 + c.uses * c.hpPerUse) << "no use after the end";
    }
}

TEST_F(HealEffects, TheHealOverTimeShowsItsAmountAndTheRoundsItWasGiven) {
    Fighter().hp = 10;
    Buffs::BuffPtr b = Add("buff10000", 4, 3, 3);
    ASSERT_NE(b, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        // On the second turn of the loop one round has been used and b->round is down to 2, yet
        // the text must still say 3.
        EXPECT_EQ(b->logic->GetDesc(*b), "Heals 4 health each round for 3 rounds.");
        PassRound();
    }
}

TEST_F(HealEffects, DescriptionsWriteFloatsWithAtMostSevenDigitsAndKindsByTheirNames) {
    struct Case {
        const char* id;
        float val;
        std::function<void(Made&)> set;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"buff10000", 2.5f, nullptr, "Heals 2.5 health each round for 3 rounds."},
        {"buff20000", 5, nullptr, "Restores 5 stamina each round for 3 rounds."},
        {"buff10020", 0.05f + 0.05f + 0.05f, nullptr, "Critical chance raised by 15% in total."},
        {"buff10035", 10, nullptr, "Maximum health raised by 10 in total."},
        {"buff30001", 0,
         [](Made& m) {
             // A failed assertion in here leaves only the lambda; the case then goes on to its
             // description check.
             auto* mark = dynamic_cast<Buffs::RuneMark*>(m.logic.get());
             ASSERT_NE(mark, nullptr);
             mark->mtVal = static_cast<int>(MonsterType::虫种);
             mark->val = 3;
         },
         "Your strikes on the Swarm kind deal 3 more damage this round."},
        {"buff10004", 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Made m = Make(c.id, 3, c.val);
        m.logic->OnCreate(*m.buff);
        // Runs after OnCreate, so the kind and amount set here are the ones described, whatever
        // the creation put there.
        if (c.set) c.set(m);
        EXPECT_EQ(m.logic->GetDesc(*m.buff), c.want);
        // The cases share one fighter and one manager, so each effect is ended before the next is
        // made.
        m.logic->OnRemove(*m.buff);
    }
}

}  // namespace
