// The weekly dungeon as a person plays it from the front end, driven by
// script files: the main screen's "Weekly dungeon" shows the week's map, its
// title and the countdown to the reset, "Enter the board" builds and enters
// its board, whose "Back" returns to the panel; the week is stored at exit,
// and a stored week whose reset has passed rolls over at the next showing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

using ScriptRun = testsupport::CommandRun;

const char* kOpen = "tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_dungeon\n";

ScriptRun RunScript(const std::string& script) {
    std::ofstream(testsupport::DataDir() + "/script.txt") << script;
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --script '" + testsupport::DataDir() + "/script.txt' 2>/dev/null";
    return testsupport::RunCommand(cmd);
}

// The screen printed after the n-th command (1-based).
std::string Screen(const std::string& out, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = out.find("\n> ", at);
        if (at == std::string::npos) return "";
        ++at;
    }
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

nlohmann::json StoredRun() {
    std::ifstream in(testsupport::DataDir() + "/settings.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(nlohmann::json::parse(ss.str())["Cache"].get<std::string>());
}

void StoreRun(const nlohmann::json& run) {
    const std::string file = testsupport::DataDir() + "/settings.json";
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in);
    in.close();
    doc["Cache"] = run.dump();
    std::ofstream(file) << doc.dump();
}

}  // namespace

TEST(WeeklyScript, APersonSeesTheWeeksDungeonWithItsCountdownAndEntersItsBoard) {
    ScriptRun r = RunScript(std::string(kOpen) +
                            "tap canvas_small/weekly/btn_enter_board\nwait 4\n"
                            "tap canvas_small/dungeon/panel_top/btn_back\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string panel = Screen(r.out, 2);
    EXPECT_TRUE(Has(panel, "== weekly ==")) << panel;
    EXPECT_TRUE(Has(panel, "This week: The Heather Burns")) << panel;
    EXPECT_TRUE(Has(panel, "Explored: 0%")) << panel;
    EXPECT_TRUE(Has(panel, "-- next reset --")) << panel;
    EXPECT_TRUE(Has(panel, "Time left (hours:minutes:seconds)")) << panel;
    EXPECT_TRUE(std::regex_search(panel, std::regex("\n +[01][0-9]{2}:[0-5][0-9]:[0-5][0-9]\n"))) << panel;
    EXPECT_TRUE(Has(panel, "(Enter the board)")) << panel;
    EXPECT_TRUE(Has(panel, "-- resources --")) << panel;
    EXPECT_TRUE(Has(panel, "-- role detail --")) << panel;

    // The panel names the week's map; its board carries the same name.
    const nlohmann::json week = StoredRun()["mapCtrler"];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(panel, m, std::regex("This week: [^\n]*\n +([^\n]+)\n"))) << panel;
    const std::string mapName = m[1];
    const std::string board = Screen(r.out, 4);
    EXPECT_TRUE(Has(board, "== dungeon ==")) << board;
    EXPECT_TRUE(Has(board, "Weekly dungeon: " + mapName)) << board;
    const std::string back = Screen(r.out, 5);
    EXPECT_TRUE(Has(back, "== weekly ==")) << back;
    EXPECT_FALSE(Has(back, "== dungeon ==")) << back;
    EXPECT_EQ(week["descIdx"].get<int>(), 0);
}

TEST(WeeklyScript, TheWeekIsStoredAtExitAndAPassedResetRollsOverAtTheNextShowing) {
    ScriptRun first = RunScript(kOpen);
    ASSERT_EQ(first.status, 0) << first.out;
    nlohmann::json run = StoredRun();
    ASSERT_TRUE(run["mapCtrler"].is_object()) << run.dump();
    const std::string nextTime = run["mapCtrler"]["nextTime"].get<std::string>();

    // The stored week ended long ago, three titles in.
    run["mapCtrler"]["nextTime"] = "2020-01-03T12:00:00";
    run["mapCtrler"]["descIdx"] = 3;
    run["mapCtrler"]["useRound"] = 9;
    StoreRun(run);
    ScriptRun second = RunScript(kOpen);
    ASSERT_EQ(second.status, 0) << second.out;
    const std::string panel = Screen(second.out, 2);
    EXPECT_TRUE(Has(panel, "This week: Embers of the Old Forge")) << panel;
    EXPECT_TRUE(Has(panel, " · 0 rounds")) << panel;
    const nlohmann::json week = StoredRun()["mapCtrler"];
    EXPECT_EQ(week["descIdx"].get<int>(), 4);
    EXPECT_GE(week["nextTime"].get<std::string>(), nextTime) << "the next Friday 12:00 from now";
}
