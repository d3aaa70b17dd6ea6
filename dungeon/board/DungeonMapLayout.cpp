// Entering and drawing the board, the layout, the drawing order, the camera,
// the press tracking, storing and clearing the board, the shop's hand-outs.
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "battle/control/BattleRoot.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/pieces/PieceHead.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/context/GameContext.h"
#include "foundation/context/LoadingUI.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Layout.h"
#include "platform/vscript/GraphEvents.h"

namespace {

using engine::SceneObject;

// Pieces and cells are made this many to a frame while the overlay animates.
constexpr int PER_FRAME = 5;
// Added in CenterOnItem to the distance the content has to travel, so a focused cell comes to rest
// 100 units below the middle of the window, unless the scroll limit stops it earlier.
const Vec3 FOCUS_DELTA{0, -100, 0};
constexpr float FOCUS_SECONDS = 0.3f;

SceneObject* ObjectOf(const engine::Handle<engine::UiRect>& r) { return r ? r->Owner() : nullptr; }

void SetSize(const engine::Handle<engine::UiRect>& r, float w, float h) {
    if (engine::UiRect* rect = r.Get()) rect->size = {w, h};
}

void Place(SceneObject* o, Vec2 at) { o->SetLocalPosition({at.x, at.y, 0}); }

// Returns whether the piece was found, which lets SaveMapToCache try one list after another and
// stop at the first hit. The erase invalidates the iterator, so the loop must not go on after it.
bool RemoveFirst(DungeonMap::PieceList& list, const Piece* p) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == p) {
            list.erase(it);
            return true;
        }
    return false;
}

}  // namespace

DungeonMap::PiecePos::PiecePos(const Piece* piece, Vec2Int at) : tsf(piece ? piece->Owner() : nullptr), idx(at) {}

// Orders by row from high to low, then by column from low to high. For example (2,0) sorts before
// (1,3), because the rows are compared the other way round, and (1,0) sorts before (1,3). DrawMap
// creates the cells in this same order; keep the two in step.
int DungeonMap::PiecePos::CompareTo(const PiecePos& other) const {
    auto sign = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (idx.x == other.idx.x) return sign(idx.y, other.idx.y);
    return sign(other.idx.x, idx.x);
}

DungeonMap::DungeonMap() : EMPTY_WIDTH(500), EMPTY_HEIGHT(345), X_GAP(143), Y_GAP(76) {}

Piece* DungeonMap::PieceOf(const MapCellCache& e) { return e.piece.Get(); }

// Looks only at cells, not at pieces, which is why ShowMap tests the piece lists separately.
// Children already marked for destruction don't count, so a board that has just been cleared reads
// as not drawn.
bool DungeonMap::IsDrawn() const {
    SceneObject* parent = ObjectOf(mapParent);
    if (!parent) return false;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (!parent->Child(i)->IsDestroying()) return true;
    return false;
}

void DungeonMap::OnStart() {
    if (GameContext* gc = GameContext::inst)
        if (SceneObject* cam = gc->lowCamera.Get()) uiCamera = cam->GetComponent<engine::Camera>();
    // The callback holds a handle rather than a bare pointer, so a tick that arrives after the map
    // is gone does nothing.
    engine::Handle<DungeonMap> self(this);
    engine::TimerSpec tick;
    tick.duration = 0;
    tick.loop = true;
    tick.owner = Owner();
    tick.pauseWhileHidden = true;
    tick.onComplete = [self] {
        if (DungeonMap* m = self.Get()) m->UpdateExt();
    };
    _pressTracking = engine::Timer::Start(tick);
}

// Records only where a press begins, as a fraction of the screen. The mouse is asked first, and a
// touch counts only in its Began phase, so dragging a finger leaves the start point alone.
void DungeonMap::UpdateExt() {
    if (engine::Input::GetMouseButtonDown(0)) {
        _clickStartPos = ToViewport(engine::Input::MousePosition());
    } else if (engine::Input::TouchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began) _clickStartPos = ToViewport(t.position);
    }
}

