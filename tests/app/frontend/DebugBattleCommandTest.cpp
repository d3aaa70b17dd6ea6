// The front end's debug-battle runs the developer's battle entry of the data
// folder's battle_debug.json, and is refused without the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

// Folding the error stream into the captured output lets the tests search for screens and refusals
// alike in one string.
testsupport::CommandRun RunProgram(const std::string& script) {
    std::string file = testsupport::DataDir() + "/script.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program is started to read it.
    std::ofstream(file) << script;
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --script '" + file + "' 2>&1";
    return testsupport::RunCommand(cmd);
}

TEST(FrontEndDebugBattle, StartsTheBattleOfTheSettingsFile) {
    std::ofstream(testsupport::DataDir() + "/battle_debug.json") << R"({"mode": "试炼", "config": "practice_00_1"})";
    testsupport::CommandRun r = RunProgram("debug-battle\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.out;
    std::string before = r.out.substr(0, r.out.find("> debug-battle"));
    // The echoed command splits the output, so a banner already on an earlier screen could not
    // pass for the battle's. Were the echo absent, find would give npos and this substr would
    // throw, failing the test.
    std::string after = r.out.substr(r.out.find("> debug-battle"));
    EXPECT_EQ(before.find("Fight!"), std::string::npos);
    EXPECT_NE(after.find("Fight!"), std::string::npos) << "the battle screen with its start banner\n" << r.out;
}

TEST(FrontEndDebugBattle, IsRefusedWithoutTheFile) {
    testsupport::CommandRun r = RunProgram("debug-battle\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("! no debug battle: put battle_debug.json in the data folder"), std::string::npos) << r.out;
}

}  // namespace
