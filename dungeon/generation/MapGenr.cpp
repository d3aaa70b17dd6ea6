/*
 * Builds a board in the run's cache and answers cell, entrance and path questions about it
 * afterwards. Entrances go down first, two edges are then clipped, and the Road cells that remain
 * become the free list of a Maze, which monsters, food, elements and obstacles use up in turn. A
 * piece exists twice, as a kind in the logic grid and as a record in the board's list, and later
 * steps change the records through shared pointers. The steps draw random numbers as they go, so
 * their order decides the board: moving, adding or dropping a draw changes what follows it.
 */
#include "dungeon/generation/MapGenr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "foundation/helpers/G.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* SIZES = "地图尺寸表";
constexpr const char* MAPS = "地图表";
// Lies off the grid, so it can stand for "no cell" without clashing with a real position.
constexpr Vec2Int NONE{-1, -1};

// Dereferences the pointer unchecked, so a run must be loaded before the generator or its queries
// are used.
CacheSave& Cache() { return *LocalData::cache; }

std::string SizeId() {
    const auto& c = Cache().mapCtrler;
    return c && c->sizeId ? *c->sizeId : std::string();
}

// Single precision, as the week's numbers were first computed: ceil(0.1f × 40)
// is 4 in floats and 5 when the product is taken in doubles.
int CeilTimes(float f, size_t count) { return static_cast<int>(std::ceil(f * static_cast<float>(count))); }

// Keeps the order of the remaining entries. Swapping the last one into the gap would be cheaper,
// but later index draws would then pick other cells.
template <class T>
void EraseAt(std::vector<T>& list, int i) {
    list.erase(list.begin() + i);
}
}  // namespace

// The size row's counts and switches for one generation.
struct MapGenr::SizeConf {
    int monCards = 0;        // 魔物牌数
    int whiteCards = 0;      // 白棋牌数
    int goldBoss = 0;        // 金棋BOSS数
    int strengthenProb = 0;  // 强化概率, per 10000
    int strengthenMax = 0;   // 随机强化
    Vec2 redRange{};         // 魔物数范围
    int blue = 0;            // 蓝棋子数
    int gold = 0;            // 金棋子数
    int goldCards = 0;       // 金棋牌数
    int deckCards = 0;       // 我方牌数
    int bossLosses = 0;      // 首领容败次数
    int bonfireMax = 0;      // 篝火上限
    bool runes = false;      // 符文
    bool tower = false;      // 魔法塔
    bool broken = false;     // 魔法石
    bool shop = false;       // 商店
};

// The working lists of one generation pass.
struct MapGenr::Maze {
    SizeConf conf;
    Config::LvConfig* config = nullptr;
    std::vector<Vec2Int> points;       // free road cells, row by row
    std::vector<Vec2Int> elementsPos;  // every monster and element, in placement order
    // Records that PlaceBoxes may turn into boxes. They are the same objects as in the board's
    // list, so a change here is what gets saved.
    std::vector<std::shared_ptr<MapCellCache>> packable;
    // Whites not yet marked broken; a drawn one is removed so that it can't be drawn twice.
    std::vector<std::shared_ptr<MapCellCache>> whites;
    // Cells whose obstacle stayed, from which PlaceHoles takes its holes.
    std::vector<Vec2Int> obs;
    // Free cells before the first placement; unlike points.size() it does not shrink.
    int maxCells = 0;
    // Monsters really placed, which can be fewer than requested when the cells run out.
    int monNum = 0;
    int red = 0;    // requested, not placed
    int white = 0;  // requested, not placed
    // Stamina still to be covered by food. The last piece may take it below zero.
    int budget = 0;
    int rice = 0, bone = 0, bonfire = 0;
};

// ------------------------------------------------------------------ set-up

void MapGenr::Init() {
    CacheSave& cache = Cache();
    const std::string sizeId = SizeId();
    if (cache.map) {
        _row = cache.map->row;
        _col = cache.map->col;
    } else {
        const Vec2 range = ConfigRead::Get<Vec2>(SIZES, sizeId, "尺寸范围");
        const int a = static_cast<int>(range.x);
        const int b = static_cast<int>(range.y);
        // The upper bound of an integer draw is exclusive, and b is the sum of both sides, not the
        // longest side. With a = 6 and b = 14 the columns are 6 to 8 and the rows 8 to 6, so
        // neither side falls below a.
        _col = G::RamOrder(a, b - a + 1);
        _row = b - _col;
        GenrLogicMap();
    }
    _roleNum = ConfigRead::Get<int32_t>(SIZES, sizeId, "人数");
}

