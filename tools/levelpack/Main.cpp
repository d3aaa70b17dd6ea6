// km_levelpack --out ASSET SOURCE.json...
// Reads every level configuration source (the asset name is the file name
// without .json), checks its shape, and writes them all as one pack. Any
// problem: each is printed with its file, nothing is written, exit status 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/levels/LvConfigs.h"
#include "tools/common/PackArgs.h"
#include "tools/common/WriteAsset.h"

namespace fs = std::filesystem;

namespace {
// Returns 2 so that a bad command line can be told from problems in the sources, which give 1.
int Usage() {
    std::fprintf(stderr, "usage: km_levelpack --out ASSET SOURCE.json...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    auto args = toolsupport::ParsePackArgs(argc, argv);
    if (!args) return Usage();
    const std::string& out = args->out;
    const std::vector<fs::path>& sources = args->sources;

    // Keyed by asset name, so the map's order does not depend on the order of the sources on the
    // command line.
    std::map<std::string, Config::LvConfig> configs;
    int problems = 0;
    for (const auto& src : sources) {
        // Each failed step reports and goes on to the next source, so a source adds at most one
        // problem and a single run names the problems of all sources.
        auto report = [&](const std::string& msg) {
            std::fprintf(stderr, "%s: %s\n", src.string().c_str(), msg.c_str());
            ++problems;
        };
        const std::string name = src.stem().string();
        if (src.extension() != ".json" || name.empty()) {
            report("a level configuration source is named <asset name>.json");
            continue;
        }
        // The folder is not part of the name, so a/x.json and b/x.json clash. A source that failed
        // earlier was not stored and does not count as the first.
        if (configs.count(name)) {
            report("a second source of the asset " + name);
            continue;
        }
        std::ifstream f(src, std::ios::binary);
        if (!f) {
            report("cannot be read");
            continue;
        }
        std::stringstream text;
        text << f.rdbuf();
        // The false turns exceptions off; a syntax error comes back as a discarded value instead.
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded()) {
            report("is not valid JSON");
            continue;
        }
        std::string error;
        auto cfg = Config::LvConfig::FromJson(doc, error);
        if (!cfg) {
            report(error);
            continue;
        }
        // The asset name is set from the file name, not from the document.
        cfg->assetName = name;
        configs.emplace(name, std::move(*cfg));
    }
    if (problems) {
        std::fprintf(stderr, "km_levelpack: %d problem(s); %s not written\n", problems, out.c_str());
        return 1;
    }
    try {
        toolsupport::WriteAsset(out, Config::LvConfigs::WritePack(configs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "km_levelpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
