// What a picked role does with the pieces it reaches, on boards laid out for
// each case: food and the bonfire, rune stones, gift cards, the repair, every
// kind of box, the tower's prices and the shop's hand-outs, and pieces out of
// reach.
#include <memory>
#include <string>
#include <vector>

#include "dungeon/board/BoardRun.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/IRune.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/Money.h"
#include "foundation/saves/StashSave.h"
#include "platform/engine/ui/Text.h"
#include "foundation/tables/TableContent.h"
#include "platform/tabledb/Database.h"
#include "platform/tween/TweenAnim.h"

namespace {

using boardrun::BoardRun;

// The ids in this group are table keys. The first three go to Card and Name without the monster
// flag and are looked up in 道具表; MOOR_WOLF belongs with the flag set, so each id must be paired
// with the right flag.
constexpr int HEDGE_KNIFE = 100001;
constexpr int POULTICE = 200001;
constexpr int OATCAKE = 250001;
constexpr int MOOR_WOLF = 10301;

// Builds a new card with a count of one. Without `monster` the type is read from 道具表, so the id
// needs a row there; with it the type is fixed to 魔物 and this helper does no lookup of its own.
CardDataPtr Card(int id, bool monster = false) {
    auto c = std::make_shared<CardData>();
    c->Init(id, monster, monster ? CardType::魔物 : ConfigRead::Get<CardType>("道具表", id, "类型"), 0);
    c->num = 1;
    return c;
}

// The flag picks the table here as it does in Card, so a card and the name expected in a notice
// must be asked for with the same flag.
std::string Name(int id, bool monster = false) {
    return ConfigRead::Get<std::string>(monster ? "魔物表" : "道具表", id, "name");
}

// Finds a row by a linear search on its ID and returns a reference into the table, so a Set
// through it changes what the board reads afterwards. An ID that no row has gives the first row,
// not an error.
tabledb::Row& SizeRow(const std::string& id) {
    tabledb::Table& t = TableContent::Open().GetTable("地图尺寸表");
    for (int i = 0; i < t.RowCount(); ++i)
        if (t.RowAt(i).Get<std::string>("ID") == id) return t.RowAt(i);
    return t.RowAt(0);
}

// Counts the raises of the stash money's refresh event.
struct Refreshes {
    int count = 0;
    engine::HandlerId id;
    // The handler captures `this`, so the object must stay where it was built, and the destructor
    // has to take the handler off before `count` is gone. Raises before construction are not
    // counted, which is why tests build it just before the action they measure.
    Refreshes() { id = LocalData::stash->money->reset.Add([this] { ++count; }); }
    ~Refreshes() { LocalData::stash->money->reset.Remove(id); }
};

// Tests lay a board from strings, one per row, and address cells as {row, column}: in "#B.B" at
// row 2 the first box is {2, 1}. They pick a role, use a piece, let simulated time pass, then
// compare stamina, the grid, the cell's record and the log.
class Interact : public BoardRun {
protected:
    // Confirms the interaction with `piece`, then lets the role walk and act.
    void Use(Piece* piece, float seconds = 3.0f) {
        map->TryEnterElemt(piece);
        // Answers only when a dialog is open, so the same helper serves interactions that are
        // refused with a notice. The time must cover the walk and what follows it; shorter values
        // are passed where no walk is expected.
        if (DialogOpen()) Answer(true);
        Seconds(seconds);
    }
    std::string RoleName(const Piece* role) const { return role->GetConf<std::string>("name"); }
};

TEST_F(Interact, RiceAndBoneAreWalkedToAndRestoreStaminaUpToTheMaximum) {
    Stand({"E.1.2"});
    Piece* role = Role(0);
    // Starting at 50 leaves room for the full 25, so the first meal shows the plain gain and the
    // second one the cap.
    role->cache->action = 50;
    Pick(role);
    Piece* rice = At({0, 2});
    // Called directly instead of through Use, because the dialog's lines have to be read before it
    // is answered.
    map->TryEnterElemt(rice);
    EXPECT_EQ(DialogLine(1), G::Content(27, rice->config->Get<std::string>("name"), 25));
    EXPECT_EQ(DialogLine(2), G::Content(28));
    Answer(true);
    Seconds(2.0f);
    // 50 + 25 = 75 exactly, so the walk to the food took no stamina of its own.
    EXPECT_EQ(Stamina(role), 75);
    EXPECT_EQ(role->idx, (Vec2Int{0, 2}));
    EXPECT_EQ(Record({0, 2})->type, MapCellType::Role);
    // At finds no piece here although the role now stands on the cell; the role is reached through
    // Role or the cell's record.
    EXPECT_EQ(At({0, 2}), nullptr);
    EXPECT_TRUE(log.Has("notice DungeonsScene_20: "));

    Use(At({0, 4}));
    EXPECT_EQ(Stamina(role), Max(0));  // 75 + 50, held at the maximum
    EXPECT_EQ(role->idx, (Vec2Int{0, 4}));
    EXPECT_EQ(Grid({0, 2}), MapCellType::Road);
}

TEST_F(Interact, ABonfireIsOfferedForEveryEntranceAndRestsEveryRoleUnderTheNight) {
    // The head count has to be changed before Stand builds the board; with three entrances laid
    // out it then yields three roles.
    SizeRow("mapsize_1").Set<int32_t>("人数", 3);
    Stand({"E.3", "#E#", "#E#"});
    ASSERT_EQ(map->roles.size(), 3u);
    Piece* eater = Role(0);
    // Empty, partly filled and nearly full roles: the dialog offers 300, yet each ends at 100, so
    // the gain is capped per role. The eater's 0 also shows that using the fire needs no stamina.
    eater->cache->action = 0;
    Role(1)->cache->action = 30;
    Role(2)->cache->action = 99;
    Pick(eater);
    Piece* fire = At({0, 2});
    map->TryEnterElemt(fire);
    EXPECT_EQ(DialogLine(1), G::Content(27, fire->config->Get<std::string>("name"), 300));
    EXPECT_EQ(DialogLine(2), G::Content(29));
    Answer(true);
    // One frame is enough to raise the block but too short for the night to fall, so the eater
    // must still be on its entrance.
    engine::FrameLoop::RunInstant(1);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(eater->idx, (Vec2Int{0, 0}));  // no walk: the night moves it
    Seconds(0.8f);                          // the night has fallen
    EXPECT_EQ(eater->idx, (Vec2Int{0, 2}));
    EXPECT_TRUE(Blocked());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Stamina(Role(i)), 100) << "role " << i;
    // The move is checked in the grid, in the role's own index and in the cell's record, which
    // have to agree while the board is still blocked.
    EXPECT_EQ(Grid({0, 2}), MapCellType::Role);
    EXPECT_EQ(Grid({0, 0}), MapCellType::Road);
    EXPECT_EQ(Record({0, 2})->piece.Get(), eater);
    Seconds(0.8f);  // and lifted
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log.Has("notice DungeonsScene_13"));
    EXPECT_FALSE(map->onEatBonfire);
}