void MapGenr::GenrLogicMap() { Cache().logicMap = Array2D<MapCellType>(_row, _col, MapCellType::Road); }

void MapGenr::Clear() {
    _entrances.clear();
    GenrLogicMap();
}

void MapGenr::Load() {
    // Cleared first, so rebuilding a board twice keeps one set of entrances.
    _entrances.clear();
    const auto& map = Cache().map;
    if (map) _entrances.insert(_entrances.end(), map->entrances.begin(), map->entrances.end());
}

// ------------------------------------------------------------------ grid queries

MapCellType MapGenr::Get(int row, int col) const {
    // Off the board reads as Empty, so the edge behaves like a clipped cell and callers can probe
    // neighbours without a bounds check.
    const auto& grid = Cache().logicMap;
    if (!grid || !grid->Contains(row, col)) return MapCellType::Empty;
    return (*grid)(row, col);
}

// x is the row and y the column. A position off the grid is ignored without a log.
void MapGenr::Set(Vec2Int p, MapCellType type) {
    auto& grid = Cache().logicMap;
    if (grid && grid->Contains(p.x, p.y)) (*grid)(p.x, p.y) = type;
}

Vec2Int MapGenr::GetEntrance(int idx) const {
    if (idx < 0 || idx >= CountEntrance()) {
        engine::Log::Error(fmt::format("MapGenr.GetEntrance: no entrance {} of {}", idx, CountEntrance()));
        return NONE;
    }
    return _entrances[static_cast<size_t>(idx)];
}

int MapGenr::GetEntranceIdx(Vec2Int pos) const {
    for (size_t i = 0; i < _entrances.size(); ++i)
        if (_entrances[i] == pos) return static_cast<int>(i);
    return -1;
}

// The action must not change the entrance list, because the loop is iterating over it.
void MapGenr::ForEachEntrance(const std::function<void(Vec2Int)>& action) const {
    for (Vec2Int e : _entrances) action(e);
}

void MapGenr::Replace(Vec2Int src, Vec2Int to, MapCellType type) {
    // The source is cleared before the target is written, so a move onto the same cell still ends
    // with the piece there.
    Set(src, MapCellType::Road);
    Set(to, type);
    LocalData::SaveCache();
}

bool MapGenr::IsInRange(Vec2Int idx, int row, int col) {
    const auto& grid = Cache().logicMap;
    if (!grid || !grid->Contains(row, col)) return false;
    // The piece's own cell is answered before any search, so it counts as in range even when
    // nothing around it can be walked.
    if (idx == Vec2Int{row, col}) return true;
    return _findPath.CanReach(idx, {row, col}, *grid, FindPathFilter::Block);
}

std::vector<Vec2Int> MapGenr::FindPath(Vec2Int start, Vec2Int to, FindPathFilter filter) {
    const auto& grid = Cache().logicMap;
    if (!grid) return {};
    return _findPath.Find(start, to, *grid, filter);
}

// ------------------------------------------------------------------ draws

std::vector<int> MapGenr::Weights(const std::vector<FoodWeightItem>& items) {
    std::vector<int> w;
    for (const auto& item : items) w.push_back(item.weight);
    return w;
}

Food MapGenr::RamFood() {
    // The index fits both the weights and the items, since Weights keeps their order. A negative
    // result falls back to entry 0, rice.
    const int i = G::RamOrderWeighted(_foodAllW);
    return _foodAllWeights[static_cast<size_t>(std::max(i, 0))].food;
}

Food MapGenr::RamSmallFood() {
    const int i = G::RamOrderWeighted(_foodSmallW);
    return _foodSmallWeights[static_cast<size_t>(std::max(i, 0))].food;
}

// ------------------------------------------------------------------ entrances and edges

Vec2Int MapGenr::Step(Vec2Int p) {
    // Later entrances keep off row 0 and column 0.
    Vec2Int candidates[4];
    // The array has room for four, so dires must not hold more directions than that.
    int count = 0;
    for (Vec2Int d : FindPathBFS::dires) {
        const Vec2Int n = p + d;
        if (n.x < 1 || n.x > _row - 1 || n.y < 1 || n.y > _col - 1) continue;
        if (Get(n.x, n.y) != MapCellType::Road) continue;
        candidates[count++] = n;
    }
    // Returns before drawing, so a dead end uses up no random number.
    if (count == 0) return NONE;
    const int at = G::RamOrder(0, count);
    return candidates[at];
}

