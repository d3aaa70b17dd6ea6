// The weekly board generator on the real content, with the size rows tuned
// where a rule needs it: the draws and their bands, the entrance walk, the
// edge clip, food, broken whites, the reachability of everything placed, the
// paced routine, and the defined outcomes of boards that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "dungeon/DungeonTestWorld.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "support/Seeds.h"
#include "support/TestWorld.h"

namespace {

using Cell = CacheSave::MapCache::MapCellCache;

int CounterGiving(int min, int max, int want) { return testsupport::CounterFor({{min, max, want}}); }

const Array2D<MapCellType>& Grid() { return *LocalData::cache->logicMap; }
std::vector<std::shared_ptr<Cell>>& Elemts() { return LocalData::cache->map->elemts; }

// The kind a record shows or hides in a box.
MapCellType KindOf(const Cell& c) { return c.type == MapCellType::Box ? c.boxPreType : c.type; }

struct Counts {
    int red = 0, gold = 0, white = 0, budget = 0, maxCells = 0;
};
// The generator's count line: requested reds, golds, whites, the food budget left, the free cells.
bool LoggedCounts(const testsupport::LogCapture& log, Counts& out) {
    static const std::regex line(R"(红棋子: (-?\d+), 金棋子: (-?\d+), 白棋子: (-?\d+), 行动总数: (-?\d+), 最大地块数: (\d+))");
    for (const auto& l : log.infos) {
        std::smatch m;
        if (std::regex_search(l, m, line)) {
            out = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
            return true;
        }
    }
    return false;
}

bool Adjacent(Vec2Int a, Vec2Int b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// ------------------------------------------------------------------ draws

TEST(MapGenrDraws, FoodKindsAnswerToAsManyDrawsAsTheirWeight) {
    struct Case {
        bool small;
        int total;
        std::vector<std::pair<int, Food>> bands;  // lowest draw of each band, highest first
    };
    const Case cases[] = {
        {false, 35, {{16, Food::Rice}, {6, Food::Bone}, {1, Food::Bonfire}}},
        {true, 3, {{2, Food::Rice}, {1, Food::Bone}}},
    };
    for (const Case& c : cases) {
        for (int r = 1; r <= c.total; ++r) {
            Food want = c.bands.back().second;
            for (auto [low, food] : c.bands)
                if (r >= low) {
                    want = food;
                    break;
                }
            MapGenr genr;
            GameContext::next = CounterGiving(1, c.total + 1, r);
            const Food got = c.small ? genr.RamSmallFood() : genr.RamFood();
            EXPECT_EQ(got, want) << (c.small ? "small" : "all") << " weights, draw " << r;
        }
    }
}

TEST(MapGenrDraws, BoardSidesAddUpToTheSizeRange) {
    // mapsize_1 ranges 8..18: columns 8 to 10, rows the rest of 18.
    std::set<int> cols;
    for (int next = 0; next < 60; ++next) {
        dtest::NewRun("mapsize_1", next);
        MapGenr genr;
        genr.Init();
        EXPECT_EQ(genr.row() + genr.col(), 18);
        cols.insert(genr.col());
        ASSERT_TRUE(LocalData::cache->logicMap);
        EXPECT_EQ(dtest::Count(MapCellType::Road), genr.row() * genr.col());
        EXPECT_EQ(genr.roleNum(), 2);
    }
    EXPECT_EQ(cols, (std::set<int>{8, 9, 10}));
}

TEST(MapGenrDraws, BrokenWhiteRangeInSinglePrecision) {
    struct Case {
        int whites, lo, hi;
    };
    // 5 whites: 0.2f × 5 rounds to 1 in floats (2 if taken in doubles).
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 1, 3}, {5, 1, 4}, {6, 2, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapGenr::BrokenRange(c.whites), std::make_pair(c.lo, c.hi)) << c.whites << " whites";
    }
}

// ------------------------------------------------------------------ entrances and edges

