// The modifier buffs: what each adds to which of the buff manager's modifiers
// when made and restored, what its end takes back, two buffs on one modifier,
// and a saved challenge battle's buffs rebuilding the same modifiers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectKit.h"
#include "battle/control/BattleRoot.h"
#include "foundation/tables/ConfigRead.h"

namespace {

using effecttest::Make;
using effecttest::Made;

using Reading = std::function<double(const BuffManager&)>;

// One buff and the single modifier it changes. The tests compare the modifier with an amount
// worked out from the same table row the effect draws on, so a change of the content does not
// break them.
struct ModifierCase {
    const char* id;
    const char* column;  // the row's column the amount comes from; none for a fixed amount
    double scale;        // column x scale, or the fixed amount
    Reading modifier;
};

// The readings turn whole numbers, floats and flags alike into a double, a flag giving 1 or 0, so
// one comparison serves for every modifier.
const Reading ATK = [](const BuffManager& m) { return m.atkAdd; };
const Reading DEF = [](const BuffManager& m) { return m.defAdd; };
const Reading CRIT = [](const BuffManager& m) { return m.critAdd; };
const Reading PALSY = [](const BuffManager& m) { return m.palsy; };
const Reading VAMPIRE = [](const BuffManager& m) { return m.vampire; };
const Reading ITEM_PROB = [](const BuffManager& m) { return m.challengeItemProb; };
const Reading DROP_PROB = [](const BuffManager& m) { return m.challengeDropProb; };
const Reading NO_DEVIL = [](const BuffManager& m) { return m.forbidDevil ? 1 : 0; };
const Reading NO_WORM = [](const BuffManager& m) { return m.forbidWorm ? 1 : 0; };
const Reading NO_ILLUSION = [](const BuffManager& m) { return m.forbidIllusion ? 1 : 0; };
const Reading NO_FAIRY = [](const BuffManager& m) { return m.forbidFairy ? 1 : 0; };

// Has to stay below the readings: objects at this level are set up in the order they are written,
// and the list copies them.
const std::vector<ModifierCase> MODIFIERS = {
    {"buff10004", "攻击", 1, ATK},      {"buff10009", "攻击", 1, ATK},      {"buff10005", "护甲", 1, DEF},
    {"buff10010", "护甲", 1, DEF},      {"buff10006", "暴击", 0.01, CRIT},  {"buff10011", "暴击", 0.01, CRIT},
    {"buff10007", "麻痹", 0.01, PALSY}, {"buff10012", "麻痹", 0.01, PALSY}, {"buff10008", "吸血", 1, VAMPIRE},
    {"buff10013", "吸血", 1, VAMPIRE},  {"buff10019", "吸血", 1, VAMPIRE},  {"buff10033", nullptr, 1000, ITEM_PROB},
    {"buff10034", nullptr, 1000, DROP_PROB}, {"buff10014", nullptr, 1, NO_DEVIL}, {"buff10015", nullptr, 1, NO_WORM},
    {"buff10016", nullptr, 1, NO_ILLUSION},  {"buff10017", nullptr, 1, NO_FAIRY},
};

// Works out the amount a buff must add. For buff10006 the column's 10 times 0.01 gives 0.1; a buff
// without a column has its amount in scale.
double Expected(const ModifierCase& c) {
    if (!c.column) return c.scale;
    const std::string col = c.column;
    // This column is read as a float and the others as whole numbers.
    const double v = col == "吸血" ? ConfigRead::Get<float>("BUFF表", c.id, c.column)
                                   : ConfigRead::Get<int32_t>("BUFF表", c.id, c.column);
    return v * c.scale;
}

class ModifierEffects : public effecttest::EffectFixture {};

TEST_F(ModifierEffects, EachSetsItsModifierWhenMadeOrRestoredAndTakesItBackAtItsEnd) {
    for (const ModifierCase& c : MODIFIERS) {
        SCOPED_TRACE(c.id);
        const double want = Expected(c);
        // With an amount of 0 the checks below would pass even if the effect did nothing.
        ASSERT_NE(want, 0) << "the content row gives no amount";

        Made made = Make(c.id);
        ASSERT_NE(made.logic, nullptr);
        made.logic->OnCreate(*made.buff);
        EXPECT_NEAR(c.modifier(Mgr()), want, 1e-6);
        made.logic->OnRemove(*made.buff);
        EXPECT_NEAR(c.modifier(Mgr()), 0, 1e-6);

        Made restored = Make(c.id);
        // The second effect never sees OnCreate. OnClone, given the first one's record, has to set
        // the modifier by itself, and its own OnRemove has to take it back.
        restored.logic->OnClone(*made.buff);
        EXPECT_NEAR(c.modifier(Mgr()), want, 1e-6) << "restored";
        restored.logic->OnRemove(*restored.buff);
        // The whole list runs against one manager, so a rest left here would also spoil a later
        // buff on the same modifier.
        EXPECT_NEAR(c.modifier(Mgr()), 0, 1e-6) << "restored";
    }
}

TEST_F(ModifierEffects, TwoBuffsOnOneModifierEachTakeBackOnlyTheirOwnShare) {
    struct Pair {
        const char* first;
        const char* second;
        Reading modifier;
        double firstAmount, secondAmount;
    };
    const std::vector<Pair> pairs = {
        {"buff10004", "buff10009", ATK, 2, -1},
        {"buff10005", "buff10010", DEF, 2, -1},
        {"buff10007", "buff10012", PALSY, 0.2, 0.1},
        {"buff10006", "buff10011", CRIT, 0.1, 0.05},
    };
    // For the first pair the modifier reads 2 - 1 = 1, then -1 after the first end and 0 after the
    // second. An end that simply reset the modifier to 0 would fail at the middle step.
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.first);
        Made a = Make(p.first);
        Made b = Make(p.second);
        a.logic->OnCreate(*a.buff);
        b.logic->OnCreate(*b.buff);
        EXPECT_NEAR(p.modifier(Mgr()), p.firstAmount + p.secondAmount, 1e-6);
        a.logic->OnRemove(*a.buff);
        EXPECT_NEAR(p.modifier(Mgr()), p.secondAmount, 1e-6);
        b.logic->OnRemove(*b.buff);
        EXPECT_NEAR(p.modifier(Mgr()), 0, 1e-6);
    }
}

