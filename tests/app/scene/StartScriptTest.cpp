// The program's front end on the game scene, driven by script files: the logo
// screen, a tap on the login button, the main screen, a code typed into its
// field and the notice that answers it, a constellation drawn with a drag,
// the screen grouped by panel, the status line, and the platform's community
// panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

using ScriptRun = testsupport::CommandRun;

// The stream is a temporary, so it is flushed and closed before the function returns; a program
// started on the next line reads the whole text. A file of the same name is replaced.
void WriteData(const std::string& file, const std::string& text) {
    std::ofstream(testsupport::DataDir() + "/" + file) << text;
}

// Runs the program to the end of the script and returns its exit status with what it printed. The
// script is always written to the test's own data folder, even when dataDir names another one, so
// a run can be given a data folder that cannot be written. Standard error is dropped, which leaves
// only the listings in the output.
ScriptRun RunScript(const std::string& script, const std::string& dataDir = testsupport::DataDir()) {
    WriteData("script.txt", script);
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + dataDir +
                      "' --script '" + testsupport::DataDir() + "/script.txt' 2>/dev/null";
    return testsupport::RunCommand(cmd);
}

// The screen printed first, or after the n-th command (1-based).
std::string Screen(const std::string& out, int n) {
    // With n = 0 the loop is skipped and the text runs from the start of the output to the first
    // echoed command.
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = out.find("\n> ", at);
        if (at == std::string::npos) return "";
        // Steps from the newline onto the ">", so the next search cannot match the same command
        // again, and the returned block starts with the command's own echo.
        ++at;
    }
    // The cut keeps the newline before the next echo, so a check for text ending in "\n" also
    // matches the last line of a screen. After the last command the rest of the output is
    // returned.
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

}  // namespace