TEST_F(Interact, ARuneStoneGivesItsMagicStonesForFiveStamina) {
    Stand({"E.S"});
    Piece* role = Role(0);
    Piece* stone = At({0, 2});
    // The amount is stored under the stone's id, apart from the piece, and the entry is gone once
    // the stones are taken.
    LocalData::cache->runes->mapRunes.insert_or_assign(stone->id, 12);
    Pick(role);
    // One below the price of five: the role is refused before it walks, and the stash stays
    // untouched.
    role->cache->action = 4;
    Use(stone);
    EXPECT_TRUE(log.Has("notice DungeonsScene_8: " + RoleName(role) + " needs 5 stamina"));
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));
    EXPECT_EQ(Stored().magicStone, 0);

    // Exactly five: it takes the stones, then it is spent.
    role->cache->action = 5;
    // Built after the refused attempt, so the single raise expected below belongs to the payout
    // alone.
    Refreshes refreshes;
    map->TryEnterElemt(stone);
    EXPECT_EQ(DialogLine(1), G::Content(32, 5));
    Answer(true);
    // Long enough for the walk and the payout but short of the role's removal, so its stamina of 0
    // can still be read. The longer wait below lets the death finish, and `role` is not used after
    // it.
    Seconds(1.5f);
    EXPECT_EQ(Stored().magicStone, 12);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_TRUE(LocalData::cache->runes->mapRunes.empty());
    EXPECT_TRUE(log.Has("notice DungeonsScene_21: "));
    EXPECT_EQ(Stamina(role), 0);
    Seconds(3.5f);
    EXPECT_TRUE(map->roles.empty());
}

