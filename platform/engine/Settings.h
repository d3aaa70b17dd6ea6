#pragma once
// The settings store: string values by key in one file ("settings.json") of the
// persistent data folder. Save() writes a temporary file of its own process
// ("settings.json.<pid>.tmp"), flushes it, renames it over the old one and
// flushes the folder, so a crash or a power cut never leaves a broken or an
// older file. A missing file is an empty store; an unreadable one is moved aside
// intact (to "settings.json.unreadable-N"), reported once and raised as a
// SaveKeptAside alert, never overwritten. Temporary files of processes that no
// longer run are removed when the store is read.
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk; false when it cannot, with an error logged and,
    // for the first failure after a success, a SaveFailed alert in plain words.
    static bool Save();
    static std::string FilePath();
    // Forget the loaded state; the next access reads the file again.
    static void Reset();
};

}  // namespace engine
