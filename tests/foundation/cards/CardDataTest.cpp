/*
 * Pins how a card built from a table row changes when it is upgraded, cloned or made at a level
 * above zero. Each test adds rows to the fixture's tables, calls Init to fill a card from one of
 * them, and then checks the fields and the description an upgrade returns. Upgrade amounts come
 * from the shared counter GameContext::ramSeed, so a test sets that counter right before the call
 * that draws; a draw in between would shift the results. The last test uses the same tables to
 * check the monster index.
 */
#include <gtest/gtest.h>

#include "foundation/cards/MonsterFilter.h"
#include "foundation/saves/CardData.h"
#include "support/TestWorld.h"
#include "tests/foundation/cards/CardTestWorld.h"

using cardtest::CounterFor;
using cardtest::Draw;

namespace {

class CardDataTest : public ::testing::Test {
protected:
    // Built with the fixture, so the tables exist before a test adds rows or calls Init.
    cardtest::Tables tables;
    // The next free-stream draws give these values.
    void Steer(const std::vector<Draw>& draws) {
        // CounterFor searches for a counter whose next draws match the list in order; a negative
        // result fails here and is not stored.
        int c = CounterFor(draws);
        ASSERT_GE(c, 0);
        GameContext::ramSeed = c;
    }
};

// One upgrade with its forced draws. The numbers dur, def and damage are the card's totals after
// the step, not the gains; textRow picks one of the "text N" rows and val is the drawn amount as
// text.
struct StepCase {
    const char* name;
    CardType kind;
    std::vector<Draw> draws;
    int dur, def, damage;
    int textRow;
    const char* val;
};

}  // namespace

// The first draw is the amount, the second chooses where it goes: up to 50 raises armour or
// damage, from 51 durability. With an amount of 3, the weapon goes from damage 1 to 4 on a 50, or
// from durability 5 to 8 on a 51.
TEST_F(CardDataTest, ShieldAndWeaponStepsAtTheDrawBoundaries) {
    const StepCase cases[] = {
        {"shield, 50 raises armour", CardType::盾牌, {{1, 4, 2}, {0, 100, 50}}, 5, 2, 0, 46, "2"},
        {"shield, 51 raises durability", CardType::盾牌, {{1, 4, 2}, {0, 100, 51}}, 7, 0, 0, 24, "2"},
        {"weapon, 50 raises damage", CardType::武器, {{1, 4, 3}, {0, 100, 50}}, 5, 0, 4, 23, "3"},
        {"weapon, 51 raises durability", CardType::武器, {{1, 4, 3}, {0, 100, 51}}, 8, 0, 1, 24, "3"},
    };
    // The shield row sets no armour, so def starts at 0 and the expected 2 is the drawn amount
    // alone.
    tables.Item(1, CardType::盾牌).Set<int32_t>("耐久", 5);
    auto& w = tables.Item(2, CardType::武器);
    w.Set<int32_t>("耐久", 5);
    w.Set<int32_t>("伤害", 1);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardData card;
        card.Init(c.kind == CardType::盾牌 ? 1 : 2, false, c.kind, 0);
        Steer(c.draws);
        auto desc = card.UpgradeData();
        ASSERT_TRUE(desc);
        EXPECT_EQ(card.dur, c.dur);
        EXPECT_EQ(card.def, c.def);
        EXPECT_EQ(card.damage, c.damage);
        EXPECT_EQ(desc->attrDesc, "text " + std::to_string(c.textRow));
        EXPECT_EQ(desc->val, c.val);
    }
}

// A second bonus replaces the first instead of adding to it: 8 + 3 gives 11, then 8 + 5 gives 13,
// not 16. The level still counts both steps.
TEST_F(CardDataTest, HealCardKeepsOnlyItsLatestBonus) {
    tables.Item(3, CardType::治疗).Set<Vec2>("生命恢复", {8, 1});
    CardData card;
    card.Init(3, false, CardType::治疗, 0);
    Steer({{1, 6, 3}});
    card.Upgrade();
    EXPECT_EQ(card.heal, (Vec2{11, 1}));
    Steer({{1, 6, 5}});
    auto desc = card.Upgrade();
    EXPECT_EQ(card.heal, (Vec2{13, 1}));
    EXPECT_EQ(desc->attrDesc, "text 25");
    EXPECT_EQ(card.upgrade, 2);
}

TEST_F(CardDataTest, HealStepByShareAndByRounds) {
    auto& share = tables.Item(4, CardType::治疗);
    share.Set<Vec2>("生命恢复比", {0.95f, 1});
    tables.Item(5, CardType::治疗).Set<Vec2>("生命恢复", {4, 3});

    CardData byShare;
    byShare.Init(4, false, CardType::治疗, 0);
    // The drawn 8 counts as a percentage: 0.95 + 0.08 would be 1.03, so the share stops at 1 while
    // the description still shows the full 8%.
    Steer({{5, 11, 8}});
    auto d1 = byShare.UpgradeData();
    EXPECT_EQ(byShare.healP, (Vec2{1, 1}));  // capped at the whole
    EXPECT_EQ(d1->val, "8%");

    CardData byRounds;
    byRounds.Init(5, false, CardType::治疗, 0);
    // This row heals over 3 rounds, so the draw lengthens it to 3 + 2 = 5 rounds and leaves the
    // amount of 4 alone.
    Steer({{1, 4, 2}});
    auto d2 = byRounds.UpgradeData();
    EXPECT_EQ(byRounds.heal, (Vec2{4, 5}));
    EXPECT_EQ(d2->attrDesc, "text 26");
}

