// The passive skills on a board set directly: each skill's events and what
// they change, with its talents on and off; leaving the events in Dispose;
// the fourth button's label; skill006's block cap and cost talents; skill009's
// growth and its stash round trip; skill033 in the final evaluation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/BuffIcon.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/skilleffects/SkillKit.h"
#include "content/skills/PassiveSkills.h"
#include "foundation/helpers/G.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/Scene.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/geometry/Screen.h"
#include "support/Seeds.h"

using namespace battletest;
using namespace skilltest;
using dealtest::Replay;

namespace {

class PassiveSkills : public BoardFixture {
protected:
    // Fires the card's event by hand with the flags a test wants. No hit is worked out, so what
    // changes comes from the skills listening.
    void Hitted(Card& c, CardType ct, bool dodge = false, bool palsy = false) {
        c.onCardHitted.Invoke(&c, ct, dodge, palsy);
    }
    void ActiveUsed(Card& c, CardType ct, bool dodge = false, bool palsy = false) {
        c.onActiveUsed.Invoke(&c, ct, dodge, palsy);
    }
    // A kill as the hit pipeline leaves it: hp 0, the slot spent.
    Card& Killed(int slot, const CardDataPtr& data) {
        Card& c = Put(slot, data);
        c.hp = 0;
        c.cardType = CardType::Used;
        return c;
    }
    // GiveTalents adds to what is there, so a table of cases has to empty the set before each row.
    static void NoTalents() { LocalData::stash->talents.clear(); }
    // How many free-stream draws one hit figure of the group takes.
    int FigureDraws(const std::string& group) {
        Put(4, Monster(MOOR_WOLF));
        int before = GameContext::ramSeed;
        BattleGUIHelper::CreateHitNum(&Root(), &Slot(4), group, 0.f);
        int n = GameContext::ramSeed - before;
        Slot(4).cardType = CardType::Used;
        return n;
    }
};

// --- skill003 ---

TEST_F(PassiveSkills, EveryKillGivesSkillResourceMoreForEliteAndFrozenMonsters) {
    struct Case {
        const char* name;
        int monster;
        bool frozen;
        std::vector<const char*> talents;
        int gain;
    };
    // A kill gives 20 and a frozen one 10 more; each fitting talent adds 5. The last monster row
    // adds up as 20 + 5 + 5 + 10 + 5 = 45. The elite bonus needs its talent, and a chest gives
    // nothing even with one.
    const std::vector<Case> cases = {
        {"plain", MOOR_WOLF, false, {}, 20},
        {"cold reaping", MOOR_WOLF, false, {"skill003_1"}, 25},
        {"elite without the talent", IRON_COLOSSUS, false, {}, 20},
        {"elite trophy", IRON_COLOSSUS, false, {"skill003_2"}, 25},
        {"frozen", MOOR_WOLF, true, {}, 30},
        {"frozen harvest", MOOR_WOLF, true, {"skill003_3"}, 35},
        {"all three on a frozen elite", IRON_COLOSSUS, true, {"skill003_1", "skill003_2", "skill003_3"}, 45},
        {"a chest", GILDED_COFFER, false, {"skill003_1"}, 0},
    };
    auto skill = Make<Skills::skill003>("skill003");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NoTalents();
        for (const char* t : k.talents) GiveTalents({t});
        // Starting at 10 keeps the largest gain, 45, well under the maximum of 100, so no row is
        // cut short.
        Fighter().crystal(10);
        Card& c = Killed(0, Monster(k.monster));
        // Set on a card that is already dead: the skill has to read the state left on the killed
        // monster.
        if (k.frozen) c.states.insert(CardState::Frozen);
        Hitted(c, CardType::魔物);
        EXPECT_EQ(Fighter().crystal(), 10 + k.gain);
        if (k.gain > 0) {
            engine::SceneObject* fig = Root().Owner()->Find("obj_moli");
            ASSERT_NE(fig, nullptr);
            EXPECT_EQ(fig->Find("txt_ml")->GetComponent<engine::Text>()->text, std::to_string(k.gain));
            // The figure is removed and a frame passes, so that the next row's search by name
            // finds its own figure and not this one.
            engine::Scene::Destroy(fig);
            Frames(1);
        }
        // The next row uses the same slot, and a leftover Frozen would raise its gain.
        c.states.clear();
    }
    // A hit that leaves the card standing, and a trap card, give nothing.
    Fighter().crystal(10);
    // The first has hp left and the second is a trap, so neither counts as a kill of a monster,
    // although the trap has hp 0.
    Card& standing = Put(1, Monster(MOOR_WOLF));
    Hitted(standing, CardType::魔物);
    Hitted(Killed(2, Item(RUSTY_CALTROPS)), CardType::陷阱);
    EXPECT_EQ(Fighter().crystal(), 10);
    Fighter().crystal(95);
    // 95 + 20 would be 115; the fighter's resource stops at 100.
    Hitted(Killed(3, Monster(MOOR_WOLF)), CardType::魔物);
    EXPECT_EQ(Fighter().crystal(), 100) << "clamped to the maximum";