Vec2 DungeonMap::ToViewport(Vec2 screen) const {
    // The interface camera covers the whole screen.
    const Vec2 size = engine::Screen::Size();
    // On a 1920 wide screen x = 960 gives 0.5. An axis of size zero yields 0 instead of a division
    // by zero.
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0};
}

// Reads the run's cache without a null check, so it relies on the test StartLoading makes first.
// ShowMap calls it before it asks the generator for rows and columns.
void DungeonMap::Init() {
    if (BattleRoot* root = BattleRoot::inst) root->mapComp = this;
    _mapGenr.Init();
    const auto& ctrler = LocalData::cache->mapCtrler;
    const std::string sizeId = ctrler && ctrler->sizeId ? *ctrler->sizeId : std::string();
    _mapConf = ConfigRead::GetEntity("地图尺寸表", sizeId);
    // An entrance no role can fill would never let the placement be confirmed.
    if (_mapConf && _mapConf->Get<int32_t>("人数") > SelectPieceRoleUI::PICKABLE_ROLES)
        engine::Log::Error(fmt::format("DungeonMap.Init: size '{}' asks for {} roles; only {} can be placed", sizeId,
                                       _mapConf->Get<int32_t>("人数"), SelectPieceRoleUI::PICKABLE_ROLES));
}

// Uses mapId as it is at the time of the call. ShowMap may replace that id with the one stored in
// the board, so this has to run after the board has been shown.
void DungeonMap::RaiseCreated() {
    SceneObject* target = mapEnterGraphGo.Get();
    if (!target) return;
    vscript::GraphEvents::Raise(target, "创建完毕", {ConfigRead::Get<std::string>("地图表", mapId, "name")});
}

void DungeonMap::StartLoading() {
    const auto& cache = LocalData::cache;
    if (!cache || !cache->mapCtrler) {
        engine::Log::Error("DungeonMap.StartLoading: the run has no weekly controller; the board is not entered");
        return;
    }
    if (IsLoading()) {
        engine::Log::Info("DungeonMap.StartLoading: the board is already being built");
        return;
    }
    mapId = cache->mapCtrler->mapId.value_or("");
    engine::Handle<DungeonMap> self(this);
    auto raise = [self] {
        if (DungeonMap* m = self.Get()) m->RaiseCreated();
    };
    // With a stored board, or when no overlay could be made, the event is raised directly at the
    // end of the routine. Otherwise the routine only marks the overlay as finished, and the event
    // waits for the overlay's onClose.
    std::function<void()> onEnd = raise;
    if (!cache->map) {
        // A new board is made behind the overlay, which closes by itself once told.
        if (LoadingUI* loading = LoadingUI::Create()) {
            loading->onClose = raise;
            engine::Handle<LoadingUI> overlay(loading);
            onEnd = [overlay] {
                if (LoadingUI* l = overlay.Get()) l->finished = true;
            };
        }
    }
    // The routine runs on this object, so the object is made active before the routine starts.
    Owner()->SetActive(true);
    // Kept so that ClearMap can stop a build that is still under way.
    _showing = engine::Routines::Start(Owner(), LoadAndShow(std::move(onEnd)));
}

// onEnd also runs when ShowMap leaves early because the board is already drawn, so the overlay or
// the graph is told in that case too.
engine::Routine DungeonMap::LoadAndShow(std::function<void()> onEnd) {
    co_await ShowMap();
    if (onEnd) onEnd();
}