// Unlike healing, food bonuses add up: 10 + 7 + 5 = 22. A row with amount 0 gains rounds instead,
// 3 + 2 = 5.
TEST_F(CardDataTest, FoodGainsAmountOrRoundsByItsTableForm) {
    tables.Item(6, CardType::食物).Set<Vec2>("体力", {10, 1});
    tables.Item(7, CardType::食物).Set<Vec2>("体力", {0, 3});
    CardData amount;
    amount.Init(6, false, CardType::食物, 0);
    Steer({{5, 11, 7}});
    amount.UpgradeData();
    Steer({{5, 11, 5}});
    auto d = amount.UpgradeData();
    EXPECT_EQ(amount.power, (Vec2{22, 1}));
    EXPECT_EQ(d->attrDesc, "text 45");

    CardData rounds;
    rounds.Init(7, false, CardType::食物, 0);
    Steer({{1, 4, 2}});
    rounds.UpgradeData();
    EXPECT_EQ(rounds.power, (Vec2{0, 5}));
}

// Init at any of these levels takes a single step, so level 3 gives the same damage as level 1, 2
// + 2 = 4, and only the level number differs.
TEST_F(CardDataTest, InitAtLevelThreeCarriesOneStep) {
    tables.Item(8, CardType::武器).Set<int32_t>("伤害", 2);
    int c = CounterFor({{1, 4, 2}, {0, 100, 10}});
    GameContext::ramSeed = c;
    CardData three;
    three.Init(8, false, CardType::武器, 3);
    // The first Init moved the counter on; putting it back gives both cards the same draws.
    GameContext::ramSeed = c;
    CardData one;
    one.Init(8, false, CardType::武器, 1);
    EXPECT_EQ(three.damage, 4);
    EXPECT_EQ(three.damage, one.damage);
    EXPECT_EQ(three.dur, one.dur);
    EXPECT_EQ(three.upgrade, 3);
}

TEST_F(CardDataTest, MonsterCardsTakeTheMonsterRowAndNoStep) {
    auto& m = tables.Monster(20, MonsterType::野兽种, true, 14, 4);
    m.Set<int32_t>("暴击", 25);
    m.Set<int32_t>("护甲", 2);
    CardData card;
    // The monster flag wins over the weapon kind passed in, and ID 20 is looked up among the
    // monsters. Init leaves hp at 0 and fills only hpTotal.
    card.Init(20, true, CardType::武器, 0);
    EXPECT_EQ(card.type, CardType::魔物);
    EXPECT_EQ(card.hpTotal, 14);
    EXPECT_EQ(card.hp, 0);
    EXPECT_EQ(card.damage, 4);
    EXPECT_FLOAT_EQ(card.crit, 0.25f);
    EXPECT_TRUE(card.elite);
    // Upgrading a monster raises its level but returns no description and uses no draw, so the
    // counter must not move.
    int before = GameContext::ramSeed;
    EXPECT_EQ(card.Upgrade(), nullptr);
    EXPECT_EQ(card.upgrade, 1);
    EXPECT_EQ(GameContext::ramSeed, before);
}

// A kind without its own step still returns a description object, with both texts empty, unlike a
// monster card, which returns null.
TEST_F(CardDataTest, OtherKindsStepWithAnEmptyDescription) {
    tables.Item(9, CardType::道具);
    CardData card;
    card.Init(9, false, CardType::道具, 0);
    auto d = card.UpgradeData();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->attrDesc, "");
    EXPECT_EQ(d->val, "");
}

TEST_F(CardDataTest, CloneKeepsCostAndLevelAndResetsCopies) {
    auto& r = tables.Item(10, CardType::盾牌);
    r.Set<int32_t>("TP", 3);
    CardData card;
    card.Init(10, false, CardType::盾牌, 2);
    // These three fields get values other than the ones Clone resets them to, so a plain copy
    // would fail the checks below.
    card.num = 4;
    card.isNew = true;
    card.summon = Summon::Stay;
    auto copy = card.Clone();
    EXPECT_EQ(copy->TP, 3);
    EXPECT_EQ(copy->upgrade, 2);
    EXPECT_EQ(copy->num, 1);
    EXPECT_FALSE(copy->isNew);
    EXPECT_EQ(copy->summon, Summon::None);
    // The step taken in Init is not steered and may have raised either armour or durability, so
    // the sum is compared.
    EXPECT_EQ(copy->def + copy->dur, card.def + card.dur);
}

TEST_F(CardDataTest, MonsterFilterIndexesEachRowOnceBySpeciesAndRank) {
    tables.Monster(1, MonsterType::野兽种, false);
    tables.Monster(2, MonsterType::野兽种, true);
    tables.Monster(3, MonsterType::亡灵种, false);
    tables.Monster(4, MonsterType::野兽种, false);
    MonsterFilter::Init();
    // The second Init must rebuild the index, not append to it, or each ID would appear twice.
    MonsterFilter::Init();
    EXPECT_EQ(MonsterFilter::Get(MonsterType::野兽种), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(MonsterFilter::GetStrength(MonsterType::野兽种, false), (std::vector<int>{1, 4}));
    EXPECT_EQ(MonsterFilter::GetStrength(MonsterType::野兽种, true), (std::vector<int>{2}));
    EXPECT_TRUE(MonsterFilter::GetStrength(MonsterType::亡灵种, true).empty());

    // Capture starts after the earlier queries, so the single error belongs to the lookup of a
    // species that has no rows.
    testsupport::LogCapture log;
    EXPECT_TRUE(MonsterFilter::Get(MonsterType::古龙种).empty());
    EXPECT_EQ(log.errors.size(), 1u);
}
