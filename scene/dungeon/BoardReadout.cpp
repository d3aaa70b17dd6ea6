/*
 * Keeps the words and symbols shown for the dungeon board in step with its state, and lines up
 * child objects in rows. Each component polls in Update: it hashes the values its output depends
 * on into a Print, compares the result with _seen and does the costly work only when they differ.
 * A value added to a text must therefore be added to its hash too, or the text goes stale. The
 * wording comes from BoardWords, so the captions and the plan name a place the same way. BoardPlan
 * splits the job: Fingerprint decides whether anything changed, and Refresh rebuilds the whole
 * plan.
 */
#include "scene/dungeon/BoardReadout.h"

#include <fmt/format.h>

#include "battle/player/Player.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/MapCell.h"
#include "dungeon/pieces/Piece.h"
#include "dungeon/shop/ShopUI.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/IRune.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"

namespace {

// FNV-1a over the values a readout tells.
struct Print {
    uint64_t h = 1469598103934665603ull;
    // Mixes in a whole 64-bit value per step, not byte by byte. The multiplication after each XOR
    // makes order count, so swapping two coordinates gives a different print. Returning the Print
    // lets the values be chained.
    Print& operator<<(int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
        return *this;
    }
};

int Int(MapCellType t) { return static_cast<int>(t); }

const char* MonsterColour(int cid) {
    switch (cid) {
        case 1: return "white monster, gives cards";
        case 2: return "red monster";
        case 3: return "gold monster";
        case 4: return "blue monster";
        default: return "monster";
    }
}

// A piece without a config row gets an empty name, so callers need no null check of their own.
std::string TableName(const Piece& p) { return p.config ? p.config->Get<std::string>("name") : std::string(); }

// Counted from 0, with -1 when the piece's board is gone; texts shown to the player add 1.
int EntranceOf(const Piece& p) {
    const DungeonMap* board = p.map.Get();
    return board ? board->Genr().GetEntranceIdx(p.idx) : -1;
}

// Skips a dead handle and leaves an equal text untouched, so callers can pass their result without
// checking either.
void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get(); text && text->text != s) text->text = s;
}

}  // namespace

namespace BoardWords {

// x is the row and y the column: {2, 3} reads "r2 c3". The numbers stay zero-based to match the
// plan's headings.
std::string At(Vec2Int idx) { return fmt::format("r{} c{}", idx.x, idx.y); }

std::string PieceName(const Piece& p) {
    const std::string name = TableName(p);
    switch (p.type) {
        case MapCellType::Role: return name + " (role)";
        case MapCellType::Monster:
            // The broken state is asked before the colour, because a broken monster still carries
            // its cid.
            return name + " (" + (p.broken ? std::string("broken white monster") : MonsterColour(p.cid)) + ")";
        case MapCellType::Food: return name + " (food)";
        case MapCellType::Rune: return name + " (rune stone)";
        case MapCellType::Magic: return name + " (magic tower)";
        case MapCellType::Shop: return name + " (shop)";
        case MapCellType::Box: return name + " (box)";
        case MapCellType::Entrance: return fmt::format("Entrance {} (no role yet)", EntranceOf(p) + 1);
        default: return name;
    }
}

std::string Act(const Piece& p) {
    const std::string name = TableName(p);
    switch (p.type) {
        case MapCellType::Monster:
            if (p.broken) return "Repair " + name;
            // A monster with cid 1 gives cards, so its action is worded as a gift; broken ones
            // have already returned above, whatever their cid.
            return (p.cid == 1 ? "Take the gifts of " : "Fight ") + name;
        case MapCellType::Shop: return "Trade at " + name;
        case MapCellType::Food: return "Eat " + name;
        case MapCellType::Rune: return "Take " + name;
        case MapCellType::Magic: return "Visit " + name;
        case MapCellType::Box: return "Open " + name;
        default: return name;
    }
}

// What stands on a cell wins over the cell's own kind. A role with entranceIdx 0 gives "R1"; the
// same entrance with no piece on it gives "E1". Symbols must stay shorter than the plan's
// four-character columns, or neighbours run together.
std::string Symbol(MapCellType grid, const Piece* piece, int entrance) {
    if (piece) {
        switch (piece->type) {
            case MapCellType::Role: return fmt::format("R{}", piece->entranceIdx + 1);
            case MapCellType::Monster:
                if (piece->broken) return "Mx";
                switch (piece->cid) {
                    case 1: return "Mw";
                    case 2: return "Mr";
                    case 3: return "Mg";
                    case 4: return "Mb";
                    default: return "M?";
                }
            case MapCellType::Food: return fmt::format("F{}", piece->cid);
            case MapCellType::Rune: return fmt::format("S{}", piece->cid);
            case MapCellType::Magic: return "T";
            case MapCellType::Shop: return "$";
            case MapCellType::Box: return "B";
            // A piece type without a symbol of its own falls through to the symbol of the grid
            // below it.
            default: break;
        }
    }
    if (entrance >= 0 && grid == MapCellType::Role) return fmt::format("E{}", entrance + 1);
    switch (grid) {
        case MapCellType::Empty: return "";
        case MapCellType::Obs: return "#";
        case MapCellType::Road: return ".";
        case MapCellType::Role: return "R";
        default: return "?";
    }
}

}  // namespace BoardWords

