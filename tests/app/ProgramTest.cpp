// The program as a player starts it: its command line, the log file in the
// data folder, and the one clear error for game data or a data folder it
// cannot use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/DataFolderLock.h"
#include "platform/engine/Settings.h"

#include "support/Command.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
using RunResult = testsupport::CommandRun;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string WorkingFolder() { return testsupport::DataDir() + "/cwd"; }

// Runs the program with a shell command line, in a folder of its own; stdout and stderr together.
RunResult Program(const std::string& args, const std::string& input = "") {
    fs::create_directories(WorkingFolder());
    std::string cmd = "cd " + Quoted(WorkingFolder()) + " && printf '" + input + "' | " +
                      Quoted(testsupport::BuiltProgram("app/kestrelmoor")) +
                      " --data-dir " + Quoted(testsupport::DataDir()) + " " + args + " 2>&1";
    return testsupport::RunCommand(cmd);
}

std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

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
        // An empty folder is refused like a missing one (it would mean the working folder).
        {"--data-dir '' --frames 1", "", 2, "--data-dir needs a folder"},
        {"--data-dir= --frames 1", "", 2, "--data-dir needs a folder"},
        {"--assets-dir '' --frames 1", "", 2, "--assets-dir needs a folder"},
        {"--frames 1 --data-dir", "", 2, "--data-dir needs a folder"},
        // Real time at the terminal until it says quit, or closes its input.
        {"", "quit\\n", 0, "Goodbye."},
        {"", "", 0, "Goodbye."},
    };
    for (const Case& c : cases) {
        RunResult r = Program(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_TRUE(fs::is_empty(WorkingFolder())) << "nothing written to the working folder";
}

TEST(Program, TheLogGoesToTheDataFolderAndKeepsThePreviousRun) {
    const std::string log = testsupport::DataDir() + "/kestrelmoor.log";
    const std::string previous = testsupport::DataDir() + "/kestrelmoor.previous.log";
    // The platform answers a login with an error, so the log has a line of its own.
    std::ofstream(testsupport::DataDir() + "/platform_sdk.json") << R"({"login": "error", "loginError": "first run"})";
    std::ofstream(testsupport::DataDir() + "/script.txt") << "tap 1\n";
    RunResult first = Program("--script " + Quoted(testsupport::DataDir() + "/script.txt"));
    EXPECT_EQ(first.out.find("登录失败"), std::string::npos) << "the log stays off the terminal\n" << first.out;
    EXPECT_NE(Read(log).find("登录失败： first run"), std::string::npos) << Read(log);

    std::ofstream(testsupport::DataDir() + "/platform_sdk.json") << R"({"login": "error", "loginError": "second run"})";
    Program("--script " + Quoted(testsupport::DataDir() + "/script.txt"));
    EXPECT_NE(Read(log).find("second run"), std::string::npos);
    EXPECT_EQ(Read(log).find("first run"), std::string::npos);
    EXPECT_NE(Read(previous).find("登录失败： first run"), std::string::npos) << Read(previous);

    // For developers, on standard error instead, the texts as they are.
    fs::remove(log);
    RunResult onStderr = Program("--log-stderr --script " + Quoted(testsupport::DataDir() + "/script.txt"));
    EXPECT_NE(onStderr.out.find("登录失败： second run"), std::string::npos) << onStderr.out;
    EXPECT_FALSE(fs::exists(log));
}

// Game data that cannot be read: one clear line, exit 1, no save read or
// written, and never an abort.
TEST(Program, UnreadableGameDataGivesOneClearError) {
    struct Case {
        std::string what, file;
        bool folder;  // a folder in the file's place; else bytes that are no table content
        std::string says;
    };
    const Case cases[] = {
        {"tables damaged", "tables.kmdb", false, "is damaged or was made with another key"},
        {"tables a folder", "tables.kmdb", true, "tables.kmdb\" is a folder, not a file"},
        {"levels a folder", "levels.json", true, "levels.json\" is a folder, not a file"},
        {"resources a folder", "resources", true, "resources\" is a folder, not a file"},
        {"bundle a folder", "Android/Android", true, "Android/Android\" is a folder, not a file"},
    };
    const fs::path built = fs::path(testsupport::BuildDir()) / "StreamingAssets";
    ASSERT_TRUE(fs::exists(built / "tables.kmdb"));
    for (const Case& c : cases) {
        fs::path assets = fs::path(testsupport::DataDir()) / "assets", data = fs::path(testsupport::DataDir()) / "data";
        fs::remove_all(assets);
        fs::remove_all(data);
        fs::copy(built, assets, fs::copy_options::recursive);
        fs::remove(assets / c.file);
        if (c.folder) fs::create_directories(assets / c.file / "inside");
        else std::ofstream(assets / c.file) << std::string(4000, 'x');
        std::string cmd = Quoted(testsupport::BuiltProgram("app/kestrelmoor")) + " --data-dir " + Quoted(data.string()) +
                          " --assets-dir " + Quoted(assets.string()) + " --frames 1 2>&1";
        RunResult r = testsupport::RunCommand(cmd);
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.out;
        EXPECT_EQ(Lines(r.out), 1) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
        EXPECT_EQ(r.out.find("error:"), std::string::npos) << "no cipher library code\n" << r.out;
        EXPECT_FALSE(fs::exists(data / "settings.json")) << c.what;
    }
}

TEST(Program, ADataFolderThatIsAFileGivesOneClearError) {
    const std::string file = testsupport::DataDir() + "/not-a-folder";
    std::ofstream(file) << "x";
    for (const std::string& dir : {file, file + "/sub"}) {
        std::string cmd = Quoted(testsupport::BuiltProgram("app/kestrelmoor")) + " --data-dir " + Quoted(dir) +
                          " --frames 1 2>&1";
        RunResult r = testsupport::RunCommand(cmd);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
        EXPECT_NE(r.out.find("the data folder \"" + dir + "\""), std::string::npos) << r.out;
    }
    EXPECT_EQ(Read(file), "x");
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
