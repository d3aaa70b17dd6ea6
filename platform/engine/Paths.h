#pragma once
// The persistent data folder (saves, settings, logs) and the read-only
// streaming-assets folder. Each is set by a flag (--data-dir, --assets-dir), an
// environment variable (KESTRELMOOR_DATA_DIR, KESTRELMOOR_ASSETS_DIR) or a
// default: the user's data folder and the build's asset folder.
#include <string>

namespace engine {

class Paths {
public:
    static std::string PersistentDataPath();
    static std::string StreamingAssetsPath();
    static void SetPersistentDataPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    // Takes --data-dir DIR and --assets-dir DIR (also --flag=DIR) out of argv.
    // False, with the reason, for a flag without a folder or with an empty one
    // (an empty path would put the data in the working folder).
    static bool ParseArgs(int& argc, char** argv, std::string& error);
    static void Reset();
};

}  // namespace engine
