// The program itself: a first start makes and stores a new stash, a second
// start reads it back, a corrupted stash is kept aside and reported.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Command.h"
#include "support/TestWorld.h"

namespace {

std::string RunGame() {
    std::string cmd = "'" + testsupport::BuiltProgram("app/kestrelmoor") + "' --data-dir '" + testsupport::DataDir() +
                      "' --frames 3 --log-stderr 2>&1 </dev/null";
    auto r = testsupport::RunCommand(cmd);
    EXPECT_EQ(r.status, 0) << r.out;
    return r.out;
}

nlohmann::json Store() {
    std::ifstream in(testsupport::DataDir() + "/settings.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str());
}

TEST(ProgramStart, StoresTheStashAndReadsItBack) {
    RunGame();
    auto first = Store();
    ASSERT_TRUE(first.contains("Stash"));
    ASSERT_TRUE(first.contains("Cache"));  // the run is stored when the program ends
    int seed = nlohmann::json::parse(first["Stash"].get<std::string>())["seed"].get<int>();
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 9'999'999);
    RunGame();
    auto second = Store();
    EXPECT_EQ(second["Stash"], first["Stash"]);
}

TEST(ProgramStart, ACorruptedStashIsKeptAsideAndReported) {
    {
        std::ofstream out(testsupport::DataDir() + "/settings.json");
        out << R"({"Stash":"{\"seed\":12,\"money\":{\"crystal\":"})";
    }
    std::string said = RunGame();
    EXPECT_NE(said.find("save \"Stash\" cannot be read"), std::string::npos) << said;
    auto store = Store();
    EXPECT_EQ(store["Stash.unreadable-1"], "{\"seed\":12,\"money\":{\"crystal\":");
    int seed = nlohmann::json::parse(store["Stash"].get<std::string>())["seed"].get<int>();
    EXPECT_GE(seed, 1);
}

}  // namespace
