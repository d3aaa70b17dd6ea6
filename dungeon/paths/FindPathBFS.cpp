/*
 * Floods outward from the start cell ring by ring, so the first contact with the target lies on a
 * shortest path. Find and CanReach run the same Search; Find then follows the parent links back
 * from the target and reverses them. The buffers outlive each call, and a parent entry means
 * something only for a cell stamped by the latest search, so one object serves one search at a
 * time.
 */
#include "dungeon/paths/FindPathBFS.h"

#include <algorithm>

bool FindPathBFS::CanWalk(MapCellType mct, FindPathFilter filter) {
    return filter == FindPathFilter::All ? mct > MapCellType::Obs : mct == MapCellType::Road;
}

int FindPathBFS::Search(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map, FindPathFilter filter) {
    if (!map.Contains(start.x, start.y)) return -1;
    const int cols = map.Cols();
    const size_t cells = static_cast<size_t>(map.Rows()) * static_cast<size_t>(cols);
    // The buffers only grow. A smaller map reuses them as they are, because leftover stamps are
    // older than the current one.
    if (_seen.size() < cells) {
        _seen.assign(cells, 0);
        _parent.resize(cells);
        _stamp = 0;
    }
    // A fresh visited grid per search, without clearing one.
    if (++_stamp == 0) {
        // The counter has wrapped to 0, the value of a never visited cell, and old stamps could
        // match new ones, so everything restarts from 1.
        std::fill(_seen.begin(), _seen.end(), 0u);
        _stamp = 1;
    }
    _queue.clear();
    // x is the row and y the column: with 10 columns, (3, 4) becomes 34, and 34 / 10 and 34 % 10
    // give it back.
    const int first = start.x * cols + start.y;
    // The start is stamped before the loop and so never matches as a neighbour; a search from a
    // cell to itself ends in -1.
    _seen[static_cast<size_t>(first)] = _stamp;
    _parent[static_cast<size_t>(first)] = -1;
    _queue.push_back(first);
    // Walked by index because the queue grows, and may reallocate, inside the loop.
    for (size_t head = 0; head < _queue.size(); ++head) {
        const int at = _queue[head];
        const Vec2Int pos{at / cols, at % cols};
        for (Vec2Int d : dires) {
            const Vec2Int n = pos + d;
            if (!map.Contains(n.x, n.y)) continue;
            const int ni = n.x * cols + n.y;
            if (_seen[static_cast<size_t>(ni)] == _stamp) continue;
            const MapCellType kind = map(n.x, n.y);
            const bool isTo = n == to;
            if (!(isTo && CanEnd(kind)) && !CanWalk(kind, filter)) continue;
            _seen[static_cast<size_t>(ni)] = _stamp;
            _parent[static_cast<size_t>(ni)] = at;
            if (isTo) return ni;
            _queue.push_back(ni);
        }
    }
    return -1;
}

std::vector<Vec2Int> FindPathBFS::Find(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map,
                                       FindPathFilter filter) {
    std::vector<Vec2Int> path;
    int at = Search(start, to, map, filter);
    const int cols = map.Cols();
    // The start has no parent and is left out.
    while (at >= 0 && _parent[static_cast<size_t>(at)] >= 0) {
        path.push_back({at / cols, at % cols});
        at = _parent[static_cast<size_t>(at)];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool FindPathBFS::CanReach(Vec2Int start, Vec2Int to, const Array2D<MapCellType>& map, FindPathFilter filter) {
    return Search(start, to, map, filter) >= 0;
}
