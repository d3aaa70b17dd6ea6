#pragma once
// Packs folder trees into bundle files (what the build's bundle tool runs).
//
//   bundles/<Folder...>/<file>  ->  <out>/<platform>/<lower-cased folder>, asset
//                                   "<prefix>/<Folder...>/<file>"
//   bundles/dependencies.json      {"<bundle>": ["<bundle it needs>", ...]}
//                                  (optional; direct dependencies only)
//   <out>/<platform>/<platform>    the manifest bundle, every dependency listed
//   resources/<path>, and each extra folder under its own prefix
//                               ->  <out>/resources, the built-in pack, asset "<path>"
// Files and folders whose names start with "." are skipped. With any error
// nothing is written.
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PackOptions {
    std::string bundlesDir;    // may be missing: no bundles
    std::string resourcesDir;  // may be missing
    std::vector<std::pair<std::string, std::string>> extraResources;  // (folder, path prefix)
    std::string outDir;
    std::string platform = "Android";
    std::string assetPrefix;
};

struct PackReport {
    std::vector<std::string> bundles;  // names written
    int assets = 0;
    int resources = 0;
    std::vector<std::string> errors;
};

PackReport PackAssetTree(const PackOptions& options);

}  // namespace engine
