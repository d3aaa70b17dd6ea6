#pragma once
// The two saves as process-wide objects: whoever changes them saves right after.
#include <memory>
#include <string>

#include "foundation/saves/CacheSave.h"
#include "foundation/saves/StashSave.h"

class LocalData {
public:
    static inline const std::string CACHE_KEY = "Cache";
    static inline const std::string STASH_KEY = "Stash";

    static std::shared_ptr<CacheSave> cache;
    static std::shared_ptr<StashSave> stash;

    // Reads both documents from the settings store; a missing run becomes a new
    // one, a missing stash a new one with a random seed, stored at once. A
    // document that cannot be read is kept aside under "<key>.unreadable-N"
    // before anything is saved, reported once, and replaced by a new one.
    static void Load();
    static void SaveCache();
    static void SaveStash();
    static void SaveAll();

    // The stored texts, as written.
    static std::string CacheText();
    static std::string StashText();
    static void Reset();
};
