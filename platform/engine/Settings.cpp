#include "platform/engine/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::optional<std::map<std::string, std::string>>& Loaded() {
    static std::optional<std::map<std::string, std::string>> values;
    return values;
}
const bool registered = (World::OnReset([] { Settings::Reset(); }), true);

// Set when an unreadable file could not be moved aside: saving would overwrite it.
bool& Stuck() {
    static bool stuck = false;
    return stuck;
}

void MoveAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file.string() + ".unreadable-" + std::to_string(n);
        if (fs::exists(aside)) continue;
        std::error_code ec;
        fs::rename(file, aside, ec);
        Stuck() = static_cast<bool>(ec);
        Log::Error("settings store '" + file.string() + "' is unreadable; " +
                   (ec ? "it could not be moved aside (" + ec.message() + "), so nothing will be saved over it"
                       : "kept aside as '" + aside.string() + "'"));
        return;
    }
}

std::map<std::string, std::string>& Values() {
    auto& v = Loaded();
    if (v) return *v;
    v.emplace();
    fs::path file = Settings::FilePath();
    std::error_code ec;
    if (!fs::exists(file, ec)) return *v;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    bool ok = !doc.is_discarded() && doc.is_object();
    if (ok)
        for (auto& [k, val] : doc.items()) ok = ok && val.is_string();
    if (!ok) {
        MoveAside(file);
        return *v;
    }
    for (auto& [k, val] : doc.items()) (*v)[k] = val.get<std::string>();
    return *v;
}

bool WriteAtomically(const fs::path& file, const std::string& text) {
    fs::path tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) return false;
    return std::rename(tmp.c_str(), file.c_str()) == 0;
}

}  // namespace

std::string Settings::FilePath() { return (fs::path(Paths::PersistentDataPath()) / "settings.json").string(); }

bool Settings::HasKey(const std::string& key) { return Values().count(key) > 0; }

std::string Settings::GetString(const std::string& key, const std::string& def) {
    auto& v = Values();
    auto it = v.find(key);
    return it == v.end() ? def : it->second;
}

void Settings::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }

int Settings::GetInt(const std::string& key, int def) {
    auto s = GetString(key, "");
    if (s.empty()) return def;
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        return used == s.size() ? v : def;
    } catch (...) {
        return def;
    }
}

void Settings::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void Settings::DeleteKey(const std::string& key) { Values().erase(key); }
void Settings::DeleteAll() { Values().clear(); }

bool Settings::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : Values()) doc[k] = v;
    fs::path file = FilePath();
    if (Stuck()) {
        Log::Error("settings store '" + file.string() + "' not written: the unreadable file is still in its place");
        return false;
    }
    std::string text;
    try {
        text = doc.dump(1);
    } catch (const nlohmann::json::exception& e) {  // a key or value that is not UTF-8 text
        Log::Error("settings store '" + file.string() + "' not written: " + e.what());
        return false;
    }
    if (!WriteAtomically(file, text)) {
        Log::Error("settings store '" + file.string() + "' could not be written");
        return false;
    }
    return true;
}

void Settings::Reset() {
    Loaded().reset();
    Stuck() = false;
}

}  // namespace engine
