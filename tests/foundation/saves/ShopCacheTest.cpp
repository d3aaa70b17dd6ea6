// The run's shop on the real content: its weighted draws at their band edges,
// the goods it makes, and purchases handed to a recording board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Settings.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

// Finds a counter value whose first draw gives want. The upper bound lies one above the largest
// number drawn, so 1 and 7 stand for draws from 1 to 6.
int CounterGiving(int min, int max, int want) { return testsupport::CounterFor({{min, max, want}}); }

// Records what a purchase hands to the board.
class RecordingBoard : public ShopCache::IBoard {
public:
    std::vector<std::string> calls;
    std::shared_ptr<IRune> rune;
    void UseRolesAction(int action) override { calls.push_back("UseRolesAction(" + std::to_string(action) + ")"); }
    void UseMagicStone(int num) override { calls.push_back("UseMagicStone(" + std::to_string(num) + ")"); }
    void UseCurse(int num) override { calls.push_back("UseCurse(" + std::to_string(num) + ")"); }
    void AddRune(std::shared_ptr<IRune> r) override {
        // The name is read before the move, because the move leaves r empty. A null rune is
        // written as "none" instead of being dereferenced.
        calls.push_back("AddRune(" + (r ? r->ClassName() : std::string("none")) + ")");
        rune = std::move(r);
    }
};

const char* const GROUP_0[] = {"adcbuff_1_1", "adcbuff_1_2", "adcbuff_1_3", "adcbuff_1_4",
                               "adcbuff_1_5", "adcbuff_1_6", "adcbuff_1_7"};

class Shop : public ::testing::Test {
protected:
    void SetUp() override {
        // The run is a global, so each test puts a new one in place. The shop comes from the
        // constructor of CacheSave, while the map and the card bag are filled in here.
        auto& cache = *(LocalData::cache = std::make_shared<CacheSave>());
        cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
        // The size decides which card pool the shop draws from; for this one it is
        // "shop_pool_small".
        cache.mapCtrler->sizeId = "mapsize_0";
        cache.map = std::make_shared<CacheSave::MapCache>();
        cache.cardBag = std::make_shared<CardBag>();
    }
    ShopCache& shop() { return *LocalData::cache->shop; }
    int& curse() { return LocalData::cache->map->curseDebirs; }
    // Puts a good straight on the shelf without any draw. The shelf holds the pointer, so the
    // returned reference is valid only until the goods are cleared or refilled.
    ShopCache::ShopItem& Good(ShopItemType type, int id = 0, int amount = 1) {
        auto g = std::make_shared<ShopCache::ShopItem>();
        g->type = type, g->id = id, g->amount = amount, g->goodsAmount = 1;
        shop().goods.push_back(g);
        return *g;
    }
    // Rune goods are made by class name, so the names of group 0 must stay registered for as long
    // as the fixture lives.
    ftest::ScopedRunes runes{std::vector<std::string>(std::begin(GROUP_0), std::end(GROUP_0))};
    RecordingBoard board;
};

TEST_F(Shop, WeightedDrawsAtTheirBandEdges) {
    const std::pair<int, ShopItemType> kinds[] = {
        {6, ShopItemType::Card},        {5, ShopItemType::Food},   {4, ShopItemType::MagicStone},
        {3, ShopItemType::CurseDebris}, {2, ShopItemType::Potion}, {1, ShopItemType::Rune},
    };
    for (auto [r, want] : kinds) {
        // The counter is set again before each call, since a draw moves it on.
        GameContext::next = CounterGiving(1, 7, r);
        EXPECT_EQ(shop().RamItem(), want) << "draw " << r;
    }
    // Both ends of each band: 101 to 200 gives no upgrade, 51 to 100 one, 26 to 50 two, 11 to 25
    // three, 2 to 10 four, and only 1 gives five. With 200 equal draws that is 50, 25, 12.5, 7.5,
    // 4.5 and 0.5 percent.
    const std::pair<int, int> upgrades[] = {{200, 0}, {101, 0}, {100, 1}, {51, 1}, {50, 2}, {26, 2},
                                            {25, 3},  {11, 3},  {10, 4},  {2, 4},  {1, 5}};
    for (auto [r, want] : upgrades) {
        GameContext::next = CounterGiving(1, 201, r);
        EXPECT_EQ(shop().RamCardUpTimes(), want) << "draw " << r;
    }
}

