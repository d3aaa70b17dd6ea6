#pragma once
// Breadth-first path search on the board's logic grid. One search object is
// reused for every search of a board, so its buffers grow once and a search
// allocates only the path it returns.
#include <cstdint>
#include <vector>

#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"

class FindPathBFS {
public:
    // The four steps in the order neighbours are tried: among shortest paths
    // the first one found wins.
    static constexpr Vec2Int dires[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

    // The path from the first step after `start` to `to`, in walking order;
    // empty when `to` cannot be reached, and from a cell to itself.
    std::vector<Vec2Int> Find(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map, FindPathFilter filter);
    // Whether Find would give a path, without building it.
    bool CanReach(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map, FindPathFilter filter);

    // A cell a path may pass over: All, anything above Obs; Block, Road only.
    static bool CanWalk(MapCellType mct, FindPathFilter filter);
    // A cell a path may end on even when it cannot pass over it.
    static bool CanEnd(MapCellType mct) { return mct == MapCellType::Road || mct >= MapCellType::Monster; }

private:
    // The cell index of `to` once reached, else -1.
    int Search(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map, FindPathFilter filter);

    // Per cell: the stamp of the search that visited it, and its parent's index.
    std::vector<uint32_t> _seen;
    std::vector<int> _parent;
    std::vector<int> _queue;
    uint32_t _stamp = 0;
};
