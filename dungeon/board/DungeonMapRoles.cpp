// Role placement and its confirmation, picking, lighting the cells and pieces
// a picked role can reach, walking, and the death of a role.
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "battle/player/Player.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/MonsterDetailUI.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/pieces/PieceHead.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/widgets/ScaleScrollRect.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/input/ScreenBlocker.h"

namespace {

using engine::SceneObject;

const Vec3 FOCUS_DELTA{0, -100, 0};
constexpr float STEP_SECONDS = 0.5f;
// onLast runs this far into the last step, just before it ends.
constexpr float ON_LAST_SECONDS = 0.45f;
constexpr float DEATH_ZOOM = 1.5f;

void Sound(const char* evt) {
    if (GlobalAudio* audio = GlobalAudio::inst) audio->PlayByEvt(evt);
}

std::string RoleName(const Piece& role) { return role.GetConf<std::string>("name"); }

void Place(SceneObject* o, Vec2 at) { o->SetLocalPosition({at.x, at.y, 0}); }

}  // namespace

// Sets one flag rather than a count, so a single SetBlock(false) lifts the block however many
// SetBlock(true) calls came before. Without a context, blocker object or component it does
// nothing.
void DungeonMap::SetBlock(bool on) {
    GameContext* gc = GameContext::inst;
    SceneObject* o = gc ? gc->blockClick.Get() : nullptr;
    if (auto* blocker = o ? o->GetComponent<engine::ScreenBlocker>() : nullptr) blocker->raycastTarget = on;
}

// Range is measured from the role's current idx, so the answer changes as soon as a walk's onLast
// has moved that idx. A null role or target counts as out of range.
bool DungeonMap::InRange(const Piece* role, const Piece* target) {
    return role && target && _mapGenr.IsInRange(role->idx, target->idx.x, target->idx.y);
}

Piece* DungeonMap::PickedRole() const { return _pickRolePiece.Get(); }
Piece* DungeonMap::PickedPiece() const { return _pickPiece.Get(); }
Piece* DungeonMap::BattleMonster() const { return _enterBattleMonster.Get(); }

void DungeonMap::OnEnable() {
    // Roles spent while the board was hidden (a battle) die now that it shows.
    RemoveSpentRoles();
}

void DungeonMap::RemoveSpentRoles() {
    // While the board is hidden nothing is removed; OnEnable calls this again once it shows.
    if (!Owner()->ActiveInHierarchy()) return;
    // Iterates over a copy, because CheckRemoveSelf may lead to changes in roles, which would
    // invalidate the iterators of a loop over the member itself.
    const PieceList placed = roles;
    for (const auto& r : placed)
        if (Piece* p = r.Get(); p && p->cache && p->cache->action <= 0) p->CheckRemoveSelf();
}

// ---------------------------------------------------------------- placement

void DungeonMap::ShowSelectUI(int entranceIdx, Piece* replacePiece) {
    // Clicking the picked piece again toggles it off, which also closes its detail panel, so no
    // pick is left behind the role list.
    if (Piece* picked = _pickPiece.Get()) OnPieceClick(picked, false);
    std::vector<int> ids;
    // Collects the cids already on the board, including that of the piece about to be replaced,
    // and hands them to the list with the entrance.
    for (const auto& r : roles)
        if (Piece* p = r.Get()) ids.push_back(p->cid);
    if (SelectPieceRoleUI* list = selectUI.Get()) list->EnterSelect(entranceIdx, ids, replacePiece);
}