TEST_F(Shop, CardGoodsComeFromTheSizesPool) {
    const auto& items = Config::LvConfigs::Get("shop_pool_small")->items;
    // A card good takes two draws in this order: the index in the pool, here 4, then the upgrade
    // roll, here 30. One counter value has to satisfy both.
    GameContext::next = testsupport::CounterFor({{0, static_cast<int>(items.size()), 4}, {1, 201, 30}});
    shop().Factory(ShopItemType::Card);
    ASSERT_EQ(shop().goods.size(), 1u);
    EXPECT_EQ(shop().goods[0]->id, items[4].id);
    // The amount of a card good is its number of upgrades: a roll of 30 falls in the band from 26
    // to 50, which gives 2.
    EXPECT_EQ(shop().goods[0]->amount, 2);
    EXPECT_EQ(shop().goods[0]->goodsAmount, 1);

    // A refill replaces the shelf with 1 to 7 fresh goods.
    shop().GenrGoods();
    EXPECT_GE(shop().goods.size(), 1u);
    EXPECT_LE(shop().goods.size(), 7u);
    for (const auto& g : shop().goods) {
        EXPECT_NE(g->type, ShopItemType::Empty);
        EXPECT_EQ(g->goodsAmount, 1);
        // Only a card's amount may differ from 1, as it holds the rolled upgrades.
        if (g->type != ShopItemType::Card) {
            EXPECT_EQ(g->amount, 1);
        }
    }
}

TEST_F(Shop, ACardFromAnEmptyPoolIsNoGood) {
    Config::LvConfig empty;
    empty.assetName = "empty_pool";
    Config::LvConfigs::Put(empty);
    // The fixture's run has the first map size, so its pool cell is pointed at the configuration
    // without items.
    TableContent::Open().GetTable("地图尺寸表").RowAt(0).Set<tabledb::LevelConfigRef>("牌池", {"empty_pool"});
    testsupport::LogCapture log;
    const int next = GameContext::next = 500;
    shop().Factory(ShopItemType::Card);
    EXPECT_TRUE(shop().goods.empty());
    EXPECT_TRUE(log.HasError("card pool is empty"));
    // The pool must be checked before the index is drawn, because an empty range has no index to
    // give.
    EXPECT_EQ(GameContext::next, next);  // nothing drawn
}

