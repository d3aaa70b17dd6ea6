// What the picked role does with the pieces it reaches (food, rune stones,
// gift cards, repairs, boxes, the magic tower, the shop), the battle hand-off
// and the board's side of a battle's end, the run currencies, the run rune's
// button and details, and the map's music.
#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "battle/entry/BattleEnter.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/ElemtNotice.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/MonsterDetailUI.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/audio/GlobalAudio.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/IRune.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/Money.h"
#include "foundation/saves/StashSave.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/vscript/GraphEvents.h"

namespace {

using engine::SceneObject;

// What the interactions cost in stamina.
constexpr int ACTION_COST = 5;
// Passed to CenterOnItem when a walk is cut short and the view has to jump to the role's new cell.
const Vec3 FOCUS_DELTA{0, -100, 0};
// Sent with both the blur event and the event that cancels it.
constexpr float BLUR = 0.1f;
// Monster cids that change the rules here: WHITE gives gift cards, RED is what a monster box turns
// into, GOLD has cards settled when its battle ends, and BLUE leaves the board even after a loss.
constexpr int WHITE = MapGenr::WHITE;
constexpr int RED = MapGenr::RED;
constexpr int GOLD = MapGenr::GOLD;
constexpr int BLUE = MapGenr::BLUE;
// The food cid that feeds all placed roles; it must stay equal to the third case of FoodAmount.
constexpr int BONFIRE = 3;

// Text rows.
constexpr int TEXT_CURSE = 42;
constexpr int TEXT_MAGIC_STONE = 43;

void Sound(const char* evt) {
    if (GlobalAudio* audio = GlobalAudio::inst) audio->PlayByEvt(evt);
}

std::string RoleName(const Piece& role) { return role.GetConf<std::string>("name"); }
std::string PieceName(const Piece& p) { return p.config ? p.config->Get<std::string>("name") : std::string(); }
std::string ChessName(const std::string& id) { return ConfigRead::Get<std::string>("棋子表", id, "name"); }

// A role without a record counts as 0 and so fails the ACTION_COST checks.
int Stamina(const Piece& role) { return role.cache ? role.cache->action : 0; }

bool IsWhite(const Piece& p) { return p.type == MapCellType::Monster && p.cid == WHITE; }

// Makes the bag on first use, so callers can take the reference without a null check. The run
// itself (LocalData::cache) must already exist.
CardBag& Bag() {
    auto& run = *LocalData::cache;
    if (!run.cardBag) run.cardBag = std::make_shared<CardBag>();
    return *run.cardBag;
}

// The amount is a gain, given as a positive number; EatFood negates it for UseAction, which takes
// a cost. An unknown cid gives 0.
int FoodAmount(int cid) {
    switch (cid) {
        case 1: return MapGenr::RICE_ADD;
        case 2: return MapGenr::BONE_ADD;
        case 3: return MapGenr::BONFIRE_ADD;
        default: return 0;
    }
}

// What the next purchase at the tower costs.
struct TowerPrice {
    int curse = 0;
    int stones = 0;
};
// Both currencies are charged together, and each price grows by its step with every purchase. With
// the default values the first costs 150 curse and 50 stones, and the third (t = 2) costs 250 and
// 70. Without a stored board the count is taken as 0.
TowerPrice NextTowerPrice() {
    const auto& board = LocalData::cache->map;
    const int t = board ? board->useMagicTimes : 0;
    return {DungeonMap::MAGIC_RUNE_CURSE_COST + DungeonMap::MAGIC_RUNE_CURSE_COST_TIMES * t,
            DungeonMap::MAGIC_RUNE_STONE_COST + DungeonMap::MAGIC_RUNE_STONE_COST_TIMES * t};
}

// Groups 0 to 2 read text rows 114 to 116; any other index gives an empty name.
std::string RuneGroupName(int idx) { return idx >= 0 && idx <= 2 ? G::Content(114 + idx) : std::string(); }

void RaiseOnEffectsCamera(const char* evt) {
    GameContext* gc = GameContext::inst;
    if (SceneObject* cam = gc ? gc->graphCamera.Get() : nullptr) vscript::GraphEvents::Raise(cam, evt, {BLUR});
}

}  // namespace

// Counts copies, not entries: a card of TP 2 held three times adds 6. BattleDeck builds the same
// sum copy by copy, and the two must agree, because InitBattle and EnterBattleSucc both refuse a
// bag over the rated count.
int DungeonMap::TeamCost() {
    int sum = 0;
    if (const auto& bag = LocalData::cache->cardBag)
        for (const CardDataPtr& c : bag->general)
            if (c) sum += c->TP * c->num;
    return sum;
}

// One table number does two jobs: it is the ceiling for the bag's summed TP and the number of bag
// copies BattleDeck may take.
int DungeonMap::RatedCards() {
    const auto& ctrler = LocalData::cache->mapCtrler;
    const std::string sizeId = ctrler ? ctrler->sizeId.value_or("") : std::string();
    return ConfigRead::Get<int32_t>("地图尺寸表", sizeId, "我方额定牌数");
}

// ---------------------------------------------------------------- confirming

