/*
 * Checks how a CardBag fills its general cards, monster decks and piece gifts by drawing, and how
 * cards are taken out again. The draws depend on two counters in GameContext, next for the order
 * stream and ramSeed for the free one, so a test sets them beforehand and can tell from next how
 * many order draws a call used. The fixture first sets up small item, monster and notice tables,
 * and the bag's results are then compared with these. Decks and gifts are kept under a number
 * chosen by the caller, and a missing or repeated number is logged as an error.
 */
#include <gtest/gtest.h>

#include "foundation/saves/CardBag.h"
#include "platform/engine/World.h"
#include "support/TestWorld.h"
#include "tests/foundation/cards/CardTestWorld.h"

namespace {

class CardBagTest : public ::testing::Test {
protected:
    cardtest::Tables tables;
    Config::LvConfig config;

    void SetUp() override {
        tables.Item(5, CardType::武器, "Blade").Set<int32_t>("伤害", 2);
        tables.Item(6, CardType::道具, "Lantern");
        tables.Item(7, CardType::盾牌, "Buckler");
        tables.Monster(1, MonsterType::野兽种, false);
        tables.Monster(2, MonsterType::亡灵种, false);
        config.items = {{5, "Blade", 2, CardType::武器}, {6, "Lantern", 1, CardType::道具},
                        {7, "Buckler", 1, CardType::盾牌}};
        // The notice that RmUserCard sends when it takes a card. The card's name fills {0}, so an
        // upgraded Blade reads "Lost Blade+2".
        auto& n = tables.Add("通知表", "lost");
        n.Set<std::string>("ID", "DungeonsScene_19");
        n.Set<std::string>("内容", "Lost {0}");
    }
    // Adds damage, dur and def into one number, so a bonus drawn on the free stream shows in the
    // comparison whichever of the three it went to.
    static std::vector<std::tuple<int, int, int>> Describe(const std::vector<CardDataPtr>& cards) {
        std::vector<std::tuple<int, int, int>> out;
        for (auto& c : cards) out.emplace_back(c->id, c->upgrade, c->damage + c->dur + c->def);
        return out;
    }
};

}  // namespace

// Which cards and levels come from the order stream; an upgrade step's bonus is
// drawn on the free stream, so both counters are set alike here.
TEST_F(CardBagTest, BoardGiftsRepeatForTheSameOrderCounter) {
    GameContext::next = 4242;
    GameContext::ramSeed = 77;
    CardBag a;
    a.RamGift(config, 6, 5000, 3);
    a.RamDungeonMonCard(11, {{1, "", 2, MonsterType::野兽种}, {2, "", 1, MonsterType::亡灵种}}, 4);
    a.RamPieceGift(config, 12, 3, 10000, 2);
    int after = GameContext::next;

    GameContext::next = 4242;
    GameContext::ramSeed = 1234;  // another player's free counter: same cards and levels
    CardBag ids;
    ids.RamGift(config, 6, 5000, 3);
    // A deck card takes one order draw, so four cards take 4. A piece gift strengthened for
    // certain takes three, for item, chance and level, so three gifts take 9. Taking both off
    // leaves the counter as it stood after the six general gifts.
    EXPECT_EQ(GameContext::next, after - 4 - 3 * 3);  // less the deck and the piece gifts
    for (size_t i = 0; i < a.general.size(); ++i) {
        // Only id and level are compared here, because the bonuses come from the free counter,
        // which was set differently for this bag.
        EXPECT_EQ(ids.general[i]->id, a.general[i]->id);
        EXPECT_EQ(ids.general[i]->upgrade, a.general[i]->upgrade);
    }

    // With both counters put back, even the bonuses must repeat, so whole descriptions can be
    // compared this time.
    GameContext::next = 4242;
    GameContext::ramSeed = 77;
    CardBag b;
    b.RamGift(config, 6, 5000, 3);
    b.RamDungeonMonCard(11, {{1, "", 2, MonsterType::野兽种}, {2, "", 1, MonsterType::亡灵种}}, 4);
    b.RamPieceGift(config, 12, 3, 10000, 2);

    EXPECT_EQ(GameContext::next, after);
    EXPECT_EQ(Describe(a.general), Describe(b.general));
    EXPECT_EQ(Describe(a.dungeonMons.at(11)), Describe(b.dungeonMons.at(11)));
    EXPECT_EQ(Describe(a.giftCards.at(12)), Describe(b.giftCards.at(12)));
    ASSERT_EQ(a.general.size(), 6u);
    for (auto& c : a.general) EXPECT_EQ(c->num, 1);
    for (auto& c : a.dungeonMons.at(11)) {
        EXPECT_EQ(c->type, CardType::魔物);
        EXPECT_EQ(c->num, 0);
    }
    for (auto& c : a.giftCards.at(12)) {
        EXPECT_TRUE(c->isNew);
        EXPECT_GE(c->upgrade, 1);  // strengthened with certainty
    }
}

