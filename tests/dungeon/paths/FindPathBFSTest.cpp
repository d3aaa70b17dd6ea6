// The board's breadth-first path search: what each filter walks over, what a
// path may end on, the order among equal paths, and the cases with no path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/paths/FindPathBFS.h"

namespace {

// Rows of cells: '.' Empty, '#' Obs, '_' Road, 'R' Role, 'M' Monster, 'F' Food, 'T' Magic.
Array2D<MapCellType> Grid(const std::vector<std::string>& rows) {
    Array2D<MapCellType> g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    const std::string kinds = ".#_RM";
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            g(r, c) = ch == 'F'   ? MapCellType::Food
                      : ch == 'T' ? MapCellType::Magic
                                  : static_cast<MapCellType>(kinds.find(ch));
        }
    return g;
}

struct Case {
    const char* what;
    std::vector<std::string> grid;
    Vec2Int start, to;
    FindPathFilter filter;
    std::vector<Vec2Int> path;  // empty: no path
};

constexpr auto All = FindPathFilter::All;
constexpr auto Block = FindPathFilter::Block;

const Case CASES[] = {
    {"own cell", {"R_"}, {0, 0}, {0, 0}, All, {}},
    {"a monster next to the start", {"RM"}, {0, 0}, {0, 1}, Block, {{0, 1}}},
    {"a monster behind a monster, Block", {"RMM"}, {0, 0}, {0, 2}, Block, {}},
    {"a monster behind a monster, All", {"RMM"}, {0, 0}, {0, 2}, All, {{0, 1}, {0, 2}}},
    {"an element over roads", {"R__T"}, {0, 0}, {0, 3}, Block, {{0, 1}, {0, 2}, {0, 3}}},
    {"a role is never a Block target", {"R_R"}, {0, 0}, {0, 2}, Block, {}},
    {"All passes roles and pieces", {"RRF_"}, {0, 0}, {0, 3}, All, {{0, 1}, {0, 2}, {0, 3}}},
    {"Block walks roads only", {"RF_"}, {0, 0}, {0, 2}, Block, {}},
    {"Empty and Obs block All", {"R#_", "._."}, {0, 0}, {0, 2}, All, {}},
    {"an Empty cell is no target", {"R."}, {0, 0}, {0, 1}, All, {}},
    {"off the board", {"R_"}, {0, 0}, {0, 2}, All, {}},
    {"walking order around a wall", {"R__", "##_", "___"}, {0, 0}, {2, 0}, Block,
     {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
    // Ties: the first step tried wins, in the order (0,-1), (1,0), (0,1), (-1,0).
    {"tie down first", {"R_", "__"}, {0, 0}, {1, 1}, Block, {{1, 0}, {1, 1}}},
    {"tie left first", {"__", "_R"}, {1, 1}, {0, 0}, Block, {{1, 0}, {0, 0}}},
    {"tie up before right", {"___", "R__"}, {1, 0}, {0, 2}, Block, {{1, 1}, {1, 2}, {0, 2}}},
};

TEST(FindPathBFS, CaseTable) {
    FindPathBFS search;  // one search object for all, as a board keeps one
    for (const Case& c : CASES) {
        const auto grid = Grid(c.grid);
        EXPECT_EQ(search.Find(c.start, c.to, grid, c.filter), c.path) << c.what;
        EXPECT_EQ(search.CanReach(c.start, c.to, grid, c.filter), !c.path.empty()) << c.what;
    }
}

TEST(FindPathBFS, SearchesOnBoardsOfOtherSizes) {
    // Buffers kept from a larger board never leak into a smaller one, nor the reverse.
    FindPathBFS search;
    const auto big = Grid({"R____", "____M"});
    const auto small = Grid({"R#", "_M"});
    EXPECT_EQ(search.Find({0, 0}, {1, 4}, big, Block).size(), 5u);
    EXPECT_EQ(search.Find({0, 0}, {1, 1}, small, Block), (std::vector<Vec2Int>{{1, 0}, {1, 1}}));
    EXPECT_EQ(search.Find({0, 0}, {1, 4}, big, Block).size(), 5u);
}

}  // namespace