TEST_F(Interact, GiftCardsGoToTheFrontOfTheBagAndTheNoticeNamesOneOrCountsTheRest) {
    Stand({"E.w.w.w"});
    Piece* role = Role(0);
    const Vec2Int whites[] = {{0, 2}, {0, 4}, {0, 6}};
    // No card, one card and three cards: one card is announced by name, while none and three are
    // announced by number.
    const std::vector<std::vector<CardDataPtr>> gifts = {
        {}, {Card(HEDGE_KNIFE)}, {Card(POULTICE), Card(MOOR_WOLF, true), Card(OATCAKE)}};
    // Gifts are keyed by the id of the piece that gives them, so they must be stored after Stand
    // has created the pieces.
    for (int i = 0; i < 3; ++i) Bag().giftCards.insert_or_assign(At(whites[i])->id, gifts[i]);
    Bag().general.push_back(Card(OATCAKE));
    Pick(role);

    Use(At(whites[0]));
    EXPECT_TRUE(log.Has("notice DungeonsScene_23: You took 0 cards."));
    Use(At(whites[1]));
    EXPECT_TRUE(log.Has("notice DungeonsScene_24: A gift from the wanderer. " + Name(HEDGE_KNIFE)));
    map->TryEnterElemt(At(whites[2]));
    EXPECT_EQ(DialogLine(1), G::Content(30, 5, 3));
    Answer(true);
    Seconds(3.0f);
    EXPECT_TRUE(log.Has("notice DungeonsScene_23: You took 3 cards."));

    // Each card went to the front in turn: the last gift first, the old card last.
    std::vector<int> ids;
    for (const auto& c : Bag().general) ids.push_back(c->id);
    // Traced from the front: the bag starts as OATCAKE, then HEDGE_KNIFE goes before it, then
    // POULTICE, MOOR_WOLF and OATCAKE each go before the last. The three cards of one gift
    // therefore end up reversed.
    EXPECT_EQ(ids, (std::vector<int>{OATCAKE, MOOR_WOLF, POULTICE, HEDGE_KNIFE, OATCAKE}));
    EXPECT_TRUE(Bag().giftCards.empty());
    // Three gifts at five stamina each; the empty gift costs as much as the others, and the walks
    // add nothing.
    EXPECT_EQ(Stamina(role), Max(0) - 15);
    EXPECT_EQ(role->idx, (Vec2Int{0, 6}));
}

TEST_F(Interact, ABrokenWandererIsMendedForCurseDebrisWithoutAWalk) {
    Stand({"E.x"});
    Piece* role = Role(0);
    Piece* broken = At({0, 2});
    Pick(role);
    // One short of the price of 100, so the repair is refused.
    Stored().curseDebirs = 99;
    Use(broken, 0.5f);
    EXPECT_TRUE(log.Has("notice DungeonsScene_9: Not enough " + G::Content(42)));
    EXPECT_TRUE(broken->broken);

    Stored().curseDebirs = 150;
    map->TryEnterElemt(broken);
    EXPECT_EQ(DialogLine(1), G::Content(36, 100));
    Answer(true);
    Seconds(0.5f);
    EXPECT_FALSE(broken->broken);
    // The flag is held by both the piece and the cell's record, and mending has to clear both.
    EXPECT_FALSE(Record({0, 2})->broken);
    // 150 - 100 = 50; the repair is paid in curse debris, and the role's stamina stays full.
    EXPECT_EQ(Stored().curseDebirs, 50);
    EXPECT_EQ(Stamina(role), Max(0));
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));
    EXPECT_TRUE(log.Has("notice DungeonsScene_7"));
}

