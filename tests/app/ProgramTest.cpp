#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TestWorld.h"

namespace {
struct RunResult {
    int status;
    std::string out;
};
// The program of the same build: this test runs from <build>/tests/.
std::string ProgramPath() {
    auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "app" / "kestrelmoor").string();
}

// Runs the program with a shell command line; stdout and stderr together.
RunResult Program(const std::string& args, const std::string& input = "") {
    std::string cmd = "printf '" + input + "' | '" + ProgramPath() + "' --data-dir '" +
                      testsupport::DataDir() + "' " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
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
