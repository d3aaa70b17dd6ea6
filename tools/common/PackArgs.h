#pragma once
// The packers' command line: --out ASSET, the switches a packer knows, and the
// source files. Header only, like the rest of tools/common.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace toolsupport {

struct PackArgs {
    std::string out;
    std::set<std::string> switches;  // those of `known` that were given
    std::vector<std::filesystem::path> sources;
};

// Nothing when the line is not one of the packer's: no --out, or an unknown option.
inline std::optional<PackArgs> ParsePackArgs(int argc, char** argv, const std::vector<std::string>& known = {}) {
    PackArgs a;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) a.out = argv[++i];
        else if (std::find(known.begin(), known.end(), argv[i]) != known.end()) a.switches.insert(argv[i]);
        else if (argv[i][0] == '-') return std::nullopt;
        else a.sources.emplace_back(argv[i]);
    }
    if (a.out.empty()) return std::nullopt;
    return a;
}

}  // namespace toolsupport
