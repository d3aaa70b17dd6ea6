#pragma once
// One piece standing on a board cell: a role, a monster, a food, a rune
// stone, the magic tower, the shop, a box or an entrance marker. The board
// makes and places pieces and calls these operations; a piece holds no rules
// beyond its own looks and the stamina clamp.
//
// Looks are children of the templates, shown and hidden by name:
//   "panel/img_role", "panel/img_role/img_jiantou" (pick arrow),
//   "panel/img_role/img_jh" (reach mark, with img_1..img_3), "panel/img_shadow",
//   "panel/img_destory" (broken, with its own img_jh), "img_start" (entrance),
//   "panel_box"; kind panels (`panels`) carry their own "img_jiantou" and
//   "img_jh", the food panel also "food_1".."food_3".
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/saves/CacheSave.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"

class DungeonMap;
class PieceHead;

class Piece : public engine::Component {
public:
    using MapCellCache = CacheSave::MapCache::MapCellCache;

    static inline const std::string FIELD_ROLE_PRE = "chess_role_{0}";
    static inline const std::string FIELD_MONS_PRE = "chess_monster_{0}";
    static constexpr int LIGHT_MONSTER_ID = 1;
    static constexpr int GHOST_MONSTER_ID = 2;
    static inline const std::string SP_PRE = "Images/Heroes/{0}";
    static inline const std::string CHESS_TEMPLATE = "Prefabs/obj_chess";
    static inline const std::string POINT_TEMPLATE = "Prefabs/obj_point";
    // The shop stands on the role row after the last role.
    static constexpr int SHOP_ROLE_ID = 9;
    static inline const std::string BROKEN_ID = "chess_dx_1";
    static inline const std::string BOX_OPEN_IMG = "Images/Heroes/Chess/box_open.png";

    // Scene references of the template.
    engine::Handle<engine::Image> img;
    OrderedMap<MapCellType, engine::ObjectRef> panels;
    OrderedMap<MapCellType, engine::Handle<engine::Image>> imgs;

    engine::Handle<DungeonMap> map;
    engine::Handle<PieceHead> head;
    MapCellType type = MapCellType::Empty;
    int id = 0;
    // Role id, monster colour (1 white .. 4 blue), food kind, rune-stone kind, or 1.
    int cid = 0;
    ConfigRead::Row config = nullptr;  // the piece-table row of the piece's look
    Vec2Int idx{};
    int entranceIdx = -1;
    bool canFight = true;
    bool broken = false;
    std::shared_ptr<MapCellCache> cache;

    // The template of the kind under parent ("Prefabs/obj_chess" for roles,
    // monsters and the shop, "Prefabs/obj_point" for the rest); null without it.
    static Piece* Create(engine::SceneObject* parent, MapCellType type);

    void SetRoleId(int cid);
    void SetMonsterId(int cid, bool broken);
    void SetElemt(MapCellType type, int cid);

    bool pick() const { return _pick; }
    void SetPick(bool value);

    // Takes `action` stamina (negative adds), clamped to 0..the role's maximum;
    // with `check` a role left at 0 is removed.
    void UseAction(int action, bool check);
    void CheckRemoveSelf();
    void OpenBox(bool hide);
    void Repair();
    // Without a path: the piece-table row's "棋子图片".
    void ResetImgs(const std::optional<std::string>& path = std::nullopt);
    void ResetSelfPickImg(bool visible);
    // Without a value: the current pick.
    void ResetRolePickImg(std::optional<bool> visible = std::nullopt);
    void SetIsEntrance();
    void ChangeMode(MonsterMode mode);

    // Field `key` of the role-table row of a role piece.
    template <class T>
    T GetConf(std::string_view key) const {
        return _config ? _config->Get<T>(key) : ConfigRead::Default<T>();
    }
    // The piece-table id of the piece's kind and colour.
    const std::string& PieceId() const { return _cid; }

    void OnClick();
    void TryEnterBattle();
    void OnElemtClick();

private:
    engine::SceneObject* Child(std::string_view path) const;
    void Show(std::string_view path, bool visible) const;
    // The kind's panel, or null.
    engine::SceneObject* Panel() const;
    // The piece-table row's picture of `field` for the current look.
    std::optional<std::string> LookPicture(std::string_view field) const;

    std::string _cid;
    bool _pick = false;
    ConfigRead::Row _config = nullptr;
};
