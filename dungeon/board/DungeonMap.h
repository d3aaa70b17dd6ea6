#pragma once
// The weekly dungeon board on screen: it turns the run's stored board
// (CacheSave.map) and the generator's logic grid into drawn cells and pieces,
// keeps the map view on what the player works with, and writes the pieces'
// state back into the run.
//
// Its definitions are split by concern, one file each:
//   DungeonMapLayout.cpp    entering and drawing the board, the layout, the
//                           drawing order, the camera, the press tracking,
//                           storing and clearing the board, the shop's hand-outs
//   DungeonMapRoles.cpp     role placement and its confirmation, picking,
//                           lighting reachable cells, walking, role death
//   DungeonMapInteract.cpp  what a role does with the pieces it reaches (food,
//                           rune stones, gifts, boxes, the tower, the shop), the
//                           battle hand-off and its end, currencies, the run
//                           rune's button, the map's music
//
// Pieces and cells are held by handle: one that has been destroyed reads null.
// Routines run on the board's object and end with it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/seams/IDungeonMap.h"
#include "dungeon/generation/MapGenr.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardData.h"
#include "foundation/saves/ShopCache.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"

class IRune;
class MapCell;
class MonsterDetailUI;
class Piece;
class PieceHead;
class ScaleScrollRect;
class SelectPieceRoleUI;
class ShopUI;

class DungeonMap : public IDungeonMap, public ShopCache::IBoard {
public:
    using MapCellCache = CacheSave::MapCache::MapCellCache;
    using PieceList = std::vector<engine::Handle<Piece>>;

    // The sort key of one drawn object: higher rows first, then lower columns.
    struct PiecePos {
        engine::ObjectRef tsf;
        Vec2Int idx{};
        PiecePos(engine::SceneObject* node, Vec2Int at) : tsf(node), idx(at) {}
        PiecePos(const Piece* piece, Vec2Int at);
        // -1, 0 or 1.
        int CompareTo(const PiecePos& other) const;
    };

    // --- Scene references (set in the scene, never made by the code) ---
    engine::Handle<engine::UiRect> scrollMap;
    engine::Handle<engine::UiRect> mapParent;
    engine::Handle<engine::UiRect> pieceParent;
    std::string mapId;
    Vec2Int debugSize{};
    engine::Handle<MonsterDetailUI> monsterDetailUI;
    engine::TemplateRef headPrototype;
    engine::ObjectRef headParent;
    engine::TemplateRef targetArrowPrototype;
    engine::Handle<SelectPieceRoleUI> selectUI;
    engine::TemplateRef targetPosPrototype;
    engine::TemplateRef createRolePiecePrototype;
    engine::ObjectRef confirmRolesBtn;
    engine::ObjectRef graphGo;
    engine::ObjectRef mapEnterGraphGo;
    engine::ObjectRef onRoleConfirmShowGo;
    engine::Handle<engine::Button> onRoleConfirmHideGo;
    engine::ObjectRef magicUI;
    engine::Handle<engine::Text> magicCostText;
    engine::Handle<ShopUI> shopUI;
    engine::TemplateRef tipTemplate;
    engine::ObjectRef runeShowBtn;
    engine::ObjectRef emptyRolePiece;
    engine::Handle<engine::TweenAnim> imgBlack;
    std::function<void()> onEatBonfire;
    engine::Handle<engine::Button> cardbagBtn;
    engine::Handle<ScaleScrollRect> scrollRect;
    engine::Handle<engine::UiRect> scrollRectTsf;
    engine::Handle<engine::UiRect> viewport;
    // The battle dialog's graph (set by the scene): opens the battle dialog
    // with its three lines, or refuses. Without it the dialog opens as it is.
    std::function<void(const std::string&, const std::string&, const std::string&)> openBattleDialog;

    // The drawn cells, [row, column].
    Array2D<engine::Handle<MapCell>> cells;

    engine::Handle<engine::Camera> uiCamera;
    PieceList roles;
    PieceList monsters;
    PieceList ghosts;
    PieceList allElemt;
    PieceList allEntrances;

