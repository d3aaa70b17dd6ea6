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
    std::optional<std::string> data, assets;
};
PathState& State() {
    static PathState s;
    return s;
}
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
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

void Paths::ParseArgs(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto take = [&](const char* flag, void (*set)(std::string)) {
            std::string f = flag;
            if (a == f && i + 1 < argc) {
                set(argv[++i]);
                return true;
            }
            if (a.rfind(f + "=", 0) == 0) {
                set(a.substr(f.size() + 1));
                return true;
            }
            return false;
        };
        if (take("--data-dir", &Paths::SetPersistentDataPath)) continue;
        if (take("--assets-dir", &Paths::SetStreamingAssetsPath)) continue;
        argv[out++] = argv[i];
    }
    argc = out;
}

}  // namespace engine
