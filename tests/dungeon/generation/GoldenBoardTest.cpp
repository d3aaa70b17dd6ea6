// Golden weekly boards: the whole run that a week's roll-over and the board's
// generation leave (logic grid, cell records, decks and gifts, magic stones,
// shop, tile pictures, the order counter reached), compared member by member
// and cell by cell with fixtures made by this same procedure.
//
// A change that alters them must be deliberate: regenerate with
//     KM_UPDATE_GOLDEN=1 ./build/tests/test_dungeon --gtest_filter='GoldenBoard*'
// and say in the commit why the boards changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dungeon/DungeonTestWorld.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

struct Week {
    int year, month, day;  // a Friday; the reset is at 12:00 local time
};
// Consecutive weeks and a few far apart; between them both map sizes occur.
const Week WEEKS[] = {{2026, 1, 2}, {2026, 1, 9}, {2026, 1, 16}, {2026, 1, 23}, {2026, 7, 3}, {2027, 3, 5}};

std::string GoldenPath(const std::string& name) {
    return testsupport::SourceDir() + "/tests/dungeon/golden/" + name + ".json";
}

// The stored order, with rows of cells and small records on one line each, so
// a fixture reads as a board.
void Dump(const nlohmann::ordered_json& v, int depth, std::string& out) {
    const bool flat = v.is_structured() &&
                      std::all_of(v.begin(), v.end(), [](const auto& e) { return !e.is_structured(); });
    if (!v.is_structured() || flat || v.empty()) {
        out += v.dump();
        return;
    }
    const std::string pad(static_cast<size_t>(depth + 1), ' ');
    out += v.is_array() ? "[\n" : "{\n";
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out += pad;
        if (v.is_object()) out += nlohmann::ordered_json(it.key()).dump() + ": ";
        Dump(*it, depth + 1, out);
        out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(depth), ' ') + (v.is_array() ? "]" : "}");
}

// Every differing member or cell, as a path with both values.
void Diff(const json& want, const json& got, const std::string& path, std::vector<std::string>& out) {
    if (out.size() >= 40) return;
    if (want.type() != got.type() || (!want.is_structured() && want != got)) {
        out.push_back(path + ": want " + want.dump() + ", got " + got.dump());
        return;
    }
    if (want.is_array()) {
        if (want.size() != got.size())
            out.push_back(path + ": want " + std::to_string(want.size()) + " entries, got " +
                          std::to_string(got.size()));
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            Diff(want[i], got[i], path + "/" + std::to_string(i), out);
    } else if (want.is_object()) {
        for (auto it = want.begin(); it != want.end(); ++it) {
            if (!got.contains(it.key())) out.push_back(path + "/" + it.key() + ": missing");
            else Diff(it.value(), got[it.key()], path + "/" + it.key(), out);
        }
        for (auto it = got.begin(); it != got.end(); ++it)
            if (!want.contains(it.key())) out.push_back(path + "/" + it.key() + ": not in the fixture");
    }
}

class GoldenBoard : public ::testing::TestWithParam<Week> {};

TEST_P(GoldenBoard, WeekMatchesItsFixture) {
    const Week w = GetParam();
    dtest::NewWeek(DateTime::Make(w.year, w.month, w.day, 12));
    MapGenr genr;
    dtest::Generate(genr);
    dtest::DrawTiles(genr);
    const std::string got = dtest::RunText();

    char name[64];
    std::snprintf(name, sizeof name, "week-%04d-%02d-%02d", w.year, w.month, w.day);
    const std::string path = GoldenPath(name);
    if (const char* up = std::getenv("KM_UPDATE_GOLDEN"); up && std::string(up) == "1") {
        std::string text;
        Dump(nlohmann::ordered_json::parse(got), 0, text);
        std::ofstream(path, std::ios::binary) << text << "\n";
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no fixture " << path;
    std::stringstream text;
    text << in.rdbuf();
    const json want = json::parse(text.str());

    std::vector<std::string> diffs;
    Diff(want, json::parse(got), "", diffs);
    std::string report;
    for (const auto& d : diffs) report += "\n  " + d;
    EXPECT_TRUE(diffs.empty()) << name << " differs from its fixture:" << report;
}

INSTANTIATE_TEST_SUITE_P(Weeks, GoldenBoard, ::testing::ValuesIn(WEEKS), [](const auto& info) {
    const Week& w = info.param;
    return "W" + std::to_string(w.year) + "_" + std::to_string(w.month) + "_" + std::to_string(w.day);
});

// The fixtures only pin what they cover: both map sizes, on more than one theme.
TEST(GoldenBoardSet, CoversBothSizesAndSeveralThemes) {
    std::set<std::string> sizes, themes;
    for (const Week& w : WEEKS) {
        dtest::NewWeek(DateTime::Make(w.year, w.month, w.day, 12));
        sizes.insert(*LocalData::cache->mapCtrler->sizeId);
        themes.insert(*LocalData::cache->mapCtrler->mapId);
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"mapsize_0", "mapsize_1"}));
    EXPECT_GE(themes.size(), 2u);
}

}  // namespace
