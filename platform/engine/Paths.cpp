/*
 * Works out two folder paths on first use and keeps them in one PathState until a setter or Reset
 * changes them. A path that was set wins over the environment variable, and that wins over the
 * default. Callers get copies, so one that read a path before ParseArgs ran still holds the old
 * answer.
 */
#include "platform/engine/Paths.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/engine/World.h"

#ifndef KM_DEFAULT_ASSETS_DIR
#define KM_DEFAULT_ASSETS_DIR "StreamingAssets"
#endif

namespace engine {
namespace {
struct PathState {
    // Empty until a first read or a setter; a later change to the environment shows only after
    // Reset.
    std::optional<std::string> data, assets;
};
PathState& State() {
    static PathState s;
    return s;
}
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable set to the empty string counts as unset.
    return (v && *v) ? std::string(v) : fallback;
}
// A test that moves a folder gets it back with the next clean world.
const bool registered = (World::OnReset([] { Paths::Reset(); }), true);
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kestrelmoor";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kestrelmoor";
    return "kestrelmoor-data";
}
}  // namespace

std::string Paths::PersistentDataPath() {
    auto& s = State();
    if (!s.data) s.data = EnvOr("KESTRELMOOR_DATA_DIR", DefaultDataDir());
    std::error_code ec;
    // Done on each call, so a folder removed while running is made again.
    std::filesystem::create_directories(*s.data, ec);
    return *s.data;
}

std::string Paths::StreamingAssetsPath() {
    auto& s = State();
    if (!s.assets) s.assets = EnvOr("KESTRELMOOR_ASSETS_DIR", KM_DEFAULT_ASSETS_DIR);
    return *s.assets;
}

void Paths::SetPersistentDataPath(std::string path) { State().data = std::move(path); }
void Paths::SetStreamingAssetsPath(std::string path) { State().assets = std::move(path); }
void Paths::Reset() { State() = {}; }

bool Paths::ParseArgs(int& argc, char** argv, std::string& error) {
    // Kept arguments move down over the taken ones: from "prog --data-dir d x", x lands in argv[1]
    // and argc becomes 2.
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // 1: taken, 0: not this flag, -1: refused
        auto take = [&](const std::string& flag, void (*set)(std::string)) {
            std::optional<std::string> value;
            // The increment also moves the outer loop past the folder, so it is not kept as an
            // argument.
            if (a == flag && i + 1 < argc) value = argv[++i];
            else if (a == flag) value = "";
            else if (a.rfind(flag + "=", 0) == 0) value = a.substr(flag.size() + 1);
            if (!value) return 0;
            if (value->empty()) {
                error = flag + " needs a folder";
                return -1;
            }
            set(*value);
            return 1;
        };
        int r = take("--data-dir", &Paths::SetPersistentDataPath);
        if (r == 0) r = take("--assets-dir", &Paths::SetStreamingAssetsPath);
        if (r < 0) return false;
        if (r > 0) continue;
        argv[out++] = argv[i];
    }
    argc = out;
    return true;
}

}  // namespace engine