    // The kill after this fires the same event as before, so an unchanged 10 shows that the skill
    // has taken its handler off the cards.
    skill->Dispose();
    Fighter().crystal(10);
    Hitted(Killed(0, Monster(MOOR_WOLF)), CardType::魔物);
    EXPECT_EQ(Fighter().crystal(), 10) << "a disposed skill has left the cards' events";
}

// --- skill004 ---

TEST_F(PassiveSkills, TheResourceDrainsEachCountedRoundByTheUsesSoFar) {
    struct Case {
        const char* name;
        int uses;
        std::vector<const char*> talents;
        int change;
    };
    // The drain is 5 a round and 5 more for each active use, so two uses cost 15. "skill004_1"
    // brings the one-use drain from 10 down to 8, and "skill003_4" turns the -5 of a battle
    // without uses into a gain of 5.
    const std::vector<Case> cases = {
        {"no use", 0, {}, -5},
        {"two uses", 2, {}, -15},
        {"wellspring", 0, {"skill003_4"}, 5},
        {"tight grip", 1, {"skill004_1"}, -8},
    };
    auto skill = Make<Skills::skill004>("skill004");
    Root().started = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NoTalents();
        for (const char* t : k.talents) GiveTalents({t});
        // Set directly, so no active skill has to be used to reach the count.
        Root().skillBinder.activeTimes = k.uses;
        Fighter().crystal(50);
        Root().onRoundInc.Invoke();
        EXPECT_EQ(Fighter().crystal(), 50 + k.change);
    }
    NoTalents();
    Root().started = false;
    Fighter().crystal(50);
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().crystal(), 50) << "nothing before the battle has started";
    Root().started = true;
    // One use is still counted from the last row and the talents are gone, so the drain is 10
    // against the 3 in hand.
    Fighter().crystal(3);
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().crystal(), 0) << "never below 0";

    Root().skillBinder.activeTimes = 4;
    // Without this reset the drain would go on from the four uses counted before the rebirth.
    skill->Clear();
    EXPECT_EQ(Root().skillBinder.activeTimes, 0) << "rebirth forgets the uses";
}

TEST_F(PassiveSkills, TheFourthButtonsLabelIsWrittenByTheSkillOnIt) {
    auto drain = Make<Skills::skill004>("skill004");
    SkillBtn& b = *Preset().skillBtns.at(3).Get();
    b.SetSkill(drain, "skill004");
    Frames(1);
    EXPECT_EQ(b.textPassive->text, "被动<color=#3899FF> (-5)</color>");
    // The count is raised before the event because the label is written from the count when the
    // event arrives. One use makes the shown drain 5 + 5 = 10.
    Root().skillBinder.activeTimes += 1;
    Root().skillBinder.onActiveUsed.Invoke();
    EXPECT_EQ(b.textPassive->text, "被动<color=#3899FF> (-10)</color>") << "an active use raises the drain shown";

    auto curse = Make<Skills::skill009>("skill009");
    // Putting another skill on the button must replace the text too: the curse shows its starting
    // damage of 1 in its own colour.
    b.SetSkill(curse, "skill009");
    Frames(1);
    EXPECT_EQ(b.textPassive->text, "被动<color=#CD0001> (-1)</color>");
}