TEST_F(Interact, EveryKindOfBoxGivesWhatItHolds) {
    // Boxes of stones, food, gift cards, nothing known, a red and a blue monster.
    Stand({"E.B.B.B.B", "#.#######", "#B.B#####"});
    Piece* role = Role(0);
    // `cid` selects the variety within a kind: food 2 is the bone that restores 50, monster 1 is
    // the white one that gives cards, 2 is red and 4 is blue.
    struct Box {
        Vec2Int at;
        MapCellType holds;
        int cid;
    } boxes[] = {{{0, 2}, MapCellType::Rune, 1},    {{0, 4}, MapCellType::Food, 2},   {{0, 6}, MapCellType::Monster, 1},
                 {{0, 8}, MapCellType::Shop, 1},    {{2, 1}, MapCellType::Monster, 2}, {{2, 3}, MapCellType::Monster, 4}};
    for (const Box& b : boxes) {
        // The pieces already exist after Stand, so `cid` is written to both the record and the
        // piece, while the hidden kind is set on the record.
        auto e = Record(b.at);
        e->boxPreType = b.holds;
        e->cid = b.cid;
        At(b.at)->cid = b.cid;
    }
    // The contents are looked up by the box's own id, just as for an unboxed stone or a white
    // monster.
    LocalData::cache->runes->mapRunes.insert_or_assign(Record({0, 2})->id, 7);
    Bag().giftCards.insert_or_assign(Record({0, 6})->id, std::vector<CardDataPtr>{Card(HEDGE_KNIFE)});
    Pick(role);

    // Stones: paid inside the walk, the stones with it.
    Use(At({0, 2}));
    EXPECT_EQ(Stored().magicStone, 7);
    EXPECT_EQ(Stamina(role), Max(0) - 5);
    EXPECT_EQ(role->idx, (Vec2Int{0, 2}));
    // Food: with exactly five stamina the bone keeps the role alive.
    role->cache->action = 5;
    Use(At({0, 4}));
    // 5 - 5 + 50 = 50. The role passes through 0 on the way, so the meal has to count before an
    // empty role is taken for dead.
    EXPECT_EQ(Stamina(role), 50);
    ASSERT_EQ(map->roles.size(), 1u);
    // A white monster's gift cards.
    Use(At({0, 6}));
    EXPECT_EQ(Bag().general.front()->id, HEDGE_KNIFE);
    EXPECT_EQ(Stamina(role), 45);
    // A box that holds nothing the board knows stays shut.
    Use(At({0, 8}));
    EXPECT_EQ(role->idx, (Vec2Int{0, 6}));
    // Still 50 - 5 = 45 from the gift box: the unknown box takes no stamina and draws no walk.
    EXPECT_EQ(Stamina(role), 45);
    EXPECT_TRUE(At({0, 8}));
}

TEST_F(Interact, ABoxedMonsterLeapsOutRedCostsFiveAndStaysAMonsterAfterARestart) {
    // A red monster's box by the entrance, a blue monster's down the side road.
    Stand({"E.B", "#.#", "#B#"});
    Piece* role = Role(0);
    for (Vec2Int at : {Vec2Int{0, 2}, Vec2Int{2, 1}}) {
        Record(at)->boxPreType = MapCellType::Monster;
        // `x` is the row, so the box in row 0 gets the red monster's 2 and the one in row 2 the
        // blue monster's 4.
        Record(at)->cid = at.x == 0 ? 2 : 4;
        At(at)->cid = Record(at)->cid;
    }
    // Noted before the box is opened, to compare with the monster that comes out of it.
    const int blueId = Record({2, 1})->id;
    Pick(role);
    Use(At({0, 2}), 1.0f);
    EXPECT_TRUE(log.Has("notice DungeonsScene_22"));
    EXPECT_EQ(Stamina(role), Max(0) - 5);
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));  // no walk
    // Looked up again after the opening, so the checks apply to whatever piece the cell holds now
    // and not to the old box.
    Piece* red = At({0, 2});
    ASSERT_TRUE(red);
    EXPECT_EQ(red->type, MapCellType::Monster);
    EXPECT_EQ(red->cid, 2);
    EXPECT_EQ(Record({0, 2})->type, MapCellType::Monster);
    // The hidden kind stays on the record after the opening; `type` is what tells an opened box
    // from a closed one.
    EXPECT_EQ(Record({0, 2})->boxPreType, MapCellType::Monster);
    EXPECT_EQ(Record({0, 2})->piece.Get(), red);
    EXPECT_EQ(Grid({0, 2}), MapCellType::Monster);
    // Because the leap cancels the pick, the role has to be picked again before the second box can
    // be used.
    EXPECT_EQ(map->PickedRole(), nullptr);  // every pick cancelled
    EXPECT_EQ(map->monsters.size(), 1u);

    // A blue monster boxed comes out red, with the box's identifier (so its deck).
    Pick(role);
    Use(At({2, 1}), 1.0f);
    Piece* fromBlue = At({2, 1});
    ASSERT_TRUE(fromBlue);
    EXPECT_EQ(fromBlue->cid, 2);
    EXPECT_EQ(fromBlue->id, blueId);
    // Two openings at five each: the box with the blue monster costs the same as the red one's.
    EXPECT_EQ(Stamina(role), Max(0) - 10);

    // The game ends and starts again: the board shows the monsters, not boxes.
    engine::Scene::Unload();
    testsupport::RestartWorld();
    GameScene::Load();
    engine::FrameLoop::RunInstant(3);
    // The fixture's `map` pointed into the unloaded scene, so it must be fetched again before
    // Enter or any lookup. Piece pointers from before the restart are not used again either.
    map = engine::Scene::FindByPath(boardrun::Board())->GetComponent<DungeonMap>();
    Enter();
    for (Vec2Int at : {Vec2Int{0, 2}, Vec2Int{2, 1}}) {
        Piece* again = At(at);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->type, MapCellType::Monster);
        EXPECT_EQ(again->cid, 2);
    }
    // The stamina paid before the restart stays paid: 10 below the maximum, as it was before the
    // scene was unloaded.
    EXPECT_EQ(Stamina(Role(0)), Max(0) - 10);
}