// Turns a choice from the role list into a piece on the entrance. A replaced role is taken out
// completely before the new one is created, so roles never holds both and its size can be compared
// with the number of entrances.
void DungeonMap::OnRoleSelected(int entranceIdx, int roleId, Piece* replacePiece) {
    if (entranceIdx < 0 || entranceIdx >= _mapGenr.CountEntrance()) {
        engine::Log::Error(fmt::format("DungeonMap: no entrance {} to place a role on", entranceIdx));
        return;
    }
    const Vec2Int pos = _mapGenr.GetEntrance(entranceIdx);
    if (replacePiece) {
        // Detaches the old record from its entrance; CreateARolePiece writes the index back if it
        // finds a Role record at this position.
        if (replacePiece->cache) replacePiece->cache->entranceIdx = -1;
        // The handle has to leave roles before the object is destroyed, since the match is made on
        // the live pointer.
        std::erase_if(roles, [replacePiece](const engine::Handle<Piece>& h) { return h.Get() == replacePiece; });
        if (PieceHead* head = replacePiece->head.Get()) engine::Scene::Destroy(head->Owner());
        engine::Scene::Destroy(replacePiece->Owner());
    }
    Piece* piece = CreateARolePiece(pos, roleId, entranceIdx);
    if (piece) piece->ResetSelfPickImg(true);
    // The entrance marker gives way to the role. Leaving the loop right after erase matters,
    // because erase invalidates the iterator. When a role is replaced, its marker is normally gone
    // already and the loop finds nothing.
    for (auto it = allEntrances.begin(); it != allEntrances.end(); ++it) {
        Piece* marker = it->Get();
        if (!marker || marker->idx != pos) continue;
        engine::Scene::Destroy(marker->Owner());
        allEntrances.erase(it);
        break;
    }
    if (cells.Contains(pos.x, pos.y))
        if (MapCell* cell = cells(pos.x, pos.y).Get())
            if (SceneObject* fx = createRolePiecePrototype.Instantiate(cell->Owner()->Parent())) {
                // The effect shares the cell's parent, so the cell's local position can be used
                // for it unchanged.
                const Vec3 at = cell->Owner()->LocalPosition();
                fx->SetLocalPosition(at);
            }
    Sound("New_Chess");
    OnRolePieceCreated();
}

// Builds the piece and its head, then ties both to the Role record already stored for that
// position. The record is reused, not added: it takes the new cid, entrance and a full set of
// actions, and the piece takes the record's id. Returns null only when the piece itself can't be
// created.
Piece* DungeonMap::CreateARolePiece(Vec2Int idx, int cid, int entranceIdx) {
    SceneObject* parent = pieceParent ? pieceParent->Owner() : nullptr;
    Piece* piece = Piece::Create(parent, MapCellType::Role);
    if (!piece) return nullptr;
    piece->SetRoleId(cid);
    piece->map = this;
    piece->idx = idx;
    Place(piece->Owner(), GetLocalPos(idx));
    PieceHead* head = nullptr;
    if (SceneObject* row = headPrototype.Instantiate(headParent.Get())) head = row->GetComponent<PieceHead>();
    if (head) {
        head->map = this;
        head->SetPiece(piece);
        piece->head = head;
    }
    piece->entranceIdx = entranceIdx;
    roles.push_back(piece);
    const auto board = LocalData::cache->map;
    std::shared_ptr<MapCellCache> e;
    // Both type and position must match; the first such record wins. A missing board leaves e null
    // and ends in the error below, with the piece still placed but without a cache.
    if (board)
        for (const auto& c : board->elemts)
            if (c && c->type == MapCellType::Role && c->idx == idx) {
                e = c;
                break;
            }
    if (e) {
        e->action = Player::GetMaxJumpTimes(cid);
        e->piece = piece;
        e->cid = cid;
        e->entranceIdx = entranceIdx;
        piece->cache = e;
        piece->id = e->id;
        if (head) head->SetAction(e->action, true);
    } else {
        engine::Log::Error(fmt::format("DungeonMap.CreateARolePiece: no entrance record at ({}, {})", idx.x, idx.y));
    }
    ResetPieceSibling();
    // Saving comes last so that the record already points to the new piece and carries its cid and
    // entrance.
    SaveMapToCache();
    return piece;
}

void DungeonMap::OnRolePieceCreated() {
    const auto& board = LocalData::cache->map;
    // The button appears only when each entrance has its role and the board isn't confirmed yet.
    // With 3 entrances, the first two placements return here and the third shows it; replacing a
    // role keeps the size at 3 and replays the animation.
    if (static_cast<int>(roles.size()) != _mapGenr.CountEntrance() || (board && board->confirm)) return;
    if (SceneObject* btn = confirmRolesBtn.Get()) {
        btn->SetActive(true);
        engine::TweenAnim::Restart(btn, "in");
    }
}

