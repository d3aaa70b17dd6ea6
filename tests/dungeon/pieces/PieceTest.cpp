// Pieces, stamina rows, the floating icon and the detail panel, made from the
// board's real templates on the real content: the stamina clamp, the looks
// each kind shows and hides by name, the stamina row's run to a new value,
// the icon names, and what the detail panel tells of each piece.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon/board/BoardTestScene.h"
#include "dungeon/pieces/ElemtNotice.h"
#include "dungeon/pieces/MonsterDetailUI.h"
#include "dungeon/pieces/PieceHead.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Button.h"
#include "support/TestWorld.h"

namespace {

using namespace boardtest;

// False covers both a missing path and an inactive object, so only a true result proves that the
// path exists. ActiveInHierarchy also takes the parents in: a look under a hidden branch counts as
// hidden even if its own flag is on.
bool Shown(const Piece* p, const std::string& path) {
    engine::SceneObject* o = p->Owner()->Find(path);
    return o && o->ActiveInHierarchy();
}

// Each test gets a fresh board and a 4 x 4 stored run. Pieces are then made by hand, with Make for
// bare ones and Role for those that need a record and a stamina row.
class Pieces : public ::testing::Test {
protected:
    void SetUp() override {
        map = MakeBoard();
        StoredRun(4, 4);
    }
    Piece* Make(MapCellType type) {
        Piece* p = Piece::Create(map->pieceParent->Owner(), type);
        p->map = map;
        return p;
    }
    // A role piece with its record and its stamina row, as the board makes one.
    Piece* Role(int cid, int action) {
        Piece* p = Make(MapCellType::Role);
        p->SetRoleId(cid);
        p->cache = Element(MapCellType::Role, {0, 0}, cid, 0);
        // Written straight into the record, not through UseAction, so a case starts from exactly
        // the value it names.
        p->cache->action = action;
        auto* head = engine::Templates::Instantiate(DungeonScene::HEAD, map->headParent.Get())->GetComponent<PieceHead>();
        head->map = map;
        head->SetPiece(p);
        // The link goes both ways: SetPiece tells the row its piece, and this lets the piece drive
        // its row when stamina or the pick changes.
        p->head = head;
        // True puts the value up at once; with false the row runs towards it over several frames.
        head->SetAction(action, true);
        return p;
    }
    DungeonMap* map = nullptr;
};

// A negative take gives stamina back. With a maximum of 100, 95 take -50 would reach 145 and is
// held at 100, while 30 take 50 would fall to -20 and is held at 0.
TEST_F(Pieces, StaminaStaysWithinNoneAndTheRolesMaximum) {
    const int max = ConfigRead::Get<int32_t>("角色表", 0, "体力");
    const struct {
        int start, take, left;
    } cases[] = {{max, -50, max}, {max - 5, -50, max}, {30, 50, 0}, {5, 5, 0}, {60, 5, 55}, {10, -5, 15}};
    for (const auto& c : cases) {
        Piece* role = Role(0, c.start);
        role->UseAction(c.take, false);
        // The record has its final value as soon as UseAction returns. The row's text is still
        // running then, so it is read only after the frames below.
        EXPECT_EQ(role->cache->action, c.left) << c.start << " take " << c.take;
        for (int f = 0; f < 40; ++f) Frame();
        EXPECT_EQ(role->head->actText->text, std::to_string(c.left) + "/" + std::to_string(max));
    }
}

TEST_F(Pieces, EachKindShowsItsOwnLooks) {
    Piece* red = Make(MapCellType::Monster);
    // The second argument says whether the monster is broken. Whole, it shows the piece and its
    // shadow; broken, both give way to img_destory.
    red->SetMonsterId(2, false);
    EXPECT_TRUE(Shown(red, "panel/img_role/img_piece"));
    EXPECT_TRUE(Shown(red, "panel/img_shadow"));
    EXPECT_FALSE(Shown(red, "panel/img_destory"));
    EXPECT_EQ(red->PieceId(), "chess_monster_2");
    // The mark for a piece within a role's reach depends on its kind: img_1 for this red monster,
    // img_2 for a whole white, img_3 for the shop. A broken white has a mark of its own under
    // img_destory.
    red->ResetRolePickImg(true);
    EXPECT_TRUE(Shown(red, "panel/img_role/img_jh/img_1"));

    Piece* broken = Make(MapCellType::Monster);
    broken->SetMonsterId(1, true);
    EXPECT_FALSE(Shown(broken, "panel/img_role/img_piece"));
    EXPECT_FALSE(Shown(broken, "panel/img_shadow"));
    EXPECT_TRUE(Shown(broken, "panel/img_destory"));
    EXPECT_EQ(broken->config, ConfigRead::GetEntity("棋子表", "chess_dx_1"));
    broken->ResetRolePickImg(true);
    EXPECT_TRUE(Shown(broken, "panel/img_destory/img_jh"));
    // Repair comes while the mark is lit and ResetRolePickImg is not called again, so Repair
    // itself has to carry the mark over to the whole piece's look. It also moves config from the
    // broken row to the normal one.
    broken->Repair();
    EXPECT_FALSE(broken->broken);
    EXPECT_FALSE(Shown(broken, "panel/img_destory"));
    EXPECT_TRUE(Shown(broken, "panel/img_role/img_piece"));
    // Repaired, it is a white monster within reach: the gifts mark.
    EXPECT_TRUE(Shown(broken, "panel/img_role/img_jh/img_2"));
    EXPECT_EQ(broken->config, ConfigRead::GetEntity("棋子表", "chess_monster_1"));

    Piece* shop = Make(MapCellType::Shop);
    shop->SetElemt(MapCellType::Shop, 1);
    // The shop's id does not follow from its cid of 1, unlike those of monsters and stones.
    EXPECT_EQ(shop->PieceId(), "chess_role_9");
    shop->ResetRolePickImg(true);
    EXPECT_TRUE(Shown(shop, "panel/img_role/img_jh/img_3"));

    const struct {
        int cid;
        const char* mark;
    } foods[] = {{1, "img_1"}, {2, "img_1"}, {3, "img_2"}};
    for (const auto& f : foods) {
        Piece* food = Make(MapCellType::Food);
        food->SetElemt(MapCellType::Food, f.cid);
        const std::string own = "food/food_" + std::to_string(f.cid);
        EXPECT_TRUE(Shown(food, own));
        // img must point at the picture of this very food, since each cid has its own object under
        // the food branch.
        EXPECT_EQ(food->img->Owner(), food->Owner()->Find(own));
        food->ResetRolePickImg(true);
        EXPECT_TRUE(Shown(food, std::string("food/img_jh/") + f.mark)) << f.cid;
        EXPECT_FALSE(Shown(food, std::string("food/img_jh/") + (f.cid == 3 ? "img_1" : "img_2"))) << f.cid;
        // The arrow of a picked piece is separate from the marks under img_jh, and sits in the
        // branch of the piece's kind.
        food->ResetSelfPickImg(true);
        EXPECT_TRUE(Shown(food, "food/img_jiantou"));
    }

    Piece* stone = Make(MapCellType::Rune);
    stone->SetElemt(MapCellType::Rune, 2);
    EXPECT_EQ(stone->PieceId(), "chess_stone_2");
    EXPECT_TRUE(Shown(stone, "stone"));
    EXPECT_FALSE(Shown(stone, "food"));
    stone->ResetSelfPickImg(true);
    EXPECT_TRUE(Shown(stone, "stone/img_jiantou"));
    EXPECT_FALSE(Shown(stone, "panel/img_role/img_jiantou"));
}

TEST_F(Pieces, PickingLightsTheRowAndTheArrowAndUnpickingPutsThemOut) {
    Piece* role = Role(1, 80);
    role->SetPick(true);
    EXPECT_TRUE(role->pick());
    EXPECT_TRUE(role->head->selected());
    // Selection shows as a swap of the background sprite, so comparing pointers is enough.
    EXPECT_EQ(role->head->bg->sprite, role->head->bgOnSelect);
    EXPECT_TRUE(Shown(role, "panel/img_role/img_jiantou"));
    role->SetPick(false);
    EXPECT_FALSE(role->head->selected());
    EXPECT_EQ(role->head->bg->sprite, role->head->bgUnselect);
    EXPECT_FALSE(Shown(role, "panel/img_role/img_jiantou"));
}

TEST_F(Pieces, TheStaminaRowRunsToItsNewValueOverAThirdOfASecond) {
    Piece* role = Role(0, 100);
    PieceHead* head = role->head.Get();
    head->SetAction(50, false);
    // Part-way: between the old and the new value.
    for (int f = 0; f < 8; ++f) Frame();
    // stoi stops at the slash, so a text such as 73/100 reads as 73.
    const int shown = std::stoi(head->actText->text);
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 100);
    EXPECT_GT(head->bar->FillAmount(), 0.5f);
    for (int f = 0; f < 40; ++f) Frame();
    EXPECT_EQ(head->actText->text, "50/100");
    EXPECT_FLOAT_EQ(head->bar->FillAmount(), 0.5f);
}

