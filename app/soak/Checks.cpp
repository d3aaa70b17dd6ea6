/*
 * Gathers the evidence that a play session went well: logged errors and alerts, saves that survive
 * being read back, and counts of what is still alive. CheckSavesReadBack uses Problems itself to
 * listen while a fresh world loads the stored texts. It resets the world before and after that, so
 * figures about a session's own world have to be taken with Live before it is called.
 */
#include "app/soak/Checks.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentTables.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Alerts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Settings.h"
#include "platform/engine/World.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

#if defined(__SANITIZE_ADDRESS__)
#define KM_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The test is nested because a preprocessor without that
// operator could not parse it in the same condition.
#define KM_SOAK_ASAN 1
#endif
#endif
#ifdef KM_SOAK_ASAN
// The sanitizer runtime's own count (its allocator stands in for malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {
namespace fs = std::filesystem;

namespace {
// Log errors a soak may meet in a sound game: none so far. Each entry is a
// text the error starts with; keep the list short and each entry narrow.
const std::vector<std::string> kExpectedErrors = {};

// Matches at the start of the line only. With the list empty every error counts as a problem; an
// empty entry would let them all through.
bool Expected(const std::string& line) {
    for (const auto& e : kExpectedErrors)
        if (line.rfind(e, 0) == 0) return true;
    return false;
}

const char* KindName(engine::AlertKind k) {
    switch (k) {
        case engine::AlertKind::SaveFailed: return "save failed";
        case engine::AlertKind::SaveKeptAside: return "save kept aside";
        case engine::AlertKind::Login: return "login";
        case engine::AlertKind::Content: return "content";
        case engine::AlertKind::Other: break;
    }
    return "other";
}

// A file that cannot be opened gives "", which the JSON parser then rejects, so a missing settings
// file is reported as one that does not parse.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The document parses and writes back to the very text stored.
template <class T>
void CheckDocument(const std::string& key, const std::string& text, std::vector<std::string>& out) {
    try {
        std::shared_ptr<T> doc = StoredForm::Read<T>(text);
        if (!doc) {
            out.push_back("save \"" + key + "\" is empty");
            return;
        }
        std::string again = StoredForm::Write(*doc);
        if (again != text) {
            size_t at = 0;
            while (at < again.size() && at < text.size() && again[at] == text[at]) ++at;
            // Shows up to 40 characters before the difference and 40 from it on: at 100 the
            // excerpt starts at 60, at 10 it starts at 0. The position never exceeds either
            // length, so substr cannot throw, even when one text is the beginning of the other.
            size_t from = at < 40 ? 0 : at - 40;
            out.push_back("save \"" + key + "\" does not write back to its text; first difference at " +
                          std::to_string(at) + ": stored ..." + text.substr(from, 80) + "... written ..." +
                          again.substr(from, 80) + "...");
        }
    } catch (const StoredForm::Error& e) {
        out.push_back("save \"" + key + "\" cannot be read: " + e.what());
    }
}
}  // namespace

void Problems::Listen() {
    // Both listeners hold this object's address, so it has to outlive them or the world has to be
    // reset first. Only log errors pass through Expected; alerts are all kept.
    engine::Log::OnMessage().Add([this](const std::string& text, engine::LogType type) {
        if (type == engine::LogType::Error && !Expected(text)) _found.push_back("log error: " + text);
    });
    engine::Alerts::OnAlert().Add([this](const engine::Alert& a) {
        _found.push_back(std::string("alert (") + KindName(a.kind) + "): " + a.text);
    });
}

std::vector<std::string> Problems::Take() {
    auto found = std::move(_found);
    // A moved-from vector has unspecified content, so it is cleared to make the next Take start
    // from nothing.
    _found.clear();
    return found;
}

// Works in two stages: the file is checked as plain JSON first, and only if that finds nothing is
// the world reset and the saves loaded.
std::vector<std::string> CheckSavesReadBack(const std::string& dataDir, const std::string& assetsDir) {
    std::vector<std::string> out;
    const fs::path file = fs::path(dataDir) / "settings.json";
    for (const auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            out.push_back("a settings file was kept aside: " + entry.path().filename().string());

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(ReadFile(file));
    } catch (const nlohmann::json::exception& e) {
        out.push_back("settings.json does not parse: " + std::string(e.what()));
        return out;
    }
    if (!doc.is_object()) {
        out.push_back("settings.json is not an object");
        return out;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key.find(".unreadable-") != std::string::npos) out.push_back("a save was kept aside as \"" + key + "\"");
        if (!value.is_string()) out.push_back("setting \"" + key + "\" is not a text");
    }
    if (!doc.contains(LocalData::STASH_KEY)) out.push_back("no stored progress (\"Stash\")");
    // Going on needs a "Stash" that is a text: with a number there, the get<std::string> below
    // would throw.
    if (!out.empty()) return out;

    // A start, as far as the saves go: a fresh world reads them through LocalData.
    engine::World::Reset();
    ContentTables::RegisterAll();
    engine::Paths::SetPersistentDataPath(dataDir);
    if (!assetsDir.empty()) engine::Paths::SetStreamingAssetsPath(assetsDir);
    Problems problems;
    // Listens after the reset, which drops listeners, and before the documents are read, so that
    // whatever reading and loading report is caught.
    problems.Listen();
    const std::string stash = doc[LocalData::STASH_KEY].get<std::string>();
    // A stored run is optional. When absent it counts as "", and the comparison after Load then
    // demands that none was made.
    const std::string cache = doc.value(LocalData::CACHE_KEY, std::string());
    CheckDocument<StashSave>(LocalData::STASH_KEY, stash, out);
    if (!cache.empty()) CheckDocument<CacheSave>(LocalData::CACHE_KEY, cache, out);
    LocalData::Load();
    for (auto& p : problems.Take()) out.push_back("reading the saves back: " + p);
    // Load stores only what it had to make anew or mend.
    if (LocalData::StashText() != stash) out.push_back("reading the saves back changed the stored progress");
    if (LocalData::CacheText() != cache) out.push_back("reading the saves back changed the stored run");
    // Also drops the listeners that point at problems before it goes out of scope.
    engine::World::Reset();
    return out;
}

Figures Live() {
    Figures f;
    f.objects = engine::Object::LiveCount();
    f.timers = engine::Timer::Count();
    f.tweens = engine::Tweens::Count();
    f.routines = engine::Routines::Count();
    f.heap = HeapInUse();
    return f;
}

size_t HeapInUse() {
#ifdef KM_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // The fields of mallinfo2 are size_t; those of the older mallinfo are int and wrap on large
    // heaps.
    return mallinfo2().uordblks;
#endif
}

}  // namespace soak