void PieceCaption::Update(float) {
    Piece* p = Owner()->GetComponent<Piece>();
    if (!p) return;
    // -1 marks a piece without a cache, which keeps it distinct in the hash from a role whose
    // stamina has run down to 0.
    const int action = p->cache ? p->cache->action : -1;
    Print f;
    // The config row's address stands in for the name read from it, so pointing the piece at
    // another row renews the caption without comparing strings.
    f << Int(p->type) << p->cid << p->broken << p->idx.x << p->idx.y << action << p->pick() << EntranceOf(*p)
      << static_cast<int64_t>(reinterpret_cast<intptr_t>(p->config));
    if (f.h == _seen) return;
    _seen = f.h;
    std::string caption = BoardWords::PieceName(*p) + " · " + BoardWords::At(p->idx);
    if (p->type == MapCellType::Role && p->cache)
        caption += fmt::format(" · stamina {}/{}", action, Player::GetMaxJumpTimes(p->cid));
    if (p->pick()) caption += " · picked";
    SetText(pickLabel, caption);
    // The position follows the action so that two pieces of the same name can be told apart by
    // their buttons.
    const std::string act = BoardWords::Act(*p) + " (" + BoardWords::At(p->idx) + ")";
    for (const auto& label : actLabels) SetText(label, act);
}

void CellCaption::Update(float) {
    MapCell* cell = Owner()->GetComponent<MapCell>();
    DungeonMap* board = cell ? cell->map.Get() : nullptr;
    if (!board) return;
    // The kind comes from the generator's grid, not from the piece standing there, so the caption
    // tells what the cell is.
    const MapCellType kind = board->Genr().Get(cell->idx.x, cell->idx.y);
    const int entrance = board->Genr().GetEntranceIdx(cell->idx);
    Print f;
    f << Int(kind) << entrance << cell->lit() << cell->idx.x << cell->idx.y;
    if (f.h == _seen) return;
    _seen = f.h;
    std::string what;
    switch (kind) {
        case MapCellType::Obs: what = "rock"; break;
        case MapCellType::Road: what = "road"; break;
        case MapCellType::Role: what = entrance >= 0 ? fmt::format("entrance {}", entrance + 1) : "role"; break;
        case MapCellType::Monster: what = "monster"; break;
        case MapCellType::Food: what = "food"; break;
        case MapCellType::Rune: what = "rune stone"; break;
        case MapCellType::Magic: what = "tower"; break;
        case MapCellType::Shop: what = "shop"; break;
        case MapCellType::Box: what = "box"; break;
        default: what = "cell"; break;
    }
    SetText(label, what + " " + BoardWords::At(cell->idx) + (cell->lit() ? " · lit" : ""));
}