void MapGenr::GenrEntrances() {
    _entrances.clear();
    const int s = G::RamOrder(0, 100);
    _isByRow = s < 50;
    Vec2Int start;
    if (_isByRow) {
        const int r0 = G::RamOrder(0, 2);
        // Starting at r0 keeps the column at or above the row: row 0 may take column 0, row 1
        // starts at column 1, so (1, 0) is never the start.
        const int c0 = G::RamOrder(r0, _col);
        start = {r0, c0};
    } else {
        // d is 1 or 2, which puts the start in one of the last two columns.
        const int d = G::RamOrder(1, 3);
        const int r0 = G::RamOrder(0, _row);
        start = {r0, _col - d};
    }
    const auto& grid = Cache().logicMap;
    // A board too narrow for the drawn start gives NONE, and the loop then logs and stops at its
    // first pass.
    Vec2Int pos = grid && grid->Contains(start.x, start.y) ? start : NONE;
    for (int i = 0; i < _roleNum; ++i) {
        if (pos == NONE) {
            engine::Log::Error(fmt::format("MapGenr: no free cell for entrance {} of {}; the board keeps {}", i + 1,
                                           _roleNum, _entrances.size()));
            break;
        }
        Set(pos, MapCellType::Role);
        _entrances.push_back(pos);
        // The walk goes on from the newest entrance and, when that is boxed in, from the first
        // one, so entrances stay connected. This also runs after the last entrance, where the cell
        // is thrown away but the draw still counts; skipping it would shift the rest of the board.
        pos = Step(pos);
        if (pos == NONE) pos = Step(start);
    }
}

void MapGenr::ClipMap(MapSide side, int idx, int num) {
    const int r = G::RamOrder(0, 100);
    // 0 to 50 run upward and 51 to 99 downward, which is 51 values against 49.
    const int dir = r <= 50 ? 1 : -1;
    const bool alongCols = side == MapSide::Up || side == MapSide::Bottom;
    const int start = G::RamOrder(0, alongCols ? _col : _row);
    // A run that leaves the board just gets shorter, because cells beyond the edge read as Empty.
    // On the Left side with idx 0, start 1, dir -1 and num 3, only rows 1 and 0 of column 0 can be
    // cleared.
    for (int k = 0; k < num; ++k) {
        const int at = start + k * dir;
        Vec2Int p;
        switch (side) {
            // Up is the highest row and Bottom row 0, so rows count upward on the board.
            case MapSide::Up: p = {_row - 1 - idx, at}; break;
            case MapSide::Left: p = {at, idx}; break;
            case MapSide::Bottom: p = {idx, at}; break;
            case MapSide::Right: p = {at, _col - 1 - idx}; break;
        }
        // Only Road is cleared, which is what protects the entrances placed earlier.
        if (Get(p.x, p.y) == MapCellType::Road && !LastWayOut(p)) Set(p, MapCellType::Empty);
    }
}

bool MapGenr::LastWayOut(Vec2Int p) const {
    // Clearing both neighbours of the corner would cut (0, 0) off, with an
    // entrance or a piece that nothing could ever reach on it.
    for (Vec2Int d : FindPathBFS::dires) {
        // Asks, for each neighbour q still on the board, whether q has an open neighbour besides
        // p. If (0, 1) is already Empty and p is (1, 0), then q = (0, 0) has none, and p must
        // stay.
        const Vec2Int q = p + d;
        if (Get(q.x, q.y) == MapCellType::Empty) continue;
        bool other = false;
        for (Vec2Int e : FindPathBFS::dires) {
            const Vec2Int n = q + e;
            if (n != p && Get(n.x, n.y) != MapCellType::Empty) other = true;
        }
        if (!other) return true;
    }
    return false;
}

void MapGenr::ClipSides() {
    for (MapSide side : _sides) {
        // Two or three runs of two or three cells, so a side loses at most nine. Overlapping runs
        // lose fewer.
        const int runs = G::RamOrder(2, 4);
        for (int i = 0; i < runs; ++i) {
            const int len = G::RamOrder(2, 4);
            ClipMap(side, 0, len);
        }
    }
}

// ------------------------------------------------------------------ the maze

