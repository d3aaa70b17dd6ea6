// The dungeon board in the game scene, with the real content: entered from the
// weekly panel (whose first showing makes a new run's first week), generated behind the loading
// overlay, ready with its title, registered with the battle, drawn in words,
// and left again; a tile's tap against a drag and against a piece over it; the
// role list's pick letting taps through; and the board rebuilt as stored after
// a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/control/BattleRoot.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Layout.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/SceneTestUtil.h"
#include "scene/screens/WeeklyScreen.h"
#include "support/TestWorld.h"

using engine::Scene;

namespace {

const std::string kMain = std::string(SceneNames::CANVAS_SMALL) + "/" + SceneNames::MAIN_SCREEN;
const std::string kBoard = std::string(SceneNames::CANVAS_SMALL) + "/" + DungeonScene::SCREEN;
const std::string kWeekly = std::string(SceneNames::CANVAS_SMALL) + "/" + WeeklyScreen::SCREEN;

bool Shown(const std::string& path) {
    engine::SceneObject* o = Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

DungeonMap* Board() { return Scene::FindByPath(kBoard)->GetComponent<DungeonMap>(); }

void InputFrame(std::function<void()> input) {
    engine::FrameLoop::PostInput(std::move(input));
    engine::FrameLoop::RunInstant(1);
}

engine::Vec2 Centre(engine::SceneObject* o) {
    engine::Layout::SyncAll();
    return engine::Layout::ScreenRect(o->GetComponent<engine::UiRect>()).Center();
}

// Logs in and enters the board; runs until it is ready (the overlay has closed).
void EnterBoard() {
    scenetest::PlatformAnswers(R"({"login": "success"})");
    scenetest::Start();
    ASSERT_TRUE(scenetest::Tap(std::string(SceneNames::CANVAS_SMALL) + "/logo/" + SceneNames::LOGIN_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kMain + "/" + DungeonScene::ENTER_BUTTON));
    ASSERT_TRUE(scenetest::Tap(kWeekly + "/" + WeeklyScreen::ENTER_BUTTON));
    for (int f = 0; f < 2000 && !scenetest::SceneShows("Weekly dungeon: "); ++f) engine::FrameLoop::RunInstant(1);
    engine::FrameLoop::RunInstant(30);
}

// A road cell with nothing on it, in the window and clear of the panels over the map.
MapCell* OpenRoad(DungeonMap* map) {
    for (int r = 0; r < map->cells.Rows(); ++r)
        for (int c = 0; c < map->cells.Cols(); ++c) {
            MapCell* cell = map->cells(r, c).Get();
            if (!cell || map->Genr().Get(r, c) != MapCellType::Road) continue;
            const engine::Vec2 p = Centre(cell->Owner());
            if (engine::EventSystem::RaycastAll(p).size() == 1 &&
                engine::EventSystem::RaycastTop(p) == cell->Owner()->Find("hit"))
                return cell;
        }
    return nullptr;
}

}  // namespace

TEST(DungeonScreen, EnteredFromTheWeeklyPanelReadyTitledRegisteredAndLeft) {
    testsupport::LogCapture log;
    EnterBoard();
    EXPECT_FALSE(Shown(kMain));
    EXPECT_FALSE(Shown(kWeekly));
    ASSERT_TRUE(Shown(kBoard));
    DungeonMap* map = Board();
    ASSERT_TRUE(LocalData::cache->mapCtrler);
    ASSERT_TRUE(LocalData::cache->map);
    EXPECT_TRUE(map->IsDrawn());
    EXPECT_TRUE(scenetest::SceneShows(
        "Weekly dungeon: " + ConfigRead::Get<std::string>("地图表", *LocalData::cache->mapCtrler->mapId, "name")));
    ASSERT_TRUE(BattleRoot::inst);
    EXPECT_EQ(BattleRoot::inst->mapComp.Get(), map);
    // The overlay has closed; the placement waits for its roles.
    EXPECT_FALSE(Scene::FindByName("obj_creating"));
    EXPECT_TRUE(map->selectUI && map->selectUI->createRole);
    EXPECT_TRUE(scenetest::SceneShows("Placing roles: tap an entrance cell"));
    EXPECT_TRUE(scenetest::SceneShows("E1"));
    // One plan row per board row.
    for (int r = 0; r < map->Genr().row(); ++r) EXPECT_TRUE(scenetest::SceneShows("r" + std::to_string(r) + " ")) << r;

    ASSERT_TRUE(scenetest::Tap(kBoard + "/" + DungeonScene::TOP + "/" + DungeonScene::BACK_BUTTON));
    EXPECT_TRUE(Shown(kWeekly));
    EXPECT_FALSE(Shown(kBoard));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(DungeonScreen, ATileTapsOnlyWhenThePointerStaysAndNothingLiesOverIt) {
    EnterBoard();
    DungeonMap* map = Board();
    MapCell* road = OpenRoad(map);
    ASSERT_TRUE(road) << "no open road cell in the window";
    std::vector<Vec2Int> taps;
    road->onClick = [&taps](Vec2Int at) { taps.push_back(at); };
    const engine::Vec2 p = Centre(road->Owner());

    InputFrame([p] { engine::EventSystem::PointerDown(p); });
    InputFrame([p] { engine::EventSystem::PointerUp(p); });
    EXPECT_EQ(taps, (std::vector<Vec2Int>{road->idx}));

    // A drag of the map, released back over the tile: no tap.
    const engine::Vec2 far = p + engine::Vec2{60, 0};
    InputFrame([p] { engine::EventSystem::PointerDown(p); });
    InputFrame([far] { engine::EventSystem::PointerMove(far); });
    InputFrame([p] { engine::EventSystem::PointerMove(p); });
    InputFrame([p] { engine::EventSystem::PointerUp(p); });
    EXPECT_EQ(taps.size(), 1u);

    // A piece over the tile takes the tap.
    Piece* over = Piece::Create(map->pieceParent->Owner(), MapCellType::Monster);
    over->SetMonsterId(2, false);
    over->Owner()->SetLocalPosition(road->Owner()->LocalPosition());
    engine::FrameLoop::RunInstant(1);
    InputFrame([p] { engine::EventSystem::PointerDown(p); });
    InputFrame([p] { engine::EventSystem::PointerUp(p); });
    EXPECT_EQ(taps.size(), 1u);
}

TEST(DungeonScreen, ARolePickedFromTheListLetsTapsThroughAgain) {
    EnterBoard();
    DungeonMap* map = Board();
    SelectPieceRoleUI* list = map->selectUI.Get();
    ASSERT_TRUE(list);
    std::vector<int> picked;
    list->createRole = [&picked](int, int role, Piece*) { picked.push_back(role); };
    auto* blocker = GameContext::inst->blockClick->GetComponent<engine::ScreenBlocker>();
    list->EnterSelect(0, {}, nullptr);
    engine::FrameLoop::RunInstant(2);
    blocker->raycastTarget = true;
    const std::string row = std::string(SceneNames::CANVAS_BIG) + "/" + DungeonScene::ROLE_LIST + "/anim/scroll/list/" +
                            "obj_role_row";
    engine::SceneObject* first = Scene::FindByPath(row);
    ASSERT_TRUE(first);
    first->GetComponent<SelectPieceRoleName>()->OnPick();
    EXPECT_EQ(picked, (std::vector<int>{0}));
    EXPECT_FALSE(blocker->raycastTarget);
    EXPECT_FALSE(Shown(std::string(SceneNames::CANVAS_BIG) + "/" + DungeonScene::ROLE_LIST));
}

TEST(DungeonScreen, ARestartRebuildsTheStoredBoardAsItWas) {
    EnterBoard();
    const size_t elements = LocalData::cache->map->elemts.size();
    const int cells = Board()->Genr().row();
    scenetest::Stop();
    scenetest::Restart();
    EnterBoard();
    DungeonMap* map = Board();
    ASSERT_EQ(LocalData::cache->map->elemts.size(), elements);
    EXPECT_EQ(map->Genr().row(), cells);
    size_t pieces = map->roles.size() + map->monsters.size() + map->allElemt.size() + map->allEntrances.size();
    EXPECT_EQ(pieces, elements);
    for (const auto& e : LocalData::cache->map->elemts)
        if (e->type != MapCellType::Role || e->entranceIdx >= 0) {
            EXPECT_TRUE(e->piece.Get());
        }
}