TEST_F(Shop, EachKindIsHandedOutForOneDebris) {
    struct Case {
        ShopItemType type;
        std::string call;  // what the board is asked, "" for none
        std::string name;  // in the notice
    };
    const Case cases[] = {
        {ShopItemType::Card, "", "卡牌"},
        {ShopItemType::Food, "UseRolesAction(-50)", "体力"},
        {ShopItemType::MagicStone, "UseMagicStone(1)", "Magic Stones"},
        {ShopItemType::CurseDebris, "UseCurse(1)", "Curse Debris"},
        {ShopItemType::Potion, "AddRune", "效果药水"},
        {ShopItemType::Rune, "AddRune", "符文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        shop().goods.clear();
        board.calls.clear();
        LocalData::cache->cardBag->general.clear();
        // With the settings emptied, the "Cache" key found below can only come from this case's
        // purchase.
        engine::Settings::DeleteAll();
        // Another good stands in slot 0, so that buying index 1 shows that the right slot is
        // emptied.
        Good(ShopItemType::Food);
        Good(c.type, 100002, 0);  // a card good of level 0
        curse() = 1;  // exactly the price
        testsupport::LogCapture log;
        int succ = 0;
        shop().Buy(1, board, [&] { ++succ; });

        // The board only records UseCurse(1) and adds nothing to the balance, so the debris good
        // also ends at 0 after its price is paid.
        EXPECT_EQ(curse(), 0);
        EXPECT_EQ(shop().goods[1]->type, ShopItemType::Empty);
        EXPECT_EQ(shop().goods[0]->type, ShopItemType::Food);
        EXPECT_EQ(succ, 1);
        EXPECT_TRUE(log.Has("notice DungeonsScene_12: Got: " + c.name));
        EXPECT_TRUE(engine::Settings::HasKey("Cache"));
        if (c.call.empty()) {
            EXPECT_TRUE(board.calls.empty());
        } else {
            ASSERT_EQ(board.calls.size(), 1u);
            // Only the start is compared, since the rune's class is drawn and the table above
            // names no more than "AddRune".
            EXPECT_EQ(board.calls[0].rfind(c.call, 0), 0u) << board.calls[0];
        }
        if (c.call == "AddRune") {
            ASSERT_TRUE(board.rune);
            EXPECT_EQ(board.rune->ClassName().rfind("adcbuff_1_", 0), 0u);  // group 0
            EXPECT_EQ(static_cast<ftest::TestRune&>(*board.rune).genrs, 1);
        }
        if (c.type == ShopItemType::Card) {
            auto& bag = LocalData::cache->cardBag->general;
            ASSERT_EQ(bag.size(), 1u);
            const CardData& card = *bag[0];
            EXPECT_EQ(card.id, 100002);
            EXPECT_EQ(card.type, CardType::武器);
            EXPECT_EQ(card.upgrade, 0);
            // Dealt and counted like a gift, and raised by one upgrade step even at level 0.
            EXPECT_EQ(card.num, 1);
            // The same card at level 0 without the purchase's upgrade step. The sum of damage and
            // durability is compared, so the check holds whichever of the two the step raised.
            CardData base;
            base.Init(100002, false, CardType::武器, 0);
            EXPECT_GT(card.damage + card.dur, base.damage + base.dur);
        }

        // The slot is sold out: a second tap does nothing.
        testsupport::LogCapture again;
        // Five debris would pay for another purchase, so only the empty slot can be what stops it.
        curse() = 5;
        shop().Buy(1, board, [&] { ++succ; });
        EXPECT_EQ(curse(), 5);
        EXPECT_EQ(succ, 1);
        EXPECT_FALSE(again.Has("notice"));
    }
}

TEST_F(Shop, WhatIsNotSoldChangesNothing) {
    Good(ShopItemType::Card, 100002, 3);
    // A copy of the good itself, not of its pointer, so later changes to the slot can't alter what
    // it is compared with.
    const auto before = *shop().goods[0];
    int succ = 0;
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(shop().goods[0]->type, before.type) << what;
        EXPECT_EQ(shop().goods[0]->goodsAmount, before.goodsAmount) << what;
        EXPECT_TRUE(LocalData::cache->cardBag->general.empty()) << what;
        EXPECT_TRUE(board.calls.empty()) << what;
        EXPECT_EQ(succ, 0) << what;
        EXPECT_FALSE(engine::Settings::HasKey("Cache")) << what;
    };
    {
        testsupport::LogCapture log;
        curse() = 0;
        shop().Buy(0, board, [&] { ++succ; });
        EXPECT_TRUE(log.Has("notice DungeonsScene_9: Not enough Curse Debris."));
        unchanged("too little debris");
    }
    {
        testsupport::LogCapture log;
        // Three debris are enough to pay, so the index alone decides. With one good on the shelf,
        // -1 and 1 lie just outside the range at either end, and neither gives a notice.
        curse() = 3;
        shop().Buy(-1, board, [&] { ++succ; });
        shop().Buy(1, board, [&] { ++succ; });
        EXPECT_EQ(curse(), 3);
        EXPECT_FALSE(log.Has("notice"));
        unchanged("a bad index");
    }
}

TEST_F(Shop, ARuneGroupWithoutARuneSellsNothing) {
    // No run rune of group 0 in the table: the draw gives none, so nothing is paid.
    for (auto* row : TableContent::Open().GetTable("符文表").Rows())
        if (row->Get<int32_t>("类型") == 0) row->Set<int32_t>("类型", 7);
    // Potions are tested along with runes because both take their rune from group 0.
    for (ShopItemType type : {ShopItemType::Rune, ShopItemType::Potion}) {
        shop().goods.clear();
        Good(type);
        curse() = 2;
        // A rune already carried in the run must survive a draw that finds nothing.
        const std::shared_ptr<IRune> carried = std::make_shared<ftest::TestRune>();
        LocalData::cache->runes->cur = carried;
        testsupport::LogCapture log;
        int succ = 0;
        shop().Buy(0, board, [&] { ++succ; });
        EXPECT_EQ(curse(), 2);
        EXPECT_EQ(shop().goods[0]->type, type);
        EXPECT_EQ(shop().goods[0]->goodsAmount, 1);
        EXPECT_EQ(LocalData::cache->runes->cur, carried);
        EXPECT_TRUE(board.calls.empty());
        EXPECT_EQ(succ, 0);
        EXPECT_FALSE(log.Has("DungeonsScene_12"));
        EXPECT_TRUE(log.HasError("gives no rune"));
    }
}

}  // namespace