TEST_F(PassiveSkills, SetUpBonusesApplyOnceUnlessTheFighterAlreadyCarriesThem) {
    GiveTalents({"skill004_2", "skill008_2", "skill009_2", "skill007_1"});
    auto s4 = Make<Skills::skill004>("skill004");
    auto s7 = Make<Skills::skill007>("skill007");
    auto s8 = Make<Skills::skill008>("skill008");
    auto s9 = Make<Skills::skill009>("skill009");
    Player& p = Fighter();
    // Starting the fighter as role 0 lets the test see that a larger maximum does not fill the
    // resource: the total becomes 133 while the amount held is 0.
    p.playerId = MAELIS;  // role 0 starts with an empty resource
    p.hp = 10;
    p.hpTotal = 40;
    // All four run while the flag is still down. Were it up after the first of them, the later
    // ones would leave their bonuses out.
    for (auto& s : made) s->Init();
    EXPECT_EQ(p.crystalTotal, 100 + 30 + 3);
    EXPECT_EQ(p.crystal(), 0);
    EXPECT_EQ(p.hpTotal, 60);
    // The hp is filled to the new maximum, from 10 to 60, and does not merely grow by the 20 added
    // to the total.
    EXPECT_EQ(p.hp, 60);
    EXPECT_EQ(p.maxJumpTimes, 200);
    EXPECT_EQ(p.jumpTimes, 200);

    // The flag marks a fighter whose bonuses are already in his figures, as with one brought back
    // into a battle; running Init again then leaves 133 and 60 alone, but the stamina goes from
    // 200 to 300.
    p.initBySkills = true;
    for (auto& s : made) s->Init();
    EXPECT_EQ(p.crystalTotal, 133);
    EXPECT_EQ(p.hpTotal, 60);
    EXPECT_EQ(p.maxJumpTimes, 300) << "the stamina bonus does not look at the flag";
}

// --- skill005, skill010 ---

TEST_F(PassiveSkills, AWandGetsDurabilityAndAShieldDefence) {
    auto wand = Make<Skills::skill005>("skill005");
    auto shield = Make<Skills::skill010>("skill010");
    Player& p = Fighter();
    struct Case {
        int item;
        bool talent;
        int overflow;
    };
    for (Case k : {Case{BIRCH_WAND, false, 10}, Case{BIRCH_WAND, true, 15}, Case{HEDGE_KNIFE, true, 0}}) {
        SCOPED_TRACE(k.item);
        NoTalents();
        if (k.talent) GiveTalents({"skill005_1"});
        // A value that none of the rows expects. A skill that added would give 17 for the plain
        // wand, and one that ignored the knife would leave 7 instead of 0.
        p.atkRoundOverflow = 7;
        Card& c = Put(0, Item(k.item));
        p.onWeapon.Invoke(&c, &p);
        EXPECT_EQ(p.atkRoundOverflow, k.overflow) << "set, not added";
    }
    Card& buckler = Put(1, Item(WICKER_BUCKLER));
    p.onShield.Invoke(&buckler, &p);
    EXPECT_EQ(p.defAddOverflow, 2);
    EXPECT_EQ(p.defRoundOverflow, 0);
    GiveTalents({"skill010_1"});
    p.onShield.Invoke(&buckler, &p);
    EXPECT_EQ(p.defAddOverflow, 4);
    EXPECT_EQ(p.defRoundOverflow, 1);

    wand->Dispose();
    shield->Dispose();
    p.atkRoundOverflow = 7;
    // Slot 0 still holds the knife, for which a listening skill would write 0, so the 7 that stays
    // shows that nobody answered.
    p.onWeapon.Invoke(&Slot(0), &p);
    p.onShield.Invoke(&buckler, &p);
    EXPECT_EQ(p.atkRoundOverflow, 7);
    EXPECT_EQ(p.defAddOverflow, 4);
}

// --- skill006 ---

class Blocks : public PassiveSkills {
protected:
    // One tap's answer: whether the block made it safe.
    bool Tap(Card& c, HurtActive active = HurtActive::Active, bool palsy = false) {
        bool dodge = false, safe = false;
        c.beforeHitted.Invoke(&c, active, dodge, safe, palsy);
        return safe;
    }
    int Blocked(Card& c, int taps) {
        int n = 0;
        for (int i = 0; i < taps; ++i) n += Tap(c);
        return n;
    }
};

TEST_F(Blocks, AtMostThreeBlocksARoundOrFourWithTheTalent) {
    auto skill = Make<Skills::skill006>("skill006");
    Card& wolf = Put(0, Monster(MOOR_WOLF));
    Fighter().crystal(50);
    // At about an even chance a tap, forty taps practically cannot give fewer than three blocks,
    // so the count shows the cap and not luck.
    EXPECT_EQ(Blocked(wolf, 40), 3);
    EXPECT_EQ(Fighter().crystal(), 47) << "1 a block";
    // A new round sets the number of blocks back; otherwise the three already made would leave
    // room for just one more under the talent's cap of four.
    Root().onRoundInc.Invoke();
    GiveTalents({"skill006_2"});
    EXPECT_EQ(Blocked(wolf, 40), 4);
    EXPECT_EQ(skill->Times(), 4);
}

