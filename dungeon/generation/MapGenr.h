#pragma once
// The weekly board's generator and the queries of its logic grid.
//
// Every draw of a generation is on the order stream, which the week's roll-over
// reseeds from the reset time: every player gets the same board in the same
// week. The generator writes the run's logic grid, board record with its cell
// records, card bag, the magic stones of rune cells and the shop's goods.
//
// The board owns one MapGenr. A new board: Init(), then a new MapCache (row,
// col, mapId) and CardBag on the run, then, inside a routine of the board,
//     co_await _mapGenr.GenrLoad(gameObject());
// which returns once the board is generated and the run saved. A stored board:
// Init(), then Load().
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "dungeon/paths/FindPathBFS.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/routine/Routine.h"

namespace Config {
class LvConfig;
}

class MapGenr {
public:
    using MapCellCache = CacheSave::MapCache::MapCellCache;

    struct FoodWeightItem {
        int weight = 0;
        Food food = Food::Rice;
    };

    // Stamina of the board's actions, and what food restores.
    static constexpr int SINGLE_COST_ACTION = 5;
    static constexpr int GIFT_CARD_COST_ACTION = 5;
    static constexpr int RUNE_COST_ACTION = 5;
    static constexpr int BOX_COST_ACTION = 5;
    static constexpr int EMPTY_POS_ACTION = 1;
    // Monster colours, stored as a monster cell's cid.
    static constexpr int WHITE = 1;
    static constexpr int RED = 2;
    static constexpr int GOLD = 3;
    static constexpr int BLUE = 4;
    static constexpr int RICE_ADD = 25;
    static constexpr int BONE_ADD = 50;
    static constexpr int BONFIRE_ADD = 100;

    int roleNum() const { return _roleNum; }
    int row() const { return _row; }
    int col() const { return _col; }
    bool styleRow() const { return _isByRow; }

    // A stored board gives the size; otherwise the size is drawn and a new
    // all-Road grid made. Either way the entrance count comes from the size row.
    void Init();
    // Places the entrances, clips two sides, then runs GenerateMaze on `comp`
    // and returns when it has finished. The board has set a new MapCache and
    // CardBag on the run before.
    engine::Routine GenrLoad(engine::SceneObject* comp);
    // Places everything else, one obstacle attempt per frame, and saves the run.
    engine::Routine GenerateMaze();
    // The whole of GenrLoad within one call and without saving: the same draws
    // and the same board (tools, tests, the benchmark).
    void GenrInstant();

    // The cell's kind; Empty off the board.
    MapCellType Get(int row, int col) const;
    // Entrance idx (below CountEntrance()).
    Vec2Int GetEntrance(int idx) const;
    // The entrance index of pos, -1 for none.
    int GetEntranceIdx(Vec2Int pos) const;
    int CountEntrance() const { return static_cast<int>(_entrances.size()); }
    void ForEachEntrance(const std::function<void(Vec2Int)>& action) const;
    // A piece moved from src to to: src becomes Road, to `type`; the run is saved.
    void Replace(Vec2Int src, Vec2Int to, MapCellType type);
    // (row, col) is the piece's own cell, or reached over roads (it may hold an element).
    bool IsInRange(Vec2Int idx, int row, int col);
    std::vector<Vec2Int> FindPath(Vec2Int start, Vec2Int to, FindPathFilter filter);

    // GenrLoad's first step: the entrance walk on the new grid.
    void GenrEntrances();
    // Rebuilding a stored board: the entrances from MapCache.
    void Load();
    // No entrances and a new all-Road grid of the current size.
    void Clear();
    void GenrLogicMap();
    // Clears up to num Road cells of one side, idx cells in from the edge; a
    // cell that is the last way out of a neighbour stays.
    void ClipMap(MapSide side, int idx, int num);
    Food RamFood();
    Food RamSmallFood();
    // The range [lo, hi) the number of broken whites is drawn from, for the
    // whites placed: ceil(0.2 W) to ceil(0.7 W) in single precision.
    static std::pair<int, int> BrokenRange(int whites);

private:
    struct SizeConf;
    struct Maze;

    Vec2Int Step(Vec2Int p);
    void ClipSides();
    // p is the only neighbour left to some cell on the board.
    bool LastWayOut(Vec2Int p) const;
    Maze BeginMaze();
    void PlaceMonsters(Maze& m);
    void PlaceFood(Maze& m);
    bool CheckCounts(Maze& m);
    void PlaceElements(Maze& m);
    int ObstacleCount(Maze& m);
    void ObstacleAttempt(Maze& m, int i);
    void PlaceHoles(Maze& m);
    void PlaceBoxes(Maze& m);
    void FinishMaze(Maze& m);

    bool GenrMon(Maze& m, int cid, int cardNum);
    std::shared_ptr<MapCellCache> GenrElemt(Maze& m, MapCellType type, int cid);
    // The tower or the shop, on a cell where it seals nothing off.
    std::shared_ptr<MapCellCache> GenrFixedElemt(Maze& m, MapCellType type);
    std::shared_ptr<MapCellCache> NewCell(Vec2Int p, MapCellType type, int cid);
    // Marks what entrance 0 reaches now; Reached asks about one cell.
    void Flood();
    bool Reached(Vec2Int p) const;
    // Some element, or an entrance after the first, cannot be reached (logged with attempt i).
    bool Encloses(Maze& m, int i);
    void Set(Vec2Int p, MapCellType type);

    const std::vector<FoodWeightItem> _foodAllWeights{{20, Food::Rice}, {10, Food::Bone}, {5, Food::Bonfire}};
    const std::vector<FoodWeightItem> _foodSmallWeights{{2, Food::Rice}, {1, Food::Bone}};
    static std::vector<int> Weights(const std::vector<FoodWeightItem>& items);
    const std::vector<int> _foodAllW = Weights(_foodAllWeights);
    const std::vector<int> _foodSmallW = Weights(_foodSmallWeights);
    int _roleNum = 0;
    int _row = 0;
    int _col = 0;
    bool _isByRow = false;
    FindPathBFS _findPath;
    std::vector<Vec2Int> _entrances;
    const std::vector<MapSide> _sides{MapSide::Left, MapSide::Bottom};
    // The reachability check's flood: per cell the stamp of the attempt that reached it.
    std::vector<uint32_t> _reached;
    std::vector<int> _flood;
    uint32_t _floodStamp = 0;
};
