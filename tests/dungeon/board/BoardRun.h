#pragma once
// The board in the game scene on a run laid out by the test: the real scene
// (input blocker, notices, dialogs, role list, detail panel, battle
// controller) with a stored board drawn from rows of symbols, entered as the
// main screen enters it.
//
// Symbols (row 0 first, column 0 first): '#' rock, ' ' nothing, '.' road,
// 'E' an entrance (numbered in reading order), 'w' white monster, 'x' broken
// white, 'r' red, 'g' gold, 'b' blue, '1' '2' '3' rice, bone, bonfire,
// 'S' rune stone, 'T' magic tower, '$' shop, 'B' box (holding a rune stone
// until the test says otherwise).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/player/Player.h"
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
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/flows/dungeon/DungeonFlow.h"
#include "support/TestWorld.h"

namespace boardrun {

using Cell = CacheSave::MapCache::MapCellCache;

inline std::string Board() { return std::string(SceneNames::CANVAS_SMALL) + "/" + DungeonScene::SCREEN; }
inline std::string Dialog() { return std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_custom"; }

class BoardRun : public ::testing::Test {
protected:
    void SetUp() override {
        GameScene::Load();
        engine::FrameLoop::RunInstant(3);
        map = engine::Scene::FindByPath(Board())->GetComponent<DungeonMap>();
        ASSERT_TRUE(map);
    }

    // A stored run of the rows (row 0 first); nothing is entered yet.
    CacheSave::MapCache& Lay(const std::vector<std::string>& rows, bool confirmed = false,
                             const std::string& sizeId = "mapsize_1") {
        auto& run = *(LocalData::cache = std::make_shared<CacheSave>());
        auto ctrler = std::make_shared<CacheSave::MapCtrler>();
        ctrler->sizeId = sizeId;
        ctrler->mapId = "map_heath";
        run.mapCtrler = ctrler;
        auto board = run.map = std::make_shared<CacheSave::MapCache>();
        board->row = static_cast<int>(rows.size());
        board->col = static_cast<int>(rows.empty() ? 0 : rows[0].size());
        board->mapId = "map_heath";
        board->confirm = confirmed;
        run.cardBag = std::make_shared<CardBag>();
        Array2D<MapCellType> logic(board->row, board->col, MapCellType::Empty);
        for (int r = 0; r < board->row; ++r)
            for (int c = 0; c < board->col; ++c) {
                const char s = c < static_cast<int>(rows[r].size()) ? rows[r][c] : ' ';
                MapCellType kind = MapCellType::Road;
                int cid = 1;
                switch (s) {
                    case ' ': kind = MapCellType::Empty; break;
                    case '#': kind = MapCellType::Obs; break;
                    case '.': break;
                    case 'E': kind = MapCellType::Role; break;
                    case 'w': kind = MapCellType::Monster; break;
                    case 'x': kind = MapCellType::Monster; break;
                    case 'r': kind = MapCellType::Monster, cid = 2; break;
                    case 'g': kind = MapCellType::Monster, cid = 3; break;
                    case 'b': kind = MapCellType::Monster, cid = 4; break;
                    case '1': case '2': case '3': kind = MapCellType::Food, cid = s - '0'; break;
                    case 'S': kind = MapCellType::Rune; break;
                    case 'T': kind = MapCellType::Magic; break;
                    case '$': kind = MapCellType::Shop; break;
                    case 'B': kind = MapCellType::Box; break;
                    default: ADD_FAILURE() << "unknown symbol " << s;
                }
                logic(r, c) = kind;
                if (kind == MapCellType::Empty || kind == MapCellType::Obs || kind == MapCellType::Road) continue;
                auto e = std::make_shared<Cell>();
                e->type = kind;
                e->idx = {r, c};
                e->cid = kind == MapCellType::Role ? 0 : cid;
                e->broken = s == 'x';
                e->id = run.mapCellId();
                if (kind == MapCellType::Box) e->boxPreType = MapCellType::Rune;
                if (kind == MapCellType::Role) board->entrances.push_back({r, c});
                board->elemts.push_back(e);
            }
        run.logicMap = logic;
        return *board;
    }

    // Enters the board as the main screen does and runs until it is built.
    void Enter() {
        DungeonFlow::EnterBoard(map, engine::Scene::FindByPath(std::string(SceneNames::CANVAS_SMALL) + "/" +
                                                               SceneNames::MAIN_SCREEN));
        for (int f = 0; f < 300 && (map->IsLoading() || !map->IsDrawn()); ++f) engine::FrameLoop::RunInstant(1);
        ASSERT_TRUE(map->IsDrawn());
        Seconds(0.5f);
    }

    // Lays, enters, places roles 0, 1, ... on the entrances and confirms.
    void Ready(const std::vector<std::string>& rows, const std::string& sizeId = "mapsize_1") {
        Lay(rows, false, sizeId);
        Enter();
        for (int i = 0; i < map->Genr().CountEntrance(); ++i) Place(i, i % SelectPieceRoleUI::PICKABLE_ROLES);
        Confirm();
    }

    // A confirmed stored board whose entrances hold roles 0, 1, 0 ... at full stamina, entered.
    void Stand(const std::vector<std::string>& rows, const std::string& sizeId = "mapsize_1") {
        CacheSave::MapCache& board = Lay(rows, true, sizeId);
        int i = 0;
        for (const auto& e : board.elemts)
            if (e->type == MapCellType::Role) {
                e->entranceIdx = i;
                e->cid = i % SelectPieceRoleUI::PICKABLE_ROLES;
                e->action = Max(e->cid);
                ++i;
            }
        Enter();
    }

    // Empties the drawn board, so that the next Lay and Enter build anew.
    void Clear() {
        map->ClearMap();
        engine::FrameLoop::RunInstant(1);
    }

    // The entrance cell tapped, then the role's row of the list.
    Piece* Place(int entrance, int roleId) {
        map->OnCellClick(map->Genr().GetEntrance(entrance));
        PickFromList(roleId);
        return Role(entrance);
    }

    void PickFromList(int roleId) {
        SelectPieceRoleUI* list = map->selectUI.Get();
        EXPECT_TRUE(list && list->Owner()->ActiveInHierarchy()) << "the role list is not open";
        if (!list) return;
        for (auto* row : list->Owner()->GetComponentsInChildren<SelectPieceRoleName>())
            if (row->id == roleId && !row->Owner()->IsDestroying()) {
                row->button->Click();
                return;
            }
        ADD_FAILURE() << "no row for role " << roleId;
    }

    void Confirm() {
        map->ConfirmRoles();
        Answer(true);
    }

    // Answers the yes/no dialog.
    void Answer(bool yes) {
        engine::SceneObject* b = engine::Scene::FindByPath(Dialog() + (yes ? "/btn_confirm" : "/btn_cancel"));
        ASSERT_TRUE(b && b->ActiveInHierarchy()) << "no dialog open";
        b->GetComponent<engine::Button>()->Click();
    }
    bool DialogOpen() const {
        engine::SceneObject* d = engine::Scene::FindByPath(Dialog());
        return d && d->ActiveInHierarchy();
    }
    std::string DialogLine(int n) const {
        engine::SceneObject* t = engine::Scene::FindByPath(Dialog() + "/txt/txt_" + std::to_string(n));
        auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }

    // The role placed from entrance i, or null.
    Piece* Role(int entrance) const {
        for (const auto& h : map->roles)
            if (Piece* p = h.Get(); p && p->entranceIdx == entrance) return p;
        return nullptr;
    }
    // The monster or element piece standing at a cell, or null.
    Piece* At(Vec2Int idx) const {
        for (const DungeonMap::PieceList* list : {&map->monsters, &map->allElemt})
            for (const auto& h : *list)
                if (Piece* p = h.Get(); p && p->idx == idx && !p->Owner()->IsDestroying()) return p;
        return nullptr;
    }
    static int Stamina(const Piece* role) { return role && role->cache ? role->cache->action : -1; }
    static int Max(int roleId) { return Player::GetMaxJumpTimes(roleId); }
    MapCellType Grid(Vec2Int idx) const { return map->Genr().Get(idx.x, idx.y); }
    static CacheSave::MapCache& Stored() { return *LocalData::cache->map; }
    static CardBag& Bag() { return *LocalData::cache->cardBag; }

    // The stored record of a cell, or null.
    static std::shared_ptr<Cell> Record(Vec2Int idx) {
        for (const auto& e : Stored().elemts)
            if (e && e->idx == idx) return e;
        return nullptr;
    }

    bool Blocked() const {
        engine::SceneObject* o = GameContext::inst->blockClick.Get();
        auto* b = o ? o->GetComponent<engine::ScreenBlocker>() : nullptr;
        return b && b->IsBlocking();
    }

    // Picks a role as a tap on it does.
    void Pick(Piece* p) { map->OnPieceClick(p, false); }
    // At sixty frames a second, as the game runs.
    static void Seconds(float s) { testsupport::Frames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }

    testsupport::LogCapture log;
    DungeonMap* map = nullptr;
};

}  // namespace boardrun
