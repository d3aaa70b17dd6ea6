#include "foundation/saves/LocalData.h"

#include "foundation/context/GameContext.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Alerts.h"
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

// What the player calls each document.
std::string Called(const std::string& key) {
    return key == LocalData::STASH_KEY ? "your saved progress" : "the saved run";
}

// The records the rules use without a test. The game never stores null there,
// so a null is damage: that record alone starts anew, the rest is kept.
std::vector<std::string> RenewMissing(StashSave& s) {
    std::vector<std::string> renewed;
    if (!s.challengeData) {
        s.challengeData = std::make_shared<ChallengeData>();
        renewed.push_back("challengeData");
    }
    if (!s.challengeData->battle) {
        s.challengeData->battle = std::make_shared<BattleData>();
        renewed.push_back("challengeData.battle");
    }
    if (!s.practiceData) {
        s.practiceData = std::make_shared<PracticeData>();
        renewed.push_back("practiceData");
    }
    if (!s.peak) {
        s.peak = std::make_shared<Peak>();
        renewed.push_back("peak");
    }
    if (!s.money) {
        s.money = std::make_shared<Money>();
        renewed.push_back("money");
    }
    return renewed;
}
std::vector<std::string> RenewMissing(CacheSave& c) {
    std::vector<std::string> renewed;
    if (!c.runes) {
        c.runes = std::make_shared<RuneCache>();
        renewed.push_back("runes");
    }
    if (!c.shop) {
        c.shop = std::make_shared<ShopCache>();
        renewed.push_back("shop");
    }
    return renewed;
}

// Null for a missing or unreadable document; `renewed` is set when records of
// the document had to start anew (its text is kept aside then too).
template <class T>
std::shared_ptr<T> ReadDocument(const std::string& key, bool& renewed) {
    renewed = false;
    std::string text = engine::Settings::GetString(key, "");
    std::shared_ptr<T> doc;
    try {
        doc = StoredForm::Read<T>(text);
    } catch (const StoredForm::Error& e) {
        std::string aside = KeepAside(key, text);
        engine::Log::Error("save \"" + key + "\" cannot be read (" + e.what() + "); kept aside as \"" + aside +
                           "\" and started anew");
        engine::Alerts::Raise(engine::AlertKind::SaveKeptAside,
                              "The game could not read " + Called(key) + ". It was kept aside unchanged as \"" +
                                  aside + "\" in " + engine::Settings::FilePath() + ", and a new one goes on.");
        return nullptr;
    }
    if (!doc) return nullptr;
    std::vector<std::string> missing = RenewMissing(*doc);
    if (missing.empty()) return doc;
    std::string names;
    for (const auto& m : missing) names += (names.empty() ? "" : ", ") + m;
    std::string aside = KeepAside(key, text);
    engine::Log::Error("save \"" + key + "\": " + names + ": null where a record is needed; kept aside as \"" +
                       aside + "\", that record started anew and the rest kept");
    engine::Alerts::Raise(engine::AlertKind::SaveKeptAside,
                          "Part of " + Called(key) + " (" + names + ") could not be read. The whole text was kept " +
                              "aside unchanged as \"" + aside + "\" in " + engine::Settings::FilePath() +
                              "; that part starts anew and everything else goes on.");
    renewed = true;
    return doc;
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
    bool renewed = false;
    cache = ReadDocument<CacheSave>(CACHE_KEY, renewed);
    if (!cache) cache = std::make_shared<CacheSave>();
    // A mended document is stored at once, so the damage is not kept aside again at the next start.
    else if (renewed) SaveCache();
    stash = ReadDocument<StashSave>(STASH_KEY, renewed);
    if (!stash) {
        stash = std::make_shared<StashSave>();
        int seed = engine::Random::Range(1, 10'000'000);
        stash->seed = seed;
        SaveStash();
    } else if (renewed) {
        SaveStash();
    }
    stash->Organize();
}

bool LocalData::SaveCache() {
    StoreCache();
    return engine::Settings::Save();
}

bool LocalData::SaveStash() {
    StoreStash();
    return engine::Settings::Save();
}

bool LocalData::SaveAll() {
    StoreCache();
    StoreStash();
    return engine::Settings::Save();
}

std::string LocalData::CacheText() { return engine::Settings::GetString(CACHE_KEY, ""); }
std::string LocalData::StashText() { return engine::Settings::GetString(STASH_KEY, ""); }

void LocalData::Reset() {
    cache.reset();
    stash.reset();
}