TEST(MapGenrEntrances, WalkStaysInsideAndStopsWhereNoCellIsFree) {
    struct Case {
        const char* what;
        Vec2 sizeRange;  // replaces the row's 尺寸范围
        int roleNum;
    };
    const Case cases[] = {
        {"a normal board", {6, 14}, 3},
        {"a 2 x 2 board", {2, 4}, 3},
    };
    for (const Case& c : cases) {
        int stuck = 0;
        for (int next = 0; next < 200; ++next) {
            dtest::NewRun("mapsize_0", next);
            dtest::SizeRow(0).Set<Vec2>("尺寸范围", c.sizeRange);
            dtest::SizeRow(0).Set<int32_t>("人数", c.roleNum);
            testsupport::LogCapture log;
            MapGenr genr;
            genr.Init();
            genr.GenrEntrances();
            SCOPED_TRACE(std::string(c.what) + ", counter " + std::to_string(next));

            const int n = genr.CountEntrance();
            ASSERT_GE(n, 1);
            ASSERT_LE(n, c.roleNum);
            // Nothing is written off the board: the grid's roles are exactly the entrances.
            EXPECT_EQ(dtest::Count(MapCellType::Role), n);
            const Vec2Int start = genr.GetEntrance(0);
            if (genr.styleRow()) {
                EXPECT_LE(start.x, 1);
                EXPECT_GE(start.y, start.x);
            } else {
                EXPECT_GE(start.y, genr.col() - 2);
            }
            for (int i = 1; i < n; ++i) {
                const Vec2Int e = genr.GetEntrance(i);
                EXPECT_GE(e.x, 1);
                EXPECT_GE(e.y, 1);
                EXPECT_EQ(genr.Get(e.x, e.y), MapCellType::Role);
                EXPECT_TRUE(Adjacent(e, genr.GetEntrance(i - 1)) || Adjacent(e, start)) << "entrance " << i;
                EXPECT_EQ(genr.GetEntranceIdx(e), i);
            }
            if (n < c.roleNum) {
                ++stuck;
                EXPECT_TRUE(log.HasError("no free cell for entrance"));
            }
        }
        // A start in the corner (0, 0) has no neighbour a later entrance may use.
        EXPECT_GT(stuck, 0) << c.what;
    }
}

