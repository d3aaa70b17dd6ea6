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
    std::ofstream(file) << script;
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' " + flags + " --script '" + file + "' 2>/dev/null";
    return testsupport::RunCommand(cmd);
}

// The screen printed after the command `cmd` (up to the next command).
std::string After(const std::string& out, const std::string& cmd) {
    size_t at = out.find("> " + cmd + "\n");
    if (at == std::string::npos) return "";
    size_t end = out.find("\n> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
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
    EXPECT_EQ(r.out.find("> # a comment"), std::string::npos);

    std::string tapped = After(r.out, "tap 1");
    EXPECT_NE(tapped.find("Taps: 1"), std::string::npos) << r.out;
    EXPECT_NE(tapped.find("sound: click (SoundSystem)"), std::string::npos) << tapped;
    EXPECT_NE(After(r.out, "tap DemoCanvas/btn_tap").find("Taps: 2"), std::string::npos) << r.out;
}

TEST(FrontEnd, TypingHoldingAndRefusedCommands) {
    ScriptRun r = RunScript("type 2 Ada\nbackspace\nhold 1 0.5\nwait 1\ntap 9\nfly away\nquit\ntap 1\n");
    EXPECT_EQ(r.status, 1) << r.out;  // some command was refused
    EXPECT_NE(After(r.out, "type 2 Ada").find("Hello, Ada"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "backspace").find("[Ad_]"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "hold 1 0.5").find("Taps: 1"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "wait 1").find("t=1."), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "tap 9").find("! no element [9]"), std::string::npos) << r.out;
    EXPECT_NE(After(r.out, "fly away").find("! unknown command"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("> tap 1"), std::string::npos);  // nothing after quit
}

TEST(FrontEnd, MissingScriptFileIsAnError) {
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --script /nonexistent/x 2>&1";
    auto [status, out] = testsupport::RunCommand(cmd);
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot read the script"), std::string::npos) << out;
}