MapGenr::Maze MapGenr::BeginMaze() {
    CacheSave& cache = Cache();
    // NewCell and FinishMaze dereference the board record and the bag unchecked, so both have to
    // exist from here on.
    if (!cache.map) {
        engine::Log::Error("MapGenr: the run has no board record; a new one is made");
        cache.map = std::make_shared<CacheSave::MapCache>();
        cache.map->row = _row;
        cache.map->col = _col;
    }
    if (!cache.cardBag) {
        engine::Log::Error("MapGenr: the run has no card bag; a new one is made");
        cache.cardBag = std::make_shared<CardBag>();
    }

    Maze m;
    const std::string sizeId = SizeId();
    // Without a row the counts stay zero and the switches off. The pass still goes on, and
    // PlaceMonsters still asks for one to three whites.
    if (ConfigRead::Row row = ConfigRead::GetEntity(SIZES, sizeId)) {
        SizeConf& c = m.conf;
        c.monCards = row->Get<int32_t>("魔物牌数");
        c.whiteCards = row->Get<int32_t>("白棋牌数");
        c.goldBoss = row->Get<int32_t>("金棋BOSS数");
        c.strengthenProb = row->Get<int32_t>("强化概率");
        c.strengthenMax = row->Get<int32_t>("随机强化");
        c.redRange = row->Get<Vec2>("魔物数范围");
        c.blue = row->Get<int32_t>("蓝棋子数");
        c.gold = row->Get<int32_t>("金棋子数");
        c.goldCards = row->Get<int32_t>("金棋牌数");
        c.deckCards = row->Get<int32_t>("我方牌数");
        c.bossLosses = row->Get<int32_t>("首领容败次数");
        c.bonfireMax = row->Get<int32_t>("篝火上限");
        c.runes = row->Get<bool>("符文");
        c.tower = row->Get<bool>("魔法塔");
        c.broken = row->Get<bool>("魔法石");
        c.shop = row->Get<bool>("商店");
    } else {
        engine::Log::Error(fmt::format("MapGenr: map size '{}' has no row in {}", sizeId, SIZES));
    }

    const auto& ctrler = cache.mapCtrler;
    const std::string mapId = ctrler && ctrler->mapId ? *ctrler->mapId : std::string();
    m.config = Config::LvConfigs::Get(ConfigRead::Get<tabledb::LevelConfigRef>(MAPS, mapId, "魔物组"));
    if (!m.config) {
        // The decks stay empty (each deal logs), but the board is still made.
        static Config::LvConfig none;
        engine::Log::Error(fmt::format("MapGenr: map '{}' has no monster group", mapId));
        m.config = &none;
    }

    // Later draws are indexes into this list, so scanning in another order would give another
    // board from the same numbers.
    for (int r = 0; r < _row; ++r)
        for (int c = 0; c < _col; ++c)
            if (Get(r, c) == MapCellType::Road) m.points.push_back({r, c});
    m.maxCells = static_cast<int>(m.points.size());
    return m;
}

// Writes the record only; the caller sets the grid cell and removes the point. The returned
// pointer shares the object stored in the board's list, which is how broken marks and boxes reach
// the save.
std::shared_ptr<MapGenr::MapCellCache> MapGenr::NewCell(Vec2Int p, MapCellType type, int cid) {
    auto rec = std::make_shared<MapCellCache>();
    rec->idx = p;
    rec->id = Cache().mapCellId();
    rec->cid = cid;
    rec->type = type;
    Cache().map->elemts.push_back(rec);
    return rec;
}

bool MapGenr::GenrMon(Maze& m, int cid, int cardNum) {
    // False tells the caller that the board is full, and its loop stops there.
    if (m.points.empty()) return false;
    const int i = G::RamOrder(0, static_cast<int>(m.points.size()));
    const Vec2Int p = m.points[static_cast<size_t>(i)];
    Set(p, MapCellType::Monster);
    m.elementsPos.push_back(p);
    EraseAt(m.points, i);
    auto rec = NewCell(p, MapCellType::Monster, cid);
    m.monNum += 1;

    // Cards are dealt under the record's id, so the record has to be made first.
    CardBag& bag = *Cache().cardBag;
    const SizeConf& c = m.conf;
    // Red and gold share the default branch, and gold adds bosses on top. White ignores cardNum
    // and takes its count from the size row.
    switch (cid) {
        case BLUE: bag.RamDungeonMonCard(rec->id, m.config->ghost, cardNum); break;
        case WHITE: bag.RamPieceGift(*m.config, rec->id, c.whiteCards, c.strengthenProb, c.strengthenMax); break;
        default:
            bag.RamDungeonMonCard(rec->id, m.config->monsters, cardNum);
            if (cid == GOLD && c.goldBoss > 0) bag.RamDungeonMonCard(rec->id, m.config->bosses, c.goldBoss);
            break;
    }
    // Gold is left out, so a gold monster never ends up in a box.
    if (cid == RED || cid == BLUE || cid == WHITE) m.packable.push_back(rec);
    if (cid == WHITE) m.whites.push_back(rec);
    return true;
}

