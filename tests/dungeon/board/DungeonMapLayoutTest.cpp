// The board on its own with the real templates and content: the layout's
// numbers, building spread over frames, the drawing order, storing the board,
// entering a drawn board, the week's roll-over under a drawn board, and the
// camera at the board's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dungeon/board/BoardTestScene.h"
#include "dungeon/pieces/PieceHead.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/vscript/GraphEvents.h"
#include "support/TestWorld.h"

namespace {

using namespace boardtest;

// Counts "创建完毕" raised on the board's receiver.
struct CreatedEvents {
    // Counts matching events since construction, so a test that wants a later build alone makes
    // its counter after the first one.
    int count = 0;
    std::string name;
    // Kept for the destructor, which must take the handler off again because the handler holds
    // `this`.
    engine::HandlerId id;
    explicit CreatedEvents(DungeonMap* map) {
        id = vscript::GraphEvents::OnRaised().Add([this, target = map->mapEnterGraphGo](const vscript::RaisedEvent& e) {
            // The hook hears events raised on other objects as well, so both the name and the
            // board's own receiver have to match.
            if (e.name != "创建完毕" || !(e.target == target)) return;
            ++count;
            // The event counts even without a string argument; `name` then keeps its earlier
            // value.
            if (!e.args.empty())
                if (const auto* s = e.args[0].Get<std::string>()) name = *s;
        });
    }
    ~CreatedEvents() { vscript::GraphEvents::OnRaised().Remove(id); }
};

// One row up moves a cell by (143, 76) and one column by (143, -76), centred on the board. Cell
// (4,5) of ten by ten gives x = 9 * 143 - 1287 = 0 and y = (4 - 5) * 76 = -76.
TEST(BoardLayout, ATenByTenBoardMeasuresAndPlacesItsCells) {
    DungeonMap* map = MakeBoard();
    StoredRun(10, 10);
    map->Init();
    // The size has to be set before GetLocalPos is asked, as positions are measured from the
    // middle of the board.
    map->ResetSize(10, 10);
    EXPECT_FLOAT_EQ(map->BoardWidth(), 3876);
    EXPECT_FLOAT_EQ(map->BoardHeight(), 2281);
    // Content, cell parent and piece parent must share one size, or pieces would no longer stand
    // on their cells.
    EXPECT_EQ(map->scrollMap->size, (Vec2{3876, 2281}));
    EXPECT_EQ(map->mapParent->size, (Vec2{3876, 2281}));
    EXPECT_EQ(map->pieceParent->size, (Vec2{3876, 2281}));
    const struct {
        Vec2Int cell;
        Vec2 at;
    } cases[] = {{{0, 0}, {-1287, 0}}, {{9, 0}, {0, 684}}, {{0, 9}, {0, -684}}, {{9, 9}, {1287, 0}}, {{4, 5}, {0, -76}}};
    for (const auto& c : cases) {
        const Vec2 p = map->GetLocalPos(c.cell);
        EXPECT_FLOAT_EQ(p.x, c.at.x) << c.cell.x << "," << c.cell.y;
        EXPECT_FLOAT_EQ(p.y, c.at.y) << c.cell.x << "," << c.cell.y;
    }
}

TEST(BoardLayout, PiecesComeFourThenFivePerFrameAndCellsFiveAtATime) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(3, 4);  // 12 cells, none empty
    // Fills rows 0 and 1 and then (2,0): i = 8 gives 8 / 4 = 2 and 8 % 4 = 0.
    for (int i = 0; i < 9; ++i) board.elemts.push_back(Element(MapCellType::Monster, {i / 4, i % 4}, 2));
    map->StartLoading();
    // The first four pieces are made inside StartLoading itself, before any frame runs.
    EXPECT_EQ(PieceCount(map), 4);
    EXPECT_EQ(CellCount(map), 0);
    // The other five pieces and the first five cells come in the same frame. The 12 cells then
    // arrive as 5, 5 and 2.
    const int pieces[] = {9, 9, 9}, cells[] = {5, 10, 12};
    for (int f = 0; f < 3; ++f) {
        Frame();
        EXPECT_EQ(PieceCount(map), pieces[f]) << "after frame " << f + 1;
        EXPECT_EQ(CellCount(map), cells[f]) << "after frame " << f + 1;
    }
    // Cells are named for their place and drawn back to front: the last row first.
    engine::SceneObject* first = map->mapParent->Owner()->Child(0);
    // Child 0 is drawn first and so lies behind all its siblings.
    EXPECT_EQ(first->Name(), "map_2_0");
    EXPECT_TRUE(map->IsDrawn());
}

