/*
 * Creates pieces from two templates, dresses them by kind and state, and passes taps on to the
 * board. After Create, one of SetRoleId, SetMonsterId or SetElemt fills cid, `_cid` and config,
 * which the later look changes read. `_cid` keeps the piece's own row id even while it is broken,
 * and that is how Repair finds the way back. Sprites chosen from the tables go through ResetImgs.
 * Fights, pickups and removal are left to the board behind `map`; with that handle empty, those
 * calls do nothing.
 */
#include "dungeon/pieces/Piece.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/player/Player.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/PieceHead.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/context/AssetsMgr.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/routine/Routine.h"
#include "platform/tween/TweenAnim.h"

namespace {

constexpr const char* PIECES = "棋子表";
constexpr const char* ROLES = "角色表";
constexpr const char* PICTURE = "棋子图片";
constexpr const char* PICKED_PICTURE = "白边图片";
constexpr const char* NIGHT_PICTURE = "夜晚图片";

// For these kinds the pick arrow and reach mark sit inside the kind's own panel; for the others,
// the shop included, they sit under "panel/img_role".
bool KindHasPanelLooks(MapCellType t) {
    return t == MapCellType::Food || t == MapCellType::Rune || t == MapCellType::Magic || t == MapCellType::Box;
}

template <class T>
std::string RowId(const std::string& pre, const T& value) {
    // The pattern is a run-time string, so fmt::runtime is needed to skip the compile-time format
    // check. "chess_monster_{0}" with 2 gives "chess_monster_2".
    return fmt::format(fmt::runtime(pre), value);
}

}  // namespace

Piece* Piece::Create(engine::SceneObject* parent, MapCellType type) {
    const bool chess = type == MapCellType::Role || type == MapCellType::Monster || type == MapCellType::Shop;
    engine::SceneObject* o = engine::Templates::Instantiate(chess ? CHESS_TEMPLATE : POINT_TEMPLATE, parent);
    Piece* piece = o ? o->GetComponent<Piece>() : nullptr;
    if (!piece) {
        engine::Log::Error(fmt::format("Piece.Create: no piece template '{}'", chess ? CHESS_TEMPLATE : POINT_TEMPLATE));
        // Without a Piece component the instance is of no use and would otherwise stay under the
        // parent.
        if (o) engine::Scene::Destroy(o);
        return nullptr;
    }
    // The kind is known from here on, also for an entrance marker that no Set call makes.
    piece->type = type;
    return piece;
}

engine::SceneObject* Piece::Child(std::string_view path) const { return Owner()->Find(path); }

void Piece::Show(std::string_view path, bool visible) const {
    if (engine::SceneObject* o = Child(path)) o->SetActive(visible);
}

// Looks up by the current type, so type has to be set before this is called.
engine::SceneObject* Piece::Panel() const {
    const engine::ObjectRef* p = panels.get(type);
    return p ? p->Get() : nullptr;
}

void Piece::SetRoleId(int roleId) {
    cid = roleId;
    _cid = RowId(FIELD_ROLE_PRE, roleId);
    type = MapCellType::Role;
    // Two rows are kept: `_config` from the role table by number, which GetConf reads, and
    // `config` from the piece table by text id, which holds the pictures. canFight is read through
    // GetConf and so must come after this line.
    _config = ConfigRead::GetEntity(ROLES, roleId);
    config = ConfigRead::GetEntity(PIECES, _cid);
    canFight = GetConf<bool>("可战斗");
    ResetImgs();
}

void Piece::SetMonsterId(int colour, bool isBroken) {
    cid = colour;
    broken = isBroken;
    _cid = RowId(FIELD_MONS_PRE, colour);
    // Only config moves to the broken row; `_cid` still names the row of the colour, for Repair.
    config = ConfigRead::GetEntity(PIECES, isBroken ? BROKEN_ID : _cid);
    type = MapCellType::Monster;
    Show("panel/img_destory", isBroken);
    if (engine::SceneObject* i = img ? img->Owner() : nullptr) i->SetActive(!isBroken);
    Show("panel/img_shadow", !isBroken);
    // The white monster's reach mark is the gift one.
    Show(colour == 1 ? "panel/img_role/img_jh/img_2" : "panel/img_role/img_jh/img_1", true);
    // A broken monster shows "panel/img_destory" with the sprite it already has.
    if (!isBroken) ResetImgs();
}

