// The shop panel's slots on the real template: one per good in shelf order,
// the sold-out look, a purchase through a slot's button handed to the board,
// a second tap on a sold-out slot, and the food good on the real board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/board/BoardTestScene.h"
#include "dungeon/pieces/PieceHead.h"
#include "dungeon/shop/ShopUI.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Button.h"
#include "support/TestWorld.h"

namespace {

using namespace boardtest;

// Records what a purchase hands to the board.
class RecordingBoard : public engine::Component, public ShopCache::IBoard {
public:
    // Each call is kept as text with its argument, so one comparison covers which method ran, with
    // what amount and in which order.
    std::vector<std::string> calls;
    void UseRolesAction(int action) override { calls.push_back("UseRolesAction(" + std::to_string(action) + ")"); }
    void UseMagicStone(int num) override { calls.push_back("UseMagicStone(" + std::to_string(num) + ")"); }
    void UseCurse(int num) override { calls.push_back("UseCurse(" + std::to_string(num) + ")"); }
    void AddRune(std::shared_ptr<IRune>) override { calls.push_back("AddRune"); }
};

// Puts the shop panel under the board's own object but points its board at the recorder, so a
// purchase is only written down and doesn't change the map. The food test swaps the real map back
// in.
class ShopPanel : public ::testing::Test {
protected:
    void SetUp() override {
        map = MakeBoard();
        StoredRun(4, 4);
        engine::SceneObject* panel = Rect(map->Owner(), "panel_shop", {1200, 400});
        shop = panel->AddComponent<ShopUI>();
        shop->shelves = Rect(panel, "shelves", {1200, 300});
        shop->bg = Rect(panel, "bg", {1200, 400});
        shop->goodsTemplate = {DungeonScene::GOODS};
        recorder = panel->AddComponent<RecordingBoard>();
        shop->board = recorder;
        map->shopUI = shop;
    }
    // Appends to the goods in the cache, from which GenrGoods makes the slots, so it has to run
    // first. Empty gets a goodsAmount of 0 and shows as sold out from the start.
    void Goods(std::vector<ShopItemType> kinds) {
        auto& goods = LocalData::cache->shop->goods;
        for (ShopItemType k : kinds) {
            auto g = std::make_shared<ShopCache::ShopItem>();
            g->type = k;
            g->amount = 1;
            g->goodsAmount = k == ShopItemType::Empty ? 0 : 1;
            goods.push_back(g);
        }
    }
    // Valid only after GenrGoods, since the index is the child position on the shelves, which
    // follows the order of the goods.
    GoodsItem* Slot(size_t i) { return shop->shelves->Child(i)->GetComponent<GoodsItem>(); }
    // True only when all three signs agree: picture hidden, price hidden and the slot's own image
    // at the sold-out alpha.
    static bool SoldOutLook(GoodsItem* slot) {
        return !slot->img->Owner()->ActiveSelf() && !slot->priceGo->ActiveSelf() &&
               slot->Owner()->GetComponent<engine::Image>()->color.a == GoodsItem::SOLD_OUT_ALPHA;
    }
    // Returns a reference into the cache, so a test can set the debris in hand and later read what
    // a purchase left.
    int& Curse() { return LocalData::cache->map->curseDebirs; }

    DungeonMap* map = nullptr;
    ShopUI* shop = nullptr;
    RecordingBoard* recorder = nullptr;
};

TEST_F(ShopPanel, ASlotPerGoodAndABoughtSlotTurnsSoldOut) {
    Goods({ShopItemType::Food, ShopItemType::CurseDebris, ShopItemType::Empty});
    shop->GenrGoods();
    ASSERT_EQ(shop->shelves->ChildCount(), 3u);
    EXPECT_EQ(Slot(0)->priceText->text, "1");
    EXPECT_TRUE(Slot(0)->img->Owner()->ActiveSelf());
    EXPECT_TRUE(SoldOutLook(Slot(2)));

    // One debris pays for exactly one good at price 1. The food takes it to 0, which leaves the
    // next slot in stock but out of reach.
    Curse() = 1;
    auto* button = Slot(0)->Owner()->GetComponent<engine::Button>();
    button->Click();
    // The amount is negative because the board counts actions used: using -50 gives 50 back, as
    // the food test shows on real roles.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"UseRolesAction(-50)"}));
    EXPECT_EQ(Curse(), 0);
    EXPECT_TRUE(SoldOutLook(Slot(0)));

    // A second tap on the sold-out slot, and a purchase short of debris: nothing is handed out.
    button->Click();
    Slot(1)->Owner()->GetComponent<engine::Button>()->Click();
    // Two different refusals lie behind the unchanged count: slot 0 has nothing left to sell,
    // while slot 1 is stocked but the balance is 0. That is why slot 1 must not look sold out.
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_FALSE(SoldOutLook(Slot(1)));
    EXPECT_EQ(Curse(), 0);

    shop->ClearGoods();
    // The cleared slots are counted after a frame, once their destruction has gone through.
    Frame();
    EXPECT_EQ(shop->shelves->ChildCount(), 0u);
}

TEST_F(ShopPanel, FoodFromTheShopGivesEveryPlacedRoleFiftyUpToItsOwnMaximum) {
    auto& board = *LocalData::cache->map;
    board.entrances = {{0, 0}, {0, 1}};
    for (int i = 0; i < 2; ++i) {
        auto e = Element(MapCellType::Role, {0, i}, i, i);
        // The two values cover both outcomes of adding 50: 70 would become 120 and is held at 100,
        // while 20 becomes 70 in full.
        e->action = i == 0 ? 70 : 20;
        board.elemts.push_back(e);
    }
    // Entrances and role elements must be in the cache before loading starts, because the pieces
    // are made from them. Loading runs over several frames, hence the steps before the roles are
    // counted.
    map->StartLoading();
    for (int f = 0; f < 6; ++f) Frame();
    ASSERT_EQ(map->roles.size(), 2u);
    shop->board = map;
    Goods({ShopItemType::Food});
    shop->GenrGoods();
    Curse() = 3;
    Slot(0)->Buy();
    EXPECT_EQ(board.elemts[0]->action, 100);
    EXPECT_EQ(board.elemts[1]->action, 70);
    // The price is taken once per purchase, not per role fed: 3 less 1 leaves 2, though two roles
    // gained actions.
    EXPECT_EQ(Curse(), 2);
}

}  // namespace