void GoodsCaption::Update(float) {
    GoodsItem* item = Owner()->GetComponent<GoodsItem>();
    if (!item || !LocalData::cache || !LocalData::cache->shop) return;
    const auto& goods = LocalData::cache->shop->goods;
    const int i = item->Idx();
    // An index out of range and an empty slot both end as null, which reads "Sold out" below.
    const ShopCache::ShopItem* good =
        i >= 0 && i < static_cast<int>(goods.size()) && goods[static_cast<size_t>(i)] ? goods[static_cast<size_t>(i)].get()
                                                                                      : nullptr;
    Print f;
    f << i << (good ? static_cast<int>(good->type) : -1) << (good ? good->id : 0) << (good ? good->amount : 0);
    if (f.h == _seen) return;
    _seen = f.h;
    std::string what = "Sold out";
    if (good) {
        switch (good->type) {
            case ShopItemType::Card:
                what = fmt::format("Card: {} +{}", ConfigRead::Get<std::string>("道具表", good->id, "name"), good->amount);
                break;
            case ShopItemType::Food: what = "Food: 50 stamina for every role"; break;
            case ShopItemType::MagicStone: what = "1 " + G::Content(43); break;
            case ShopItemType::CurseDebris: what = "1 " + G::Content(42); break;
            case ShopItemType::Potion: what = "Potion: a run rune"; break;
            case ShopItemType::Rune: what = "Rune: a run rune"; break;
            case ShopItemType::Empty: break;
        }
    }
    SetText(label, what);
}

uint64_t BoardPlan::Fingerprint() const {
    Print f;
    const DungeonMap* map = board.Get();
    const auto& run = LocalData::cache;
    // The drawn flag goes in first, so the plan also refreshes when the board appears or goes
    // away, even though the early return skips the rest.
    f << (map && map->IsDrawn());
    if (!map || !run || !run->map) return f.h;
    const auto& b = *run->map;
    f << b.confirm << b.curseDebirs << b.magicStone;
    f << static_cast<int64_t>(reinterpret_cast<intptr_t>(run->runes ? run->runes->cur.get() : nullptr));
    if (run->logicMap) {
        const auto& g = *run->logicMap;
        // The dimensions precede the cells, so grids of different shape with the same run of cells
        // hash differently.
        f << g.Rows() << g.Cols();
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) f << Int(g(r, c));
    }
    for (const auto& e : b.elemts)
        if (e) f << Int(e->type) << e->cid << e->idx.x << e->idx.y << e->broken << e->entranceIdx << e->action;
    // Refresh places roles by the live piece's idx, so that is hashed besides the cached position.
    for (const auto& r : map->roles)
        if (const Piece* p = r.Get()) f << p->idx.x << p->idx.y;
    return f.h;
}

void BoardPlan::Update(float) {
    const uint64_t now = Fingerprint();
    if (now == _seen) return;
    _seen = now;
    Refresh();
}