TEST(BoardLayout, HigherRowsAreDrawnBehindAndLowerColumnsBehindWithinARow) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(6, 4);
    // The records are added out of drawing order, so keeping the order of the list would fail the
    // check below.
    for (Vec2Int at : {Vec2Int{2, 3}, Vec2Int{2, 1}, Vec2Int{5, 0}}) board.elemts.push_back(Element(MapCellType::Monster, at, 2));
    map->StartLoading();
    for (int f = 0; f < 8; ++f) Frame();
    std::vector<Vec2Int> order;
    engine::SceneObject* parent = map->pieceParent->Owner();
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (auto* p = parent->Child(i)->GetComponent<Piece>()) order.push_back(p->idx);
    EXPECT_EQ(order, (std::vector<Vec2Int>{{5, 0}, {2, 1}, {2, 3}}));

    engine::SceneObject* none = nullptr;
    // CompareTo is tested on positions alone, with no scene object behind them. -1 means drawn
    // earlier: (5,0) comes before (2,1) by row, although the columns alone would also put it
    // first.
    const DungeonMap::PiecePos a(none, Vec2Int{2, 1}), b(none, Vec2Int{2, 3}), c(none, Vec2Int{5, 0});
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(a), 1);
    EXPECT_EQ(c.CompareTo(a), -1);
    EXPECT_EQ(a.CompareTo(a), 0);
}

TEST(BoardLayout, AnEntranceWithoutARoleShowsAMarkerAndAPlacedRoleItsStaminaRow) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(3, 3, {"RR."});
    board.entrances = {{0, 0}, {0, 1}};
    // entranceIdx -1 marks an entrance no role has taken; it becomes a marker in allEntrances and
    // does not enter `roles`.
    board.elemts.push_back(Element(MapCellType::Role, {0, 0}, 0, -1));
    auto placed = Element(MapCellType::Role, {0, 1}, 1, 1);
    // With a maximum of 100 for role 1, 42 must show as "42/100" and fill 0.42 of the bar.
    placed->action = 42;
    board.elemts.push_back(placed);
    map->StartLoading();
    for (int f = 0; f < 6; ++f) Frame();

    ASSERT_EQ(map->allEntrances.size(), 1u);
    Piece* marker = map->allEntrances[0].Get();
    EXPECT_EQ(marker->idx, (Vec2Int{0, 0}));
    EXPECT_TRUE(marker->Owner()->Find("img_start")->ActiveSelf());
    // The marker leaves the entrance cell under it to take the tap.
    EXPECT_FALSE(marker->Owner()->Find("btn_pick")->GetComponent<engine::Button>()->IsActiveAndEnabled());

    ASSERT_EQ(map->roles.size(), 1u);
    Piece* role = map->roles[0].Get();
    EXPECT_EQ(role->idx, (Vec2Int{0, 1}));
    EXPECT_EQ(role->entranceIdx, 1);
    // The record points back at its piece, which is how other code gets from stored data to the
    // scene.
    EXPECT_EQ(placed->piece.Get(), role);
    ASSERT_TRUE(role->head);
    EXPECT_EQ(role->head->actText->text, "42/100");
    EXPECT_FLOAT_EQ(role->head->bar->FillAmount(), 0.42f);
    // Unconfirmed with a free entrance: no confirm button yet, every role's pick arrow up.
    EXPECT_FALSE(map->confirmRolesBtn->ActiveSelf());
    EXPECT_TRUE(role->Owner()->Find("panel/img_role/img_jiantou")->ActiveSelf());
}