std::shared_ptr<MapGenr::MapCellCache> MapGenr::GenrElemt(Maze& m, MapCellType type, int cid) {
    if (m.points.empty()) return nullptr;
    const int i = G::RamOrder(0, static_cast<int>(m.points.size()));
    const Vec2Int p = m.points[static_cast<size_t>(i)];
    Set(p, type);
    m.elementsPos.push_back(p);
    auto rec = NewCell(p, type, cid);
    EraseAt(m.points, i);
    // Food is stored as its enum value plus one, hence the same offset here. A bonfire is kept out
    // of the packable list and so stays visible.
    const bool bonfire = type == MapCellType::Food && cid == static_cast<int>(Food::Bonfire) + 1;
    if (!bonfire) m.packable.push_back(rec);
    if (type == MapCellType::Rune) {
        // 5 to 15 stones, kept under the record's id and not in the record itself.
        const int stones = G::RamOrder(5, 16);
        Cache().runes->mapRunes.insert_or_assign(rec->id, stones);
    }
    return rec;
}

void MapGenr::PlaceMonsters(Maze& m) {
    const SizeConf& c = m.conf;
    const float share = G::RamOrder(c.redRange.x, c.redRange.y);
    // Rounded up: 42 free cells at a share of 0.25 ask for 11 reds. The colours then draw from one
    // shared list, so when cells run short the later ones go without, whites first.
    m.red = CeilTimes(share, static_cast<size_t>(m.maxCells));
    for (int i = 0; i < m.red; ++i)
        if (!GenrMon(m, RED, c.monCards)) break;
    for (int i = 0; i < c.blue; ++i)
        if (!GenrMon(m, BLUE, c.monCards)) break;
    for (int i = 0; i < c.gold; ++i)
        if (!GenrMon(m, GOLD, c.goldCards)) break;
    const int extra = G::RamOrder(1, 4);
    // Two golds give 7 to 9 whites.
    m.white = extra + 3 * c.gold;
    for (int i = 0; i < m.white; ++i)
        if (!GenrMon(m, WHITE, c.whiteCards)) break;
}

void MapGenr::PlaceFood(Maze& m) {
    const SizeConf& c = m.conf;
    // From the requested counts, not the ones placed.
    const float need = 5.0f * static_cast<float>(m.white) +
                       5.0f * (1.5f * static_cast<float>(m.red) +
                               static_cast<float>(c.gold) * static_cast<float>(c.bossLosses) +
                               static_cast<float>(c.blue));
    // With 7 whites, 10 reds, 2 golds, 2 boss losses and 3 blues the need is 35 + 5 × (15 + 4 + 3)
    // = 145. Bone, bone, rice, rice would bring it to -5 and end the loop.
    m.budget = static_cast<int>(std::ceil(need));
    int bonfires = 0;
    while (m.budget > 0) {
        // Once the bonfire limit is reached the draw moves to the small list, which holds no
        // bonfire, so the limit can't be passed.
        const Food kind = bonfires < c.bonfireMax ? RamFood() : RamSmallFood();
        // Leaves before subtracting, so food that found no cell does not count as provided.
        if (!GenrElemt(m, MapCellType::Food, static_cast<int>(kind) + 1)) break;
        switch (kind) {
            case Food::Rice:
                m.budget -= RICE_ADD;
                m.rice += 1;
                break;
            case Food::Bone:
                m.budget -= BONE_ADD;
                m.bone += 1;
                break;
            case Food::Bonfire:
                // A bonfire feeds every entrance's role.
                m.budget -= BONFIRE_ADD * _roleNum;
                m.bonfire += 1;
                bonfires += 1;
                break;
        }
    }
}