void BoardPlan::Refresh() {
    DungeonMap* map = board.Get();
    engine::SceneObject* rows = rowsParent.Get();
    const auto& run = LocalData::cache;
    std::vector<std::string> lines;
    if (map && map->IsDrawn() && run && run->map) {
        const MapGenr& genr = map->Genr();
        // What stands on each cell: the pieces the board holds.
        Array2D<const Piece*> on(genr.row(), genr.col(), nullptr);
        // Where two pieces share a cell, the later list overwrites the earlier one. Contains keeps
        // a piece with an index outside the grid from writing past it.
        for (const DungeonMap::PieceList* list : {&map->roles, &map->monsters, &map->allElemt})
            for (const auto& h : *list)
                if (const Piece* p = h.Get(); p && on.Contains(p->idx.x, p->idx.y)) on(p->idx.x, p->idx.y) = p;
        // Five spaces match the row label's width: "r", three padded characters and a space. Each
        // heading is four wide, like the cells under it.
        std::string head = "     ";
        for (int c = 0; c < genr.col(); ++c) head += fmt::format("c{:<3}", c);
        SetText(header, head);
        // Rows run from the highest down, so row 0 is the bottom line.
        for (int r = genr.row() - 1; r >= 0; --r) {
            std::string line = fmt::format("r{:<3} ", r);
            for (int c = 0; c < genr.col(); ++c)
                line += fmt::format("{:<4}", BoardWords::Symbol(genr.Get(r, c), on(r, c), genr.GetEntranceIdx({r, c})));
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        for (const auto& h : map->roles)
            if (const Piece* p = h.Get(); p && p->cache)
                lines.push_back(fmt::format("R{}: {}, stamina {}/{}, at {}", p->entranceIdx + 1, TableName(*p),
                                            p->cache->action, Player::GetMaxJumpTimes(p->cid), BoardWords::At(p->idx)));
        const auto& b = *run->map;
        IRune* rune = run->runes ? run->runes->cur.get() : nullptr;
        SetText(purse, fmt::format("{} {} · {} {} · run rune: {}", G::Content(42), b.curseDebirs, G::Content(43),
                                   b.magicStone, rune ? rune->GetName() : std::string("none")));
        SetText(status, b.confirm ? "Roles confirmed: pick a role, then tap a cell to walk there (1 stamina) or a "
                                    "piece's action within reach"
                                  : "Placing roles: tap an entrance cell to place a role there, then confirm the roles");
    } else {
        // No lines were gathered on this path, so the loop at the end hides every row left from an
        // earlier board.
        SetText(header, "");
        SetText(purse, "");
        SetText(status, "No board drawn yet");
    }
    if (!rows) return;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rows are reused by child index and created only when the plan grows beyond them.
        engine::SceneObject* row = i < rows->ChildCount() ? rows->Child(i) : nullptr;
        if (!row) {
            row = engine::Scene::Create(fmt::format("txt_row_{}", i), rows);
            auto* rect = row->AddComponent<engine::UiRect>();
            rect->size = {560, rowHeight};
            rect->pivot = {0, 0.5f};
            auto* t = row->AddComponent<engine::Text>();
            t->fontSize = 18;
            t->alignment = engine::TextAnchor::MiddleLeft;
        }
        row->SetActive(true);
        // With the pivot on the left edge, -280 is half the 560 width, so the row spans -280 to
        // 280 around its anchor.
        row->GetComponent<engine::UiRect>()->anchoredPosition = {-280, -rowHeight * static_cast<float>(i)};
        if (auto* t = row->GetComponent<engine::Text>()) t->text = lines[i];
    }
    // Surplus rows are hidden, not destroyed, and a longer plan activates them again.
    for (size_t i = lines.size(); i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
}

void StackChildren::Update(float) {
    engine::SceneObject* o = Owner();
    Print f;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        engine::SceneObject* c = o->Child(i);
        // Showing, hiding, adding, removing or reordering a child changes the print and triggers a
        // new layout.
        f << c->HandleSlot() << c->ActiveSelf() << c->IsDestroying();
    }
    if (f.h == _seen) return;
    _seen = f.h;
    int k = 0;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        engine::SceneObject* c = o->Child(i);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        const int line = perLine > 0 ? k / perLine : 0;
        const int inLine = perLine > 0 ? k % perLine : k;
        ++k;
        const engine::Vec2 at = first + step * static_cast<float>(inLine) + lineStep * static_cast<float>(line);
        if (auto* r = c->GetComponent<engine::UiRect>()) r->anchoredPosition = at;
        else c->SetLocalPosition({at.x, at.y, 0});
    }
}
