/*
 * Gathers the bundle and resource trees in memory, checks them, and then writes one bundle per
 * source folder, a manifest bundle and the built-in pack. PackAssetTree drives it: FilesUnder
 * lists a tree, ReadFile loads each file, CheckAsset tests materials, and BundleFile::Write turns
 * the collected inputs into bytes that WriteFile stores. Problems found on the way are added to
 * one PackReport, so a single run can list many of them. The writing stage starts only while that
 * list is still empty.
 */
#include "platform/engine/resources/BundlePacker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/AssetBundle.h"
#include "platform/engine/resources/BundleFile.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Tests each component of the relative path, so "UI/.cache/a.png" is hidden because of its folder.
// A dot folder above the packed tree has no effect, since rel starts below it.
bool Hidden(const fs::path& rel) {
    for (const auto& part : rel)
        if (!part.empty() && part.string()[0] == '.') return true;
    return false;
}

// Regular files under dir, relative, with "/" separators, sorted.
std::vector<std::string> FilesUnder(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        fs::path rel = fs::relative(it->path(), dir);
        if (Hidden(rel)) continue;
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting gives the same inputs in the same order
    // on each run.
    std::sort(out.begin(), out.end());
    return out;
}

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream b;
    b << in.rdbuf();
    out = b.str();
    // An empty file sets the fail bit on b, not on in, so it still counts as read and gives an
    // empty string.
    return !in.bad();
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    // The result in ec is not looked at here: without the folder, opening the temporary file below
    // fails and gives false.
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

// A material must parse, or the game would find nothing at run time.
void CheckAsset(const std::string& label, AssetKind kind, const std::string& bytes, PackReport& r) {
    if (kind == AssetKind::Material && !MakeAsset(label, kind, bytes)) r.errors.push_back(label + ": not a material (JSON object expected)");
}

}  // namespace