// Drops the current pick, then asks the player. Only the dialog's callback changes the board: it
// swaps the placement controls for the confirmed view, sets confirm and saves.
void DungeonMap::ConfirmRoles() {
    if (Piece* picked = _pickPiece.Get()) OnPieceClick(picked, false);
    // The answer may come after the board is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<DungeonMap> self(this);
    MsgBox::ShowNorConfirm(G::Content(6), G::Content(7), [self] {
        DungeonMap* m = self.Get();
        if (!m) return;
        if (SceneObject* shown = m->onRoleConfirmShowGo.Get()) {
            if (SceneObject* parent = shown->Parent()) parent->SetActive(true);
            shown->SetActive(true);
            engine::TweenAnim::Restart(shown, "move");
        }
        if (engine::Button* hide = m->onRoleConfirmHideGo.Get()) hide->SetEnabled(false);
        if (SceneObject* btn = m->confirmRolesBtn.Get()) btn->SetActive(false);
        // From here on OnPieceClick picks a role instead of opening the role list, and OnCellClick
        // treats taps as walking. It is set before SaveCache so that the saved data includes it.
        if (const auto& board = LocalData::cache->map) board->confirm = true;
        for (const auto& r : m->roles)
            if (Piece* p = r.Get()) p->ResetSelfPickImg(false);
        LocalData::SaveCache();
    });
}

// ---------------------------------------------------------------- picking

void DungeonMap::OnPieceClick(Piece* piece, bool center) {
    if (!piece) return;
    const auto& board = LocalData::cache->map;
    const bool confirmed = board && board->confirm;
    if (!confirmed && piece->type == MapCellType::Role) {
        ShowSelectUI(piece->entranceIdx, piece);
        return;
    }
    Piece* before = _pickPiece.Get();
    if (piece != before) {
        piece->SetPick(true);
        if (before) before->SetPick(false);
    } else {
        piece->SetPick(!piece->pick());
    }
    // Runs for a switch away from a role as well as for its second tap, while _pickRolePiece still
    // names the old role, so that role's marks are cleared before a new one lights its own.
    if (before && before->type == MapCellType::Role) PutOutWalkableCells();
    MonsterDetailUI* detail = monsterDetailUI.Get();
    // Closes the panel by clicking its own button, so whatever is bound to that button runs as if
    // the player had pressed it.
    auto closeDetail = [detail] {
        if (engine::Button* close = detail ? detail->closeBtn.Get() : nullptr) close->Click();
    };
    if (piece->type == MapCellType::Role) {
        // Going from a monster to a role closes the monster's panel; going from role to role has
        // no panel to close.
        if (before && before->type != MapCellType::Role) closeDetail();
        if (piece->pick()) {
            // Must be set before LightWalkableCells and VisibleElemtPick, which both read the role
            // from this field.
            _pickRolePiece = piece;
            LightWalkableCells();
            if (center) FocusItem(piece->idx);
            VisibleElemtPick();
        } else {
            PutOutWalkableCells();
        }
    } else if (piece->pick()) {
        if (detail) {
            detail->HideAll();
            detail->SetTarget(piece);
            detail->Owner()->SetActive(true);
            engine::TweenAnim::Restart(detail->Owner(), "in");
        }
    } else {
        closeDetail();
    }
    // Stored last, from the final pick state: picking A then B leaves B here, and tapping B again
    // leaves it empty. _pickRolePiece is not cleared by that, which is why OnCellClick also asks
    // pick().
    _pickPiece = piece->pick() ? engine::Handle<Piece>(piece) : engine::Handle<Piece>();
}

// ---------------------------------------------------------------- lighting

void DungeonMap::LightWalkableCells() {
    Piece* role = _pickRolePiece.Get();
    if (!role) return;
    role->SetPick(true);
    LightAllCellInRange(true);
}

void DungeonMap::LightAllCellInRange(bool light) {
    Piece* role = _pickRolePiece.Get();
    for (int r = 0; r < _mapGenr.row(); ++r)
        for (int c = 0; c < _mapGenr.col(); ++c) LightWalkableCell(r, c, role, light);
}

// Lights one cell or puts it out. Lighting skips cells out of range without darkening them, so
// cells lit for an earlier position must be put out first, as MoveToByPath does before it walks.
void DungeonMap::LightWalkableCell(int row, int col, Piece* piece, bool light) {
    const MapCellType kind = _mapGenr.Get(row, col);
    if (kind == MapCellType::Empty || kind == MapCellType::Obs) return;
    MapCell* cell = cells.Contains(row, col) ? cells(row, col).Get() : nullptr;
    if (!cell) return;
    if (!light) cell->PutOut();
    else if (piece && _mapGenr.IsInRange(piece->idx, row, col)) cell->Light();
}

