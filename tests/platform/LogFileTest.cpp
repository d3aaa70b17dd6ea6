// The log file: the lines as the terminal would show them, the last run's file
// kept beside it, and a bound on its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogFile;

namespace {
// Gives an empty string for a file that cannot be opened, so a check for missing text also passes
// when there is no file.
std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(LogFile, KeepsTheLastRunAndStopsAtItsLimit) {
    const std::string path = testsupport::DataDir() + "/game.log";
    EXPECT_EQ(LogFile::PreviousPath(path), testsupport::DataDir() + "/game.previous.log");
    std::string problem;
    ASSERT_TRUE(LogFile::Open(path, 64, problem)) << problem;
    Log::Info("first run");
    Log::Error("went wrong");
    // Read while the log is still open, so each line must reach the disk as it is logged. Errors
    // carry a prefix, plain lines do not.
    EXPECT_EQ(Read(path), "first run\n[error] went wrong\n");

    // Opening the same path again moves the finished file to the previous path and begins an empty
    // one.
    ASSERT_TRUE(LogFile::Open(path, 64, problem)) << problem;
    EXPECT_EQ(Read(LogFile::PreviousPath(path)), "first run\n[error] went wrong\n");
    EXPECT_EQ(Read(path), "");
    Log::Info(std::string(40, 'a'));
    Log::Info(std::string(40, 'b'));  // would pass 64 bytes
    // The first line takes 41 bytes with its newline, and a second would make 82. This one would
    // need only 2 more, yet it is dropped too: after the limit notice nothing further is written.
    Log::Info("c");
    std::string text = Read(path);
    // A result of 0 from rfind with start 0 means that the text begins with this string.
    EXPECT_EQ(text.rfind(std::string(40, 'a') + "\n(the log reached its limit of 64 bytes", 0), 0u) << text;
    EXPECT_EQ(text.find(std::string(40, 'b')), std::string::npos);
    EXPECT_EQ(text.find("\nc\n"), std::string::npos);

    LogFile::Close();
    Log::Info("after closing");
    EXPECT_EQ(Read(path).find("after closing"), std::string::npos);
}

TEST(LogFile, AFolderItCannotWriteLeavesTheLastRunAlone) {
    const std::string path = testsupport::DataDir() + "/missing-folder/game.log";
    std::string problem;
    EXPECT_FALSE(LogFile::Open(path, 64, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(LogFile::IsOpen());
    // A failed open must not create the folder on its way.
    EXPECT_FALSE(fs::exists(testsupport::DataDir() + "/missing-folder"));
}
