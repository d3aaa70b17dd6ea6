// Level configurations making cards: what a draw gives once it becomes a card.
#include <gtest/gtest.h>

#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "tests/foundation/cards/CardTestWorld.h"


namespace {
class LvConfigCardTest : public ::testing::Test {
protected:
    cardtest::Tables tables;
    Config::LvConfig config;
    void SetUp() override {
        auto& w = tables.Item(5, CardType::武器, "Blade");
        w.Set<int32_t>("耐久", 4);
        w.Set<int32_t>("伤害", 2);
        tables.Monster(1, MonsterType::野兽种, false, 12, 3);
        config.monsters = {{1, "", 1, MonsterType::野兽种}};
        config.challengeGift = {{5, "Blade", 1, CardType::武器}};
        config.ReInitRamList();
    }
};
}  // namespace

TEST_F(LvConfigCardTest, MonsterCardsComeAtFullHealth) {
    auto card = config.GetOne(CardType::魔物, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->type, CardType::魔物);
    EXPECT_EQ(card->hp, 12);
    EXPECT_EQ(card->hpTotal, 12);
}

// The bonus draws themselves are pinned with the configuration's own tests; here
// the card made from them carries exactly the drawn bonuses.
TEST_F(LvConfigCardTest, GiftWeaponCarriesItsDrawnBonuses) {
    for (int counter : {3, 41, 977, 5150, 80000}) {
        SCOPED_TRACE(counter);
        GameContext::ramSeed = counter;
        auto drawn = config.Draw(CardType::特效, false);
        ASSERT_TRUE(drawn);
        GameContext::ramSeed = counter;
        auto card = config.GetOne(CardType::特效, false);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->type, CardType::武器);
        EXPECT_EQ(card->hp, 1);
        EXPECT_EQ(card->dur, 4 + drawn->durBonus);
        EXPECT_EQ(card->damage, 2 + drawn->statBonus);
        EXPECT_GE(drawn->durBonus + drawn->statBonus, 1);  // a gift weapon always gains something
    }
}

TEST_F(LvConfigCardTest, EmptyPoolGivesNoCard) {
    Config::LvConfig empty;
    empty.ReInitRamList();
    EXPECT_EQ(empty.GetOne(CardType::武器, false), nullptr);
    EXPECT_EQ(empty.GetOne(CardType::魔物, true), nullptr);
}
