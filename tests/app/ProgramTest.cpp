#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Settings.h"

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {
using RunResult = testsupport::CommandRun;

// Runs the program with a shell command line; stdout and stderr together.
RunResult Program(const std::string& args, const std::string& input = "") {
    std::string cmd = "printf '" + input + "' | '" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" +
                      testsupport::DataDir() + "' " + args + " 2>&1";
    return testsupport::RunCommand(cmd);
}
}  // namespace

TEST(Program, CommandLine) {
    struct Case {
        std::string args, input;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--frames 5", "", 0, ""},
        {"--frames=0", "", 0, ""},
        {"--help", "", 0, "usage: kestrelmoor"},
        {"--frames -3", "", 2, "bad argument"},
        {"--bogus", "", 2, "bad argument"},
        // Real time until the terminal says quit, or closes its input.
        {"", "quit\\n", 0, "running"},
        {"", "", 0, "running"},
    };
    for (const Case& c : cases) {
        RunResult r = Program(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

// Two copies on one data folder would lose each other's saves: the second start
// is refused before it reads or writes anything.
TEST(Program, ASecondCopyOnTheSameDataFolderIsRefused) {
    std::string why;
    ASSERT_EQ(engine::DataFolderLock::Acquire(why), engine::DataFolderLock::Result::Held) << why;
    RunResult second = Program("--frames 1");
    engine::DataFolderLock::Release();
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_NE(second.out.find("kestrelmoor: the data folder " + testsupport::DataDir() +
                              " is in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.out;
    EXPECT_FALSE(std::filesystem::exists(engine::Settings::FilePath()));

    RunResult alone = Program("--frames 1");
    EXPECT_EQ(alone.status, 0) << alone.out;
    EXPECT_TRUE(std::filesystem::exists(engine::Settings::FilePath()));
}