TEST(MapGenrEntrances, ClipClearsRoadsAlongOneEdge) {
    struct Case {
        MapSide side;
        int idx, num;
        int dirDraw, start;  // dir +1 for draws up to 50
        std::vector<Vec2Int> roles, empty;  // set before the clip
        std::vector<Vec2Int> cleared;       // every Empty cell after it
    };
    const Case cases[] = {
        {MapSide::Left, 0, 3, 50, 2, {}, {}, {{2, 0}, {3, 0}, {4, 0}}},
        {MapSide::Bottom, 0, 3, 51, 1, {}, {}, {{0, 0}, {0, 1}}},  // the third cell is off the board
        {MapSide::Up, 1, 2, 0, 4, {}, {}, {{4, 4}, {4, 5}}},
        {MapSide::Right, 0, 3, 99, 5, {{4, 5}}, {}, {{3, 5}, {5, 5}}},  // an entrance is never cleared
        // (1, 0) is the corner's last way out, so it stays.
        {MapSide::Left, 0, 2, 50, 1, {}, {{0, 1}}, {{0, 1}, {2, 0}}},
        {MapSide::Left, 0, 2, 50, 1, {{0, 0}}, {{0, 1}}, {{0, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        dtest::NewRun("mapsize_0", 0);
        dtest::SizeRow(0).Set<Vec2>("尺寸范围", Vec2{6, 12});  // a 6 x 6 board
        MapGenr genr;
        genr.Init();
        ASSERT_EQ(genr.row(), 6);
        auto& grid = *LocalData::cache->logicMap;
        for (Vec2Int r : c.roles) grid(r.x, r.y) = MapCellType::Role;
        for (Vec2Int e : c.empty) grid(e.x, e.y) = MapCellType::Empty;
        const int along = c.side == MapSide::Up || c.side == MapSide::Bottom ? genr.col() : genr.row();
        GameContext::next = testsupport::CounterFor({{0, 100, c.dirDraw}, {0, along, c.start}});
        genr.ClipMap(c.side, c.idx, c.num);

        std::vector<Vec2Int> empty;
        for (int r = 0; r < 6; ++r)
            for (int col = 0; col < 6; ++col)
                if (genr.Get(r, col) == MapCellType::Empty) empty.push_back({r, col});
        EXPECT_EQ(empty, c.cleared) << "side " << static_cast<int>(c.side) << " from " << c.start;
        for (Vec2Int r : c.roles) EXPECT_EQ(genr.Get(r.x, r.y), MapCellType::Role);
    }
}

// ------------------------------------------------------------------ what is placed

TEST(MapGenrPlacement, FoodBudgetAndBonfireLimit) {
    struct Case {
        int roleNum, bonfireMax;
    };
    // With 3 entrances a bonfire covers 300 of the budget; a limit of 0 allows none.
    const Case cases[] = {{3, 1}, {3, 0}, {1, 2}};
    for (const Case& c : cases) {
        int withBonfire = 0;
        for (int next = 0; next < 40; ++next) {
            dtest::NewRun("mapsize_1", next * 1000);
            dtest::SizeRow(1).Set<int32_t>("人数", c.roleNum);
            dtest::SizeRow(1).Set<int32_t>("篝火上限", c.bonfireMax);
            testsupport::LogCapture log;
            MapGenr genr;
            dtest::Generate(genr);
            SCOPED_TRACE("roles " + std::to_string(c.roleNum) + ", limit " + std::to_string(c.bonfireMax) +
                         ", counter " + std::to_string(next * 1000));

            int rice = 0, bone = 0, bonfire = 0;
            for (const auto& e : Elemts()) {
                if (KindOf(*e) != MapCellType::Food) continue;
                rice += e->cid == 1;
                bone += e->cid == 2;
                bonfire += e->cid == 3;
            }
            EXPECT_LE(bonfire, c.bonfireMax);
            withBonfire += bonfire > 0;
            // The budget comes from the requested counts; each food takes its restore.
            Counts k;
            ASSERT_TRUE(LoggedCounts(log, k));
            const int blue = dtest::SizeRow(1).Get<int32_t>("蓝棋子数");
            const int losses = dtest::SizeRow(1).Get<int32_t>("首领容败次数");
            const float need = 5.0f * static_cast<float>(k.white) +
                               5.0f * (1.5f * static_cast<float>(k.red) + static_cast<float>(k.gold * losses) +
                                       static_cast<float>(blue));
            const int budget = static_cast<int>(std::ceil(need));
            EXPECT_EQ(budget - 25 * rice - 50 * bone - 100 * c.roleNum * bonfire, k.budget);
            EXPECT_LE(k.budget, 0);
        }
        if (c.bonfireMax > 0) {
            EXPECT_GT(withBonfire, 0) << "no sampled board has a bonfire";
        }
    }
}

TEST(MapGenrPlacement, BrokenWhitesAndBoxes) {
    struct Case {
        int golds;  // whites are 1 to 3 plus 3 per gold
        std::set<int> whitesSeen;
    };
    const Case cases[] = {{0, {1, 2, 3}}, {1, {4, 5, 6}}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int next = 0; next < 60; ++next) {
            dtest::NewRun("mapsize_0", next * 7919);
            dtest::SizeRow(0).Set<int32_t>("金棋子数", c.golds);
            MapGenr genr;
            dtest::Generate(genr);
            SCOPED_TRACE("golds " + std::to_string(c.golds) + ", counter " + std::to_string(next * 7919));

            int whites = 0, broken = 0;
            for (const auto& e : Elemts()) {
                const bool monster = KindOf(*e) == MapCellType::Monster;
                if (monster && e->cid == MapGenr::WHITE) ++whites;
                if (e->broken) {
                    ++broken;
                    EXPECT_EQ(e->cid, MapGenr::WHITE);
                }
                if (e->type != MapCellType::Box) continue;
                // Never boxed: gold monsters, bonfires, broken whites, the tower and the shop.
                EXPECT_FALSE(e->broken);
                EXPECT_NE(e->boxPreType, MapCellType::Magic);
                EXPECT_NE(e->boxPreType, MapCellType::Shop);
                EXPECT_FALSE(e->boxPreType == MapCellType::Monster && e->cid == MapGenr::GOLD);
                EXPECT_FALSE(e->boxPreType == MapCellType::Food && e->cid == 3);
                // The grid keeps the boxed piece's kind, and a boxed monster keeps its cards.
                EXPECT_EQ(genr.Get(e->idx.x, e->idx.y), e->boxPreType);
                if (e->boxPreType == MapCellType::Monster) {
                    auto& bag = *LocalData::cache->cardBag;
                    EXPECT_TRUE(e->cid == MapGenr::WHITE ? bag.giftCards.contains(e->id) : bag.dungeonMons.contains(e->id));
                }
            }
            seen.insert(whites);
            const auto [lo, hi] = MapGenr::BrokenRange(whites);
            if (hi <= lo) {
                EXPECT_EQ(broken, lo) << whites << " whites";
            } else {
                EXPECT_GE(broken, lo) << whites << " whites";
                EXPECT_LT(broken, hi) << whites << " whites";
            }
        }
        EXPECT_EQ(seen, c.whitesSeen);
    }
}

// The elements entrance 0 cannot reach over anything but Empty and Obs; with
// `fixedBlock`, the tower and the shop can be reached but not passed.
std::vector<Vec2Int> Unreachable(const MapGenr& genr, bool fixedBlock) {
    const auto& grid = Grid();
    auto at = [&](Vec2Int p) { return static_cast<size_t>(p.x * grid.Cols() + p.y); };
    std::vector<bool> seen(static_cast<size_t>(grid.Rows() * grid.Cols()));
    std::deque<Vec2Int> queue{genr.GetEntrance(0)};
    seen[at(queue.front())] = true;
    while (!queue.empty()) {
        const Vec2Int p = queue.front();
        queue.pop_front();
        for (Vec2Int d : FindPathBFS::dires) {
            const Vec2Int n = p + d;
            if (!grid.Contains(n.x, n.y) || seen[at(n)] || grid(n.x, n.y) <= MapCellType::Obs) continue;
            seen[at(n)] = true;
            const bool fixed = grid(n.x, n.y) == MapCellType::Magic || grid(n.x, n.y) == MapCellType::Shop;
            if (!(fixed && fixedBlock)) queue.push_back(n);
        }
    }
    std::vector<Vec2Int> out;
    for (const auto& e : Elemts())
        if (!seen[at(e->idx)]) out.push_back(e->idx);
    return out;
}

TEST(MapGenrPlacement, NothingIsSealedOffByObstaclesTheTowerOrTheShop) {
    for (const char* size : {"mapsize_0", "mapsize_1"}) {
        int withObstacles = 0;
        for (int next = 0; next < 150; ++next) {
            dtest::NewRun(size, next * 104729);
            MapGenr genr;
            dtest::Generate(genr);
            SCOPED_TRACE(std::string(size) + ", counter " + std::to_string(next * 104729));
            // Behind the two pieces that never leave lies nothing that is not also reachable around them.
            const auto lost = Unreachable(genr, true);
            EXPECT_EQ(lost, Unreachable(genr, false));
            // An obstacle stays only while everything can be reached, so a board that kept one seals nothing.
            if (dtest::Count(MapCellType::Obs) > 0) {
                ++withObstacles;
                EXPECT_TRUE(lost.empty()) << "(" << lost[0].x << ", " << lost[0].y << ") is sealed off";
            }
        }
        EXPECT_GT(withObstacles, 100) << size;
    }
}

// ------------------------------------------------------------------ boards that do not fit

TEST(MapGenrFaults, ABoardFailingTheCountCheckStillGetsItsEntrancesAndDeck) {
    dtest::NewRun("mapsize_0", 4242);
    // A gold boss that allows 1000 losses asks for more food than the board holds.
    dtest::SizeRow(0).Set<int32_t>("首领容败次数", 1000);
    testsupport::LogCapture log;
    engine::SceneObject* board = engine::Scene::Create("board");
    MapGenr genr;
    dtest::PrepareBoard(genr);
    engine::RoutineHandle h = engine::Routines::Start(board, genr.GenrLoad(board));
    testsupport::Frames(3);
    EXPECT_FALSE(engine::Routines::IsRunning(h));
    EXPECT_TRUE(log.HasError("生成总数>总地块数，配置错误。"));

    auto& map = *LocalData::cache->map;
    ASSERT_EQ(map.entrances.size(), 1u);
    EXPECT_EQ(genr.CountEntrance(), 1);
    int monsters = 0, roles = 0;
    for (const auto& e : map.elemts) {
        monsters += e->type == MapCellType::Monster;
        roles += e->type == MapCellType::Role;
        // No placement after the check: no rune stones, tower, shop or boxes.
        EXPECT_TRUE(e->type == MapCellType::Monster || e->type == MapCellType::Food || e->type == MapCellType::Role);
        EXPECT_FALSE(e->broken);
    }
    EXPECT_EQ(roles, 1);
    EXPECT_EQ(map.elemts.back()->idx, map.entrances[0]);
    EXPECT_EQ(LocalData::cache->mapCtrler->allMon, monsters);
    EXPECT_EQ(dtest::Count(MapCellType::Obs), 0);
    EXPECT_TRUE(LocalData::cache->shop->goods.empty());
    EXPECT_EQ(LocalData::cache->cardBag->general.size(), 8u);
    // Saved: the next start finds the board with its entrance.
    engine::Settings::Reset();
    auto stored = StoredForm::Read<CacheSave>(LocalData::CacheText());
    ASSERT_TRUE(stored && stored->map);
    EXPECT_EQ(stored->map->entrances.size(), 1u);
}

TEST(MapGenrFaults, GeneratingOrLoadingAgainKeepsOneSetOfEntrances) {
    dtest::NewRun("mapsize_1", 99);
    MapGenr genr;
    dtest::Generate(genr);
    const int first = genr.CountEntrance();
    ASSERT_GT(first, 0);
    // The board clears and generates again on the same generator.
    genr.Clear();
    dtest::Generate(genr);
    EXPECT_EQ(genr.CountEntrance(), static_cast<int>(LocalData::cache->map->entrances.size()));
    EXPECT_LE(genr.CountEntrance(), genr.roleNum());
    genr.Load();
    genr.Load();
    EXPECT_EQ(genr.CountEntrance(), static_cast<int>(LocalData::cache->map->entrances.size()));
}

// ------------------------------------------------------------------ the routine and the queries

TEST(MapGenrRoutine, OneObstacleAttemptPerFrameThenTheSameBoardAsAtOnce) {
    const int next = 777;
    dtest::NewRun("mapsize_1", next);
    MapGenr instant;
    dtest::Generate(instant);
    const std::string want = dtest::RunText();

    // The same week again, on the paced routine.
    dtest::NewRun("mapsize_1", next);
    testsupport::LogCapture log;
    engine::SceneObject* board = engine::Scene::Create("board");
    MapGenr genr;
    dtest::PrepareBoard(genr);
    engine::RoutineHandle h = engine::Routines::Start(board, genr.GenrLoad(board));

    // Attempts = obstacles kept + attempts undone; known once the board is done.
    int frames = 0, savedAt = -1;
    while (engine::Routines::IsRunning(h) && frames < 1000) {
        testsupport::Frames(1);
        ++frames;
        if (savedAt < 0 && engine::Settings::HasKey("Cache")) savedAt = frames;
    }
    static const std::regex kept(R"(障碍总数量：(\d+))");
    int attempts = 0;
    for (const auto& l : log.infos) {
        std::smatch m;
        if (std::regex_search(l, m, kept)) attempts += std::stoi(m[1]);
        if (l.find("生成第") != std::string::npos) ++attempts;
    }
    ASSERT_GT(attempts, 0);
    // The last attempt runs at the end of frame `attempts`, which saves the
    // run; GenrLoad sees the generation end one frame later.
    EXPECT_EQ(savedAt, attempts);
    EXPECT_EQ(frames, attempts + 1);
    EXPECT_EQ(dtest::RunText(), want);
}

TEST(MapGenrQueries, GridReadsAndMoves) {
    dtest::NewRun("mapsize_1", 31337);
    MapGenr genr;
    dtest::Generate(genr);
    const Vec2Int e = genr.GetEntrance(0);

    EXPECT_EQ(genr.Get(-1, 0), MapCellType::Empty);
    EXPECT_EQ(genr.Get(genr.row(), 0), MapCellType::Empty);
    EXPECT_EQ(genr.Get(0, genr.col()), MapCellType::Empty);
    EXPECT_EQ(genr.GetEntranceIdx({-5, -5}), -1);
    EXPECT_TRUE(genr.IsInRange(e, e.x, e.y));  // the piece's own cell
    EXPECT_FALSE(genr.IsInRange(e, -1, e.y));
    int reachable = 0;
    for (int r = 0; r < genr.row(); ++r)
        for (int c = 0; c < genr.col(); ++c) {
            const bool in = genr.IsInRange(e, r, c);
            const bool path = !genr.FindPath(e, {r, c}, FindPathFilter::Block).empty();
            const bool own = Vec2Int{r, c} == e;
            EXPECT_EQ(in, path || own) << r << ", " << c;
            reachable += in;
        }
    EXPECT_GT(reachable, 1);

    std::vector<Vec2Int> seen;
    genr.ForEachEntrance([&](Vec2Int p) { seen.push_back(p); });
    EXPECT_EQ(seen, LocalData::cache->map->entrances);

    // A role moves onto a cell it reaches (a won fight): its old cell is a road
    // again, and the run is saved.
    Vec2Int to{-1, -1};
    for (int r = 0; r < genr.row() && to.x < 0; ++r)
        for (int c = 0; c < genr.col() && to.x < 0; ++c)
            if (Vec2Int{r, c} != e && genr.IsInRange(e, r, c)) to = {r, c};
    ASSERT_NE(to, (Vec2Int{-1, -1}));
    genr.Replace(e, to, MapCellType::Role);
    EXPECT_EQ(genr.Get(e.x, e.y), MapCellType::Road);
    EXPECT_EQ(genr.Get(to.x, to.y), MapCellType::Role);
    EXPECT_TRUE(engine::Settings::HasKey("Cache"));
}

}  // namespace
