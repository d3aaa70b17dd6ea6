// The practice map played through the front end's script driver, as a person
// would: log in, open the map, enter its first level with a role, fight the
// battle by tapping the cards, continue from the result, and read the record
// on the map.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "scene/SceneNames.h"
#include "scene/dungeon/DungeonScene.h"
#include "scene/flows/battle/BattleResultFlow.h"
#include "scene/screens/PracticeScreen.h"
#include "screens/practice/PracticeMapUI.h"
#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

const std::string kSmall = SceneNames::CANVAS_SMALL;
const std::string kPractice = kSmall + "/" + PracticeScreen::SCREEN + "/";
const std::string kBattle = kSmall + "/" + SceneNames::BATTLE_SCREEN + "/" + SceneNames::BATTLE_VIEW + "/";
const std::string kOpenMap = "tap " + kSmall + "/" + SceneNames::MAIN_SCREEN + "/" + PracticeScreen::ENTER_BUTTON;
const std::string kEnter = "tap " + kPractice + PracticeScreen::ENTER;
const std::string kPickRole =
    "tap " + std::string(SceneNames::CANVAS_BIG) + "/" + DungeonScene::ROLE_LIST + "/anim/scroll/list/obj_role_row";
const std::string kFight = "tap " + std::string(SceneNames::CANVAS_BIG) + "/msg_box/panel_battlestart/btn_start";
const std::string kContinue =
    "tap " + kBattle + BattleResultFlow::PANEL + "/" + BattleResultFlow::CONTINUE_BUTTON;

// The screen printed after the first command that is exactly this line.
std::string After(const std::string& out, const std::string& command) {
    size_t at = out.find("> " + command + "\n");
    if (at == std::string::npos) return "";
    at += command.size() + 3;
    size_t end = out.find("\n> ", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// Logs in, opens the map, enters its picked level with the first role and
// starts the battle; then the given commands.
testsupport::CommandRun Play(const std::string& battle) {
    std::string script = "tap " + kSmall + "/logo/" + SceneNames::LOGIN_BUTTON + "\n" + kOpenMap + "\n" + kEnter +
                         "\n" + kPickRole + "\n" + kFight + "\nwait 3\n" + battle;
    std::ofstream(testsupport::DataDir() + "/script.txt") << script;
    return testsupport::RunCommand("'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" +
                                   testsupport::DataDir() + "' --script '" + testsupport::DataDir() +
                                   "/script.txt' 2>/dev/null");
}

// The screen listed last before the command.
std::string Before(const std::string& out, const std::string& command) {
    std::string upTo = out.substr(0, out.find("> " + command + "\n"));
    size_t at = upTo.rfind("--- screen ---");
    return at == std::string::npos ? "" : upTo.substr(at);
}

nlohmann::json StoredStash() {
    std::ifstream in(testsupport::DataDir() + "/settings.json");
    return nlohmann::json::parse(nlohmann::json::parse(in)["Stash"].get<std::string>());
}

}  // namespace

TEST(PracticeScript, APersonPlaysTheFirstLevelAndSeesTheRecordOnTheMap) {
    // Weapon and shield first, then every slot in turn until the battle ends;
    // taps after the end fall on the result panel's backdrop.
    std::string battle;
    for (int round = 0; round < 12; ++round)
        for (int slot : {4, 3, 0, 1, 2}) battle += "tap " + kBattle + "board/card_" + std::to_string(slot) + "\nwait 1\n";
    testsupport::CommandRun r = Play(battle + "wait 3\n" + kContinue + "\n");
    ASSERT_EQ(r.status, 0) << r.out;

    std::string map = After(r.out, kOpenMap);
    EXPECT_TRUE(Has(map, "== practice ==")) << map;
    EXPECT_TRUE(Has(map, "(Wolfstone Gate / open / picked / new)")) << map;
    EXPECT_TRUE(Has(map, "Not yet tried")) << map;
    EXPECT_TRUE(Has(map, "Monsters: 3")) << map;
    std::string confirm = After(r.out, kPickRole);
    EXPECT_TRUE(Has(confirm, "Face Wolfstone Gate")) << confirm;
    EXPECT_TRUE(Has(confirm, "Fighting as Maelis Rime")) << confirm;
    EXPECT_TRUE(Has(After(r.out, "wait 3"), "== battle ==")) << r.out;

    std::string result = Before(r.out, kContinue);
    const bool won = Has(result, "Victory");
    ASSERT_TRUE(won || Has(result, "Defeated")) << "the battle did not end\n" << result;

    std::string after = After(r.out, kContinue);
    EXPECT_TRUE(Has(after, "== practice ==")) << after;
    EXPECT_FALSE(Has(after, "== battle ==")) << after;
    if (won) {
        std::smatch rounds;
        ASSERT_TRUE(std::regex_search(result, rounds, std::regex("Rounds: (\\d+)"))) << result;
        EXPECT_TRUE(Has(after, "Cleared in " + rounds[1].str() + " rounds")) << after;
        EXPECT_TRUE(Has(after, "(Wolfstone Gate / cleared / picked)")) << after;
        EXPECT_TRUE(Has(after, "(Bracken Hollow / open / new)")) << "the next level opens\n" << after;
    } else {
        EXPECT_TRUE(Has(after, "Best: ")) << after;
        EXPECT_TRUE(Has(after, "(Wolfstone Gate / open / picked)")) << after;
    }
    EXPECT_EQ(StoredStash()["practiceData"]["lastId"].get<int>(), 0);
}

// Giving up counts as a defeat: the map keeps the level open with its best progress.
TEST(PracticeScript, AGivenUpBattleLeavesTheBestProgressOnTheMap) {
    testsupport::CommandRun r = Play("tap " + kBattle + "board/card_0\nwait 1\ntap " + kBattle + "btn_quit\ntap " +
                                     SceneNames::CANVAS_BIG + "/msg_box/panel_custom/btn_confirm\nwait 3\n" +
                                     kContinue + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string result = Before(r.out, kContinue);
    ASSERT_TRUE(Has(result, "Defeated")) << result;
    std::string after = After(r.out, kContinue);
    EXPECT_TRUE(Has(after, "(Wolfstone Gate / open / picked)")) << after;
    EXPECT_FALSE(Has(after, "Bracken Hollow")) << "no next level after a defeat\n" << after;

    float best = StoredStash()["peak"]["practices"]["1"]["0"].get<float>();
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(after, shown, std::regex("Best: ([0-9.]+)% explored"))) << after;
    EXPECT_DOUBLE_EQ(std::stod(shown[1].str()), PracticeMapUI::ProgressPercent(best)) << after;
}