TEST_F(ModifierEffects, TheWormWardCuresThePoison) {
    ASSERT_NE(Add("buff10003"), nullptr);
    // The poison has to be there first: adding the ward must end it as well as set the ban, and
    // removing the ward lifts only the ban.
    ASSERT_NE(Add("buff10015"), nullptr);
    EXPECT_EQ(Listed("buff10003"), nullptr);
    EXPECT_TRUE(Mgr().forbidWorm);
    Mgr().Remove("buff10015");
    EXPECT_FALSE(Mgr().forbidWorm);
}

// Everything a restore must bring back: the modifiers and the effects' handlers.
struct Modifiers {
    int atkAdd, defAdd, itemProb, dropProb;
    float critAdd, palsy, vampire;
    bool devil, worm, illusion, fairy;
    size_t onWeapon, onHeal, onRoundInc;
};

Modifiers Read(const BattleRoot& r) {
    const BuffManager& m = r.buffMgr;
    // The values are matched to the fields by position, so the order here must follow the struct.
    // Two neighbours of the same type could be swapped without an error from the compiler.
    return {m.atkAdd,      m.defAdd,          m.challengeItemProb,         m.challengeDropProb,
            m.critAdd,     m.palsy,           m.vampire,                   m.forbidDevil,
            m.forbidWorm,  m.forbidIllusion,  m.forbidFairy,               r.player->onWeapon.Count(),
            r.player->onHeal.Count(), r.onRoundInc.Count()};
}

// Whole numbers, flags and handler counts must match exactly. The float sums get a small
// tolerance, since they are built up by adding.
void ExpectSame(const Modifiers& a, const Modifiers& b) {
    EXPECT_EQ(a.atkAdd, b.atkAdd);
    EXPECT_EQ(a.defAdd, b.defAdd);
    EXPECT_EQ(a.itemProb, b.itemProb);
    EXPECT_EQ(a.dropProb, b.dropProb);
    EXPECT_NEAR(a.critAdd, b.critAdd, 1e-6);
    EXPECT_NEAR(a.palsy, b.palsy, 1e-6);
    EXPECT_NEAR(a.vampire, b.vampire, 1e-6);
    EXPECT_EQ(a.devil, b.devil);
    EXPECT_EQ(a.worm, b.worm);
    EXPECT_EQ(a.illusion, b.illusion);
    EXPECT_EQ(a.fairy, b.fairy);
    EXPECT_EQ(a.onWeapon, b.onWeapon);
    EXPECT_EQ(a.onHeal, b.onHeal);
    EXPECT_EQ(a.onRoundInc, b.onRoundInc);
}

TEST_F(ModifierEffects, ARestoredChallengeBattleRebuildsTheSameModifiersThroughOnClone) {
    // buff10020 is added twice, so a restore also has to bring back the sum of a repeated buff.
    for (const char* id : {"buff10004", "buff10005", "buff10006", "buff10007", "buff10008", "buff10014", "buff10016",
                           "buff10017", "buff10015", "buff10020", "buff10020", "buff10021", "buff10025", "buff10032",
                           "buff10033", "buff10034"})
        Add(id);
    const Modifiers before = Read(Root());
    // Makes sure there is something to restore; a comparison of two empty states would prove
    // nothing.
    ASSERT_NE(before.critAdd, 0);
    ASSERT_EQ(before.onWeapon, 1u);

    // What the saved battle keeps, then a new battle's end of the old list.
    std::vector<std::shared_ptr<Buffs::BuffRecord>> saved;
    // The records must be taken before the clear, which ends the buffs and empties the list.
    for (const Buffs::BuffPtr& b : Root().buffs) saved.push_back(b->ToRecord());
    Mgr().Clear();
    // An empty Modifiers is zero throughout, so this demands that no modifier and no counted
    // handler outlives the clear.
    ExpectSame(Read(Root()), Modifiers{});

    for (const auto& record : saved) {
        auto copy = std::make_shared<Buffs::Buff>();
        // The copies go straight into the list, past the manager's Add, so whatever comes back was
        // set by Clone alone.
        copy->Clone(*record);
        Root().buffs.push_back(copy);
    }
    ExpectSame(Read(Root()), before);

    // A restored buff must also be able to end: it has to take back what Clone set, though it was
    // never created in the usual way.
    Mgr().Clear();
    ExpectSame(Read(Root()), Modifiers{});
}

}  // namespace
