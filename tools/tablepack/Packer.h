#pragma once
// Turns table sources (assets/tables/<table name>.json) into a database with
// every table of the schema. Each problem is reported with its file and row.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/tabledb/Database.h"

namespace tablepack {

struct Result {
    std::unique_ptr<tabledb::Database> db;  // none when there are errors
    std::vector<std::string> errors;
    int rows = 0;
};

Result Pack(const std::vector<std::filesystem::path>& sources);

}  // namespace tablepack