TEST_F(Blocks, NoBlockForPalsySkillHitsNonMonstersOrAnEmptyResource) {
    auto skill = Make<Skills::skill006>("skill006");
    Card& wolf = Put(0, Monster(MOOR_WOLF));
    // Made with the same helper as the wolf, yet a chest does not count as a monster for the
    // block.
    Card& chest = Put(1, Monster(GILDED_COFFER));
    Fighter().crystal(50);
    // The counter is compared at the end because a refused tap must stop before the roll. A roll
    // that merely failed would also return false, but it would shift the draws after it.
    const int counter = GameContext::ramSeed;
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(Tap(wolf, HurtActive::Active, true));
        EXPECT_FALSE(Tap(wolf, HurtActive::Skill));
        EXPECT_FALSE(Tap(wolf, HurtActive::Effect));
        EXPECT_FALSE(Tap(chest));
    }
    Fighter().crystal(0);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Tap(wolf));
    EXPECT_EQ(GameContext::ramSeed, counter) << "not even a roll";
}

TEST_F(Blocks, CostTalentsAndTheGrowingChance) {
    auto skill = Make<Skills::skill006>("skill006");
    Card& wolf = Put(0, Monster(MOOR_WOLF));
    // A block shows a figure between its own roll and the free-block roll, so the search below
    // needs to know how many draws that takes.
    const int figure = FigureDraws(BattleGUIHelper::MONSTER);

    // "skill006_3": the block's roll, its figure, then the free-block roll.
    GiveTalents({"skill006_3"});
    for (bool free : {true, false}) {
        SCOPED_TRACE(free);
        Seed(dealtest::FindCounter([&](Replay& r) {
            if (r.Ram(1, 10000) > 5000) return false;
            // The values are thrown away; what matters is moving on by as many draws as the figure
            // takes.
            for (int i = 0; i < figure; ++i) r.Ram(0, 2);
            return (r.Ram(1, 10000) <= 1500) == free;
        }));
        Fighter().crystal(10);
        ASSERT_TRUE(Tap(wolf));
        // The free roll succeeds up to 1500 and spares the 1 that a block costs.
        EXPECT_EQ(Fighter().crystal(), free ? 10 : 9);
        Root().onRoundInc.Invoke();
    }

    // "skill006_4": each failed roll adds 0.1; a block and a new round reset it.
    NoTalents();
    GiveTalents({"skill006_4"});
    // The first tap fails above 5000 and the second, helped by 0.1, above 6000. Asking for more
    // than 6000 both times makes both fail.
    Seed(dealtest::FindCounter([](Replay& r) { return r.Ram(1, 10000) > 6000 && r.Ram(1, 10000) > 6000; }));
    EXPECT_FALSE(Tap(wolf));
    EXPECT_FALSE(Tap(wolf));
    // Two failures at 0.1 each. The new round after this takes the chance back to its start.
    EXPECT_FLOAT_EQ(skill->OverlapAdd(), 0.2f);
    Root().onRoundInc.Invoke();
    EXPECT_FLOAT_EQ(skill->OverlapAdd(), 0.f);
    // A roll of 6000 blocks only with the 0.1 a failure added.
    Seed(dealtest::FindCounter([](Replay& r) { return r.Ram(1, 10000) > 6000 && r.Ram(1, 10000) == 6000; }));
    EXPECT_FALSE(Tap(wolf));
    // The first failure moves the limit from 5000 to 6000, and a roll of exactly 6000 still
    // blocks. The success then clears what the failure had added.
    EXPECT_TRUE(Tap(wolf));
    EXPECT_FLOAT_EQ(skill->OverlapAdd(), 0.f);
}

// --- skill007 ---

