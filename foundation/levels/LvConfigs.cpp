/*
 * Keeps one process-wide map of named configurations, filled from the packed JSON file and by Put.
 * Get looks in the map first and loads the pack only on the first miss; LoadPack then adds just
 * the names that Put has not already taken. The map owns the configurations, so a pointer from Get
 * or Put holds until Reset clears the map or Put replaces that name.
 */
#include "foundation/levels/LvConfigs.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"

namespace Config {

namespace {
using json = nlohmann::json;

struct State {
    bool loaded = false;
    std::map<std::string, std::unique_ptr<LvConfig>, std::less<>> configs;
};
// The function-local static is built on first use, so it is ready even for calls made during
// static initialization.
State& S() {
    static State s;
    return s;
}
// Registering Reset is a side effect of initializing this constant; the comma expression merely
// gives it a value.
const bool kReset = (engine::World::OnReset([] { LvConfigs::Reset(); }), true);

void LoadPack() {
    State& s = S();
    // Set before the file is opened, so a failed read is not tried again until Reset.
    s.loaded = true;
    const std::string path = LvConfigs::AssetPath();
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        engine::Log::Error(fmt::format("level configurations: cannot open {}", path));
        return;
    }
    std::stringstream text;
    text << f.rdbuf();
    std::map<std::string, LvConfig> read;
    std::string error;
    if (!LvConfigs::ReadPack(text.str(), read, error)) {
        engine::Log::Error(fmt::format("level configurations: {}: {}", path, error));
        return;
    }
    for (auto& [name, cfg] : read)
        if (!s.configs.count(name)) s.configs.emplace(name, std::make_unique<LvConfig>(std::move(cfg)));
}
}  // namespace

std::string LvConfigs::AssetPath() { return engine::Paths::StreamingAssetsPath() + "/" + std::string(ASSET); }

LvConfig* LvConfigs::Get(std::string_view name) {
    (void)kReset;
    if (name.empty()) return nullptr;
    State& s = S();
    if (auto it = s.configs.find(name); it != s.configs.end()) return it->second.get();
    if (s.loaded) {
        engine::Log::Error(fmt::format("level configuration '{}' is not among the packed assets", name));
        return nullptr;
    }
    LoadPack();
    if (auto it = s.configs.find(name); it != s.configs.end()) return it->second.get();
    engine::Log::Error(fmt::format("level configuration '{}' is not among the packed assets", name));
    return nullptr;
}

LvConfig* LvConfigs::Put(LvConfig config) {
    auto p = std::make_unique<LvConfig>(std::move(config));
    LvConfig* raw = p.get();
    S().configs[raw->assetName] = std::move(p);
    return raw;
}

std::string LvConfigs::WritePack(const std::map<std::string, LvConfig>& configs) {
    json levels = json::object();
    // The map key becomes the name in the pack; cfg.assetName is not consulted.
    for (const auto& [name, cfg] : configs) levels[name] = cfg.ToJson();
    return json{{"levels", std::move(levels)}}.dump(1);
}

bool LvConfigs::ReadPack(std::string_view text, std::map<std::string, LvConfig>& out, std::string& error) {
    out.clear();
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not a JSON document (truncated or altered?)";
        return false;
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object() || doc.size() != 1) {
        error = "not a pack of level configurations {\"levels\": {...}}";
        return false;
    }
    // Filled aside and moved to out at the end, so a bad configuration midway leaves out empty.
    std::map<std::string, LvConfig> read;
    for (auto it = doc["levels"].begin(); it != doc["levels"].end(); ++it) {
        if (it.key().empty()) {
            error = "a configuration without a name";
            return false;
        }
        std::optional<LvConfig> cfg = LvConfig::FromJson(it.value(), error);
        if (!cfg) {
            error = fmt::format("'{}': {}", it.key(), error);
            return false;
        }
        // FromJson does not set assetName, so the key supplies it.
        cfg->assetName = it.key();
        read.emplace(it.key(), std::move(*cfg));
    }
    out = std::move(read);
    error.clear();
    return true;
}

void LvConfigs::Reset() {
    S().loaded = false;
    S().configs.clear();
}

}  // namespace Config