void DungeonMap::TryEnterElemt(Piece* piece) {
    // Only what the picked role can reach: an unreachable piece has no path to walk.
    if (!piece || !InRange(_pickRolePiece.Get(), piece)) return;
    // The prompt is answered later, when the board or the piece may be gone, so the callback holds
    // handles and looks both up again before it starts the routine.
    engine::Handle<DungeonMap> self(this);
    engine::Handle<Piece> target(piece);
    // The parameter type also picks the overload: &DungeonMap::EatFood below means the routine
    // taking a Piece*, not the one taking a cid.
    auto start = [self, target](engine::Routine (DungeonMap::*routine)(Piece*)) {
        return [self, target, routine] {
            DungeonMap* m = self.Get();
            Piece* p = target.Get();
            if (m && p) engine::Routines::Start(m->Owner(), (m->*routine)(p));
        };
    };
    switch (piece->type) {
        case MapCellType::Monster:
            // Other monsters get no prompt here; fights go through TryEnterBattle.
            if (piece->cid != WHITE) return;
            if (piece->broken) {
                MsgBox::ShowNorConfirm(G::Content(36, CURSE_DEBRIS_COST), G::Content(37), start(&DungeonMap::RepairBroken));
            } else {
                // A white without a gift list is shown with 0 cards, and GetGiftCards then leaves
                // before walking.
                const auto* gifts = Bag().giftCards.get(piece->id);
                const int n = gifts ? static_cast<int>(gifts->size()) : 0;
                MsgBox::ShowNorConfirm(G::Content(30, ACTION_COST, n), G::Content(31), start(&DungeonMap::GetGiftCards));
            }
            return;
        case MapCellType::Food: {
            const bool bonfire = piece->cid == BONFIRE;
            // The bonfire prompt quotes the sum over the generator's role count, while EatFood
            // gives BONFIRE_ADD to each role. With 3 roles the prompt shows three times that
            // amount.
            const int amount = bonfire ? MapGenr::BONFIRE_ADD * _mapGenr.roleNum() : FoodAmount(piece->cid);
            MsgBox::ShowNorConfirm(G::Content(27, PieceName(*piece), amount), G::Content(bonfire ? 29 : 28),
                                   start(&DungeonMap::EatFood));
            return;
        }
        case MapCellType::Rune:
            MsgBox::ShowNorConfirm(G::Content(32, ACTION_COST), G::Content(33), start(&DungeonMap::GetRune));
            return;
        // The tower and the shop only open their panels; the role neither walks nor pays stamina
        // for that.
        case MapCellType::Magic: ShowMagic(); return;
        case MapCellType::Shop: ShowShop(); return;
        case MapCellType::Box:
            MsgBox::ShowNorConfirm(G::Content(34), G::Content(35), start(&DungeonMap::OpenBox));
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- the walk onto an element

engine::Routine DungeonMap::WalkOnto(engine::Handle<Piece> role, engine::Handle<Piece> piece, std::function<void()> gain,
                                     std::shared_ptr<bool> walked) {
    // Every early exit leaves *walked false, which tells the caller to charge no stamina and show
    // no tip.
    if (!role || !piece) co_return;
    // Both cells are copied before the first wait, because the last step needs the start cell
    // after the role's idx has changed and the target cell even if the piece is gone.
    const Vec2Int roleIdx = role->idx;
    const Vec2Int to = piece->idx;
    std::vector<Vec2Int> path = _mapGenr.FindPath(roleIdx, to, FindPathFilter::Block);
    if (path.empty()) co_return;
    // No other tap while the role sets off.
    SetBlock(true);
    FocusItem(roleIdx);
    co_await engine::WaitSeconds(0.3f);
    // Either piece may have been destroyed during the wait. This exit does not reach the walk, so
    // it has to release the blocker itself.
    if (!role || !piece) {
        SetBlock(false);
        co_return;
    }
    engine::Handle<DungeonMap> self(this);
    // The order matters. The gain runs first, while the element is still on the board; then the
    // role's idx and the grid change; the save comes last, because it copies each piece's position
    // into its record and destroys the element.
    auto onLast = [self, role, piece, roleIdx, to, gain] {
        DungeonMap* m = self.Get();
        if (!m) return;
        if (gain) gain();
        if (Piece* r = role.Get()) r->idx = to;
        m->_mapGenr.Replace(roleIdx, to, MapCellType::Role);
        if (Piece* p = piece.Get()) m->SaveMapToCache(p, true);
        else m->SaveMapToCache();
    };
    co_await MoveToByPath(std::move(path), role.Get(), onLast, false);
    // Set only once the walk has returned, through a shared pointer that the caller reads after
    // its own wait.
    if (walked) *walked = true;
}

// The tip hangs under the piece layer and copies the role's position once, 120 units higher, so it
// neither follows the role nor depends on the role's object afterwards.
void DungeonMap::ShowTip(const Piece* over, MapCellType type, int cid) {
    if (!over || !pieceParent) return;
    SceneObject* tip = tipTemplate.Instantiate(pieceParent->Owner());
    if (!tip) return;
    const Vec3 at = over->Owner()->LocalPosition();
    tip->SetLocalPosition({at.x, at.y + 120, 0});
    if (auto* notice = tip->GetComponent<ElemtNotice>()) notice->Reset(type, cid);
}

// The effect becomes a sibling of the cell at the same local position, so it shares the cell's
// coordinates without being its child. An index outside the board, or a cell already gone, shows
// nothing.
void DungeonMap::PutEffect(const engine::TemplateRef& prototype, Vec2Int at) {
    MapCell* cell = cells.Contains(at.x, at.y) ? cells(at.x, at.y).Get() : nullptr;
    if (!cell) return;
    if (SceneObject* fx = prototype.Instantiate(cell->Owner()->Parent())) fx->SetLocalPosition(cell->Owner()->LocalPosition());
}

void DungeonMap::TakeGiftCards(int id) {
    CardBag& bag = Bag();
    const auto* found = bag.giftCards.get(id);
    // A copy of the list, so the loop does not depend on the bag's own entry while AddCard changes
    // the bag.
    const std::vector<CardDataPtr> gifts = found ? *found : std::vector<CardDataPtr>{};
    std::string lastName;
    for (const CardDataPtr& card : gifts) {
        if (!card) continue;
        bag.AddCard(card);
        // The name lives in a different table by card type: monsters in one, everything else in
        // the item table.
        lastName = ConfigRead::Get<std::string>(card->type == CardType::魔物 ? "魔物表" : "道具表", card->id, "name");
    }
    // One card is named; any other count, none included, is counted.
    if (gifts.size() == 1) MsgBox::Show("DungeonsScene_24", lastName);
    else MsgBox::Show("DungeonsScene_23", static_cast<int>(gifts.size()));
    // Erased once the cards are in the bag, so a second call for this id adds nothing and reports
    // 0.
    bag.giftCards.erase(id);
}

// ---------------------------------------------------------------- interactions

engine::Routine DungeonMap::GetGiftCards(Piece* monster) {
    // The role is the one picked when the routine starts, not when the prompt was opened, so every
    // condition is tested again from here on.
    engine::Handle<Piece> role(_pickRolePiece.Get()), piece(monster);
    // A broken white must be mended before it gives anything.
    if (!role || !piece || !IsWhite(*piece) || piece->broken || !role->cache) co_return;
    // Exactly 5 stamina is enough. This is only a test; the cost is taken after the walk, so a
    // walk that fails costs nothing.
    if (Stamina(*role) < ACTION_COST) {
        MsgBox::Show("DungeonsScene_8", RoleName(*role), ACTION_COST);
        co_return;
    }
    if (!Bag().giftCards.get(piece->id)) co_return;
    // The walk's last step destroys the piece, so the values needed by the gain and the tip are
    // copied now.
    const int id = piece->id, cid = piece->cid;
    engine::Handle<DungeonMap> self(this);
    auto walked = std::make_shared<bool>(false);
    // Named: a capturing lambda made inside a co_await is destroyed twice by GCC 12.
    std::function<void()> gain = [self, id] {
        if (DungeonMap* m = self.Get()) m->TakeGiftCards(id);
    };
    co_await WalkOnto(role, piece, std::move(gain), walked);
    // The role can also disappear during the walk, so its handle is tested again before the tip
    // and the charge.
    if (!*walked || !role) co_return;
    if (engine::Button* bag = cardbagBtn.Get()) engine::TweenAnim::Restart(bag->Owner(), "get");
    ShowTip(role.Get(), MapCellType::Monster, cid);
    role->UseAction(ACTION_COST, true);
}

engine::Routine DungeonMap::GetRune(Piece* stone) {
    engine::Handle<Piece> role(_pickRolePiece.Get()), piece(stone);
    if (!role || !piece || piece->type != MapCellType::Rune || !role->cache) co_return;
    if (Stamina(*role) < ACTION_COST) {
        MsgBox::Show("DungeonsScene_8", RoleName(*role), ACTION_COST);
        co_return;
    }
    auto& runes = LocalData::cache->runes;
    // Without a stored amount for this stone the role does not set out, so no stamina is spent for
    // nothing.
    if (!runes || !runes->mapRunes.get(piece->id)) co_return;
    const int id = piece->id, cid = piece->cid;
    const std::string name = PieceName(*piece);
    engine::Handle<DungeonMap> self(this);
    auto walked = std::make_shared<bool>(false);
    // The amount is looked up again on arrival instead of being carried over from the start, so an
    // entry that has gone in the meantime pays nothing.
    std::function<void()> gain = [self, id, name] {
        DungeonMap* m = self.Get();
        auto& cache = LocalData::cache->runes;
        const int* n = cache ? cache->mapRunes.get(id) : nullptr;
        if (!m || !n) return;
        // n points into mapRunes, so the amount is copied out before the entry is erased.
        const int stones = *n;
        m->UseMagicStone(stones);
        MsgBox::Show("DungeonsScene_21", name, G::Content(TEXT_MAGIC_STONE), stones);
        cache->mapRunes.erase(id);
    };
    co_await WalkOnto(role, piece, std::move(gain), walked);
    if (!*walked || !role) co_return;
    ShowTip(role.Get(), MapCellType::Rune, cid);
    role->UseAction(ACTION_COST, true);
}

engine::Routine DungeonMap::RepairBroken(Piece* monster) {
    Piece* role = _pickRolePiece.Get();
    // Only a broken white is mended; a whole one would be paid for nothing.
    if (!role || !monster || !IsWhite(*monster) || !monster->broken || !role->cache) co_return;
    // Mending is paid in curse alone: the role must be picked, but it neither walks nor loses
    // stamina.
    const auto& board = LocalData::cache->map;
    if (!board) co_return;
    if (board->curseDebirs < CURSE_DEBRIS_COST) {
        MsgBox::Show("DungeonsScene_9", G::Content(TEXT_CURSE));
        co_return;
    }
    monster->Repair();
    Sound("Walk2");
    PutEffect(targetPosPrototype, monster->idx);
    MsgBox::Show("DungeonsScene_7");
    // A negative number spends. The save follows both the mending and the payment, so the stored
    // board holds the new broken flag together with the lower balance.
    UseCurse(-CURSE_DEBRIS_COST);
    SaveMapToCache();
}

engine::Routine DungeonMap::EatFood(Piece* food) {
    engine::Handle<Piece> role(_pickRolePiece.Get()), piece(food);
    if (!role || !piece || piece->type != MapCellType::Food) co_return;
    const Vec2Int roleIdx = role->idx, to = piece->idx;
    const int cid = piece->cid;
    // The bonfire is not walked to. Its work is parked in onEatBonfire and the black screen is
    // started; OnEatBonfire then runs the work, and OnEatBonfireEnd gives the input back.
    if (cid == BONFIRE) {
        // The night falls: no tap until it lifts again.
        SetBlock(true);
        engine::Handle<DungeonMap> self(this);
        onEatBonfire = [self, role, piece, roleIdx, to] {
            DungeonMap* m = self.Get();
            if (!m) return;
            // Feeding comes before the save, as in WalkOnto, so the run is stored with the new
            // stamina, the role's new cell and the bonfire gone.
            m->EatFood(BONFIRE);
            Piece* r = role.Get();
            if (r) r->idx = to;
            m->_mapGenr.Replace(roleIdx, to, MapCellType::Role);
            if (Piece* p = piece.Get()) m->SaveMapToCache(p, true);
            else m->SaveMapToCache();
            // No walk has moved the drawn role, so it is set on the cell directly. The null test
            // is needed because the role may have gone while the screen darkened.
            if (r) {
                const Vec2 at = m->GetLocalPos(to);
                r->Owner()->SetLocalPosition({at.x, at.y, 0});
            }
            m->FocusItem(to);
            // The lit cells belong to the old position; they are put out first and then lit again
            // from the new one.
            m->PutOutWalkableCells();
            m->LightWalkableCells();
            m->VisibleElemtPick();
        };
        if (engine::TweenAnim* black = imgBlack.Get()) black->Restart();
        co_return;
    }
    engine::Handle<DungeonMap> self(this);
    auto walked = std::make_shared<bool>(false);
    std::function<void()> gain = [self, cid] {
        if (DungeonMap* m = self.Get()) m->EatFood(cid);
    };
    co_await WalkOnto(role, piece, std::move(gain), walked);
    if (*walked && role) ShowTip(role.Get(), MapCellType::Food, cid);
}

// Shared by food pieces, the bonfire and food found in boxes. The picked role is fed first; only
// the bonfire goes on to the others.
void DungeonMap::EatFood(int cid) {
    const int amount = FoodAmount(cid);
    MsgBox::Show("DungeonsScene_20", ChessName("chess_food_" + std::to_string(cid)), amount);
    Piece* role = _pickRolePiece.Get();
    if (role && role->cache) role->UseAction(-amount, true);
    if (cid != BONFIRE) return;
    // The loop runs over a copy, so it stays valid should UseAction change the list of roles. The
    // picked role is skipped because it has already been fed.
    const PieceList placed = roles;
    for (const auto& h : placed)
        if (Piece* p = h.Get(); p && p != role) p->UseAction(-amount, true);
}

void DungeonMap::OnEatBonfire() {
    // Taken out and cleared before the call, so the parked work runs once even if this is raised
    // twice. The explicit null is needed because a moved-from std::function has no guaranteed
    // state.
    std::function<void()> eat = std::move(onEatBonfire);
    onEatBonfire = nullptr;
    if (eat) eat();
}

void DungeonMap::OnEatBonfireEnd() {
    // Releases the blocker that EatFood set when the bonfire was chosen.
    SetBlock(false);
    MsgBox::Show("DungeonsScene_13");
}

engine::Routine DungeonMap::OpenBox(Piece* box) {
    engine::Handle<Piece> role(_pickRolePiece.Get()), piece(box);
    if (!role || !piece || piece->type != MapCellType::Box || !role->cache || !piece->cache) co_return;
    if (Stamina(*role) < ACTION_COST) {
        MsgBox::Show("DungeonsScene_8", RoleName(*role), ACTION_COST);
        co_return;
    }
    // The box's record says what it holds, while its id and cid already describe the content. All
    // three are read now because the box is gone by the end of the walk.
    const MapCellType held = piece->cache->boxPreType;
    const int id = piece->id, cid = piece->cid;
    // A hidden monster that is not white comes out on the spot, so the role stays where it is.
    // Stones, food and a white's gift cards are collected by walking onto the cell.
    if (held == MapCellType::Monster && cid != WHITE) {
        OpenRedMonBox(piece.Get());
        co_return;
    }
    // Tested before the box opens, so a box with other content stays closed and costs nothing.
    if (held != MapCellType::Rune && held != MapCellType::Food && held != MapCellType::Monster) co_return;
    piece->OpenBox(false);
    engine::Handle<DungeonMap> self(this);
    auto walked = std::make_shared<bool>(false);
    std::function<void()> gain = [self, role, held, id, cid] {
        DungeonMap* m = self.Get();
        if (!m) return;
        // Charged without the removal check, because the box may hold food. A role with 5 stamina
        // drops to 0 here and is raised again by EatFood a moment later; CheckRemoveSelf decides
        // after the walk.
        if (Piece* r = role.Get()) r->UseAction(ACTION_COST, false);
        Sound("Open_Box_3");
        switch (held) {
            case MapCellType::Rune: {
                auto& cache = LocalData::cache->runes;
                if (const int* n = cache ? cache->mapRunes.get(id) : nullptr) {
                    const int stones = *n;
                    m->UseMagicStone(stones);
                    cache->mapRunes.erase(id);
                    MsgBox::Show("DungeonsScene_21", ChessName("chess_stone_" + std::to_string(cid)),
                                 G::Content(TEXT_MAGIC_STONE), stones);
                }
                m->ShowTip(role.Get(), MapCellType::Rune, cid);
                break;
            }
            case MapCellType::Food:
                m->EatFood(cid);
                m->ShowTip(role.Get(), MapCellType::Food, cid);
                break;
            // Only a white monster gets here: the other content types were turned away before the
            // walk.
            default:
                m->TakeGiftCards(id);
                if (engine::Button* bag = m->cardbagBtn.Get()) engine::TweenAnim::Restart(bag->Owner(), "get");
                m->ShowTip(role.Get(), MapCellType::Monster, cid);
                break;
        }
    };
    co_await WalkOnto(role, piece, std::move(gain), walked);
    if (*walked && role) role->CheckRemoveSelf();
}

void DungeonMap::OpenRedMonBox(Piece* box) {
    if (!box || !box->cache) return;
    Sound("Open_Box_3");
    MsgBox::Show("DungeonsScene_22");
    // The cost is taken at once, since no walk follows that could fail.
    if (Piece* role = _pickRolePiece.Get()) role->UseAction(ACTION_COST, true);
    CancelAllSelected();
    // The box leaves the list now although its object stays until the fade ends, so later passes
    // over the elements do not meet it.
    std::erase_if(allElemt, [box](const engine::Handle<Piece>& h) { return h.Get() == box; });
    box->OpenBox(true);

    Piece* monster = Piece::Create(pieceParent ? pieceParent->Owner() : nullptr, MapCellType::Monster);
    // The shared record passes from box to monster. e keeps it alive, the box lets go of it, and
    // e->piece is pointed at the monster, so one record never belongs to two pieces.
    std::shared_ptr<MapCellCache> e = box->cache;
    box->cache = nullptr;
    if (monster) {
        monster->SetMonsterId(RED, false);
        monsters.push_back(monster);
        monster->map = this;
        monster->id = e->id;
        monster->idx = box->idx;
        const Vec2 at = GetLocalPos(box->idx);
        monster->Owner()->SetLocalPosition({at.x, at.y, 0});
        monster->cache = e;
        e->piece = monster;
    }
    // The record is the monster's from now on (what it held stays noted), so
    // a board rebuilt from the run shows the monster, not a closed box.
    e->type = MapCellType::Monster;
    e->cid = RED;
    // With the same cell as source and target, Replace just changes what the grid notes there.
    _mapGenr.Replace(box->idx, box->idx, MapCellType::Monster);
    Sound("Walk2");
    PutEffect(targetPosPrototype, box->idx);
    ResetPieceSibling();
    SaveMapToCache();

    // The box goes once it has faded.
    SceneObject* look = box->Owner()->Find("panel_box");
    const engine::TweenAnim* fade = look ? engine::TweenAnim::Find(look, "out") : nullptr;
    engine::ObjectRef gone(box->Owner());
    engine::TimerSpec t;
    // The box lives for the tween's delay plus its duration: 0.1 and 0.4 seconds would give 0.5.
    // Without an "out" tween the time is 0.
    t.duration = fade ? fade->delay + fade->duration : 0;
    t.owner = Owner();
    // Held by reference, so a box already destroyed with the board is not destroyed a second time.
    t.onComplete = [gone] {
        if (SceneObject* o = gone.Get()) engine::Scene::Destroy(o);
    };
    engine::Timer::Start(t);
}

// ---------------------------------------------------------------- the tower, run runes, currencies

void DungeonMap::ShowMagic() {
    // The price is worked out each time the panel opens, so it follows the purchases made so far.
    const TowerPrice price = NextTowerPrice();
    std::string cost;
    if (price.curse > 0) cost = G::Content(53, G::Content(TEXT_CURSE), price.curse);
    if (price.stones > 0) {
        // The separator is added only when a curse price stands before the stone price.
        if (!cost.empty()) cost += "，";
        cost += G::Content(53, G::Content(TEXT_MAGIC_STONE), price.stones);
    }
    if (engine::Text* t = magicCostText.Get()) t->text = G::Content(111, cost);
    if (SceneObject* ui = magicUI.Get()) ui->SetActive(true);
    RaiseOnEffectsCamera("模糊");
}

void DungeonMap::RamMagicRune(int idx) {
    Piece* role = _pickRolePiece.Get();
    const auto& board = LocalData::cache->map;
    if (!role || !role->cache || !board) return;
    const TowerPrice price = NextTowerPrice();
    // Both balances are tested before the prompt opens, so a run short of either currency is told
    // which one and loses nothing.
    if (board->curseDebirs < price.curse) {
        MsgBox::Show("DungeonsScene_9", G::Content(TEXT_CURSE));
        return;
    }
    if (board->magicStone < price.stones) {
        MsgBox::Show("DungeonsScene_9", G::Content(TEXT_MAGIC_STONE));
        return;
    }
    engine::Handle<DungeonMap> self(this);
    // The price tested above is captured with the prompt, so the amount taken on confirming is the
    // amount that was checked.
    MsgBox::ShowNorConfirm(G::Content(117, RuneGroupName(idx)), G::Content(118), [self, idx, price] {
        DungeonMap* m = self.Get();
        const auto& b = LocalData::cache->map;
        if (!m || !b) return;
        // Drawn before anything is paid: a group without a rune sells nothing.
        std::shared_ptr<IRune> rune = LocalData::cache->runes ? LocalData::cache->runes->RamRune(idx) : nullptr;
        if (!rune) {
            engine::Log::Error(fmt::format("DungeonMap.RamMagicRune: run-rune group {} gives no rune; nothing is sold", idx));
            return;
        }
        // Raises the next price: with the default values, from 150 curse and 50 stones to 200 and
        // 60.
        b->useMagicTimes += 1;
        LocalData::SaveCache();
        m->UseMagicStone(-price.stones);
        m->UseCurse(-price.curse);
        m->AddRune(rune);
        // Hides the panel and takes back the blur that ShowMagic raised; the two go together.
        if (SceneObject* ui = m->magicUI.Get()) ui->SetActive(false);
        RaiseOnEffectsCamera("取消模糊");
        MsgBox::Show("DungeonsScene_26", rune->GetName());
    });
}

void DungeonMap::AddRune(int idx) {
    auto& runes = LocalData::cache->runes;
    if (!runes) runes = std::make_shared<RuneCache>();
    // Draws and stores in one step. The tower uses the other overload, because it has to see the
    // drawn rune before it charges.
    runes->cur = runes->RamRune(idx);
    ShowRuneBtn();
    LocalData::SaveCache();
}

void DungeonMap::AddRune(std::shared_ptr<IRune> rune) {
    auto& runes = LocalData::cache->runes;
    if (!runes) runes = std::make_shared<RuneCache>();
    // The run holds one current rune, so a new one replaces the old.
    runes->cur = std::move(rune);
    ShowRuneBtn();
    LocalData::SaveCache();
}

void DungeonMap::ShowRuneBtn() {
    SceneObject* btn = runeShowBtn.Get();
    if (!btn) return;
    btn->SetActive(true);
    engine::TweenAnim::Restart(btn, "out");
}

void DungeonMap::ShowRuneDetail() {
    const auto& runes = LocalData::cache->runes;
    IRune* rune = runes ? runes->cur.get() : nullptr;
    if (!rune) return;
    SceneObject* canvas = engine::Scene::FindByName(MsgBox::CANVAS, true);
    SceneObject* box = canvas ? canvas->Find(MsgBox::BOX) : nullptr;
    SceneObject* panel = canvas ? canvas->Find(BattleSceneNames::INFO_PANEL) : nullptr;
    SceneObject* page = canvas ? canvas->Find(BattleSceneNames::INFO_PAGE) : nullptr;
    // The panel and its page are both required; the surrounding box is switched on only if it is
    // found.
    if (!panel || !page) {
        engine::Log::Error("DungeonMap.ShowRuneDetail: no information panel in the scene");
        return;
    }
    if (box) box->SetActive(true);
    panel->SetActive(true);
    page->SetActive(true);
    if (SceneObject* icon = page->Find(BattleSceneNames::INFO_IMAGE))
        if (auto* img = icon->GetComponent<engine::Image>()) {
            // Every run rune shows the same icon, from one fixed table row; only the title and the
            // text come from the rune itself.
            img->sprite = AssetsMgr::loadAsset<engine::Sprite>(
                ConfigRead::Get<tabledb::ImageRef>("BUFF表", "buff30000", "图标").name);
            img->SetNativeSize();
        }
    if (SceneObject* t = page->Find(BattleSceneNames::INFO_TITLE))
        if (auto* text = t->GetComponent<engine::Text>()) text->text = rune->GetName();
    if (SceneObject* t = page->Find(BattleSceneNames::INFO_BODY))
        if (auto* text = t->GetComponent<engine::Text>()) text->text = rune->GetDesc();
    RaiseOnEffectsCamera("模糊");
}

void DungeonMap::ShowShop() {
    if (ShopUI* shop = shopUI.Get()) shop->Show();
}

void DungeonMap::UseCurse(int num) {
    // num is a signed change: -100 turns 130 into 30. Nothing stops it at 0, so callers compare
    // the balance first.
    if (const auto& board = LocalData::cache->map) board->curseDebirs += num;
    if (const auto& money = LocalData::stash ? LocalData::stash->money : nullptr)
        if (!money->reset.Empty()) money->reset.Invoke();
}

void DungeonMap::UseMagicStone(int num) {
    if (const auto& board = LocalData::cache->map) board->magicStone += num;
    // Invoked after the change, so listeners that read the balance see the new amount.
    if (const auto& money = LocalData::stash ? LocalData::stash->money : nullptr)
        if (!money->reset.Empty()) money->reset.Invoke();
}

// ---------------------------------------------------------------- the battle

void DungeonMap::TryEnterBattle(Piece* monster) {
    Piece* role = _pickRolePiece.Get();
    // Only a monster the picked role can reach: an unreachable one has no cell to fight from.
    if (!role || !monster || !InRange(role, monster)) return;
    if (!role->canFight) {
        MsgBox::Show("MapScene_2", RoleName(*role));
        return;
    }
    if (Stamina(*role) < ACTION_COST) {
        MsgBox::Show("DungeonsScene_8", RoleName(*role), ACTION_COST);
        return;
    }
    // The battle's data is set up before the dialog is answered, so a set _enterBattleMonster does
    // not mean that a battle has begun; EnterBattleSucc looks for the battle root as well.
    EnterBattle(monster);
    const std::string line1 = G::Content(8, PieceName(*monster)), line2 = G::Content(11, RoleName(*role)),
                      line3 = G::Content(9);
    if (openBattleDialog) openBattleDialog(line1, line2, line3);
    else MsgBox::ShowEnterBattleConfirm(line1, line2, line3);
}

void DungeonMap::EnterBattle(Piece* monster) {
    if (Piece* role = _pickRolePiece.Get(); role && monster) InitBattle(monster, role);
}

// A card of TP 2 held three times and one of TP 1 held twice give 5 copies and a sum of 8. A rated
// count of 7 refuses the bag; 8 or more accepts it.
std::optional<std::vector<CardDataPtr>> DungeonMap::BattleDeck(int monsterId) {
    CardBag& bag = Bag();
    std::vector<CardDataPtr> items;
    int tpSum = 0;
    for (const CardDataPtr& card : bag.general) {
        if (!card) continue;
        for (int i = 0; i < card->num; ++i) {
            items.push_back(card);
            tpSum += card->TP;
        }
    }
    const int rated = RatedCards();
    if (rated < tpSum) return std::nullopt;
    const std::vector<CardDataPtr> shuffled = G::ListRandomCopy(items);
    std::vector<CardDataPtr> deck;
    if (const auto* own = bag.dungeonMons.get(monsterId))
        for (const CardDataPtr& c : *own)
            if (c) deck.push_back(c->Clone());
    // If every card has a TP of at least 1, an accepted bag fits whole, because it cannot have
    // more copies than its sum. The cut matters for cheaper cards. A negative count is raised to 0
    // first, as the conversion to size_t would make it huge.
    const size_t cut = std::min(static_cast<size_t>(std::max(rated, 0)), shuffled.size());
    // The list holds the same pointer once per copy, so each is cloned to give the battle separate
    // cards that are not the bag's own.
    for (size_t i = 0; i < cut; ++i) deck.push_back(shuffled[i]->Clone());
    return deck;
}

void DungeonMap::InitBattle(Piece* monster, Piece* role) {
    if (!monster || !role) return;
    std::optional<std::vector<CardDataPtr>> deck = BattleDeck(monster->id);
    // An over-full bag leaves here without touching the battle's data.
    if (!deck) return;
    BattleEnter::Init(BattleType::Dungeon, nullptr, std::move(*deck), role->cid, monster->id, monster->cid, Stamina(*role));
    _enterBattleMonster = monster;
}

void DungeonMap::EnterBattleSucc() {
    BattleRoot* root = BattleRoot::inst;
    if (!root || root->type() != BattleType::Dungeon || !_enterBattleMonster) return;
    if (RatedCards() < TeamCost()) return;
    // If the routine ends inside Start, it clears the handle before this assignment stores it. The
    // check below clears it again, or WalkingToBattle would stay true with nobody walking.
    _battleEnterMoveCo = engine::Routines::Start(Owner(), MoveToAround());
    // A role already beside its monster has finished walking at once.
    if (!engine::Routines::IsRunning(_battleEnterMoveCo)) _battleEnterMoveCo = {};
}

engine::Routine DungeonMap::MoveToAround() {
    Piece* role = _pickRolePiece.Get();
    Piece* monster = _enterBattleMonster.Get();
    if (!role || !monster) {
        _battleEnterMoveCo = {};
        co_return;
    }
    engine::Handle<Piece> h(role);
    std::vector<Vec2Int> path = _mapGenr.FindPath(role->idx, monster->idx, FindPathFilter::Block);
    // The path ends on the monster's own cell, which is dropped. From (1,2), (1,3) the role walks
    // to (1,2); a single entry means it already stands beside the monster.
    if (path.size() >= 2) {
        path.pop_back();
        const Vec2Int to = path.back();
        co_await MoveToByPath(std::move(path), role, {}, false);
        if (Piece* r = h.Get()) {
            // Replace needs the role's old cell, so the grid is changed before idx.
            _mapGenr.Replace(r->idx, to, MapCellType::Role);
            r->idx = to;
            SaveMapToCache();
        }
        PutOutWalkableCells();
    }
    _battleEnterMoveCo = {};
}

void DungeonMap::EndMoveToAround() {
    if (!_battleEnterMoveCo) return;
    _battleEnterMoveCo = {};
    // Stops every routine on the board's object, not just the walk.
    engine::Routines::StopAll(Owner());
    // The stopped walk held the blocker.
    SetBlock(false);
    Piece* role = _pickRolePiece.Get();
    Piece* monster = _enterBattleMonster.Get();
    if (!role || !monster) return;
    // The role's idx changes only after a finished walk, so it still names the start cell and the
    // path comes out as the stopped walk had it. The entry before the last is the place to stand.
    const std::vector<Vec2Int> path = _mapGenr.FindPath(role->idx, monster->idx, FindPathFilter::Block);
    if (path.size() < 2) return;
    const Vec2Int to = path[path.size() - 2];
    _mapGenr.Replace(role->idx, to, MapCellType::Role);
    role->idx = to;
    // Ends the step in progress, which would otherwise go on moving the piece away from the
    // position set below.
    engine::Tweens::Kill(role->Owner());
    const Vec2 at = GetLocalPos(to);
    role->Owner()->SetLocalPosition({at.x, at.y, 0});
    if (MapCell* cell = cells.Contains(to.x, to.y) ? cells(to.x, to.y).Get() : nullptr)
        CenterOnItem(cell->Owner()->GetComponent<engine::UiRect>(), 0, FOCUS_DELTA);
    SaveMapToCache();
    PutOutWalkableCells();
}

void DungeonMap::OnBattleEnd(BattleResult result) {
    auto& run = *LocalData::cache;
    Piece* monster = _enterBattleMonster.Get();
    const bool won = result == BattleResult::Win;
    if (won) {
        // A win uses up the run's current rune and hides its button; after a loss both stay.
        if (run.runes) run.runes->cur = nullptr;
        if (SceneObject* btn = runeShowBtn.Get()) btn->SetActive(false);
    }
    // Beating a GOLD monster drops its stored cards, so BattleDeck adds them no more; losing to
    // one calls the bag's RmUserCard instead.
    if (monster && monster->cid == GOLD) {
        if (won) Bag().dungeonMons.erase(monster->id);
        else Bag().RmUserCard();
    }
    LocalData::SaveCache();
    if (!won && monster) {
        // After a loss the monster stays and the role keeps its cell, paying the same 5 stamina as
        // for a win. BLUE is the exception: it goes on below and leaves the board as if beaten.
        if (monster->cid != BLUE) {
            SetBlock(false);
            if (Piece* role = _pickRolePiece.Get()) role->UseAction(ACTION_COST, true);
            _pickPiece.Reset();
            _enterBattleMonster.Reset();
            return;
        }
        MsgBox::Show("DungeonsScene_27");
    }
    Piece* role = _pickRolePiece.Get();
    // Falls back to the role's own cell, so without a monster the steps below leave it where it
    // stands.
    Vec2Int to = role ? role->idx : Vec2Int{};
    if (monster) {
        to = monster->idx;
        // The monster's cell becomes road first, and its piece and record are removed before the
        // role is entered there.
        _mapGenr.Replace(to, to, MapCellType::Road);
        SaveMapToCache(monster, true);
    }
    _enterBattleMonster.Reset();
    if (MonsterDetailUI* detail = monsterDetailUI.Get()) detail->SetTarget(nullptr);
    if (!role) return;
    _mapGenr.Replace(role->idx, to, MapCellType::Role);
    role->idx = to;
    const Vec2 at = GetLocalPos(to);
    role->Owner()->SetLocalPosition({at.x, at.y, 0});
    role->SetPick(false);
    _pickPiece.Reset();
    // The pick is dropped only after the charge, and the last save then stores the role's new
    // cell.
    role->UseAction(ACTION_COST, true);
    _pickRolePiece.Reset();
    SaveMapToCache();
}

void DungeonMap::PlayMapMusic() {
    const auto& ctrler = LocalData::cache->mapCtrler;
    // The run's stored map decides the music; this local hides the board's own mapId field.
    const std::string mapId = ctrler ? ctrler->mapId.value_or("") : std::string();
    auto clip = AssetsMgr::loadAsset<engine::AudioClip>("Sound/Music/" + ConfigRead::Get<std::string>("地图表", mapId, "地图音乐"));
    BattleRoot* root = BattleRoot::inst;
    RootPreset* preset = root ? root->preset.Get() : nullptr;
    // The clip is played by the music graph of the battle's preset, so without a battle root
    // nothing is raised.
    if (SceneObject* music = preset ? preset->graphMusic.Get() : nullptr)
        vscript::GraphEvents::Raise(music, "play_map_music", {clip});
}