TEST_F(PassiveSkills, StaminaFromWeaponsHealsAndRounds) {
    auto skill = Make<Skills::skill007>("skill007");
    auto healingBlade = Item(HEDGE_KNIFE);
    // With a heal of its own the knife answers to both talents, so one use gives 5 for the weapon
    // and 5 for the heal.
    healingBlade->heal = {3, 1};
    struct Case {
        const char* name;
        CardDataPtr card;
        CardType ct;
        bool dodge;
        std::vector<const char*> talents;
        int gain;
    };
    const std::vector<Case> cases = {
        {"weapon", Item(HEDGE_KNIFE), CardType::武器, false, {"skill007_3"}, 5},
        {"weapon without the talent", Item(HEDGE_KNIFE), CardType::武器, false, {"skill007_4"}, 0},
        {"heal", Item(POULTICE), CardType::治疗, false, {"skill007_4"}, 5},
        {"weapon that heals", healingBlade, CardType::武器, false, {"skill007_3", "skill007_4"}, 10},
        {"dodged", Item(HEDGE_KNIFE), CardType::武器, true, {"skill007_3", "skill007_4"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NoTalents();
        for (const char* t : k.talents) GiveTalents({t});
        Fighter().jumpTimes = 50;
        // The card's data and the event's type are given separately, as the skill looks at both:
        // the healing blade comes in as a weapon and still counts as a heal.
        ActiveUsed(Put(0, k.card), k.ct, k.dodge);
        EXPECT_EQ(Fighter().jumpTimes, 50 + k.gain);
    }
    // Both talents are still on from the last row, so the blade would bring 98 to 108 without the
    // cap.
    Fighter().jumpTimes = 98;
    ActiveUsed(Put(0, healingBlade), CardType::武器);
    EXPECT_EQ(Fighter().jumpTimes, 100) << "capped at the maximum";

    Fighter().jumpTimes = 90;
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().jumpTimes, 90);
    // The round before gave nothing for want of this talent. With it the stamina goes from 90 to
    // 95 and 100, and the third round stays there.
    GiveTalents({"skill007_2"});
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().jumpTimes, 95);
    Root().onRoundInc.Invoke();
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().jumpTimes, 100);
}

// --- skill008 ---

TEST_F(PassiveSkills, RoundGainChanceByTalents) {
    auto skill = Make<Skills::skill008>("skill008");
    Root().started = true;
    struct Case {
        std::vector<const char*> talents;
        // The limit starts at 5000; "skill008_1" adds 2000 and "skill008_3" takes 1000 away, so
        // both together give 6000.
        int threshold;  // the highest roll that gains
    };
    for (const Case& k : {Case{{}, 5000}, Case{{"skill008_1"}, 7000}, Case{{"skill008_3"}, 4000},
                          Case{{"skill008_1", "skill008_3"}, 6000}}) {
        SCOPED_TRACE(k.threshold);
        NoTalents();
        for (const char* t : k.talents) GiveTalents({t});
        // The limit itself gains and the next number does not, which settles that the comparison
        // includes the limit.
        for (int roll : {k.threshold, k.threshold + 1}) {
            Seed(testsupport::CounterFor({{1, 10000, roll}}));
            Fighter().crystal(5);
            Root().onRoundInc.Invoke();
            EXPECT_EQ(Fighter().crystal(), roll == k.threshold ? 6 : 5) << "roll " << roll;
        }
    }
    Root().started = false;
    // A roll of 1 would gain under any of the limits above, so the unchanged 5 is due to the
    // battle not having started.
    Seed(testsupport::CounterFor({{1, 10000, 1}}));
    Root().onRoundInc.Invoke();
    EXPECT_EQ(Fighter().crystal(), 5) << "nothing before the battle has started";
}

TEST_F(PassiveSkills, AShieldAlwaysGivesOneAndWithTheTalentSometimesTwo) {
    auto skill = Make<Skills::skill008>("skill008");
    Card& buckler = Put(0, Item(WICKER_BUCKLER));
    for (bool talent : {false, true}) {
        SCOPED_TRACE(talent);
        NoTalents();
        if (talent) GiveTalents({"skill008_3"});
        for (int second : {2500, 2501}) {
            // The condition on the first draw holds for any value; it is there to take that draw,
            // so that the second one is what the search decides on.
            Seed(dealtest::FindCounter([&](Replay& r) { return r.Ram(1, 10000) > 0 && r.Ram(1, 10000) == second; }));
            const int counter = GameContext::ramSeed;
            Fighter().crystal(5);
            ActiveUsed(buckler, CardType::盾牌);
            // The sure point makes 6. With the talent a second draw up to 2500 makes 7, while 2501
            // misses.
            EXPECT_EQ(Fighter().crystal(), 5 + 1 + (talent && second == 2500 ? 1 : 0)) << "second draw " << second;
            EXPECT_EQ(GameContext::ramSeed, counter + 2) << "the second number is drawn with the talent or without";
        }
    }
    Fighter().crystal(5);
    ActiveUsed(buckler, CardType::盾牌, true);
    // The first of the two uses was dodged and this one is paralysed; either flag alone is enough
    // to stop the gain.
    ActiveUsed(buckler, CardType::盾牌, false, true);
    EXPECT_EQ(Fighter().crystal(), 5) << "nothing for a dodged or paralysed use";
}

