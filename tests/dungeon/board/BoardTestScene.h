#pragma once
// A board on its own: a 1920 x 1080 canvas holding the board's object with its
// map view (a pinch-zoom scroll view over a content that holds the cell and
// piece parents) and a parent for the stamina rows, the board's real
// templates, and a stored run whose board the test lays out cell by cell.
#include <memory>
#include <string>
#include <vector>

#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/Piece.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/dungeon/DungeonTemplates.h"

namespace boardtest {

using Cell = CacheSave::MapCache::MapCellCache;

constexpr float kDt = 1.0f / 60;

inline void Frame() { engine::FrameLoop::Step(kDt); }

inline engine::SceneObject* Rect(engine::SceneObject* parent, const std::string& name, engine::Vec2 size,
                                 bool stretch = false) {
    auto* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->size = size;
    if (stretch) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->size = {0, 0};
    }
    return o;
}

// The board as the scene lays it out, active; the view is set up but has not started.
inline DungeonMap* MakeBoard() {
    engine::Screen::SetSize(1920, 1080);
    DungeonTemplates::Register();
    auto* canvas = engine::Scene::Create("canvas_small");
    canvas->AddComponent<engine::UiRect>();
    canvas->AddComponent<engine::Canvas>();
    auto* screen = Rect(canvas, DungeonScene::SCREEN, {}, true);
    auto* map = screen->AddComponent<DungeonMap>();
    auto* view = Rect(screen, DungeonScene::MAP_VIEW, {}, true);
    auto* window = Rect(view, DungeonScene::VIEWPORT, {}, true);
    auto* content = Rect(window, DungeonScene::CONTENT, {1920, 1080});
    auto* scroll = view->AddComponent<ScaleScrollRect>();
    scroll->content = content->GetComponent<engine::UiRect>();
    scroll->viewport = window->GetComponent<engine::UiRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    map->scrollRect = scroll;
    map->scrollRectTsf = view->GetComponent<engine::UiRect>();
    map->viewport = window->GetComponent<engine::UiRect>();
    map->scrollMap = content->GetComponent<engine::UiRect>();
    map->mapParent = Rect(content, DungeonScene::CELLS, {1920, 1080})->GetComponent<engine::UiRect>();
    map->pieceParent = Rect(content, DungeonScene::PIECES, {1920, 1080})->GetComponent<engine::UiRect>();
    map->headParent = Rect(screen, "heads", {400, 400});
    map->headPrototype = {DungeonScene::HEAD};
    map->mapEnterGraphGo = Rect(screen, DungeonScene::ENTER_RECEIVER, {10, 10});
    map->emptyRolePiece = Rect(screen, DungeonScene::NO_ROLE, {10, 10});
    map->emptyRolePiece->SetActive(false);
    map->confirmRolesBtn = Rect(screen, DungeonScene::CONFIRM_ROLES, {10, 10});
    map->confirmRolesBtn->SetActive(false);
    return map;
}

inline std::shared_ptr<Cell> Element(MapCellType type, Vec2Int idx, int cid = 1, int entranceIdx = -1) {
    auto e = std::make_shared<Cell>();
    e->type = type;
    e->idx = idx;
    e->cid = cid;
    e->entranceIdx = entranceIdx;
    e->id = LocalData::cache->mapCellId();
    return e;
}

// A stored run of a `rows` x `cols` board: every cell Road but those listed in
// `grid` (one string per row, from row 0: '#' rock, ' ' empty, 'R' an
// entrance or role, 'M' a monster, 'F' food, '.' road), with the elements.
inline CacheSave::MapCache& StoredRun(int rows, int cols, const std::vector<std::string>& grid = {}) {
    auto& run = *(LocalData::cache = std::make_shared<CacheSave>());
    auto ctrler = std::make_shared<CacheSave::MapCtrler>();
    ctrler->sizeId = "mapsize_0";
    ctrler->mapId = "map_heath";
    run.mapCtrler = ctrler;
    run.map = std::make_shared<CacheSave::MapCache>();
    run.map->row = rows;
    run.map->col = cols;
    run.map->mapId = "map_heath";
    run.cardBag = std::make_shared<CardBag>();
    Array2D<MapCellType> logic(rows, cols, MapCellType::Road);
    for (int r = 0; r < static_cast<int>(grid.size()) && r < rows; ++r)
        for (int c = 0; c < static_cast<int>(grid[static_cast<size_t>(r)].size()) && c < cols; ++c) {
            switch (grid[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                case '#': logic(r, c) = MapCellType::Obs; break;
                case ' ': logic(r, c) = MapCellType::Empty; break;
                case 'R': logic(r, c) = MapCellType::Role; break;
                case 'M': logic(r, c) = MapCellType::Monster; break;
                case 'F': logic(r, c) = MapCellType::Food; break;
                default: break;
            }
        }
    run.logicMap = logic;
    return *run.map;
}

inline int PieceCount(DungeonMap* map) {
    int n = 0;
    engine::SceneObject* parent = map->pieceParent->Owner();
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->GetComponent<Piece>() && !parent->Child(i)->IsDestroying()) ++n;
    return n;
}

inline int CellCount(DungeonMap* map) {
    int n = 0;
    engine::SceneObject* parent = map->mapParent->Owner();
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->GetComponent<MapCell>() && !parent->Child(i)->IsDestroying()) ++n;
    return n;
}

}  // namespace boardtest