// Gives the pieces within the role's range the mark that matches its pick state. Pieces out of
// range keep what they had, so old marks have to be cleared by PutOutWalkableCells beforehand.
void DungeonMap::VisibleElemtPick() {
    Piece* role = _pickRolePiece.Get();
    if (!role) return;
    for (const PieceList* list : {&monsters, &allElemt})
        for (const auto& h : *list)
            if (Piece* p = h.Get(); p && InRange(role, p)) p->ResetRolePickImg(role->pick());
}

// Clears the role's pick, the marks on other pieces and the lit cells, but keeps _pickRolePiece.
// MoveToByPath relies on that: it calls this before walking and lights the same role's
// surroundings again afterwards.
void DungeonMap::PutOutWalkableCells() {
    engine::Log::Info("PutOutWalkableCells");
    Piece* role = _pickRolePiece.Get();
    if (role) role->SetPick(false);
    for (const auto& h : monsters)
        if (Piece* p = h.Get()) p->ResetRolePickImg(false);
    if (role)
        for (const auto& h : allElemt)
            if (Piece* p = h.Get()) p->ResetRolePickImg(false);
    for (int r = 0; r < cells.Rows(); ++r)
        for (int c = 0; c < cells.Cols(); ++c)
            if (MapCell* cell = cells(r, c).Get()) cell->PutOut();
}

void DungeonMap::CancelAllSelected() {
    for (const auto& h : monsters)
        if (Piece* p = h.Get()) {
            p->ResetRolePickImg(false);
            p->SetPick(false);
        }
    if (_pickRolePiece)
        for (const auto& h : allElemt)
            if (Piece* p = h.Get()) {
                p->ResetRolePickImg(false);
                p->SetPick(false);
            }
    for (const auto& h : roles)
        if (Piece* p = h.Get()) p->SetPick(false);
    for (int r = 0; r < cells.Rows(); ++r)
        for (int c = 0; c < cells.Cols(); ++c)
            if (MapCell* cell = cells(r, c).Get()) cell->PutOut();
    // Unlike PutOutWalkableCells, this forgets the picked role too, so a later LightWalkableCells
    // does nothing until a role is picked again.
    _pickRolePiece.Reset();
    _pickPiece.Reset();
}

void DungeonMap::CancelMonsterPick() {
    Piece* picked = _pickPiece.Get();
    // A picked role stays picked; only a monster or other piece is dropped.
    if (!picked || picked->type == MapCellType::Role) return;
    picked->SetPick(false);
    _pickPiece.Reset();
}

// ---------------------------------------------------------------- walking

void DungeonMap::OnCellClick(Vec2Int idx) {
    const auto& board = LocalData::cache->map;
    if (!board) return;
    if (!board->confirm && static_cast<int>(roles.size()) < _mapGenr.CountEntrance()) {
        const int entrance = _mapGenr.GetEntranceIdx(idx);
        if (entrance == -1) return;
        // An entrance that has its role already: the tap means that role.
        for (const auto& h : roles)
            if (Piece* p = h.Get(); p && p->entranceIdx == entrance) {
                ShowSelectUI(entrance, p);
                return;
            }
        ShowSelectUI(entrance, nullptr);
        return;
    }
    Piece* role = _pickRolePiece.Get();
    if (!role || !role->pick()) return;
    if (_mapGenr.Get(idx.x, idx.y) != MapCellType::Road) return;
    if (!role->cache || role->cache->action <= 0) {
        MsgBox::Show("DungeonsScene_8", RoleName(*role), 1);
        return;
    }
    if (_mapGenr.IsInRange(role->idx, idx.x, idx.y) && !_mapGenr.FindPath(role->idx, idx, FindPathFilter::Block).empty())
        engine::Routines::Start(Owner(), MoveToEmptyPos(role, idx));
}