TEST_F(PassiveSkills, ATapOnAMonsterMayDrainOneButNeverBelowZero) {
    auto skill = Make<Skills::skill008>("skill008");
    Card& wolf = Put(0, Monster(MOOR_WOLF));
    for (bool talent : {false, true}) {
        SCOPED_TRACE(talent);
        NoTalents();
        if (talent) GiveTalents({"skill008_4"});
        // The talent doubles the chance of a loss, from a limit of 500 to 1000; a roll on the
        // limit still drains.
        const int edge = talent ? 1000 : 500;
        for (int roll : {edge, edge + 1}) {
            Seed(testsupport::CounterFor({{1, 10000, roll}}));
            Fighter().crystal(5);
            ActiveUsed(wolf, CardType::魔物);
            EXPECT_EQ(Fighter().crystal(), roll == edge ? 4 : 5) << "roll " << roll;
        }
    }
    Fighter().crystal(0);
    // An empty resource ends the matter before the roll, so the counter must stand still, not just
    // the resource.
    const int counter = GameContext::ramSeed;
    ActiveUsed(wolf, CardType::魔物);
    EXPECT_EQ(Fighter().crystal(), 0);
    EXPECT_EQ(GameContext::ramSeed, counter) << "no roll with nothing to drain";
}

// --- skill009 ---

TEST_F(PassiveSkills, TheCurseHitsAtEachAdvanceWithMonstersStandingAndGrows) {
    auto skill = Make<Skills::skill009>("skill009");
    Player& p = Fighter();
    Root().started = true;
    Put(0, Monster(MOOR_WOLF));
    p.hp = 30;
    // The damage is dealt before the growth: the starting value 1 takes 30 to 29, and only then
    // does it rise to 2. The chance of growing starts at certain and drops to 0.5 after this
    // round.
    Root().beforeRoundInc.Invoke();
    EXPECT_EQ(p.hp, 29);
    EXPECT_EQ(skill->Val(), 2) << "the first damaging round always raises it";
    EXPECT_FLOAT_EQ(skill->SeriousProb(), 0.5f);

    for (bool talent : {false, true}) {
        if (talent) {
            GiveTalents({"skill009_1"});
            // This round still rolls with the old chance, so the value may or may not grow in it.
            // The loop below therefore reads the value and the hp afresh each time.
            Root().beforeRoundInc.Invoke();  // the chance is set for the next round
            EXPECT_FLOAT_EQ(skill->SeriousProb(), 0.4f);
        }
        const int edge = talent ? 4000 : 5000;
        // The missing roll comes first and the growing one second, so the second check starts from
        // a value the first left alone.
        for (int roll : {edge + 1, edge}) {
            SCOPED_TRACE(roll);
            Seed(testsupport::CounterFor({{1, 10000, roll}}));
            int val = skill->Val(), hp = p.hp;
            Root().beforeRoundInc.Invoke();
            // The damage is the value from before the round, also when that round raises it.
            EXPECT_EQ(p.hp, hp - val);
            EXPECT_EQ(skill->Val(), roll == edge ? val + 1 : val);
        }
    }

    const int hp = p.hp;
    p.shieldId = WICKER_BUCKLER;
    GiveTalents({"skill010_2"});
    Root().beforeRoundInc.Invoke();
    EXPECT_EQ(p.hp, hp) << "a held shield keeps it off with the talent";
    // The shield goes away again, so that in the next advance the lack of a live monster is the
    // one thing that can keep the damage off.
    p.shieldId = 0;
    Slot(0).cardType = CardType::Used;
    Root().beforeRoundInc.Invoke();
    EXPECT_EQ(p.hp, hp) << "nothing without a live monster";

    skill->Clear();
    EXPECT_EQ(skill->Val(), 1) << "rebirth sets it back";
}