    // Interaction costs.
    static inline int CURSE_DEBRIS_COST = 100;
    static inline int MAGIC_RUNE_STONE_COST = 50;
    static inline int MAGIC_RUNE_CURSE_COST = 150;
    static inline int MAGIC_RUNE_STONE_COST_TIMES = 10;
    static inline int MAGIC_RUNE_CURSE_COST_TIMES = 50;

    engine::ObjectRef goldBtn;
    engine::ObjectRef magicBtn;
    engine::ObjectRef curseBtn;

    DungeonMap();

    // ======== Layout, drawing and camera (DungeonMapLayout.cpp) ========

    // Enters the board (rebuilds or generates it) and raises "创建完毕" on
    // mapEnterGraphGo, with the theme's name, when it is ready; a new board is
    // made behind the loading overlay.
    void StartLoading();
    // Registers the board with the battle, initialises the generator and reads the size row.
    void Init();
    engine::Routine LoadAndShow(std::function<void()> onEnd);
    engine::Routine ShowMap();
    engine::Routine DrawMap();
    void ResetSize(int row, int col);
    Vec2 GetLocalPos(int row, int col) const;
    Vec2 GetLocalPos(Vec2Int idx) const { return GetLocalPos(idx.x, idx.y); }
    // Re-sorts the drawing order; `movePiece` is drawn at `pos`, `arrow` at `arrowPos`.
    void ResetPieceSibling(const Piece* movePiece = nullptr, Vec2Int pos = {}, engine::SceneObject* arrow = nullptr,
                           Vec2Int arrowPos = {});
    static Vec3 GetWidgetWorldPoint(const engine::UiRect* target);
    static Vec3 GetWorldPointInWidget(const engine::UiRect* target, Vec3 worldPoint);
    static bool IsAround(const Piece* piece, Vec2Int idx);
    // Centres the view on a cell, 100 units below the middle.
    void FocusItem(Vec2Int idx);
    // Scrolls the view so that target comes to the viewport's centre plus
    // delta: at once with dt 0, else over dt seconds; the view is stored after.
    void CenterOnItem(const engine::UiRect* target, float dt, Vec3 delta);
    void UpdateExt();
    Vec2 GetClickStartPos() const { return _clickStartPos; }
    // A screen point in viewport units of uiCamera (0..1 on both axes).
    Vec2 ToViewport(Vec2 screen) const;
    // Takes delPiece's record out (and, with destroy, the piece), copies every
    // piece's position and broken flag into its record, and saves the run.
    void SaveMapToCache(Piece* delPiece = nullptr, bool destroy = false);
    void ClearMap();
    // The board counts as drawn while its cell parent has children.
    bool IsDrawn() const;
    // StartLoading's build is under way.
    bool IsLoading() const { return engine::Routines::IsRunning(_showing); }
    MapGenr& Genr() { return _mapGenr; }
    const MapGenr& Genr() const { return _mapGenr; }
    float BoardWidth() const { return _width; }
    float BoardHeight() const { return _height; }
    // The piece of a stored element, null when it has none (or it is gone).
    static Piece* PieceOf(const MapCellCache& e);

    // The shop's hand-outs (ShopCache::IBoard).
    void UseRolesAction(int action) override;

    // ======== Placement, picking, walking, role death (DungeonMapRoles.cpp) ========

    void OnPieceClick(Piece* piece, bool center);
    void OnCellClick(Vec2Int idx);
    void ShowSelectUI(int entranceIdx, Piece* replacePiece);
    // The role list's hook: a role picked for an entrance (replacing a piece, or none).
    void OnRoleSelected(int entranceIdx, int roleId, Piece* replacePiece);
    Piece* CreateARolePiece(Vec2Int idx, int cid, int entranceIdx);
    void OnRolePieceCreated();
    void ConfirmRoles();
    void LightWalkableCells();
    void LightAllCellInRange(bool light);
    void LightWalkableCell(int row, int col, Piece* piece, bool light);
    void VisibleElemtPick();
    void PutOutWalkableCells() override;
    void CancelAllSelected();
    void CancelMonsterPick();
    engine::Routine MoveToEmptyPos(Piece* piece, Vec2Int to);
    engine::Routine MoveToByPath(std::vector<Vec2Int> path, Piece* piece, std::function<void()> onLast, bool showArrow);
    engine::Routine RolePieceStep(std::vector<Vec2Int> path);
    engine::Routine OnRoleDead(Piece* role);

