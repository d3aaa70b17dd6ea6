#include "foundation/saves/LocalData.h"

#include "foundation/context/GameContext.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"

std::shared_ptr<CacheSave> LocalData::cache;
std::shared_ptr<StashSave> LocalData::stash;

namespace {
const bool registered = (engine::World::OnReset([] { LocalData::Reset(); }), true);

// The unreadable text goes to the first free "<key>.unreadable-N" and reaches
// the disk before anything can overwrite the key itself.
std::string KeepAside(const std::string& key, const std::string& text) {
    for (int n = 1;; ++n) {
        std::string aside = key + ".unreadable-" + std::to_string(n);
        if (engine::Settings::HasKey(aside)) continue;
        engine::Settings::SetString(aside, text);
        engine::Settings::Save();
        return aside;
    }
}

// The records the rules use without a test. The game never stores null there,
// so a null is damage, read as unreadable rather than crashing at the first use.
const char* MissingRecord(const StashSave& s) {
    if (!s.challengeData) return "challengeData";
    if (!s.challengeData->battle) return "challengeData.battle";
    if (!s.practiceData) return "practiceData";
    if (!s.peak) return "peak";
    if (!s.money) return "money";
    return nullptr;
}
const char* MissingRecord(const CacheSave& c) {
    if (!c.runes) return "runes";
    if (!c.shop) return "shop";
    return nullptr;
}

template <class T>
std::shared_ptr<T> ReadDocument(const std::string& key) {
    std::string text = engine::Settings::GetString(key, "");
    try {
        auto doc = StoredForm::Read<T>(text);
        if (const char* member = doc ? MissingRecord(*doc) : nullptr)
            throw StoredForm::Error(std::string(member) + ": null where a record is needed");
        return doc;
    } catch (const StoredForm::Error& e) {
        std::string aside = KeepAside(key, text);
        engine::Log::Error("save \"" + key + "\" cannot be read (" + e.what() + "); kept aside as \"" + aside +
                           "\" and started anew");
        return nullptr;
    }
}

void StoreCache() {
    if (!LocalData::cache) return;
    // The live order counter goes with every save, so a killed app never replays the run's draws.
    if (GameContext::inst) LocalData::cache->next = GameContext::next;
    engine::Settings::SetString(LocalData::CACHE_KEY, StoredForm::Write(*LocalData::cache));
}

void StoreStash() {
    if (!LocalData::stash) return;
    engine::Settings::SetString(LocalData::STASH_KEY, StoredForm::Write(*LocalData::stash));
}
}  // namespace

void LocalData::Load() {
    cache = ReadDocument<CacheSave>(CACHE_KEY);
    if (!cache) cache = std::make_shared<CacheSave>();
    stash = ReadDocument<StashSave>(STASH_KEY);
    if (!stash) {
        stash = std::make_shared<StashSave>();
        int seed = engine::Random::Range(1, 10'000'000);
        stash->seed = seed;
        SaveStash();
    }
    stash->Organize();
}

void LocalData::SaveCache() {
    StoreCache();
    engine::Settings::Save();
}

void LocalData::SaveStash() {
    StoreStash();
    engine::Settings::Save();
}

void LocalData::SaveAll() {
    StoreCache();
    StoreStash();
    engine::Settings::Save();
}

std::string LocalData::CacheText() { return engine::Settings::GetString(CACHE_KEY, ""); }
std::string LocalData::StashText() { return engine::Settings::GetString(STASH_KEY, ""); }

void LocalData::Reset() {
    cache.reset();
    stash.reset();
}