TEST(ElemtNotice, IconNamesByKind) {
    // The icon number is no offset of the cid: runes 1 to 4 give 7, 5, 6, 4, and foods 1 and 2
    // give 2 and 1.
    const struct {
        MapCellType type;
        int cid;
        const char* name;
    } cases[] = {
        {MapCellType::Monster, 3, "dungeon_mnicon_3"}, {MapCellType::Rune, 1, "dungeon_mnicon_7"},
        {MapCellType::Rune, 2, "dungeon_mnicon_5"},    {MapCellType::Rune, 3, "dungeon_mnicon_6"},
        {MapCellType::Rune, 4, "dungeon_mnicon_4"},    {MapCellType::Food, 1, "dungeon_mnicon_2"},
        {MapCellType::Food, 2, "dungeon_mnicon_1"},    {MapCellType::Food, 3, ""},
        {MapCellType::Magic, 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ElemtNotice::IconName(c.type, c.cid), c.name) << static_cast<int>(c.type) << "/" << c.cid;
}

// Adds a detail panel wired by hand. The child names panel_1, panel_2 and panel_4 matter, because
// the tests find the panels by them.
class Detail : public Pieces {
protected:
    void SetUp() override {
        // Must run first: the panel is hung under the map that the base set-up makes.
        Pieces::SetUp();
        engine::SceneObject* panel = Rect(map->Owner(), "panel_detail", {500, 500});
        ui = panel->AddComponent<MonsterDetailUI>();
        for (const char* name : {"panel_1", "panel_2", "panel_4"}) Rect(panel, name, {10, 10})->SetActive(false);
        ui->titleMonIcon = Rect(panel, "mon", {10, 10});
        ui->titleElemtIcon = Rect(panel, "elemt", {10, 10});
        ui->title = Rect(panel, "title", {10, 10})->AddComponent<engine::Text>();
        ui->desc = Rect(panel, "desc", {10, 10})->AddComponent<engine::Text>();
        ui->giftCardNum = Rect(panel, "num", {10, 10})->AddComponent<engine::Text>();
        ui->giftCardCost = Rect(panel, "cost", {10, 10})->AddComponent<engine::Text>();
        for (MonsterType kind : {MonsterType::野兽种, MonsterType::亡灵种}) {
            CardCal cal;
            // Two separate sprites per species, so that a test can tell by pointer which one the
            // badge carries.
            cal.black = std::make_shared<engine::Sprite>();
            cal.color = std::make_shared<engine::Sprite>();
            cal.text = Rect(panel, "count", {10, 10})->AddComponent<engine::Text>();
            cal.image = Rect(panel, "badge", {10, 10})->AddComponent<engine::Image>();
            ui->sprites.insert_or_assign(kind, cal);
        }
    }
    // A monster card of the species, as a deck holds it.
    static CardDataPtr MonsterCard(MonsterType kind) {
        // Takes the first row of the species and fills in only the card's id. Without such a row
        // the result is null, which the caller has to check.
        for (const tabledb::Row* row : TableContent::Open().GetTable("魔物表").Rows())
            if (row->Get<MonsterType>("类型") == kind) {
                auto card = std::make_shared<CardData>();
                card->id = row->Get<int32_t>("ID");
                return card;
            }
        return nullptr;
    }
    MonsterDetailUI* ui = nullptr;
};

TEST_F(Detail, ARedMonsterShowsItsDeckBySpecies) {
    Piece* red = Make(MapCellType::Monster);
    red->SetMonsterId(2, false);
    // The deck is looked up by the piece's own id, 7, not by its cid, 2, which only gives the kind
    // of monster.
    red->id = 7;
    auto beast = MonsterCard(MonsterType::野兽种);
    ASSERT_TRUE(beast);
    // One card held three times: the count goes by entries in the deck, not by different cards.
    LocalData::cache->cardBag->dungeonMons[7] = {beast, beast, beast};
    // Everything is hidden first, so a panel found active afterwards was opened by this SetTarget.
    ui->HideAll();
    ui->SetTarget(red);
    EXPECT_EQ(ui->title->text, ConfigRead::Get<std::string>("棋子表", "chess_monster_2", "name"));
    EXPECT_TRUE(ui->Owner()->Find("panel_2")->ActiveSelf());
    EXPECT_TRUE(ui->titleMonIcon->ActiveSelf());
    EXPECT_FALSE(ui->titleElemtIcon->ActiveSelf());
    const CardCal& beasts = ui->sprites.at(MonsterType::野兽种);
    EXPECT_TRUE(beasts.text->Owner()->ActiveSelf());
    EXPECT_EQ(beasts.text->text, "3");
    EXPECT_EQ(beasts.image->sprite, beasts.color);
    // A species absent from the deck keeps its badge in black and hides its count, instead of
    // showing a zero.
    const CardCal& undead = ui->sprites.at(MonsterType::亡灵种);
    EXPECT_FALSE(undead.text->Owner()->ActiveSelf());
    EXPECT_EQ(undead.image->sprite, undead.black);
}

TEST_F(Detail, AWhiteMonsterCountsItsGiftsAndAnythingElseShowsItsDescription) {
    Piece* white = Make(MapCellType::Monster);
    white->SetMonsterId(1, false);
    white->id = 9;
    ui->SetTarget(white);
    // No gifts have been stored under id 9 yet, and the panel must cope with that: it shows 0,
    // with the cost unchanged.
    EXPECT_EQ(ui->giftCardNum->text, "0");
    EXPECT_EQ(ui->giftCardCost->text, "5");
    // Blank cards will do, as only their number is shown.
    LocalData::cache->cardBag->giftCards[9] = {std::make_shared<CardData>(), std::make_shared<CardData>()};
    ui->HideAll();
    ui->SetTarget(white);
    EXPECT_EQ(ui->giftCardNum->text, "2");
    EXPECT_TRUE(ui->Owner()->Find("panel_1")->ActiveSelf());

    // A broken white, a gold monster and an element are described.
    Piece* broken = Make(MapCellType::Monster);
    broken->SetMonsterId(1, true);
    Piece* gold = Make(MapCellType::Monster);
    gold->SetMonsterId(3, false);
    Piece* tower = Make(MapCellType::Magic);
    tower->SetElemt(MapCellType::Magic, 1);
    for (Piece* p : {broken, gold, tower}) {
        ui->HideAll();
        ui->SetTarget(p);
        EXPECT_TRUE(ui->Owner()->Find("panel_4")->ActiveSelf()) << p->PieceId();
        // The broken white shares cid 1 with the whole one, so this shows that the broken state,
        // not the cid, keeps the gifts panel shut.
        EXPECT_FALSE(ui->Owner()->Find("panel_1")->ActiveSelf()) << p->PieceId();
        EXPECT_TRUE(ui->titleElemtIcon->ActiveSelf());
        EXPECT_EQ(ui->desc->text, p->config->Get<std::string>("描述")) << p->PieceId();
    }
    // The panel keeps its target until the piece is gone.
    engine::Scene::Destroy(tower->Owner());
    // The tower came last in the loop and is still the target. The frame lets its destruction take
    // effect before the target is read.
    Frame();
    EXPECT_EQ(ui->target(), nullptr);
}

}  // namespace