TEST(BoardLayout, StoringTheBoardTakesOutWhatLeavesAndCopiesWhatMoved) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(4, 4);
    auto stays = Element(MapCellType::Monster, {1, 1}, 1);
    auto leaves = Element(MapCellType::Monster, {2, 2}, 2);
    board.elemts = {stays, leaves};
    map->StartLoading();
    for (int f = 0; f < 6; ++f) Frame();
    Piece* moving = stays->piece.Get();
    Piece* beaten = leaves->piece.Get();
    ASSERT_TRUE(moving && beaten);

    // Only the piece is changed here; the record follows when SaveMapToCache copies cell and
    // broken state over.
    moving->idx = {3, 1};
    moving->broken = true;
    map->SaveMapToCache(beaten, true);
    EXPECT_EQ(board.elemts.size(), 1u);
    EXPECT_EQ(stays->idx, (Vec2Int{3, 1}));
    EXPECT_TRUE(stays->broken);
    EXPECT_EQ(map->monsters.size(), 1u);
    // The saved text is checked besides the record, as the call must also write the run out.
    EXPECT_NE(LocalData::CacheText().find("\"broken\":true"), std::string::npos);
    Frame();
    // Gone: the handles that named it read null.
    EXPECT_EQ(leaves->piece.Get(), nullptr);

    // A piece without a record: nothing is taken out, the piece still goes, the run is still saved.
    Piece* stray = Piece::Create(map->pieceParent->Owner(), MapCellType::Monster);
    map->monsters.push_back(stray);
    // Moved together with the stray's removal, to show that the missing record does not stop the
    // other pieces from being copied.
    moving->idx = {0, 3};
    map->SaveMapToCache(stray, true);
    EXPECT_EQ(board.elemts.size(), 1u);
    EXPECT_EQ(map->monsters.size(), 1u);
    EXPECT_EQ(stays->idx, (Vec2Int{0, 3}));
    EXPECT_NE(LocalData::CacheText().find("\"idx\":{\"x\":0,\"y\":3}"), std::string::npos) << LocalData::CacheText();
    Frame();
    // Both the beaten monster and the stray are gone from the scene; the moved monster is left.
    EXPECT_EQ(PieceCount(map), 1);
}

TEST(BoardEntering, ADrawnBoardIsReadyAtOnceAndIsNotBuiltAgain) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(3, 3);
    board.elemts.push_back(Element(MapCellType::Monster, {1, 1}, 2));
    // Made before StartLoading so that the event of the first build is heard.
    CreatedEvents created(map);
    map->StartLoading();
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_EQ(created.count, 1);
    EXPECT_EQ(created.name, ConfigRead::Get<std::string>("地图表", "map_heath", "name"));

    map->StartLoading();
    // Checked before a frame runs: for a drawn board the event is raised within the call.
    EXPECT_EQ(created.count, 2);
    Frame();
    // A second build would show here as extra pieces or more than 3 * 3 = 9 cells.
    EXPECT_EQ(PieceCount(map), 1);
    EXPECT_EQ(CellCount(map), 9);
}

TEST(BoardEntering, ABuildCutShortIsBuiltWholeOnTheNextEntry) {
    DungeonMap* map = MakeBoard();
    auto& board = StoredRun(3, 4);
    for (int i = 0; i < 9; ++i) board.elemts.push_back(Element(MapCellType::Monster, {i / 4, i % 4}, 2));
    map->StartLoading();
    ASSERT_EQ(PieceCount(map), 4);
    // Hidden half-way: the build stops with the board.
    map->Owner()->SetActive(false);
    Frame();
    EXPECT_FALSE(map->IsLoading());
    // The test does not show the board again; StartLoading has to activate it itself for the build
    // to run.
    map->StartLoading();
    for (int f = 0; f < 4; ++f) Frame();
    // Nine and not 13: the four pieces of the broken-off build must be cleared before the new one
    // starts.
    EXPECT_EQ(PieceCount(map), 9);
    EXPECT_EQ(map->monsters.size(), 9u);
    EXPECT_EQ(CellCount(map), 12);
    EXPECT_EQ(map->Genr().Get(0, 0), MapCellType::Road);
}

TEST(BoardEntering, WithoutAWeeklyControllerNothingIsEntered) {
    DungeonMap* map = MakeBoard();
    // Hidden beforehand, so that staying hidden proves the entry stopped before it activated the
    // board.
    map->Owner()->SetActive(false);
    StoredRun(3, 3);
    LocalData::cache->mapCtrler = nullptr;
    CreatedEvents created(map);
    testsupport::LogCapture log;
    map->StartLoading();
    Frame();
    EXPECT_TRUE(log.HasError("no weekly controller"));
    EXPECT_FALSE(map->Owner()->ActiveSelf());
    EXPECT_EQ(created.count, 0);
}

