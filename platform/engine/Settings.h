#pragma once
// The settings store: string values by key in one file ("settings.json") of the
// persistent data folder. Save() writes a temporary file, flushes it to disk and
// renames it over the old one, so a crash mid-write never leaves a broken file.
// A missing file is an empty store; an unreadable one is moved aside intact
// (to "settings.json.unreadable-N") and reported once, never overwritten.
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
    // Writes the store to disk; false (and an error logged) when it cannot.
    static bool Save();
    static std::string FilePath();
    // Forget the loaded state; the next access reads the file again.
    static void Reset();
};

}  // namespace engine