// Walks a role to a free cell and spends one action. The logical move happens in onLast, shortly
// before the last step ends, so the grid, the role's idx and the save agree by the time the walk
// relights the cells.
engine::Routine DungeonMap::MoveToEmptyPos(Piece* piece, Vec2Int to) {
    engine::Handle<Piece> h(piece);
    engine::Handle<DungeonMap> self(this);
    SetBlock(true);
    std::vector<Vec2Int> path = _mapGenr.FindPath(piece->idx, to, FindPathFilter::Block);
    auto onLast = [self, h, to] {
        DungeonMap* m = self.Get();
        Piece* p = h.Get();
        if (!m || !p) return;
        // Replace needs the old position, so it has to run before idx is overwritten, and the save
        // comes after both.
        m->_mapGenr.Replace(p->idx, to, MapCellType::Role);
        p->idx = to;
        m->SaveMapToCache();
    };
    co_await MoveToByPath(std::move(path), piece, onLast, true);
    SetBlock(false);
    // The role may have been destroyed during the walk, hence the handle. The action is spent only
    // after the walk, when the piece already stands on its new cell.
    if (Piece* p = h.Get()) p->UseAction(1, true);
}

// Moves a piece through the path one entry at a time, 0.5 seconds each, then lights the picked
// role's range again. A null piece means the picked role. An empty path only puts out the lights.
// Three entries take about 1.5 seconds, with onLast due at about 1.45.
engine::Routine DungeonMap::MoveToByPath(std::vector<Vec2Int> path, Piece* piece, std::function<void()> onLast,
                                         bool showArrow) {
    engine::Handle<Piece> h(piece ? piece : _pickRolePiece.Get());
    if (!h) co_return;
    PutOutWalkableCells();
    if (path.empty()) co_return;
    const Vec2Int lastTo = path.back();
    MapCell* cell = cells.Contains(lastTo.x, lastTo.y) ? cells(lastTo.x, lastTo.y).Get() : nullptr;
    engine::ObjectRef arrow;
    if (showArrow && cell)
        if (SceneObject* a = targetArrowPrototype.Instantiate(pieceParent ? pieceParent->Owner() : nullptr)) {
            a->SetLocalPosition(a->LocalPosition() + cell->Owner()->LocalPosition());
            arrow = a;
        }
    SetBlock(true);
    // The picked role's own marker is hidden for the walk and restored after it; other pieces walk
    // without touching it.
    if (h.Get() == _pickRolePiece.Get()) h->ResetSelfPickImg(false);
    for (size_t i = 0; i < path.size(); ++i) {
        Piece* p = h.Get();
        if (!p) break;
        const Vec2Int at = path[i];
        const bool last = i + 1 == path.size();
        SceneObject* node = p->Owner();
        // A tween left over from an earlier move would pull the node against the new one.
        engine::Tweens::Kill(node);
        if (engine::Image* img = p->img.Get()) engine::TweenAnim::Restart(img->Owner(), "up");
        FocusItem(at);
        if (last && onLast) {
            engine::TimerSpec t;
            t.duration = ON_LAST_SECONDS;
            t.onComplete = onLast;
            t.pauseWhileHidden = true;
            engine::Timer::Start(t);
        }
        const Vec2 to = GetLocalPos(at);
        auto done = std::make_shared<bool>(false);
        engine::TweenRef move = engine::Tweens::LocalMove(node, {to.x, to.y, 0}, STEP_SECONDS)
                                    .SetEase(engine::Ease::Linear)
                                    .OnComplete([done] { *done = true; });
        // Waits for arrival, but also ends if the tween was stopped or the piece destroyed. In
        // those cases OnComplete might not fire, and waiting on done alone could leave the screen
        // blocked.
        engine::WaitUntil arrived{[done, move, h] { return *done || !move.IsActive() || !h; }};
        co_await arrived;
        if (!h) break;
        // The drawing order is refreshed after each step, since the piece has changed cells.
        ResetPieceSibling(h.Get(), at, arrow.Get(), lastTo);
        Sound(at == lastTo ? "Walk2" : "Walk");
    }
    // Also sets the role's pick again, which VisibleElemtPick below reads; in the other order the
    // pieces in range would be left unmarked.
    LightWalkableCells();
    if (cell)
        if (SceneObject* mark = targetPosPrototype.Instantiate(cell->Owner()->Parent()))
            mark->SetLocalPosition(cell->Owner()->LocalPosition());
    if (SceneObject* a = arrow.Get()) engine::Scene::Destroy(a);
    if (Piece* p = h.Get(); p && p == _pickRolePiece.Get()) p->ResetSelfPickImg(true);
    VisibleElemtPick();
    SetBlock(false);
}