// Builds in a fixed order: generator and sizes, then pieces, then cells and entrance markers, then
// focus, buttons and sibling order. It can pause for frames in between, so whatever lives outside
// the routine may have changed when it resumes.
engine::Routine DungeonMap::ShowMap() {
    auto run = LocalData::cache;
    if (IsDrawn()) {
        // A drawn board that the run still holds is kept as it is; nothing is rebuilt.
        if (run->map) co_return;
        // The week rolled over under a drawn board: that board goes before the new one.
        ClearBoard();
    } else if (!roles.empty() || !monsters.empty() || !allElemt.empty() || !allEntrances.empty()) {
        // A build cut short (the board hidden half-way) left pieces without cells.
        DropDrawn();
    }
    Init();
    // A shared pointer of its own keeps the board alive across the waits below, even if the run
    // lets go of it meanwhile.
    std::shared_ptr<CacheSave::MapCache> board = run->map;
    if (!board) {
        board = run->map = std::make_shared<CacheSave::MapCache>();
        run->cardBag = std::make_shared<CardBag>();
        board->row = _mapGenr.row();
        board->col = _mapGenr.col();
        board->mapId = mapId;
        // Must come before any GetLocalPos call, because positions are measured from the centre of
        // the width and height set here.
        ResetSize(_mapGenr.row(), _mapGenr.col());
        co_await _mapGenr.GenrLoad(Owner());
    } else {
        // The id stored with the board wins over the one StartLoading took from the controller, so
        // a saved board keeps its own map.
        mapId = board->mapId.value_or(mapId);
        _mapGenr.Load();
        ResetSize(_mapGenr.row(), _mapGenr.col());
        if (run->runes && run->runes->cur) ShowRuneBtn();
    }
    cells = Array2D<engine::Handle<MapCell>>(_mapGenr.row(), _mapGenr.col());

    SceneObject* pieces = ObjectOf(pieceParent);
    bool anyRole = false;
    int counter = 0;
    // By index: the list is the run's, and only this routine adds to it meanwhile.
    for (size_t i = 0; i < board->elemts.size(); ++i) {
        // The pause comes before the fifth entry, so the first frame handles entries 0 to 3 and
        // the later ones five each: 4 to 8, 9 to 13. Skipped entries count as well.
        if (++counter == PER_FRAME) {
            counter = 0;
            co_await engine::EndOfFrame();
            if (i >= board->elemts.size()) break;
        }
        std::shared_ptr<MapCellCache> e = board->elemts[i];
        // A role entry with a negative entrance index has no role placed on it. DrawMap turns
        // those holding -1 into entrance markers.
        if (!e || (e->type == MapCellType::Role && e->entranceIdx < 0)) continue;
        Piece* piece = Piece::Create(pieces, e->type);
        if (!piece) continue;
        engine::Handle<Piece> handle(piece);
        if (e->type == MapCellType::Monster) {
            piece->SetMonsterId(e->cid, e->broken);
            monsters.push_back(handle);
        } else if (e->type == MapCellType::Role) {
            anyRole = true;
            piece->SetRoleId(e->cid);
            SceneObject* row = headPrototype.Instantiate(headParent.Get());
            if (PieceHead* head = row ? row->GetComponent<PieceHead>() : nullptr) {
                head->map = this;
                head->SetPiece(piece);
                piece->head = head;
                head->SetAction(e->action, true);
            }
            piece->entranceIdx = e->entranceIdx;
            roles.push_back(handle);
        } else {
            piece->SetElemt(e->type, e->cid);
            allElemt.push_back(handle);
        }
        piece->map = this;
        piece->id = e->id;
        piece->idx = e->idx;
        Place(piece->Owner(), GetLocalPos(e->idx));
        // Piece and entry are linked both ways. SaveMapToCache depends on the entry's side to find
        // the entry of a deleted piece and to copy positions back.
        piece->cache = e;
        e->piece = piece;
    }

    co_await DrawMap();
    if (ShopUI* shop = shopUI.Get()) shop->GenrGoods();

    if (board->confirm) {
        if (SceneObject* empty = emptyRolePiece.Get()) empty->SetActive(!anyRole);
    } else {
        // Works only after DrawMap, since FocusItem looks the cell up in the grid that DrawMap
        // fills.
        if (_mapGenr.CountEntrance() > 0) FocusItem(_mapGenr.GetEntrance(0));
        for (const auto& r : roles)
            if (Piece* p = r.Get()) p->ResetSelfPickImg(true);
        engine::Handle<DungeonMap> self(this);
        if (SelectPieceRoleUI* select = selectUI.Get())
            select->createRole = [self](int entranceIdx, int roleId, Piece* replacePiece) {
                if (DungeonMap* m = self.Get()) m->OnRoleSelected(entranceIdx, roleId, replacePiece);
            };
        // A stored board may already have a role on every entrance, say 3 roles for 3 entrances.
        // The confirm button then has to be shown here, as no further pick would bring it up.
        if (static_cast<int>(roles.size()) == _mapGenr.CountEntrance())
            if (SceneObject* btn = confirmRolesBtn.Get()) {
                btn->SetActive(true);
                engine::TweenAnim::Restart(btn, "in");
            }
    }
    // Pieces were created in list order, with the markers last, so they are sorted by cell once
    // all of them exist.
    ResetPieceSibling();
    // A role stored at no stamina (the game left before its death) dies now.
    if (board->confirm) RemoveSpentRoles();
}

