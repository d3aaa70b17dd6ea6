// km_tablepack --out ASSET [--plain] SOURCE.json...
// Checks every table source against the schema, packs them into one database
// (tables without a source stay empty) and writes it enciphered with
// TableDatabaseEncryptor. Any problem: each is printed with its file and row,
// nothing is written, and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Packer.h"
#include "foundation/tables/TableDatabaseEncryptor.h"
#include "tools/common/PackArgs.h"
#include "tools/common/WriteAsset.h"

namespace fs = std::filesystem;

namespace {
int Usage() {
    std::fprintf(stderr, "usage: km_tablepack --out ASSET [--plain] SOURCE.json...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    auto args = toolsupport::ParsePackArgs(argc, argv, {"--plain"});
    if (!args) return Usage();
    const std::string& out = args->out;
    const bool plain = args->switches.count("--plain") > 0;
    const std::vector<fs::path>& sources = args->sources;

    tablepack::Result result = tablepack::Pack(sources);
    for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!result.db) {
        std::fprintf(stderr, "km_tablepack: %zu problem(s); %s not written\n", result.errors.size(), out.c_str());
        return 1;
    }
    try {
        tabledb::ByteSegment bytes(result.db->Serialize());
        if (!plain) bytes = TableDatabaseEncryptor().Encrypt(bytes, "");
        auto b = bytes.Bytes();
        toolsupport::WriteAsset(out, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "km_tablepack: %s\n", e.what());
        return 1;
    }
    std::printf("km_tablepack: %zu files, %d rows -> %s\n", sources.size(), result.rows, out.c_str());
    return 0;
}