bool MapGenr::CheckCounts(Maze& m) {
    const int gold = m.conf.gold;
    engine::Log::Info(fmt::format("红棋子: {}, 金棋子: {}, 白棋子: {}, 行动总数: {}, 最大地块数: {}", m.red, gold,
                                  m.white, m.budget, m.maxCells));
    engine::Log::Info(fmt::format("饭团：{}，肉：{}，篝火：{}", m.rice, m.bone, m.bonfire));
    // Red and white are the requested numbers, so a group that ran out of cells still counts in
    // full. A total equal to maxCells passes.
    if (m.red + gold + m.white + m.budget > m.maxCells) {
        engine::Log::Error("生成总数>总地块数，配置错误。");
        return false;
    }
    return true;
}

void MapGenr::PlaceElements(Maze& m) {
    const SizeConf& c = m.conf;
    if (c.runes && !m.points.empty()) {
        const float share = G::RamOrder(0.1f, 0.2f);
        // A share of the cells still free, not of the whole board: 30 left at 0.15 give 5 runes.
        const int k = CeilTimes(share, m.points.size());
        for (int i = 0; i < k; ++i) {
            const int cid = G::RamOrder(1, 5);
            if (!GenrElemt(m, MapCellType::Rune, cid)) break;
        }
    }
    // Tower and shop come before the obstacles, so that obstacle attempts are tested against them
    // too.
    if (c.tower && !m.points.empty()) GenrFixedElemt(m, MapCellType::Magic);
    if (c.broken) {
        const auto [lo, hi] = BrokenRange(static_cast<int>(m.whites.size()));
        const int count = G::RamOrder(lo, hi);
        for (int i = 0; i < count && !m.whites.empty(); ++i) {
            const int j = G::RamOrder(0, static_cast<int>(m.whites.size()));
            // Leaves the packable list before the boxes are drawn.
            m.whites[static_cast<size_t>(j)]->broken = true;
            EraseAt(m.whites, j);
        }
    }
    if (c.shop && !m.points.empty()) {
        // Goods are made only when the shop really got a cell.
        if (GenrFixedElemt(m, MapCellType::Shop)) Cache().shop->GenrGoods();
    }
}

std::pair<int, int> MapGenr::BrokenRange(int whites) {
    // Eight whites give 2 and 6, so two to five of them are broken. A negative count is treated as
    // zero.
    const size_t w = static_cast<size_t>(std::max(whites, 0));
    return {CeilTimes(0.2f, w), CeilTimes(0.7f, w)};
}

int MapGenr::ObstacleCount(Maze& m) {
    const float share = G::RamOrder(0.5f, 1.0f);
    // The number of attempts, not of obstacles: 25 free cells at 0.7 give 18 tries, and some may
    // be undone. An attempt uses up one cell and the share does not exceed 1, so the list lasts.
    const int count = CeilTimes(share, m.points.size());
    engine::Log::Info("开始生成障碍物");
    return count;
}

void MapGenr::Flood() {
    _flood.clear();
    if (!Cache().logicMap) return;
    const Array2D<MapCellType>& grid = *Cache().logicMap;
    const int cols = grid.Cols();
    const size_t cells = static_cast<size_t>(grid.Rows()) * static_cast<size_t>(cols);
    // The buffer only grows. On a smaller board the spare entries stay unused, and marks from an
    // earlier layout carry an older stamp.
    if (_reached.size() < cells) {
        _reached.assign(cells, 0);
        _floodStamp = 0;
    }
    // A new stamp makes all old marks stale at once, which saves clearing the buffer for each
    // attempt. Zero means never reached, so when the counter wraps the buffer is cleared and
    // counting restarts at 1.
    if (++_floodStamp == 0) {
        std::fill(_reached.begin(), _reached.end(), 0u);
        _floodStamp = 1;
    }
    if (_entrances.empty()) return;
    // One flood from entrance 0 answers every target: pieces and entrances are
    // passed over (they can move or be taken), Empty and Obs block, and so do
    // the tower and the shop, which never leave the board; those two can still
    // be reached themselves.
    const Vec2Int origin = _entrances[0];
    if (!grid.Contains(origin.x, origin.y)) return;
    // Cells are numbered row by row: with 9 columns (2, 5) is 23, and 23 / 9 and 23 % 9 give 2 and
    // 5 back.
    _reached[static_cast<size_t>(origin.x * cols + origin.y)] = _floodStamp;
    _flood.push_back(origin.x * cols + origin.y);
    // The vector doubles as the queue. It is walked by index because push_back may move its
    // storage.
    for (size_t head = 0; head < _flood.size(); ++head) {
        const Vec2Int pos{_flood[head] / cols, _flood[head] % cols};
        for (Vec2Int d : FindPathBFS::dires) {
            const Vec2Int n = pos + d;
            if (!grid.Contains(n.x, n.y)) continue;
            const int ni = n.x * cols + n.y;
            if (_reached[static_cast<size_t>(ni)] == _floodStamp) continue;
            const MapCellType kind = grid(n.x, n.y);
            if (kind == MapCellType::Magic || kind == MapCellType::Shop) {
                // Marked but not queued: the flood arrives here and does not pass through.
                _reached[static_cast<size_t>(ni)] = _floodStamp;
            } else if (FindPathBFS::CanWalk(kind, FindPathFilter::All)) {
                _reached[static_cast<size_t>(ni)] = _floodStamp;
                _flood.push_back(ni);
            }
        }
    }
}

