// The program's front end on the game scene, driven by script files: the logo
// screen, a tap on the login button, the main screen, a code typed into its
// field and the notice that answers it, a constellation drawn with a drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

using ScriptRun = testsupport::CommandRun;

void WriteData(const std::string& file, const std::string& text) {
    std::ofstream(testsupport::DataDir() + "/" + file) << text;
}

ScriptRun RunScript(const std::string& script) {
    WriteData("script.txt", script);
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --script '" + testsupport::DataDir() + "/script.txt' 2>/dev/null";
    return testsupport::RunCommand(cmd);
}

// The screen printed first, or after the n-th command (1-based).
std::string Screen(const std::string& out, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = out.find("\n> ", at);
        if (at == std::string::npos) return "";
        ++at;
    }
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

}  // namespace

TEST(StartScript, TheLogoScreensLoginLeadsToTheMainScreen) {
    WriteData("platform_sdk.json", R"({"login": ["cancel", "success"]})");
    ScriptRun r = RunScript("tap 1\ntap canvas_small/logo/btn_login\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string logo = Screen(r.out, 0);
    EXPECT_TRUE(Has(logo, "Kestrelmoor")) << logo;
    EXPECT_TRUE(Has(logo, "[1] (Log in)  canvas_small/logo/btn_login")) << logo;
    EXPECT_FALSE(Has(logo, "Community")) << logo;

    std::string cancelled = Screen(r.out, 1);
    EXPECT_TRUE(Has(cancelled, "(Log in)")) << "a cancelled login stays\n" << cancelled;

    std::string main = Screen(r.out, 2);
    EXPECT_FALSE(Has(main, "Log in")) << main;
    EXPECT_TRUE(Has(main, "(Community)  canvas_small/main/btn_community")) << main;
    EXPECT_TRUE(Has(main, "canvas_small/main/ipt_cheat")) << main;
}

TEST(StartScript, ACodeTypedOnTheMainScreenShowsItsNotice) {
    WriteData("settings.json", R"({"CheatCrystalCode": "12345678901234"})");
    ScriptRun r = RunScript("tap 1\ntap canvas_small/main/ipt_cheat\ntype 1234567890123\ntype 4\nwait 2\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(Has(Screen(r.out, 3), "Developer code accepted.")) << Screen(r.out, 3);
    EXPECT_TRUE(Has(Screen(r.out, 4), "Developer code accepted.")) << Screen(r.out, 4);
    EXPECT_FALSE(Has(Screen(r.out, 5), "Developer code accepted.")) << "the notice leaves by itself";

    std::ifstream in(testsupport::DataDir() + "/settings.json");
    std::stringstream ss;
    ss << in.rdbuf();
    auto stash = nlohmann::json::parse(nlohmann::json::parse(ss.str())["Stash"].get<std::string>());
    EXPECT_EQ(stash["money"]["crystal"].get<int>(), 100000);
}

TEST(StartScript, QuittingAsksFirstAndAnswersBothWays) {
    ScriptRun r = RunScript(
        "tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_quit\n"
        "tap canvas_big/msg_box/panel_custom/btn_cancel\ntap canvas_small/main/btn_quit\n"
        "tap canvas_big/msg_box/panel_custom/btn_confirm\nscreen\n");
    std::string asked = Screen(r.out, 2);
    EXPECT_TRUE(Has(asked, "Leave Kestrelmoor?")) << asked;
    EXPECT_TRUE(Has(asked, "(Confirm)")) << asked;
    std::string kept = Screen(r.out, 3);
    EXPECT_FALSE(Has(kept, "Leave Kestrelmoor?")) << kept;
    EXPECT_TRUE(Has(kept, "(Community)")) << kept;
    EXPECT_TRUE(Has(Screen(r.out, 4), "Leave Kestrelmoor?"));
    // Confirming quits: the script ends there, with the run stored.
    EXPECT_EQ(Screen(r.out, 6), "") << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(testsupport::DataDir() + "/settings.json"));
}

TEST(StartScript, ABrokenContentAssetStopsTheStartWithAnError) {
    std::string assets = testsupport::DataDir() + "/assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets + "/tables.kmdb") << "not a table database";
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --assets-dir '" + assets + "' --frames 1 2>&1";
    auto [status, out] = testsupport::RunCommand(cmd);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "tables.kmdb")) << out;
    EXPECT_FALSE(std::filesystem::exists(testsupport::DataDir() + "/settings.json"));
}