engine::Routine DungeonMap::DrawMap() {
    SceneObject* parent = ObjectOf(mapParent);
    engine::Handle<DungeonMap> self(this);
    int counter = 0;
    // Rows run from last to first and columns from first to last, the order PiecePos::CompareTo
    // gives the pieces. Cells are not sorted afterwards, so this loop alone sets their order.
    for (int r = _mapGenr.row() - 1; r >= 0; --r) {
        for (int c = 0; c < _mapGenr.col(); ++c) {
            const MapCellType kind = _mapGenr.Get(r, c);
            // The grid slot of an empty cell stays a null handle, which FocusItem checks for.
            if (kind == MapCellType::Empty) continue;
            MapCell* cell = MapCell::Create(parent);
            if (!cell) co_return;
            cell->map = this;
            cell->idx = {r, c};
            cell->onClick = [self](Vec2Int at) {
                if (DungeonMap* m = self.Get()) m->OnCellClick(at);
            };
            Place(cell->Owner(), GetLocalPos(r, c));
            cell->Owner()->SetName(fmt::format("map_{0}_{1}", r, c));
            cell->SetRoad(mapId, kind, {r, c});
            cells(r, c) = cell;
            if (++counter == PER_FRAME) {
                counter = 0;
                co_await engine::EndOfFrame();
            }
        }
    }
    // Read afresh, because the run may have lost its board during the frames waited above.
    const auto board = LocalData::cache->map;
    if (!board) co_return;
    for (const auto& e : board->elemts) {
        if (!e || e->type != MapCellType::Role || e->entranceIdx != -1) continue;
        Piece* marker = Piece::Create(ObjectOf(pieceParent), MapCellType::Entrance);
        if (!marker) continue;
        marker->map = this;
        marker->idx = e->idx;
        marker->SetIsEntrance();
        Place(marker->Owner(), GetLocalPos(e->idx));
        // Markers are not linked to their entries, unlike the pieces made in ShowMap; they live
        // only in this list.
        allEntrances.push_back(marker);
    }
}

// The board is a diamond, so both sides grow with rows plus columns. For 5 by 5 the width is 143 *
// 8 + 2 * 500 = 2144 plus one cell width, and the height is 76 * 8 + 2 * 345 = 1298 plus one cell
// height.
void DungeonMap::ResetSize(int row, int col) {
    _width = X_GAP * static_cast<float>(col - 1) + X_GAP * static_cast<float>(row - 1) + MapCell::width + 2 * EMPTY_WIDTH;
    _height = Y_GAP * static_cast<float>(col - 1) + Y_GAP * static_cast<float>(row - 1) + MapCell::height + 2 * EMPTY_HEIGHT;
    // The three rects get the same size because GetLocalPos serves cells and pieces alike.
    SetSize(scrollMap, _width, _height);
    SetSize(mapParent, _width, _height);
    SetSize(pieceParent, _width, _height);
}

// A higher row moves a cell right and up, a higher column right and down. On a 5 by 5 board (0,0)
// lands at (-572, 0), (4,0) at (0, 304), (0,4) at (0, -304) and (4,4) at (572, 0), so the diamond
// is centred on the origin.
Vec2 DungeonMap::GetLocalPos(int row, int col) const {
    const float cols = static_cast<float>(_mapGenr.col());
    const float r = static_cast<float>(row), c = static_cast<float>(col);
    return {EMPTY_WIDTH + X_GAP * r + X_GAP * c + MapCell::width / 2 - _width / 2,
            EMPTY_HEIGHT + Y_GAP * r + Y_GAP * (cols - 1 - c) + MapCell::height / 2 - _height / 2};
}

