/*
 * Runs the built program as a separate process on small scripts and checks its exit status and
 * printed screens, by default on the demo scene. The script goes into the test's data folder, and
 * the captured output is cut at the echoed "> command" lines, so each expectation looks only at
 * the screen its own command produced. Commands in one script share one session, so tap counts and
 * typed text carry over from line to line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

using ScriptRun = testsupport::CommandRun;

// Runs the program on a script file written from `script`; stdout only.
ScriptRun RunScript(const std::string& script, const std::string& flags = "--demo") {
    std::string file = testsupport::DataDir() + "/script.txt";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(file) << script;
    // Paths are quoted so that spaces in them survive the shell; the flags are left bare so that
    // "--demo --verbose" splits into two arguments.
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' " + flags + " --script '" + file + "' 2>/dev/null";
    return testsupport::RunCommand(cmd);
}

// The screen printed after the command `cmd` (up to the next command).
std::string After(const std::string& out, const std::string& cmd) {
    // The newline in the pattern makes the match cover the whole command: "screen" does not find
    // "screen -v", nor "tap" find "tap 1 2". A command that runs twice gives its first screen.
    size_t at = out.find("> " + cmd + "\n");
    if (at == std::string::npos) return "";
    // Searching from at + 1 skips this command's own echo. For "> a\nX\n> b\n", at is 0 and end is
    // 5, so six characters come back, "> a\nX\n", with the closing newline kept.
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

}  // namespace

TEST(FrontEnd, ScriptShowsTheScreenAndANumberedTapChangesIt) {
    ScriptRun r = RunScript("# a comment, then a blank line\n\ntap 1\ntap DemoCanvas/btn_tap\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The first screen, before any command: texts in screen order, the button numbered.
    std::string first = r.out.substr(0, r.out.find("> "));
    EXPECT_NE(first.find("Kestrelmoor"), std::string::npos) << first;  // rich-text tags stripped for reading
    size_t title = first.find("Kestrelmoor"), taps = first.find("Taps: 0"), button = first.find("[1] (Tap me)");
    EXPECT_LT(title, taps);
    EXPECT_LT(taps, button);
    // Comment lines in a script are skipped without an echo.
    EXPECT_EQ(r.out.find("> # a comment"), std::string::npos);

    std::string tapped = After(r.out, "tap 1");
    EXPECT_NE(tapped.find("Taps: 1"), std::string::npos) << r.out;
    EXPECT_NE(tapped.find("sound: click"), std::string::npos) << tapped;
    EXPECT_EQ(tapped.find("sound: click ("), std::string::npos) << "whose sound it is shows only in the verbose view";
    // The number and the object path reach the same button, so the second tap brings the count to
    // 2.
    EXPECT_NE(After(r.out, "tap DemoCanvas/btn_tap").find("Taps: 2"), std::string::npos) << r.out;
}

TEST(FrontEnd, TypingHoldingAndRefusedCommands) {
    // A refused command does not end the run: "fly away" and "quit" still execute after "tap 9"
    // fails, and the refusals show only in the exit status.
    ScriptRun r = RunScript("type 2 Ada\nbackspace\nhold 1 0.5\nwait 1\ntap 9\nfly away\nquit\ntap 1\n");
    EXPECT_EQ(r.status, 1) << r.out;  // some command was refused
    EXPECT_NE(After(r.out, "type 2 Ada").find("Hello, Ada"), std::string::npos) << r.out;
    // Backspace needs no target: it acts on the field the type command just filled, taking "Ada"
    // to "Ad", with the underscore after the text.
    EXPECT_NE(After(r.out, "backspace").find("name: [Ad_]"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "hold 1 0.5").find("Taps: 1"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "tap 9").find("! no element [9]"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "fly away").find("! unknown command 'fly' (type help for the commands)"), std::string::npos)
        << r.out;
    // Quitting says goodbye, and nothing runs after it.
    EXPECT_NE(After(r.out, "quit").find("Goodbye."), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("> tap 1"), std::string::npos);
}

// The plain screen is a player's; sizes, the clock, sprites and object paths
// show only in the verbose view, asked for once or for every screen.
TEST(FrontEnd, TheVerboseViewAddsWhatOnlyDevelopersNeed) {
    ScriptRun r = RunScript("wait 1\nscreen -v\nscreen\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string developerBits[] = {"1920x1080", "t=1.", "<button_gold>", "DemoCanvas/btn_tap"};
    // The second plain screen comes after "screen -v", which proves that the flag covers a single
    // screen and does not stay on.
    for (const std::string& plain : {After(r.out, "wait 1"), After(r.out, "screen")})
        for (const std::string& bit : developerBits) EXPECT_EQ(plain.find(bit), std::string::npos) << bit << "\n" << plain;
    std::string verbose = After(r.out, "screen -v");
    for (const std::string& bit : developerBits) EXPECT_NE(verbose.find(bit), std::string::npos) << bit << "\n" << verbose;
    EXPECT_NE(verbose.find("[1] (Tap me) <button_gold>  DemoCanvas/btn_tap"), std::string::npos) << verbose;

    // Passing flags replaces the default, so --demo has to be given again.
    ScriptRun all = RunScript("tap 1\n", "--demo --verbose");
    EXPECT_NE(all.out.substr(0, all.out.find("> ")).find("t=0."), std::string::npos) << all.out;
    EXPECT_NE(After(all.out, "tap 1").find("sound: click (SoundSystem)"), std::string::npos) << all.out;
}

TEST(FrontEnd, HelpAndCommandsThatNeedMore) {
    // The text in says is matched as a substring of the command's screen, so a case may quote just
    // the start of a long message, as "tap 1 2" does.
    struct Case {
        std::string line, says;
    };
    const Case cases[] = {
        {"tap", "! tap needs a target: tap T (T: a number from the screen, an object path, or a point X,Y)"},
        {"hold 1", "! hold needs a target and a number of seconds: hold T SECONDS"},
        {"drag 1 5", "! drag needs a target and a distance in x and y: drag T DX DY [DX DY ...] [SECONDS]"},
        {"pinch", "! pinch needs a target and a distance: pinch T DISTANCE [SECONDS]"},
        {"type", "! type needs the text to type: type [N] TEXT"},
        {"wait", "! wait needs a number of seconds: wait SECONDS"},
        {"frames", "! frames needs a number of frames: frames N"},
        {"wait soon", "! usage: wait SECONDS (0 to 3600)"},
        {"tap 1 2", "! usage: tap T (T: a number"},
        {"screen 2", "! usage: screen [-v]"},
    };
    std::string script = "help\n";
    // All the cases go through one run, which works because a refusal lets the next line execute.
    for (const Case& c : cases) script += c.line + "\n";
    ScriptRun r = RunScript(script);
    EXPECT_EQ(r.status, 1) << r.out;
    // Help lists the commands, then shows the screen again.
    std::string help = After(r.out, "help");
    EXPECT_NE(help.find("  tap T "), std::string::npos) << help;
    EXPECT_NE(help.find("  screen [-v] "), std::string::npos) << help;
    EXPECT_LT(help.find("commands:"), help.find("[1] (Tap me)")) << help;
    for (const Case& c : cases) EXPECT_NE(After(r.out, c.line).find(c.says), std::string::npos) << r.out;
}

// Builds its own command line, since RunScript would write a readable script and drop the error
// stream that is captured here.
TEST(FrontEnd, MissingScriptFileIsAnError) {
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --script /nonexistent/x 2>&1";
    auto [status, out] = testsupport::RunCommand(cmd);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot read the script"), std::string::npos) << out;
}