void Piece::SetElemt(MapCellType kind, int kindId) {
    cid = kindId;
    // Set ahead of the switch because Panel() depends on it.
    type = kind;
    switch (kind) {
        case MapCellType::Food: {
            _cid = "chess_food_" + std::to_string(kindId);
            engine::SceneObject* food = Panel() ? Panel()->Find("food_" + std::to_string(kindId)) : nullptr;
            if (food) {
                food->SetActive(true);
                // From here on `img` is the picture of the chosen food, so ResetImgs writes there
                // unless `imgs` has an entry for food.
                img = food->GetComponent<engine::Image>();
            }
            break;
        }
        case MapCellType::Rune: _cid = "chess_stone_" + std::to_string(kindId); break;
        case MapCellType::Magic: _cid = "chess_tower_1"; break;
        case MapCellType::Shop:
            _cid = RowId(FIELD_ROLE_PRE, SHOP_ROLE_ID);
            Show("panel/img_role/img_jh/img_3", true);
            break;
        case MapCellType::Box: _cid = "chess_box_1"; break;
        default: break;
    }
    config = ConfigRead::GetEntity(PIECES, _cid);
    if (engine::SceneObject* p = Panel()) p->SetActive(true);
    ResetImgs();
}

// A missing row gives no value rather than an empty name, and ResetImgs then falls back to the
// ordinary picture of config.
std::optional<std::string> Piece::LookPicture(std::string_view field) const {
    ConfigRead::Row row = ConfigRead::GetEntity(PIECES, broken ? BROKEN_ID : _cid);
    if (!row) return std::nullopt;
    return row->Get<std::string>(field);
}

void Piece::SetPick(bool value) {
    _pick = value;
    // Only picking makes a sound; dropping the pick is silent.
    if (value)
        if (engine::SceneObject* sound = engine::Scene::FindByName("SoundSystem"))
            if (auto* tool = sound->GetComponent<AudioTool>()) tool->PlayByEvt("Chose_chess");
    ResetImgs(LookPicture(value ? PICKED_PICTURE : PICTURE));
    if (PieceHead* h = head.Get()) h->OnSelect(value);
    ResetSelfPickImg(value);
}

void Piece::UseAction(int action, bool check) {
    if (!cache) {
        engine::Log::Error(fmt::format("Piece.UseAction: the piece at ({}, {}) has no cell record", idx.x, idx.y));
        return;
    }
    // The maximum is looked up with cid as a role id. It is raised to at least 0 below, since
    // std::clamp is undefined when the upper bound is under the lower. With a maximum of 10,
    // taking 5 from 2 leaves 0, and taking -5 from 8 leaves 10.
    const int max = Player::GetMaxJumpTimes(cid);
    cache->action = std::clamp(cache->action - action, 0, std::max(max, 0));
    // The record is already final here; the head row only runs its bar towards it.
    if (PieceHead* h = head.Get()) h->SetAction(cache->action, false);
    if (check) CheckRemoveSelf();
}

void Piece::CheckRemoveSelf() {
    if (!cache || cache->action > 0) return;
    DungeonMap* board = map.Get();
    // A hidden board (a battle over it) removes the role once it shows again.
    if (!board || !board->Owner()->ActiveInHierarchy()) return;
    // Started on the board's object, not on the piece that the routine is there to remove.
    engine::Routines::Start(board->Owner(), board->OnRoleDead(this));
}

void Piece::OpenBox(bool hide) {
    engine::SceneObject* box = Child("panel_box");
    auto* image = box ? box->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->sprite = AssetsMgr::loadAsset<engine::Sprite>(BOX_OPEN_IMG);
    // The picture is swapped first, so the "out" animation plays on the opened box.
    if (hide) engine::TweenAnim::Restart(box, "out");
}