// movePiece is sorted as if it stood on pos, while its own idx stays unchanged. The arrow is put
// in first, so the stable sort places it before the pieces that share its cell.
void DungeonMap::ResetPieceSibling(const Piece* movePiece, Vec2Int pos, SceneObject* arrow, Vec2Int arrowPos) {
    std::vector<PiecePos> order;
    if (arrow) order.emplace_back(arrow, arrowPos);
    for (const PieceList* list : {&roles, &monsters, &allElemt, &allEntrances})
        for (const auto& h : *list)
            if (Piece* p = h.Get()) order.emplace_back(p, p == movePiece ? pos : p->idx);
    // Stable: pieces on one cell keep their list order.
    std::stable_sort(order.begin(), order.end(), [](const PiecePos& a, const PiecePos& b) { return a.CompareTo(b) < 0; });
    for (size_t i = 0; i < order.size(); ++i)
        if (SceneObject* node = order[i].tsf.Get()) node->SetSiblingIndex(static_cast<int>(i));
}

Vec3 DungeonMap::GetWidgetWorldPoint(const engine::UiRect* target) {
    if (!target) return {};
    SceneObject* o = target->Owner();
    const Vec2 size = engine::Layout::Size(target);
    Vec3 local = o->LocalPosition();
    // Shifts from the pivot to the centre of the rect. With pivot (0, 0) and size 200 by 100 this
    // adds (100, 50); with pivot (0.5, 0.5) it adds nothing.
    local.x += (0.5f - target->pivot.x) * size.x;
    local.y += (0.5f - target->pivot.y) * size.y;
    return o->Parent() ? o->Parent()->TransformPoint(local) : local;
}

Vec3 DungeonMap::GetWorldPointInWidget(const engine::UiRect* target, Vec3 worldPoint) {
    return target ? target->Owner()->InverseTransformPoint(worldPoint) : worldPoint;
}

// True only for the four cells that share a side. From (2,3), (2,4) gives 1 and passes, while the
// diagonal (3,4) gives 2 and the cell itself 0.
bool DungeonMap::IsAround(const Piece* piece, Vec2Int idx) {
    if (!piece) return false;
    const int dx = std::abs(piece->idx.x - idx.x), dy = std::abs(piece->idx.y - idx.y);
    return dx + dy == 1;
}

void DungeonMap::FocusItem(Vec2Int idx) {
    if (!cells.Contains(idx.x, idx.y)) return;
    MapCell* cell = cells(idx.x, idx.y).Get();
    if (!cell) return;
    CenterOnItem(cell->Owner()->GetComponent<engine::UiRect>(), FOCUS_SECONDS, FOCUS_DELTA);
}