TEST_F(Interact, TheTowerPricesRiseWithEachPurchaseAndARuneIsDrawnBeforeItIsPaidFor) {
    Stand({"E.T"});
    Piece* role = Role(0);
    Pick(role);
    const struct {
        int bought, curse, stones;
    } prices[] = {{0, 150, 50}, {1, 200, 60}, {2, 250, 70}, {5, 400, 100}};
    // The curse price is 150 + 50 per purchase and the stone price 50 + 10 per purchase: after
    // five purchases 150 + 250 = 400 and 50 + 50 = 100.
    for (const auto& p : prices) {
        Stored().useMagicTimes = p.bought;
        map->ShowMagic();
        EXPECT_EQ(map->magicCostText->text, G::Content(111, G::Content(53, G::Content(42), p.curse) + "，" +
                                                                 G::Content(53, G::Content(43), p.stones)))
            << p.bought << " bought";
    }
    Stored().useMagicTimes = 2;
    // Short of both: the curse debris is named.
    Stored().curseDebirs = 249;
    Stored().magicStone = 0;
    map->RamMagicRune(0);
    EXPECT_TRUE(log.Has("notice DungeonsScene_9: Not enough " + G::Content(42)));
    // Exactly the price after two purchases (150 + 100), so the first check passes and the missing
    // stones are named instead. Debris is tested before stones, and neither refusal opens a
    // dialog.
    Stored().curseDebirs = 250;
    map->RamMagicRune(0);
    EXPECT_TRUE(log.Has("notice DungeonsScene_9: Not enough " + G::Content(43)));
    EXPECT_FALSE(DialogOpen());

    // A group without run runes sells nothing and takes nothing.
    Stored().magicStone = 80;
    // Both prices can be paid here (250 and 70), so the empty group is the sole reason that the
    // confirmed purchase changes nothing. Drawing before paying is what keeps the stash whole.
    map->RamMagicRune(7);
    Answer(true);
    EXPECT_EQ(Stored().useMagicTimes, 2);
    EXPECT_EQ(Stored().curseDebirs, 250);
    EXPECT_FALSE(LocalData::cache->runes->cur);

    map->TryEnterElemt(At({0, 2}));
    EXPECT_TRUE(map->magicUI->ActiveInHierarchy());
    // Built after the refused and empty attempts, so it counts this purchase alone; a purchase
    // here raises the event twice, against once for a rune stone.
    Refreshes refreshes;
    map->RamMagicRune(1);
    EXPECT_EQ(DialogLine(1), G::Content(117, G::Content(115)));
    EXPECT_EQ(DialogLine(2), G::Content(118));
    Answer(true);
    EXPECT_EQ(Stored().useMagicTimes, 3);
    EXPECT_EQ(Stored().curseDebirs, 0);
    // 80 - 70 = 10, at the price for two earlier purchases; the counter then goes to 3 and sets
    // the next price.
    EXPECT_EQ(Stored().magicStone, 10);
    EXPECT_EQ(refreshes.count, 2);
    // Asserted, not merely expected, because the lines below read the rune through this pointer.
    ASSERT_TRUE(LocalData::cache->runes->cur);
    EXPECT_TRUE(log.Has("notice DungeonsScene_26: You gained the " + LocalData::cache->runes->cur->GetName()));
    EXPECT_FALSE(map->magicUI->ActiveInHierarchy());
    EXPECT_TRUE(map->runeShowBtn->ActiveInHierarchy());
    EXPECT_EQ(Stamina(role), Max(0));  // the tower costs no stamina
    EXPECT_EQ(role->idx, (Vec2Int{0, 0}));

    // The rune's details in the information panel.
    map->ShowRuneDetail();
    // The panel is found by its path in the scene; the assertion covers both a missing page and a
    // hidden one before its text is read.
    engine::SceneObject* page = engine::Scene::FindByPath(std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_info/page_2");
    ASSERT_TRUE(page && page->ActiveInHierarchy());
    EXPECT_EQ(page->Find("txt_name")->GetComponent<engine::Text>()->text, LocalData::cache->runes->cur->GetName());
}

TEST_F(Interact, TheShopHandsItsGoodsToTheBoard) {
    Stand({"E.$"});
    Piece* role = Role(0);
    // Low enough that the food's 50 fits under the maximum: 20 + 50 = 70 at the end, so neither
    // entering the shop nor buying costs stamina.
    role->cache->action = 20;
    auto& shop = *LocalData::cache->shop;
    // The shop's own stock is dropped, so that indices 0 to 2 in the loop below name exactly the
    // potion, the stone and the food.
    shop.goods.clear();
    for (ShopItemType t : {ShopItemType::Potion, ShopItemType::MagicStone, ShopItemType::Food}) {
        auto g = std::make_shared<ShopCache::ShopItem>();
        g->type = t;
        g->amount = g->goodsAmount = 1;
        shop.goods.push_back(g);
    }
    Stored().curseDebirs = 3;
    Pick(role);
    map->TryEnterElemt(At({0, 2}));
    EXPECT_TRUE(map->shopUI->Owner()->ActiveInHierarchy());
    Refreshes refreshes;
    // Buys directly with the board as the receiver, past the shop's window. Three debris pay for
    // three goods at one each and leave 0.
    for (int i = 0; i < 3; ++i) shop.Buy(i, *map);
    EXPECT_TRUE(LocalData::cache->runes->cur);
    EXPECT_TRUE(map->runeShowBtn->ActiveInHierarchy());
    EXPECT_EQ(Stored().magicStone, 1);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(Stamina(role), 70);
    EXPECT_EQ(Stored().curseDebirs, 0);
}

TEST_F(Interact, PiecesOutOfReachOfThePickedRoleOfferNothing) {
    Stand({"E.#1r", "#E###"});
    Piece* role = Role(0);
    Pick(role);
    // The rock at {0, 2} cuts the corridor, so neither the food at {0, 3} nor the monster at {0,
    // 4} has a path from either entrance.
    map->TryEnterElemt(At({0, 3}));
    EXPECT_FALSE(DialogOpen());
    map->TryEnterBattle(At({0, 4}));
    EXPECT_EQ(map->BattleMonster(), nullptr);
    // Picking the far monster does not bring it into reach either.
    Pick(At({0, 4}));
    map->TryEnterBattle(At({0, 4}));
    EXPECT_EQ(map->BattleMonster(), nullptr);
    engine::SceneObject* dialog = engine::Scene::FindByPath(std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_battlestart");
    // The battle panel must stay hidden as well: a missing battle monster alone would not show
    // that no dialog was opened.
    EXPECT_FALSE(dialog->ActiveInHierarchy());
}

}  // namespace