TEST_F(PassiveSkills, TheCurseDamageComesBackWithTheSavedBattle) {
    auto skill = Make<Skills::skill009>("skill009");
    // Sets the value as a loaded battle would, without playing the rounds that lead to 4.
    skill->Apply({4});
    ASSERT_EQ(skill->Stash(), std::optional<std::vector<int>>(std::vector<int>{4}));
    auto restored = Make<Skills::skill009>("skill009");
    restored->Apply(*skill->Stash());
    EXPECT_EQ(restored->Val(), 4);
    // Only the damage is in the stash. The chance is certain again after loading, so the next
    // damaging round raises 4 to 5.
    EXPECT_FLOAT_EQ(restored->SeriousProb(), 1.0f) << "the growth chance starts again";
    // These skills keep nothing between sessions, and they say so with no value at all instead of
    // an empty list.
    for (const char* id : {"skill003", "skill004", "skill006", "skill008", "skill032", "skill033"})
        EXPECT_EQ(Make<Skills::ISkill>(id)->Stash(), std::nullopt) << id;
}

// --- skill032 ---

class Bombardment : public PassiveSkills {
protected:
    void SetUp() override {
        PassiveSkills::SetUp();
        // An attack of 10 makes one bombardment hit of 60 % exactly 6.
        Fighter().atk = 10;
    }
    // The screen points the next bombardment draws from the counter.
    static std::vector<Vec2> Points(int counter) {
        // Repeats the skill's draws in their order: the chance roll, the number of points from 5
        // to 10, then x and y for each point. The counter must be the one before the chance roll,
        // which is drawn here and dropped.
        Replay r(counter);
        r.Ram(0, 100);
        int n = r.Ram(5, 11);
        std::vector<Vec2> pts;
        for (int i = 0; i < n; ++i) {
            int x = r.Ram(0, engine::Screen::Width());
            int y = r.Ram(0, engine::Screen::Height());
            pts.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
        return pts;
    }
    // Layout synced by the caller.
    static int Under(Card& c, const std::vector<Vec2>& pts) {
        // The points are screen positions, so each card's rectangle is tested through the low
        // camera.
        auto* cam = GameContext::inst->lowCamera->GetComponent<engine::Camera>();
        int n = 0;
        for (Vec2 p : pts) n += engine::RectUtility::RectangleContainsScreenPoint(c.Owner()->GetComponent<engine::UiRect>(), p, cam);
        return n;
    }
};

TEST_F(Bombardment, ComesAtMostOnceARoundAndOnlyOnAMonsterStillStanding) {
    auto skill = Make<Skills::skill032>("skill032");
    Card& wolf = Put(0, Monster(MOOR_WOLF));
    Card& potion = Put(1, Item(POULTICE));
    // 9 is the highest roll that brings the bombardment, and 10 further down the lowest that does
    // not: ten rolls of the hundred from 0 to 99.
    Seed(testsupport::CounterFor({{0, 100, 9}}));
    const int counter = GameContext::ramSeed;
    Root().onUseCard.Invoke(&potion);
    EXPECT_EQ(GameContext::ramSeed, counter) << "no roll for a card that is no monster";
    Root().onUseCard.Invoke(&wolf);
    EXPECT_TRUE(skill->used);
    EXPECT_TRUE(Root().guiBlock) << "the bombardment holds the input";
    // The next roll is set to one that would surely succeed, so the standing counter shows that
    // the used mark stops the skill before it draws.
    Seed(testsupport::CounterFor({{0, 100, 0}}));
    const int after = GameContext::ramSeed;
    Root().onUseCard.Invoke(&wolf);
    EXPECT_EQ(GameContext::ramSeed, after) << "once a round";
    Frames(45);
    EXPECT_FALSE(Root().guiBlock) << "3 s, the hits, 1 s, then the input is free";
    // The new round takes the mark off, which is what lets the wolf's next use roll again.
    Root().onRoundInc.Invoke();
    EXPECT_FALSE(skill->used);
    Seed(testsupport::CounterFor({{0, 100, 10}}));
    Root().onUseCard.Invoke(&wolf);
    EXPECT_FALSE(skill->used) << "10 in 100";
}

TEST_F(Bombardment, EveryPointOnALiveMonsterIsOneEffectHitAndTheMarkersTakeNoTaps) {
    auto skill = Make<Skills::skill032>("skill032");
    // Sure dodgers: only the player's own tap could be dodged.
    for (int s = 0; s < BattleRoot::SLOTS; ++s) Put(s, Monster(IRON_COLOSSUS)).cardData->dodge = 1;
    // A start whose points put two on one card.
    engine::Layout::SyncAll();
    // Searches for a start that brings the bombardment and puts at least two points on one card;
    // without such a card the test could not tell one hit a point from one hit a card.
    int counter = dealtest::FindCounter([&](Replay& r) {
        if (r.Ram(0, 100) > 9) return false;
        // The chance roll has already moved this replay on by one, and Points reads that roll
        // itself, so it has to begin one step earlier.
        std::vector<Vec2> pts = Points(r.Counter() - 1);
        for (int s = 0; s < BattleRoot::SLOTS; ++s)
            if (Under(Slot(s), pts) >= 2) return true;
        return false;
    });
    std::vector<Vec2> pts = Points(counter);
    std::vector<int> hits(BattleRoot::SLOTS, 0);
    for (int s = 0; s < BattleRoot::SLOTS; ++s)
        Slot(s).onCardHitted.Add([&hits, s](Card*, CardType, bool, bool) { ++hits[static_cast<size_t>(s)]; });
    Seed(counter);
    Root().onUseCard.Invoke(&Slot(0));
    Frames(2);

    // The markers: one a point, none of them takes a tap, and a tap reaches no info.
    std::vector<BuffIcon*> markers = Root().Owner()->GetComponentsInChildren<BuffIcon>(false);
    // Stops the test on a mismatch, as front() below needs at least one marker.
    ASSERT_EQ(markers.size(), pts.size());
    engine::Layout::SyncAll();
    // Casts at the middle of each marker and looks at all that is hit there: neither the marker
    // nor a child of it may be among them, or it would catch the tap meant for the card below.
    for (BuffIcon* m : markers)
        for (const auto& hit : engine::EventSystem::RaycastAll(
                 engine::Layout::ScreenRect(m->Owner()->GetComponent<engine::UiRect>()).Center()))
            EXPECT_FALSE(hit.object == m->Owner() || hit.object->IsChildOf(m->Owner()));
    // Called directly, since no tap can reach it. A marker has no buff behind it, so the info page
    // must stay closed.
    markers.front()->ShowInfo();
    engine::SceneObject* canvas = GameContext::inst->canvasBig.Get();
    EXPECT_FALSE(canvas->Find(BattleSceneNames::INFO_PAGE)->ActiveInHierarchy()) << "no buff to tell of";

    Frames(45);
    engine::Layout::SyncAll();
    for (int s = 0; s < BattleRoot::SLOTS; ++s) {
        // The expected number comes from the geometry, apart from the skill's own choice of
        // targets, so a card under no point must show no hit and full hp.
        int n = Under(Slot(s), pts);
        EXPECT_EQ(hits[static_cast<size_t>(s)], n) << "slot " << s;
        // An effect hit of 60 % of the attack; defence (2) and dodge are for the player's own taps.
        EXPECT_EQ(Slot(s).hp, std::max(0, 18 - 6 * n)) << "slot " << s;
    }
    EXPECT_TRUE(Root().Owner()->GetComponentsInChildren<BuffIcon>(false).empty()) << "the markers are gone";
}

// --- skill033 ---

TEST_F(PassiveSkills, TheHumbleRatingLowersTheFinalEvaluationAndTakesOnlyItsOwnEntryBack) {
    // An entry from elsewhere is there first, to show that the skill adds its -0.1 behind it and
    // later takes out that one alone.
    Root().additEvaluateRatio = {0.25f};
    auto skill = Make<Skills::skill033>("skill033");
    EXPECT_EQ(Root().additEvaluateRatio, (std::vector<float>{0.25f, -0.1f}));
    skill->Dispose();
    EXPECT_EQ(Root().additEvaluateRatio, (std::vector<float>{0.25f}));

    // Emptied so that the -0.1 of the skill made next is the only term in the evaluation.
    Root().additEvaluateRatio.clear();
    // Given to the binder because the battle's end works on the binder's skills: it must still
    // count the term and dispose the skill only afterwards.
    Root().skillBinder.skills.push_back(Make<Skills::ISkill>("skill033"));
    testsupport::LogCapture log;
    Root().OnBattleEnd(BattleResult::Dead);
    EXPECT_TRUE(log.Has("最终评价值: 1800")) << "the skill's term is in the evaluation";
    EXPECT_TRUE(Root().skillBinder.skills.empty()) << "the end disposes the binder";
    EXPECT_TRUE(Root().additEvaluateRatio.empty()) << "and gone with the binder";
}

}  // namespace