void DungeonMap::CenterOnItem(const engine::UiRect* target, float dt, Vec3 delta) {
    ScaleScrollRect* view = scrollRect.Get();
    engine::UiRect* space = scrollRectTsf.Get();
    engine::UiRect* window = viewport.Get();
    engine::UiRect* content = scrollMap.Get();
    if (!view || !target || !space || !window || !content) return;
    SceneObject* frame = space->Owner();
    const Vec3 t = frame->InverseTransformPoint(GetWidgetWorldPoint(target));
    // Both centres are taken in the same frame, so v is the way the content must move to bring the
    // target to the middle of the window.
    Vec3 v = frame->InverseTransformPoint(GetWidgetWorldPoint(window)) - t;
    v.z = 0;
    v = v + delta;
    const float s = view->GetScale();
    const Vec2 contentSize = engine::Layout::Size(content), windowSize = engine::Layout::Size(window);
    // The scrollable distance is the scaled content less the window. With content 2000, scale 1
    // and window 1000 it is 1000; a target 200 to the right gives v.x = -200, and the position
    // goes from 0.5 to 0.7.
    const float spanX = s * contentSize.x - windowSize.x;
    const float spanY = s * contentSize.y - windowSize.y;
    const Vec2 from = view->NormalizedPosition();
    Vec2 goal = from;
    // A board no larger than the window on an axis has nothing to scroll there.
    if (spanX > 0) goal.x = std::clamp(from.x - v.x / spanX, 0.0f, 1.0f);
    if (spanY > 0) goal.y = std::clamp(from.y - v.y / spanY, 0.0f, 1.0f);

    // The newest centring wins: the running one would pull the view back.
    _centring.Kill();
    if (dt == 0) {
        view->SetNormalizedPosition(goal);
        view->Save();
        return;
    }
    engine::Handle<ScaleScrollRect> viewRef(view);
    _centring = engine::Tweens::Custom(
                    view->Owner(), dt,
                    [viewRef, from, goal](float k) {
                        if (ScaleScrollRect* v2 = viewRef.Get())
                            v2->SetNormalizedPosition({from.x + (goal.x - from.x) * k, from.y + (goal.y - from.y) * k});
                    })
                    .SetEase(engine::Ease::OutQuad)
                    .OnComplete([viewRef] {
                        if (ScaleScrollRect* v2 = viewRef.Get()) v2->Save();
                    });
}

// Without delPiece this only writes the live state back and saves. With it, the entry leaves the
// board first; the piece itself leaves its list and is destroyed only when destroy is set.
void DungeonMap::SaveMapToCache(Piece* delPiece, bool destroy) {
    const auto board = LocalData::cache ? LocalData::cache->map : nullptr;
    if (!board) {
        engine::Log::Error("DungeonMap.SaveMapToCache: the run has no board");
        return;
    }
    if (delPiece) {
        auto& list = board->elemts;
        auto it = std::find_if(list.begin(), list.end(), [delPiece](const auto& e) { return e && PieceOf(*e) == delPiece; });
        if (it != list.end()) list.erase(it);
        if (destroy) {
            // The short circuit stops at the first list that held the piece, with roles tried
            // last.
            if (!RemoveFirst(monsters, delPiece) && !RemoveFirst(allElemt, delPiece)) RemoveFirst(roles, delPiece);
            engine::Scene::Destroy(delPiece->Owner());
        }
    }
    for (const auto& e : board->elemts)
        if (e)
            if (Piece* p = PieceOf(*e)) {
                // Only position and broken state are copied back. Entries without a live piece,
                // such as open entrances, keep what they had stored.
                e->idx = p->idx;
                e->broken = p->broken;
            }
    LocalData::SaveCache();
}

void DungeonMap::ClearMap() {
    // A board still being built stops with it.
    if (engine::Routines::IsRunning(_showing)) engine::Routines::Stop(_showing);
    _showing = {};
    ClearBoard();
}

// Separate from ClearMap because ShowMap calls it from inside the _showing routine, which must not
// stop itself.
void DungeonMap::ClearBoard() {
    if (ScaleScrollRect* view = scrollRect.Get()) view->Recovery();
    _centring.Kill();
    _pickRolePiece.Reset();
    _pickPiece.Reset();
    _mapGenr.Clear();
    DropDrawn();
}

// Drops objects and handles together, so no list keeps entries for pieces that are going away.
// Scroll view, picks and generator are left to ClearBoard.
void DungeonMap::DropDrawn() {
    for (const engine::Handle<engine::UiRect>* parent : {&mapParent, &pieceParent})
        if (SceneObject* o = ObjectOf(*parent)) SceneObjectHelp::DestroyChildren(o);
    if (SceneObject* heads = headParent.Get()) SceneObjectHelp::DestroyChildren(heads);
    monsters.clear();
    roles.clear();
    ghosts.clear();
    allElemt.clear();
    allEntrances.clear();
    cells = {};
    if (ShopUI* shop = shopUI.Get()) shop->ClearGoods();
}

void DungeonMap::UseRolesAction(int action) {
    // A copy: a role that dies leaves the list later.
    const PieceList placed = roles;
    for (const auto& r : placed)
        if (Piece* p = r.Get()) p->UseAction(action, true);
}
