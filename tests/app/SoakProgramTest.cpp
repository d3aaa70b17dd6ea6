// The soak program: a run repeats from its seed, and the faults it looks for
// fail the run with the seed to repeat it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

testsupport::CommandRun Soak(const std::string& args) {
    return testsupport::RunCommand("'" + testsupport::BuiltProgram("app/soak/kestrelmoor-soak") + "' " + args + " 2>&1");
}

bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The session lines without what differs between two runs (the heap, the folder, the time).
std::string Plays(const std::string& out) {
    std::string lines;
    std::regex session("^session [0-9]+: .*?; heap in use");
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, session)) lines += m.str() + "\n";
    }
    return lines;
}

}  // namespace

TEST(SoakProgram, ARunRepeatsFromItsSeed) {
    const std::string args = "--sessions 2 --steps 40 --seed 7";
    auto first = Soak(args), again = Soak(args), other = Soak("--sessions 2 --steps 40 --seed 8");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_TRUE(Has(first.out, "seed 7, 2 sessions of up to 40 steps")) << first.out;
    EXPECT_TRUE(Has(first.out, "soak passed: 2 sessions")) << first.out;
    EXPECT_TRUE(Has(first.out, "after the end 0 objects, 0 timers, 0 tweens, 0 routines")) << first.out;
    EXPECT_NE(Plays(first.out), "");
    EXPECT_EQ(Plays(first.out), Plays(again.out));
    EXPECT_NE(Plays(first.out), Plays(other.out));
}

// Progress that does not read back is kept aside by the game at its start:
// the soak fails there and says how to repeat the run.
TEST(SoakProgram, ASaveThatDoesNotReadBackFailsTheRun) {
    const std::string dir = testsupport::DataDir() + "/soak";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/settings.json") << R"({"Stash": "{\"money\": 3"})";
    auto r = Soak("--sessions 2 --steps 10 --seed 3 --data-dir '" + dir + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(Has(r.out, "FAULT in session 1:")) << r.out;
    EXPECT_TRUE(Has(r.out, "alert (save kept aside)")) << r.out;
    EXPECT_TRUE(Has(r.out, "repeat: kestrelmoor-soak --seed 3 --sessions 2 --steps 10")) << r.out;
    EXPECT_TRUE(Has(r.out, "data folder kept: " + dir)) << r.out;
}

TEST(SoakProgram, ABadCommandLineIsRefused) {
    for (const std::string args : {"--sessions", "--steps many", "--sessions 0", "--bogus"}) {
        auto r = Soak(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_TRUE(Has(r.out, "usage: kestrelmoor-soak")) << args << "\n" << r.out;
    }
}