TEST(StartScript, TheLogoScreensLoginLeadsToTheMainScreen) {
    // The login answers are used up in order: the first tap is cancelled, the second succeeds. The
    // script taps the same button once by its number and once by its path, so both ways of naming
    // a target are covered.
    WriteData("platform_sdk.json", R"({"login": ["cancel", "success"]})");
    ScriptRun r = RunScript("tap 1\ntap canvas_small/logo/btn_login\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string logo = Screen(r.out, 0);
    EXPECT_TRUE(Has(logo, "Kestrelmoor")) << logo;
    EXPECT_TRUE(Has(logo, "[1] (Log in)\n")) << logo;
    EXPECT_FALSE(Has(logo, "Community")) << logo;

    std::string cancelled = Screen(r.out, 1);
    EXPECT_TRUE(Has(cancelled, "(Log in)")) << "a cancelled login stays\n" << cancelled;

    std::string main = Screen(r.out, 2);
    EXPECT_FALSE(Has(main, "Log in")) << main;
    // One unbroken string pins the order, the numbers and that nothing is listed in between. A
    // button added or moved on the main screen changes this list, and also the "[6] (Community)"
    // expected in the community panel's test.
    EXPECT_TRUE(Has(main, " [1] (Practice)\n [2] (Challenge ladder)\n [3] (Weekly dungeon)\n [4] (Card bag)\n"
                          " [5] (Talents)\n [6] (Community)\n [7] (Quit)\n"))
        << "one column, top to bottom\n" << main;
    EXPECT_TRUE(Has(main, "cheat: []")) << main;
}

TEST(StartScript, ACodeTypedOnTheMainScreenShowsItsNotice) {
    WriteData("settings.json", R"({"CheatCrystalCode": "12345678901234"})");
    // The 14-character code is typed in two parts: 13 characters, then "4". The second type adds
    // to what the field holds, so the code is complete only at command 4, and the notice must be
    // missing on screen 3 and present on screen 4.
    ScriptRun r = RunScript("tap 1\ntap canvas_small/main/ipt_cheat\ntype 1234567890123\ntype 4\nwait 2\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(Has(Screen(r.out, 3), "Developer code accepted.")) << Screen(r.out, 3);
    EXPECT_TRUE(Has(Screen(r.out, 4), "Developer code accepted.")) << Screen(r.out, 4);
    EXPECT_FALSE(Has(Screen(r.out, 5), "Developer code accepted.")) << "the notice leaves by itself";

    std::ifstream in(testsupport::DataDir() + "/settings.json");
    std::stringstream ss;
    ss << in.rdbuf();
    // The settings file holds the stash as a string that is itself JSON text, so it takes one
    // parse for the file and a second for the string.
    auto stash = nlohmann::json::parse(nlohmann::json::parse(ss.str())["Stash"].get<std::string>());
    EXPECT_EQ(stash["money"]["crystal"].get<int>(), 100000);
}

TEST(StartScript, QuittingAsksFirstAndAnswersBothWays) {
    // The first Quit is answered with Cancel (command 3) and the second with Confirm (command 5).
    // The closing "screen" is command 6 and is there only to show that nothing runs after the
    // confirmed quit: Screen returns an empty string for a command that was never echoed.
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

// The start must fail before any progress is stored: exit status 1, the bad file named in the
// message, and no settings file left in the data folder.
TEST(StartScript, ABrokenContentAssetStopsTheStartWithAnError) {
    std::string assets = testsupport::DataDir() + "/assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets + "/tables.kmdb") << "not a table database";
    // Built by hand rather than with RunScript, because the message is looked for in the output
    // with standard error merged in, and RunScript discards that stream.
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --assets-dir '" + assets + "' --frames 1 2>&1";
    auto [status, out] = testsupport::RunCommand(cmd);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(Has(out, "tables.kmdb")) << out;
    EXPECT_FALSE(std::filesystem::exists(testsupport::DataDir() + "/settings.json"));
}

TEST(StartScript, EachNewInstallGetsItsOwnStashSeed) {
    // Each call uses a folder of its own with no settings in it, so the program has to make a new
    // stash. One frame is enough for the seed to be stored, and the run then ends without a
    // script.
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
    // Both drags start from this star: the valid one with two DX DY pairs, which turns at star 5,
    // and the last one, whose "up" stands where a number belongs.
    const std::string star1 = "canvas_small/talent/sky/panel_stars/star_1";
    // Star 1 east to star 5 over star 3, then down to star 9 over star 6.
    ScriptRun r = RunScript("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_talents\ndrag " + star1 +
                            " 440 0 -220 -380\ntap canvas_small/talent/panel_btns/btn_confirm\n"
                            "tap canvas_big/msg_box/panel_custom/btn_confirm\ndrag " + star1 + " 10 up\n");
    EXPECT_EQ(r.status, 1) << r.out;  // the last drag has no number for DY
    std::string talents = Screen(r.out, 2);
    EXPECT_TRUE(Has(talents, "Talents of Maelis Rime · hallow level 0")) << talents;
    EXPECT_TRUE(Has(talents, "(Star 1 / dark)\n")) << talents;
    EXPECT_TRUE(Has(talents, "(Corvin Ashguard)\n")) << talents;
    std::string drawn = Screen(r.out, 3);
    // Drawing alone leaves the path unconfirmed. The button on the screen opens the question
    // (command 4), and only the dialog's own Confirm (command 5) turns "Drawn" into "Path".
    EXPECT_TRUE(Has(drawn, "Drawn: stars 1 - 3 - 5 - 6 - 9 (not confirmed)")) << drawn;
    EXPECT_TRUE(Has(drawn, "(Confirm)\n")) << drawn;
    EXPECT_TRUE(Has(Screen(r.out, 4), "Awaken this path?"));
    std::string confirmed = Screen(r.out, 5);
    EXPECT_TRUE(Has(confirmed, "Path: stars 1 - 3 - 5 - 6 - 9 (confirmed)")) << confirmed;
    EXPECT_TRUE(Has(confirmed, "3 talents awakened.")) << confirmed;
    EXPECT_TRUE(Has(confirmed, "Wild Storm / locked / new)")) << confirmed;
    EXPECT_TRUE(Has(Screen(r.out, 6), "! usage: drag T DX DY [DX DY ...] [SECONDS]"));

    std::ifstream in(testsupport::DataDir() + "/settings.json");
    auto stash = nlohmann::json::parse(nlohmann::json::parse(in)["Stash"].get<std::string>());
    // The path is in the store although the script ended with status 1. Star ids are kept as
    // strings in the order they were drawn, and the three talents match the "3 talents awakened."
    // shown on the screen.
    ASSERT_EQ(stash["lines"].size(), 1u) << stash.dump();
    EXPECT_EQ(stash["lines"][0]["playerId"].get<int>(), 0);
    EXPECT_EQ(stash["lines"][0]["lines"], nlohmann::json({"1", "3", "5", "6", "9"}));
    EXPECT_EQ(stash["talents"], nlohmann::json({"skill001_5", "skill001_6", "talent_0_atk"}));

    // The next start shows the stored path with its talents.
    ScriptRun again = RunScript("tap canvas_small/logo/btn_login\ntap canvas_small/main/btn_talents\n");
    // The second run replaces only script.txt. The settings file from the first run stays, so this
    // path can come only from the store.
    std::string shown = Screen(again.out, 2);
    EXPECT_TRUE(Has(shown, "Path: stars 1 - 3 - 5 - 6 - 9")) << shown;
    EXPECT_TRUE(Has(shown, "Wild Storm")) << shown;
}

// A dialog lists apart from the screen under it, with only what a tap reaches numbered.
TEST(StartScript, TheScreenIsGroupedByPanel) {
    ScriptRun r = RunScript("tap 1\ntap canvas_small/main/btn_quit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string logo = Screen(r.out, 0);
    // Lines that cannot be tapped are indented by five spaces, the width of " [1] ", so that their
    // text lines up with the numbered ones.
    EXPECT_TRUE(Has(logo, "== logo ==\n     Kestrelmoor\n     A weekly dungeon of cards\n [1] (Log in)\n")) << logo;
    std::string asked = Screen(r.out, 2);
    size_t main = asked.find("== main =="), box = asked.find("== message box ==");
    ASSERT_NE(main, std::string::npos) << asked;
    ASSERT_NE(box, std::string::npos) << asked;
    // The listing is cut in two at the dialog's heading, which relies on the covered screen being
    // printed first. Without the cut, the dialog's own [1] and [2] would fail the check that the
    // main screen has no numbers.
    std::string under = asked.substr(main, box - main), dialog = asked.substr(box);
    EXPECT_TRUE(Has(under, "     (Community)\n")) << under;
    for (const char* n : {"[1]", "[2]", "[3]"}) EXPECT_FALSE(Has(under, n)) << "covered by the dialog\n" << under;
    EXPECT_TRUE(Has(dialog, "     Leave Kestrelmoor?\n")) << dialog;
    EXPECT_TRUE(Has(dialog, " [1] (Confirm)\n [2] (Cancel)\n")) << dialog;
}

// A failed or cancelled login shows once, with its reason, on the screen after it.
TEST(StartScript, TheStatusLineTellsOfAFailedLogin) {
    WriteData("platform_sdk.json", R"({"login": ["cancel", "error", "success"], "loginError": "no network"})");
    // Three taps use up the three login answers. The "screen" between the second and third uses
    // none: it only lists again, which shows that the failure's status line is gone after one
    // showing.
    ScriptRun r = RunScript("tap 1\ntap 1\nscreen\ntap 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(Has(Screen(r.out, 0), "status:"));
    EXPECT_TRUE(Has(Screen(r.out, 1), "\nstatus: login cancelled\n")) << Screen(r.out, 1);
    EXPECT_TRUE(Has(Screen(r.out, 2), "\nstatus: login failed: no network\n")) << Screen(r.out, 2);
    EXPECT_FALSE(Has(Screen(r.out, 3), "status:")) << Screen(r.out, 3);
    EXPECT_TRUE(Has(Screen(r.out, 4), "(Community)")) << Screen(r.out, 4);
}

// Needs a folder the program cannot write to: permissions for a user, an
// immutable folder for root where the file system has them; skipped elsewhere.
TEST(StartScript, AFolderThatCannotBeWrittenIsSaidAndTheSessionFails) {
    // A subfolder is locked rather than the data folder itself, since RunScript still has to write
    // script.txt there.
    const std::string dir = testsupport::DataDir() + "/readonly";
    std::filesystem::create_directories(dir);
    // Permission bits do not stop root from writing, so for root the folder is made immutable
    // instead.
    bool root = ::geteuid() == 0;
    std::string lock = root ? "chattr +i '" + dir + "' 2>/dev/null" : "chmod 555 '" + dir + "'";
    std::string unlock = root ? "chattr -i '" + dir + "' 2>/dev/null" : "chmod 755 '" + dir + "'";
    if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "no folder that cannot be written here";
    ScriptRun r = RunScript("tap 1\n", dir);
    // The order of the redirections matters: standard error is first sent to the captured output,
    // then standard output alone is thrown away.
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + dir + "' --frames 1 2>&1 >/dev/null";
    auto [framesStatus, framesSaid] = testsupport::RunCommand(cmd);
    // Unlocked before any check, and no assertion that could return early stands between lock and
    // unlock, so the folder can be removed afterwards whatever the outcome.
    std::system(unlock.c_str());

    const std::string said = "status: progress cannot be saved: " + dir + " is not writable\n";
    EXPECT_TRUE(Has(Screen(r.out, 0), said)) << "said at start-up\n" << r.out;
    EXPECT_TRUE(Has(Screen(r.out, 1), said)) << "and kept in view\n" << r.out;
    EXPECT_TRUE(Has(r.out, "Goodbye.")) << r.out;
    // The session still plays through to its goodbye; the lost progress shows in exit status 3,
    // apart from the 1 of a failed start or a bad command.
    EXPECT_EQ(r.status, 3) << r.out;
    // Without a screen, on standard error.
    EXPECT_EQ(framesStatus, 3) << framesSaid;
    EXPECT_TRUE(Has(framesSaid, "kestrelmoor: progress cannot be saved: " + dir + " is not writable\n")) << framesSaid;
}

// The platform's community panel lies over the game and closes from its own button.
TEST(StartScript, TheCommunityPanelListsAndClosesWithTheClosedCallback) {
    // The two "tap 1" lines hit different things: the first logs in, the second presses Close,
    // because numbering starts again at 1 on the panel that lies on top.
    ScriptRun r = RunScript("tap 1\ntap canvas_small/main/btn_community\ntap 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string open = Screen(r.out, 2);
    size_t panel = open.find("== community ==");
    ASSERT_NE(panel, std::string::npos) << open;
    for (const char* n : {"[2]", "[3]"}) EXPECT_FALSE(Has(open, n)) << "the game lies under it\n" << open;
    EXPECT_TRUE(Has(open.substr(panel), "     Community\n")) << open;
    EXPECT_TRUE(Has(open.substr(panel), " [1] (Close)\n")) << open;
    std::string closed = Screen(r.out, 3);
    EXPECT_FALSE(Has(closed, "community ==")) << closed;
    EXPECT_TRUE(Has(closed, "[6] (Community)")) << closed;
    // The screen shows only that the panel has gone, so the callback is looked for in the log the
    // program writes to its data folder.
    std::ifstream in(testsupport::DataDir() + "/kestrelmoor.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_TRUE(Has(log.str(), "30100---")) << log.str();
}