TEST_F(CardBagTest, GiftLevelFollowsTheStrengthenDraw) {
    // The draws of one gift: the item pick, then the chance, then the level.
    CardBag none;
    // A chance of 0 never strengthens, so the level stays 0 although the maximum passed is 5.
    none.RamGift(config, 3, 0, 5);
    for (auto& c : none.general) EXPECT_EQ(c->upgrade, 0);

    int before = GameContext::next;
    CardBag sure;
    sure.RamGift(config, 1, 10000, 1);
    // The level is drawn even though a maximum of 1 leaves a single possible result. Skipping that
    // draw would shift every later result of the order stream.
    EXPECT_EQ(GameContext::next, before + 3);
    EXPECT_EQ(sure.general[0]->upgrade, 1);
}

TEST_F(CardBagTest, AddCardPutsTheRecordFirst) {
    CardBag bag;
    // A chance of 0 keeps the two gifts plain. They are there so that the new card has something
    // to be put in front of.
    bag.RamGift(config, 2, 0, 0);
    auto card = std::make_shared<CardData>();
    card->id = 99;
    // The same pointer comes back, so the caller and the bag go on sharing one record.
    EXPECT_EQ(bag.AddCard(card), card);
    EXPECT_EQ(bag.general.front()->id, 99);
    EXPECT_EQ(bag.general.size(), 3u);
}

TEST_F(CardBagTest, RmMonCardTakesOneCopyOfTheMatchingRecord) {
    struct Case {
        int num;
        size_t left;
        int numLeft;
    };
    // With one copy the record itself is erased and the deck shrinks from 2 to 1. With three
    // copies the record stays and its num drops to 2.
    for (Case c : {Case{1, 1, 0}, Case{3, 2, 2}}) {
        CardBag bag;
        auto& deck = bag.dungeonMons[7];
        auto other = std::make_shared<CardData>();
        other->id = 1;
        other->upgrade = 1;
        other->num = 1;
        auto hit = std::make_shared<CardData>();
        hit->id = 1;
        hit->num = c.num;
        // The upgraded record with the same id comes first on purpose: a search by id alone would
        // stop there and take the wrong copy.
        deck = {other, hit};
        CardData asked;
        asked.id = 1;
        bag.RmMonCard(asked, 7);
        ASSERT_EQ(deck.size(), c.left);
        // Once the last copy is taken there is no second record to read, so the remaining number
        // is checked only in the other case.
        if (c.left == 2) {
            EXPECT_EQ(deck[1]->num, c.numLeft);
        }
        EXPECT_EQ(deck[0]->num, 1);  // the other level is untouched
    }
}

TEST_F(CardBagTest, MapFaultsAreLoggedNotFatal) {
    testsupport::LogCapture log;
    CardBag bag;
    CardData asked;
    // No deck was ever made under 404, so the call logs one error and returns.
    bag.RmMonCard(asked, 404);
    EXPECT_EQ(log.errors.size(), 1u);

    bag.RamPieceGift(config, 3, 1, 0, 0);
    // Number 3 already holds gifts. The second call logs an error and leaves the single card in
    // place, neither replacing it nor adding its own two.
    bag.RamPieceGift(config, 3, 2, 0, 0);
    EXPECT_EQ(bag.giftCards.at(3).size(), 1u);
    EXPECT_EQ(log.errors.size(), 2u);

    Config::LvConfig empty;
    // With no items to choose from, nothing is drawn into the bag, even though two gifts were
    // asked for.
    bag.RamGift(empty, 2, 0, 0);
    EXPECT_TRUE(bag.general.empty());
}

TEST_F(CardBagTest, RmUserCardNamesAnUpgradedCardWithItsLevel) {
    CardBag bag;
    bag.RmUserCard();  // nothing to take: no notice
    auto card = std::make_shared<CardData>();
    card->Init(5, false, CardType::武器, 0);
    card->upgrade = 2;
    // Three copies show that RmUserCard takes the whole record, unlike RmMonCard, which takes one
    // copy. As it is the only record, the choice is certain.
    card->num = 3;
    bag.general = {card};
    testsupport::LogCapture log;
    bag.RmUserCard();
    EXPECT_TRUE(bag.general.empty());
    EXPECT_TRUE(log.Has("Lost Blade+2"));
}

TEST_F(CardBagTest, AllItemIdsFollowTheTable) {
    EXPECT_EQ(CardBag::ALL_ITEM_IDS(), (std::vector<int>{5, 6, 7}));
    // A new world brings its own tables: the list is built again from them.
    engine::World::Reset();
    cardtest::Tables other;
    other.Item(40, CardType::食物);
    EXPECT_EQ(CardBag::ALL_ITEM_IDS(), (std::vector<int>{40}));
}
