/*
 * Builds a tile from its template, gives it a picture and a tint, and turns a pointer release into
 * onClick with the tile's idx. The light has no flag of its own: the image colour is the state,
 * written by Light and PutOut and compared by lit. The board is reached through `map`; without it
 * a release does nothing.
 */
#include "dungeon/pieces/MapCell.h"

#include <cmath>

#include "dungeon/board/DungeonMap.h"
#include "dungeon/generation/TileArt.h"
#include "dungeon/pieces/Piece.h"
#include "foundation/context/AssetsMgr.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/input/EventSystem.h"

MapCell* MapCell::Create(engine::SceneObject* parent) {
    engine::SceneObject* o = engine::Templates::Instantiate(TEMPLATE, parent);
    MapCell* cell = o ? o->GetComponent<MapCell>() : nullptr;
    if (!cell) {
        engine::Log::Error("MapCell.Create: no tile template '" + TEMPLATE + "'");
        // An instance that lacks the MapCell component is removed again, so no stray object stays
        // under the parent.
        if (o) engine::Scene::Destroy(o);
    }
    return cell;
}

void MapCell::SetRoad(const std::string& mapId, MapCellType type, Vec2Int at) {
    // The cell kind does not tell whether its monster is broken, so the board's pieces are
    // searched for one on this cell. Without a board it counts as whole.
    bool brokenMonster = false;
    if (type == MapCellType::Monster)
        if (DungeonMap* board = map.Get())
            for (const auto& m : board->monsters)
                if (Piece* p = m.Get(); p && p->idx == at && p->broken) brokenMonster = true;
    const std::string name = TileArt::Pick(mapId, type, at, brokenMonster);
    engine::Image* image = mapImg.Get();
    if (!image) return;
    image->sprite = AssetsMgr::loadAsset<engine::Sprite>(IMG_PRE + name);
    image->SetNativeSize();
}

void MapCell::Light() {
    if (engine::Image* i = mapImg.Get()) i->color = LIT;
}

void MapCell::PutOut() {
    if (engine::Image* i = mapImg.Get()) i->color = {1, 1, 1, 1};
}

bool MapCell::lit() const {
    engine::Image* i = mapImg.Get();
    return i && i->color == LIT;
}

// The tile itself accounts for one hit, hence more than 1.
bool MapCell::IsPointerOverUI(Vec2 screenPosition) { return engine::EventSystem::RaycastAll(screenPosition).size() > 1; }

void MapCell::OnPointerUp(engine::PointerEventData& e) {
    if (IsPointerOverUI(e.position)) return;
    DungeonMap* board = map.Get();
    if (!board) return;
    const Vec2 at = board->ToViewport(e.position);
    const Vec2 start = board->GetClickStartPos();
    const float dx = at.x - start.x, dy = at.y - start.y;
    // A shift of (0.003, 0.003) is about 0.0042 long and taps; (0.004, 0.004) is about 0.0057 and
    // does not.
    if (std::sqrt(dx * dx + dy * dy) <= TAP_SLOP && onClick) onClick(idx);
}