// Answers for the latest Flood. After a change to the grid, Flood must run again before this is
// asked.
bool MapGenr::Reached(Vec2Int p) const {
    const auto& grid = Cache().logicMap;
    if (!grid || !grid->Contains(p.x, p.y)) return false;
    const size_t at = static_cast<size_t>(p.x * grid->Cols() + p.y);
    return at < _reached.size() && _reached[at] == _floodStamp;
}

bool MapGenr::Encloses(Maze& m, int i) {
    if (_entrances.empty()) return false;
    Flood();
    for (Vec2Int p : m.elementsPos) {
        if (!Reached(p)) {
            engine::Log::Info(fmt::format("生成第{}个障碍的时候，围住了东西，跳过。", i));
            return true;
        }
    }
    // Starts at 1 because entrance 0 is where the flood begins.
    for (size_t e = 1; e < _entrances.size(); ++e) {
        if (!Reached(_entrances[e])) {
            engine::Log::Info(fmt::format("生成第{}个障碍的时候，围住了角色，跳过。", i));
            return true;
        }
    }
    return false;
}

std::shared_ptr<MapGenr::MapCellCache> MapGenr::GenrFixedElemt(Maze& m, MapCellType type) {
    // What entrance 0 reaches now must stay reachable, and the piece itself must be.
    std::vector<Vec2Int> targets = m.elementsPos;
    if (_entrances.size() > 1) targets.insert(targets.end(), _entrances.begin() + 1, _entrances.end());
    Flood();
    std::vector<bool> before;
    // Runs parallel to targets. A piece that was already cut off is not held against the new one;
    // otherwise no cell could ever pass.
    for (Vec2Int t : targets) before.push_back(Reached(t));

    while (!m.points.empty()) {
        const int i = G::RamOrder(0, static_cast<int>(m.points.size()));
        const Vec2Int p = m.points[static_cast<size_t>(i)];
        // Placed on trial, so that the flood meets it as a blocker.
        Set(p, type);
        Flood();
        bool seals = !_entrances.empty() && !Reached(p);
        for (size_t t = 0; t < targets.size() && !seals; ++t) seals = before[t] && !Reached(targets[t]);
        if (!seals) {
            // From now on the obstacle attempts must keep this piece reachable. It is not added to
            // the packable list, so it can't be boxed.
            m.elementsPos.push_back(p);
            auto rec = NewCell(p, type, 1);
            EraseAt(m.points, i);
            return rec;
        }
        // Used up, as an undone obstacle's cell is.
        engine::Log::Info(fmt::format("MapGenr: a {} at ({}, {}) would seal something off; another cell is drawn",
                                      type == MapCellType::Magic ? "tower" : "shop", p.x, p.y));
        Set(p, MapCellType::Road);
        EraseAt(m.points, i);
    }
    return nullptr;
}

void MapGenr::ObstacleAttempt(Maze& m, int i) {
    if (m.points.empty()) return;
    const int j = G::RamOrder(0, static_cast<int>(m.points.size()));
    const Vec2Int p = m.points[static_cast<size_t>(j)];
    // Set before the check, because Encloses judges the grid as it stands.
    Set(p, MapCellType::Obs);
    if (Encloses(m, i)) Set(p, MapCellType::Road);
    else m.obs.push_back(p);
    // Used up either way: a cell that would enclose something is never tried again.
    EraseAt(m.points, j);
}

