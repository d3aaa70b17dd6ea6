#pragma once
// Build-time checks of the authored content (assets/tables, assets/levels):
// the rows code names exist, references between tables and level
// configurations resolve, and every format text holds the placeholders the
// code fills. Kinds and columns are the table packer's business.
#include <filesystem>
#include <string>
#include <vector>

namespace contentcheck {

struct Problem {
    std::string file;   // the source file, as found under the assets folder
    std::string where;  // "row 3 (ID 2)", "monsters[1]" or "" for the whole file
    std::string message;
};

// Runs every check over an assets folder holding tables/ and levels/.
std::vector<Problem> Check(const std::filesystem::path& assets);

// "file: where: message", the form the build prints.
std::string Describe(const Problem& p);

}  // namespace contentcheck
