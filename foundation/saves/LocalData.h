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
    // before anything is saved, reported once (a SaveKeptAside alert), and
    // replaced by a new one. A stored null where a record is needed ("money",
    // "runes" ...) keeps the text aside the same way, but only that record
    // starts anew; the mended document is stored at once.
    static void Load();
    // True when the document reached the disk; false when it did not (the
    // settings store logs why and raises a SaveFailed alert).
    static bool SaveCache();
    static bool SaveStash();
    static bool SaveAll();

    // The stored texts, as written.
    static std::string CacheText();
    static std::string StashText();
    static void Reset();
};
