// km_bundlepack: packs the asset tree's images, sounds, templates and
// materials into bundle files and the built-in resource pack.
//   km_bundlepack --out DIR [--bundles DIR] [--resources DIR]
//                 [--extra DIR=PREFIX]... [--platform NAME] [--prefix PATH]
#include <cstdio>
#include <string>

#include "platform/engine/resources/BundlePacker.h"

// The exit status tells a calling script what went wrong: 2 for a bad command line, 1 when the
// pack report carries errors, 0 otherwise. The summary is printed only in the last case.
int main(int argc, char** argv) {
    engine::PackOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. Returns false
        // when the option is the last argument.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string extra;
        bool ok = true;
        if (a == "--out") ok = value(o.outDir);
        else if (a == "--bundles") ok = value(o.bundlesDir);
        else if (a == "--resources") ok = value(o.resourcesDir);
        else if (a == "--platform") ok = value(o.platform);
        else if (a == "--prefix") ok = value(o.assetPrefix);
        else if (a == "--extra" && (ok = value(extra))) {
            // Splits at the first '=', so "a=b=c" gives the directory "a" and the prefix "b=c".
            size_t eq = extra.find('=');
            if (eq == std::string::npos) ok = false;
            else o.extraResources.emplace_back(extra.substr(0, eq), extra.substr(eq + 1));
        } else ok = false;
        if (!ok) {
            std::fprintf(stderr, "km_bundlepack: bad argument '%s'\n", a.c_str());
            return 2;
        }
    }
    // Tested after the loop because options may come in any order; an empty value given to --out
    // fails here too.
    if (o.outDir.empty()) {
        std::fputs("km_bundlepack: --out DIR is required\n", stderr);
        return 2;
    }
    engine::PackReport r = engine::PackAssetTree(o);
    for (const auto& e : r.errors) std::fprintf(stderr, "km_bundlepack: %s\n", e.c_str());
    if (!r.errors.empty()) return 1;
    std::printf("km_bundlepack: %zu bundles, %d assets, %d built-in resources\n", r.bundles.size(), r.assets, r.resources);
    return 0;
}
