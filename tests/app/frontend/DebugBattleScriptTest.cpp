// The README's debug battle: scripts/debug-battle.txt, run by the program on a
// data folder with battle_debug.json, plays the battle to its result panel,
// and the screens on the way say what each card and number is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

TEST(DebugBattleScript, PlaysThePracticeBattleToItsResultPanelForEitherRole) {
    for (int role : {0, 1}) {
        std::ofstream(testsupport::DataDir() + "/battle_debug.json")
            << R"({"mode": "Practice", "config": "practice_00_1", "role": )" << role << "}";
        std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" +
                          testsupport::DataDir() + "' --script '" + testsupport::SourceDir() +
                          "/scripts/debug-battle.txt' 2>&1";
        testsupport::CommandRun r = testsupport::RunCommand(cmd);
        ASSERT_EQ(r.status, 0) << r.out;
        std::string last = r.out.substr(r.out.rfind("> screen"));
        EXPECT_NE(last.find("-- result --"), std::string::npos) << "role " << role << "\n" << last;
        EXPECT_NE(last.find("(Continue)"), std::string::npos) << last;
        // The fighter's figures and a dealt card's face, each with what it means.
        for (const char* shown : {"HP: ", "Attack: ", "Defence: ", "Stamina: ", "Round: ", "Progress: "})
            EXPECT_NE(r.out.find(shown), std::string::npos) << shown;
        EXPECT_NE(r.out.find("(Carrion Crow / Beasts / Attack: 1 / HP: 3"), std::string::npos) << r.out.substr(0, 4000);
        EXPECT_NE(r.out.find("stamina: "), std::string::npos) << "the escape's cost";
    }
}

}  // namespace