void MapGenr::PlaceHoles(Maze& m) {
    const float share = G::RamOrder(0.0f, 50.0f);
    // The share is a percentage and the result is cut down: 31 obstacles at 30 give 9 holes.
    const int holes = static_cast<int>(static_cast<float>(m.obs.size()) * share / 100.0f);
    engine::Log::Info("随机删除障碍数量: " + std::to_string(holes) + ", 障碍总数量：" + std::to_string(m.obs.size()));
    for (int i = 0; i < holes && !m.obs.empty(); ++i) {
        const int j = G::RamOrder(0, static_cast<int>(m.obs.size()));
        // Empty blocks walking just as Obs does, so a hole opens or closes no path and needs no
        // new reachability check.
        Set(m.obs[static_cast<size_t>(j)], MapCellType::Empty);
        EraseAt(m.obs, j);
    }
}

void MapGenr::PlaceBoxes(Maze& m) {
    // Broken whites were marked, not searched for, when they were drawn.
    std::erase_if(m.packable, [](const auto& rec) { return rec->broken; });
    const float share = G::RamOrder(0.0f, 0.2f);
    const int k = CeilTimes(share, m.packable.size());
    for (int i = 0; i < k && !m.packable.empty(); ++i) {
        const int j = G::RamOrder(0, static_cast<int>(m.packable.size()));
        // Copied before the erase, which destroys the list's own pointer.
        auto rec = m.packable[static_cast<size_t>(j)];
        // Taken out so that no piece is boxed twice; a second pass would store Box as its former
        // type and lose the real one.
        EraseAt(m.packable, j);
        // The grid keeps the piece's own kind.
        rec->boxPreType = rec->type;
        rec->type = MapCellType::Box;
    }
}

void MapGenr::FinishMaze(Maze& m) {
    CacheSave& cache = Cache();
    const SizeConf& c = m.conf;
    // Needs the config set by BeginMaze, and comes after the placement draws.
    cache.cardBag->RamGift(*m.config, c.deckCards, c.strengthenProb, c.strengthenMax);

    auto& map = *cache.map;
    map.byRow = _isByRow;
    map.row = _row;
    map.col = _col;
    for (Vec2Int e : _entrances) {
        auto rec = std::make_shared<MapCellCache>();
        rec->id = cache.mapCellId();
        rec->idx = e;
        rec->type = MapCellType::Role;
        map.elemts.push_back(rec);
        // Appended, not replaced, so the board record must start without entrances. Load reads
        // this list when the board is rebuilt.
        map.entrances.push_back(e);
    }
    // Monsters of every colour, as the week's progress counts them.
    if (cache.mapCtrler) cache.mapCtrler->allMon = m.monNum;
}

// ------------------------------------------------------------------ the routines

engine::Routine MapGenr::GenrLoad(engine::SceneObject* comp) {
    // Entrances come before the clipping, which spares them, and both before BeginMaze lists the
    // free cells.
    GenrEntrances();
    ClipSides();
    const engine::RoutineHandle maze = engine::Routines::Start(comp, GenerateMaze());
    // An owner that cannot run routines (logged) leaves the work to this one.
    if (maze) co_await engine::WaitRoutine(maze);
    else co_await GenerateMaze();
}

engine::Routine MapGenr::GenerateMaze() {
    // Lives in the routine's frame, so the lists survive the waits between attempts.
    Maze m = BeginMaze();
    PlaceMonsters(m);
    PlaceFood(m);
    // A failed count check skips the placements but still deals the deck and
    // writes the entrances, so the next start finds a playable board.
    if (CheckCounts(m)) {
        PlaceElements(m);
        const int count = ObstacleCount(m);
        for (int i = 0; i < count; ++i) {
            // Other code runs during this wait. A draw it made on the same stream, or a change to
            // the grid, would alter the rest of the board.
            co_await engine::EndOfFrame{};
            ObstacleAttempt(m, i);
        }
        PlaceHoles(m);
        PlaceBoxes(m);
    }
    FinishMaze(m);
    // Comes after FinishMaze, so the save includes the deck and the entrances.
    LocalData::SaveCache();
}

// Repeats the steps of GenrLoad and GenerateMaze by hand. A step added or moved there must be
// changed here as well, or the two stop giving the same board.
void MapGenr::GenrInstant() {
    GenrEntrances();
    ClipSides();
    Maze m = BeginMaze();
    PlaceMonsters(m);
    PlaceFood(m);
    if (CheckCounts(m)) {
        PlaceElements(m);
        const int count = ObstacleCount(m);
        for (int i = 0; i < count; ++i) ObstacleAttempt(m, i);
        PlaceHoles(m);
        PlaceBoxes(m);
    }
    FinishMaze(m);
}