    // ======== Interactions and the battle hand-off (DungeonMapInteract.cpp) ========

    void TryEnterElemt(Piece* piece);
    void TryEnterBattle(Piece* monster);
    void EnterBattle(Piece* monster);
    void InitBattle(Piece* monster, Piece* role);
    void EnterBattleSucc();
    engine::Routine MoveToAround();
    void EndMoveToAround() override;
    void OnBattleEnd(BattleResult result) override;
    void ShowMagic();
    void RamMagicRune(int idx);
    void AddRune(int idx);
    // The shop's run rune, drawn before it was paid for.
    void AddRune(std::shared_ptr<IRune> rune) override;
    void ShowRuneBtn();
    void ShowRuneDetail();
    void ShowShop();
    void UseCurse(int num) override;
    void UseMagicStone(int num) override;
    engine::Routine OpenBox(Piece* box);
    engine::Routine GetRune(Piece* stone);
    engine::Routine RepairBroken(Piece* monster);
    engine::Routine GetGiftCards(Piece* monster);
    engine::Routine EatFood(Piece* food);
    void EatFood(int cid);
    void OpenRedMonBox(Piece* box);
    void OnEatBonfire();
    void OnEatBonfireEnd();
    void PlayMapMusic();

    // The run's bag as the battle counts it: the team cost of every copy, and
    // the size row's rated card count.
    static int TeamCost();
    static int RatedCards();
    // The deck of a battle against monster `monsterId`: copies of its own
    // cards, then of a shuffled cut of the bag up to the rated count; none
    // when the bag is over the rated count.
    static std::optional<std::vector<CardDataPtr>> BattleDeck(int monsterId);
    // The picked role, or null (also when it has been removed).
    Piece* PickedRole() const;
    Piece* PickedPiece() const;
    Piece* BattleMonster() const;
    bool WalkingToBattle() const { return static_cast<bool>(_battleEnterMoveCo); }
    // Removes every role left at no stamina (a death cut short by leaving).
    void RemoveSpentRoles();

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    // The scene's full-screen input blocker.
    static void SetBlock(bool on);
    // target is the role's own cell, or reached from it over roads.
    bool InRange(const Piece* role, const Piece* target);
    // The walk onto an element shared by the interactions: steps onto the
    // piece's cell, running `gain` from the last step's timer before the
    // element leaves the board; *walked tells whether it went.
    engine::Routine WalkOnto(engine::Handle<Piece> role, engine::Handle<Piece> piece, std::function<void()> gain,
                             std::shared_ptr<bool> walked);
    // The floating icon over a role.
    void ShowTip(const Piece* over, MapCellType type, int cid);
    // An effect template set down on a cell.
    void PutEffect(const engine::TemplateRef& prototype, Vec2Int at);
    // The gift cards of a white monster's id go to the bag, with their notice.
    void TakeGiftCards(int id);

    // Empties the drawn board (ClearMap without stopping a load under way).
    void ClearBoard();
    // Destroys the cells, pieces and stamina rows and empties their lists.
    void DropDrawn();
    void RaiseCreated();

    // Layout constants.
    float EMPTY_WIDTH;
    float EMPTY_HEIGHT;
    float X_GAP;
    float Y_GAP;

    float _width = 0;
    float _height = 0;
    Vec2 _clickStartPos{};
    engine::Handle<Piece> _pickRolePiece;
    engine::Handle<Piece> _pickPiece;
    engine::Handle<Piece> _enterBattleMonster;
    MapGenr _mapGenr;
    ConfigRead::Row _mapConf = nullptr;
    engine::RoutineHandle _battleEnterMoveCo;
    // Roles whose death is under way: each dies once.
    std::vector<engine::Handle<Piece>> _dying;

    engine::TimerHandle _pressTracking;
    engine::TweenRef _centring;
    engine::RoutineHandle _showing;
};
