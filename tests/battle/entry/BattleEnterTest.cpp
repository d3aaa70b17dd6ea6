// The battle entry: the deck it hands to the battle per mode, and whether the
// run's card bag fits the dungeon's rated card count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/entry/BattleEnter.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

namespace {

class BattleEntry : public battletest::BattleFixture {};

TEST_F(BattleEntry, TheDeckPerMode) {
    Config::LvConfig level;
    level.assetName = "test_entry_level";
    // The level lists 3 monsters and 2 items, so the practice deck must hold 3 + 2 = 5 cards.
    level.monsters = {{.id = battletest::BOG_JELLY, .name = "jelly", .number = 3, .type = MonsterType::史莱姆种}};
    level.items = {{.id = battletest::POULTICE, .name = "poultice", .number = 2, .type = CardType::治疗}};
    // Registers the level and gives back the pointer that stands for it in the Deck calls below.
    Config::LvConfig* cfg = Config::LvConfigs::Put(level);

    std::vector<CardDataPtr> practice = BattleEnter::Deck(BattleType::Practice, cfg, std::nullopt);
    ASSERT_EQ(practice.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Positions 0 to 2 are the monsters, 3 and 4 the poultices.
        EXPECT_EQ(practice[i]->id, i < 3 ? battletest::BOG_JELLY : battletest::POULTICE) << "monsters first";
        EXPECT_EQ(practice[i]->type, i < 3 ? CardType::魔物 : CardType::治疗);
    }
    // The elements are pointers, so this compares identity: two copies of one monster must be
    // separate records, or a change to one would show in the other.
    EXPECT_NE(practice[0], practice[1]) << "a card per copy";

    std::vector<CardDataPtr> given = Cards({battletest::MOOR_WOLF, battletest::HEDGE_KNIFE});
    // Comparing the pointers shows that the given cards themselves are handed on, not copies of
    // them.
    EXPECT_EQ(BattleEnter::Deck(BattleType::Dungeon, nullptr, given), given) << "the list unchanged";
    EXPECT_EQ(BattleEnter::Deck(BattleType::Practice, cfg, given), given) << "a given list wins";
    // Without a given list, Challenge and Dungeon yield an empty deck. The dungeon case below
    // holds even with a level that has cards.
    EXPECT_TRUE(BattleEnter::Deck(BattleType::Challenge, nullptr, std::nullopt).empty());
    EXPECT_TRUE(BattleEnter::Deck(BattleType::Dungeon, cfg, std::nullopt).empty()) << "only practice reads the level";
    EXPECT_TRUE(BattleEnter::Deck(BattleType::Practice, nullptr, std::nullopt).empty());
}

TEST_F(BattleEntry, CheckCardNumAtTheRatedCountAndOneOver) {
    LocalData::cache->mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    // The rated count is looked up by map size, so the run needs a map with a size id before the
    // check is made.
    LocalData::cache->mapCtrler->sizeId = "mapsize_0";
    const int rated = ConfigRead::Get<int32_t>("地图尺寸表", "mapsize_0", "我方额定牌数");
    // The bag below spends 4 on its two knives and fills the rest with ones, so a rated count of 4
    // or less would leave no ones at the limit.
    ASSERT_GT(rated, 4);
    // The cost is TP x num summed over the bag.
    auto bagOf = [](int pairsOfTwo, int ones) {
        auto bag = std::make_shared<CardBag>();
        auto two = Item(battletest::HEDGE_KNIFE);
        two->TP = 2, two->num = pairsOfTwo;
        auto one = Item(battletest::POULTICE);
        one->TP = 1, one->num = ones;
        bag->general = {two, one};
        return bag;
    };
    struct Case {
        BattleType mode;
        int over;  // the bag's cost minus the rated count
        bool fits;
    };
    // Only the dungeon limits the bag: a cost equal to the rated count fits, one more does not.
    // Practice and Challenge accept bags above it.
    for (const Case& c : {Case{BattleType::Dungeon, 0, true}, Case{BattleType::Dungeon, 1, false},
                          Case{BattleType::Dungeon, -rated, true}, Case{BattleType::Practice, 1, true},
                          Case{BattleType::Challenge, 50, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " over " << c.over);
        // The knives cost 2 x 2 = 4 and the ones cost rated + over - 4, which adds up to rated +
        // over. For over = -rated the ones become -4 and the total is 0.
        LocalData::cache->cardBag = bagOf(2, rated + c.over - 4);
        EXPECT_EQ(BattleEnter::CheckCardNum(c.mode), c.fits);
    }
}

}  // namespace
