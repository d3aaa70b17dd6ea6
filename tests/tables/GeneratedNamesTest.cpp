// The generated units use ordinary C++ names: no name with a leading double
// underscore or an underscore and a capital (those are the implementation's),
// while the ports keep their names ("_Id", "_Index"...) as strings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/TestWorld.h"

TEST(GeneratedUnits, UseNoReservedNames) {
    const std::filesystem::path dir = std::filesystem::path(testsupport::BuildDir()) / "gen/tables/units";
    const std::regex strings(R"("(?:[^"\\]|\\.)*"|//[^\n]*)");
    const std::regex reserved(R"((^|[^A-Za-z0-9_])(__[A-Za-z0-9_]*|_[A-Z][A-Za-z0-9_]*))");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = std::regex_replace(text.str(), strings, "\"\"");
        std::smatch m;
        EXPECT_FALSE(std::regex_search(code, m, reserved)) << entry.path().filename() << ": " << m.str(2);
        ++files;
    }
    EXPECT_GT(files, 0) << dir;
}