TEST(StartScript, EachNewInstallGetsItsOwnStashSeed) {
    auto seedOfANewInstall = [](const std::string& dir) {
        std::filesystem::create_directories(dir);
        std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + dir + "' --frames 1 >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir + "/settings.json");
        auto doc = nlohmann::json::parse(in);
        return nlohmann::json::parse(doc["Stash"].get<std::string>())["seed"].get<int>();
    };
    int a = seedOfANewInstall(testsupport::DataDir() + "/a");
    int b = seedOfANewInstall(testsupport::DataDir() + "/b");
    EXPECT_NE(a, b);  // equal by chance once in ten million
}

TEST(StartScript, AConstellationIsDrawnWithATurningDragAndConfirmed) {
    const std::string star1 = "canvas_small/talent/sky/panel_stars/star_1";
    // Star 1 east to star 5 over star 3, then down to star 9 over star 6.
    ScriptRun r = RunScript("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_talents\ndrag " + star1 +
                            " 440 0 -220 -380\ntap canvas_small/talent/panel_btns/btn_confirm\n"
                            "tap canvas_big/msg_box/panel_custom/btn_confirm\ndrag " + star1 + " 10 up\n");
    EXPECT_EQ(r.status, 1) << r.out;  // the last drag has no number for DY
    std::string talents = Screen(r.out, 2);
    EXPECT_TRUE(Has(talents, "Talents of Maelis Rime · hallow level 0")) << talents;
    EXPECT_TRUE(Has(talents, "{Star 1 / dark}  " + star1)) << talents;
    EXPECT_TRUE(Has(talents, "(Corvin Ashguard)  canvas_small/talent/roles/btn_role_1")) << talents;
    std::string drawn = Screen(r.out, 3);
    EXPECT_TRUE(Has(drawn, "Drawn: stars 1 - 3 - 5 - 6 - 9 (not confirmed)")) << drawn;
    EXPECT_TRUE(Has(drawn, "(Confirm)  canvas_small/talent/panel_btns/btn_confirm")) << drawn;
    EXPECT_TRUE(Has(Screen(r.out, 4), "Awaken this path?"));
    std::string confirmed = Screen(r.out, 5);
    EXPECT_TRUE(Has(confirmed, "Path: stars 1 - 3 - 5 - 6 - 9 (confirmed)")) << confirmed;
    EXPECT_TRUE(Has(confirmed, "3 talents awakened.")) << confirmed;
    EXPECT_TRUE(Has(confirmed, "Wild Storm / locked / new}")) << confirmed;
    EXPECT_TRUE(Has(Screen(r.out, 6), "! drag T DX DY [DX DY ...] [SECONDS]"));

    std::ifstream in(testsupport::DataDir() + "/settings.json");
    auto stash = nlohmann::json::parse(nlohmann::json::parse(in)["Stash"].get<std::string>());
    ASSERT_EQ(stash["lines"].size(), 1u) << stash.dump();
    EXPECT_EQ(stash["lines"][0]["playerId"].get<int>(), 0);
    EXPECT_EQ(stash["lines"][0]["lines"], nlohmann::json({"1", "3", "5", "6", "9"}));
    EXPECT_EQ(stash["talents"], nlohmann::json({"skill001_5", "skill001_6", "talent_0_atk"}));

    // The next start shows the stored path with its talents.
    ScriptRun again = RunScript("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_talents\n");
    std::string shown = Screen(again.out, 2);
    EXPECT_TRUE(Has(shown, "Path: stars 1 - 3 - 5 - 6 - 9")) << shown;
    EXPECT_TRUE(Has(shown, "Wild Storm")) << shown;
}