PackReport PackAssetTree(const PackOptions& o) {
    PackReport r;
    std::map<std::string, std::vector<BundleFile::Input>> bundles;
    for (const std::string& rel : FilesUnder(o.bundlesDir)) {
        if (rel == "dependencies.json") continue;
        size_t slash = rel.find_last_of('/');
        if (slash == std::string::npos) {
            r.errors.push_back(o.bundlesDir + "/" + rel + ": a file outside any folder belongs to no bundle");
            continue;
        }
        std::string bytes;
        if (!ReadFile(fs::path(o.bundlesDir) / rel, bytes)) {
            r.errors.push_back(o.bundlesDir + "/" + rel + ": cannot be read");
            continue;
        }
        std::string name = o.assetPrefix.empty() ? rel : o.assetPrefix + "/" + rel;
        AssetKind kind = AssetKindOf(rel);
        CheckAsset(o.bundlesDir + "/" + rel, kind, bytes, r);
        // "UI/Icons/a.png" goes into bundle "ui/icons" while its asset name keeps the case.
        // Folders that differ only in ASCII case share one bundle. CheckAsset must come first,
        // because bytes is moved away here.
        bundles[AsciiLower(rel.substr(0, slash))].push_back({name, kind, std::move(bytes)});
        ++r.assets;
    }
    if (bundles.count(o.platform)) r.errors.push_back("a bundle may not be named like the manifest, '" + o.platform + "'");

    // Dependencies: direct ones from the file, every one (indirect too) in the manifest.
    std::map<std::string, std::vector<std::string>> direct;
    fs::path depFile = fs::path(o.bundlesDir) / "dependencies.json";
    std::error_code ec;
    if (!o.bundlesDir.empty() && fs::exists(depFile, ec)) {
        std::string text;
        // Parsing runs with exceptions off, so bad JSON gives a discarded value and an unreadable
        // file gives null. Neither is an object, and both end in the same error.
        auto j = ReadFile(depFile, text) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        if (!j.is_object()) {
            r.errors.push_back(depFile.generic_string() + ": not a JSON object of bundle names to lists");
        } else {
            for (auto& [b, deps] : j.items()) {
                // An unknown name is reported, yet its list is still checked, so one run shows
                // those errors too. Names must match the lower-cased bundle names exactly.
                if (!bundles.count(b)) r.errors.push_back(depFile.generic_string() + ": no bundle '" + b + "'");
                if (!deps.is_array()) {
                    r.errors.push_back(depFile.generic_string() + ": '" + b + "' needs a list");
                    continue;
                }
                for (auto& d : deps) {
                    if (!d.is_string() || !bundles.count(d.get<std::string>())) {
                        r.errors.push_back(depFile.generic_string() + ": '" + b + "' depends on an unknown bundle " + d.dump());
                        continue;
                    }
                    direct[b].push_back(d.get<std::string>());
                }
            }
        }
    }
    AssetBundleManifest manifest;
    // Walks the dependencies depth first from each bundle. If a needs b and c, and both need d,
    // the list for a becomes b, d, c. A bundle without dependencies still gets an entry, with an
    // empty list.
    for (auto& [b, assets] : bundles) {
        std::vector<std::string> all;
        std::set<std::string> onPath{b};
        std::function<void(const std::string&)> walk = [&](const std::string& from) {
            // direct[from] may insert an empty list during the recursion; a std::map keeps
            // references to its other elements valid, so the outer loops can go on.
            for (const auto& d : direct[from]) {
                // onPath holds the chain from b down to here, so meeting one of its members means
                // a circle. Skipping it also ends the recursion.
                if (onPath.count(d)) {
                    r.errors.push_back("bundle dependencies run in a circle through '" + d + "'");
                    continue;
                }
                if (std::find(all.begin(), all.end(), d) != all.end()) continue;
                all.push_back(d);
                onPath.insert(d);
                walk(d);
                // d leaves the path but stays in all. If it stayed on the path, a second branch
                // reaching it would be reported as a circle.
                onPath.erase(d);
            }
        };
        walk(b);
        manifest.bundles[b] = all;
    }

    std::vector<BundleFile::Input> resources;
    auto addResources = [&](const std::string& dir, const std::string& prefix) {
        for (const std::string& rel : FilesUnder(dir)) {
            std::string bytes;
            if (!ReadFile(fs::path(dir) / rel, bytes)) {
                r.errors.push_back(dir + "/" + rel + ": cannot be read");
                continue;
            }
            AssetKind kind = AssetKindOf(rel);
            CheckAsset(dir + "/" + rel, kind, bytes, r);
            resources.push_back({prefix.empty() ? rel : prefix + "/" + rel, kind, std::move(bytes)});
        }
    };
    addResources(o.resourcesDir, "");
    for (auto& [dir, prefix] : o.extraResources) addResources(dir, prefix);
    r.resources = static_cast<int>(resources.size());
    // Nothing on disk has been touched up to here, so bad input leaves the output of an earlier
    // run in place.
    if (!r.errors.empty()) return r;

    fs::path platformDir = fs::path(o.outDir) / o.platform;
    fs::remove_all(platformDir, ec);  // bundles of an earlier build may be gone from the sources
    for (auto& [b, assets] : bundles) {
        if (!WriteFile(platformDir / b, BundleFile::Write(assets))) r.errors.push_back((platformDir / b).generic_string() + ": cannot be written");
        r.bundles.push_back(b);
    }
    std::string manifestBytes = BundleFile::Write({{std::string(BundleFile::MANIFEST_ASSET), AssetKind::Manifest, manifest.ToJson()}});
    if (!WriteFile(platformDir / o.platform, manifestBytes)) r.errors.push_back((platformDir / o.platform).generic_string() + ": cannot be written");
    // The pack lies beside the platform folder, not in it. Its name comes from the constant that
    // Resources also uses to open it.
    fs::path pack = fs::path(o.outDir) / std::string(Resources::PACK_FILE);
    if (!WriteFile(pack, BundleFile::Write(resources))) r.errors.push_back(pack.generic_string() + ": cannot be written");
    return r;
}

}  // namespace engine