TEST(BoardEntering, AWeekThatRolledOverUnderADrawnBoardClearsItThenGeneratesTheNewOne) {
    DungeonMap* map = MakeBoard();
    auto& old = StoredRun(3, 3);
    old.elemts.push_back(Element(MapCellType::Monster, {1, 1}, 2));
    map->StartLoading();
    for (int f = 0; f < 4; ++f) Frame();
    Piece* oldPiece = map->monsters.at(0).Get();
    ASSERT_TRUE(oldPiece);

    // The roll-over drops the run's board and its tile pictures and keeps the new week's controller.
    LocalData::cache->map = nullptr;
    LocalData::cache->imgs.reset();
    CreatedEvents created(map);
    testsupport::LogCapture log;
    map->StartLoading();
    // Generating runs over many frames, so the loop waits for the event; the limit of 3000 turns a
    // build that never ends into a failed assertion.
    for (int f = 0; f < 3000 && created.count == 0; ++f) Frame();
    for (auto& e : log.errors) ADD_FAILURE() << e;
    ASSERT_EQ(created.count, 1);
    // One more frame lets objects destroyed during the switch leave before pieces and cells are
    // counted.
    Frame();
    ASSERT_TRUE(LocalData::cache->map);
    const auto& fresh = *LocalData::cache->map;
    EXPECT_FALSE(fresh.elemts.empty());
    // The old piece went with the old board; the new board's pieces and cells are all there.
    int cells = 0;
    // Empty grid cells get no cell object, so the expected number comes from the grid and not from
    // row * col.
    for (int r = 0; r < fresh.row; ++r)
        for (int c = 0; c < fresh.col; ++c) cells += map->Genr().Get(r, c) != MapCellType::Empty;
    EXPECT_EQ(CellCount(map), cells);
    int pieces = 0;
    for (const auto& e : fresh.elemts) pieces += e->piece.Get() != nullptr;
    EXPECT_GT(pieces, 0);
    // A handle left over from the old board would make the lists longer than the records' pieces.
    // allEntrances is not in the sum, so a marker's record must not hold a piece.
    EXPECT_EQ(map->monsters.size() + map->roles.size() + map->allElemt.size(), static_cast<size_t>(pieces));
    for (const auto& m : map->monsters) EXPECT_NE(m.Get(), nullptr);
}

TEST(BoardCamera, CentringStaysInsideTheBoardAndLeavesAnAxisWithNothingToScroll) {
    DungeonMap* map = MakeBoard();
    // 2 x 2: 1588 x 1065, smaller than the 1920 x 1080 window on both axes.
    StoredRun(2, 2);
    map->StartLoading();
    for (int f = 0; f < 4; ++f) Frame();
    const Vec2 before = map->scrollRect->NormalizedPosition();
    // A duration of 0 moves the view within the call, so the result can be read without running
    // frames.
    map->CenterOnItem(map->cells(0, 0)->Owner()->GetComponent<engine::UiRect>(), 0, {0, -100, 0});
    EXPECT_EQ(map->scrollRect->NormalizedPosition(), before);
    const Vec3 pos = LocalData::cache->map->pos;
    // With no scroll range on an axis, a division by that range would store an infinite or NaN
    // position.
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y));
}

TEST(BoardCamera, CentringOnACornerClampsAndTheNewestCentringWins) {
    DungeonMap* map = MakeBoard();
    StoredRun(10, 10);
    // 100 cells at five per frame take 20 frames; 30 leaves some room.
    map->StartLoading();
    for (int f = 0; f < 30; ++f) Frame();
    auto rectOf = [&](int r, int c) { return map->cells(r, c)->Owner()->GetComponent<engine::UiRect>(); };

    // The leftmost cell: as far left as the board goes.
    map->CenterOnItem(rectOf(0, 0), 0, {0, -100, 0});
    Vec2 n = map->scrollRect->NormalizedPosition();
    // The board's left edge is at -1938 and the cell at -1287. Centring it in a 1920 wide window
    // would need -2247, so the view stops at 0.
    EXPECT_FLOAT_EQ(n.x, 0);
    EXPECT_GE(n.y, 0);
    EXPECT_LE(n.y, 1);
    EXPECT_EQ(LocalData::cache->map->pos, map->scrollMap->Owner()->LocalPosition());

    // Two centrings in a row: the second one's goal is where the view ends.
    map->CenterOnItem(rectOf(9, 9), 0.3f, {0, -100, 0});
    // Started while the first centring is still running. Cell (9,0) lies at x = 0, the middle of
    // the board, hence 0.5 below; the first goal lies far to the right of that.
    map->CenterOnItem(rectOf(9, 0), 0.3f, {0, -100, 0});
    // 40 frames are about 0.67 s, longer than both centrings of 0.3 s one after the other, so a
    // first one still alive would show.
    for (int f = 0; f < 40; ++f) Frame();
    n = map->scrollRect->NormalizedPosition();
    EXPECT_NEAR(n.x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(n.y, 1);
    EXPECT_EQ(LocalData::cache->map->pos, map->scrollMap->Owner()->LocalPosition());
}

}  // namespace
