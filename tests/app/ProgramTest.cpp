#include <gtest/gtest.h>

#include <string>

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