void Piece::Repair() {
    Show("panel/img_destory", false);
    if (engine::SceneObject* i = img ? img->Owner() : nullptr) i->SetActive(true);
    Show("panel/img_shadow", true);
    // Both the flag and config must be back before ResetImgs: the flag decides which image is
    // written, config which picture goes there.
    broken = false;
    config = ConfigRead::GetEntity(PIECES, _cid);
    ResetImgs();
    // Turns the reach mark on whatever the pick is. With broken already false, it is the mark of
    // the whole monster.
    ResetRolePickImg(true);
    if (engine::SceneObject* i = img ? img->Owner() : nullptr) engine::TweenAnim::Restart(i, "up");
}

// The image is chosen in order: the kind's own entry in `imgs`, which wins even for a broken
// piece, then the broken picture, then `img`. The path is a picture name that SP_PRE completes,
// not a full path.
void Piece::ResetImgs(const std::optional<std::string>& path) {
    engine::Image* target = nullptr;
    if (const auto* own = imgs.get(type)) target = own->Get();
    else if (broken) {
        engine::SceneObject* d = Child("panel/img_destory");
        target = d ? d->GetComponent<engine::Image>() : nullptr;
    } else {
        target = img.Get();
    }
    if (!target) return;
    std::string picture = path ? *path : (config ? config->Get<std::string>(PICTURE) : std::string());
    target->sprite = AssetsMgr::loadAsset<engine::Sprite>(RowId(SP_PRE, picture));
}

void Piece::ResetSelfPickImg(bool visible) {
    if (KindHasPanelLooks(type)) {
        if (engine::SceneObject* p = Panel())
            if (engine::SceneObject* arrow = p->Find("img_jiantou")) arrow->SetActive(visible);
        return;
    }
    Show("panel/img_role/img_jiantou", visible);
}

void Piece::ResetRolePickImg(std::optional<bool> visible) {
    const bool on = visible.value_or(_pick);
    if (KindHasPanelLooks(type)) {
        engine::SceneObject* p = Panel();
        engine::SceneObject* mark = p ? p->Find("img_jh") : nullptr;
        if (!mark) return;
        mark->SetActive(on);
        if (type == MapCellType::Food) {
            // Food kind 3 has a mark of its own, "img_2"; the other foods share "img_1".
            const bool bonfire = cid == 3;
            if (engine::SceneObject* o = mark->Find("img_1")) o->SetActive(!bonfire);
            if (engine::SceneObject* o = mark->Find("img_2")) o->SetActive(bonfire);
        }
        return;
    }
    Show(broken ? "panel/img_destory/img_jh" : "panel/img_role/img_jh", on);
}

void Piece::SetIsEntrance() {
    Show("img_start", true);
    // A marker takes no taps: the entrance cell under it does.
    for (engine::Graphic* g : Owner()->GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
    for (engine::Button* b : Owner()->GetComponentsInChildren<engine::Button>(true)) b->SetEnabled(false);
}

void Piece::ChangeMode(MonsterMode mode) {
    // Only the white monster, cid 1, has a night look; other pieces ignore the mode.
    if (type != MapCellType::Monster || cid != LIGHT_MONSTER_ID) return;
    ResetImgs(LookPicture(mode == MonsterMode::Light ? PICTURE : NIGHT_PICTURE));
}

void Piece::OnClick() {
    // False stands for a tap on the piece itself; PieceHead passes true for a tap on its row.
    if (DungeonMap* board = map.Get()) board->OnPieceClick(this, false);
}

void Piece::TryEnterBattle() {
    // A white monster gives cards; it is never fought.
    if (cid == 1) {
        // Goes the way of an element pickup instead. cid 1 means white only for a monster, as
        // other kinds number their cid differently.
        OnElemtClick();
        return;
    }
    if (DungeonMap* board = map.Get()) board->TryEnterBattle(this);
}

void Piece::OnElemtClick() {
    if (DungeonMap* board = map.Get()) board->TryEnterElemt(this);
}