engine::Routine DungeonMap::RolePieceStep(std::vector<Vec2Int> path) {
    co_await MoveToByPath(std::move(path), nullptr, {}, true);
}

// ---------------------------------------------------------------- death

engine::Routine DungeonMap::OnRoleDead(Piece* role) {
    engine::Handle<Piece> h(role);
    // Entries of destroyed pieces are dropped first; a role still listed is already dying, so a
    // second call for it ends without replaying anything.
    std::erase_if(_dying, [](const engine::Handle<Piece>& d) { return !d; });
    for (const auto& d : _dying)
        if (d.Get() == role) co_return;
    _dying.push_back(h);

    SetBlock(true);
    co_await engine::WaitSeconds(0.5f);
    if (!h) {
        SetBlock(false);
        co_return;
    }
    const Vec2Int pos = h->idx;
    ScaleScrollRect* view = scrollRect.Get();
    // Read before zooming in, so that the view can return to the player's own scale.
    const float remembered = view ? view->GetScale() : 1.0f;
    MapCell* cell = cells.Contains(pos.x, pos.y) ? cells(pos.x, pos.y).Get() : nullptr;
    engine::Handle<engine::UiRect> target(cell ? cell->Owner()->GetComponent<engine::UiRect>() : nullptr);
    if (view) view->SetScale(DEATH_ZOOM);
    CenterOnItem(target.Get(), 0, FOCUS_DELTA);
    if (h.Get() == _pickPiece.Get()) {
        // Needs _pickRolePiece to find the role's pick and marks, so that field is reset only
        // further down.
        PutOutWalkableCells();
        _pickPiece.Reset();
    }
    // The board has no picked role once it is gone.
    if (h.Get() == _pickRolePiece.Get()) _pickRolePiece.Reset();
    // The cell becomes Road again, the only kind OnCellClick accepts as a walking target.
    _mapGenr.Replace(pos, pos, MapCellType::Road);
    if (SceneObject* panel = h->Owner()->Find("panel")) engine::TweenAnim::Restart(panel, "dead");

    co_await engine::WaitSeconds(2.0f);
    if (Piece* p = h.Get()) {
        MsgBox::Show("DungeonsScene_25", RoleName(*p));
        if (PieceHead* head = p->head.Get()) engine::Scene::Destroy(head->Owner());
        // Saved before the records are scanned below, so the scan sees the board as it is after
        // the death.
        SaveMapToCache(p, true);
    }
    bool anyRole = false;
    if (const auto& board = LocalData::cache->map)
        for (const auto& e : board->elemts)
            if (e && e->type == MapCellType::Role) anyRole = true;
    if (SceneObject* empty = emptyRolePiece.Get()) empty->SetActive(!anyRole);

    engine::Handle<DungeonMap> self(this);
    engine::TimerSpec zoomBack;
    zoomBack.duration = 0.5f;
    zoomBack.owner = Owner();
    zoomBack.pauseWhileHidden = true;
    zoomBack.onProgress = [self, target, remembered](float p) {
        DungeonMap* m = self.Get();
        if (!m) return;
        // Eases out from 1.5 to the remembered scale. With 1.0 remembered, half time gives 1.5 -
        // 0.5 * 0.75 = 1.125 and the end gives 1.0.
        if (ScaleScrollRect* v = m->scrollRect.Get())
            v->SetScale(DEATH_ZOOM + (remembered - DEATH_ZOOM) * (1 - (1 - p) * (1 - p)));
        // Centred again at each scale change, because scaling shifts where the cell appears in the
        // view.
        m->CenterOnItem(target.Get(), 0, FOCUS_DELTA);
    };
    zoomBack.onComplete = [self, target, remembered] {
        DungeonMap* m = self.Get();
        if (!m) return;
        if (ScaleScrollRect* v = m->scrollRect.Get()) v->SetScale(remembered);
        m->CenterOnItem(target.Get(), 0, FOCUS_DELTA);
    };
    engine::Timer::Start(zoomBack);

    // As long as the zoom back, so input returns when the view has settled.
    co_await engine::WaitSeconds(0.5f);
    SetBlock(false);
}
