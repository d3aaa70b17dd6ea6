// Saves as the game makes them, end to end, against their floors.
//
// Save: LocalData::SaveAll (the two documents' stored text, the settings file,
// write, fsync, rename) against nlohmann alone producing the same file from the
// same documents (dump of each document, the settings object, dump) with the
// same write, fsync and rename. Load: LocalData::Load from the file (read, the
// settings file, both documents), as at a start, against a bare read and parse
// of the same file and of the documents in it. "vs_floor" is ours over the
// floor, which takes turns with ours at going first; the goals are
// 1.2 for a save and 1.3 for a load. The data folder is a fresh temporary one;
// the typical documents are the golden fixtures, found from the source tree
// that this benchmark was built from.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "foundation/meta/IRune.h"
#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Settings.h"

#ifndef KM_SOURCE_DIR
#error "KM_SOURCE_DIR must name the source tree"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchRune : public IRune {
public:
    int lv = 2;
    float val = 0.15f;
    void Store(RuneFields& v) override {
        v("lv", lv);
        v("val", val);
    }
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Fixture(const char* name) {
    fs::path path = fs::path(KM_SOURCE_DIR) / "tests/foundation/fixtures" / name;
    std::string text = ReadFile(path);
    if (text.empty()) throw std::runtime_error("missing fixture " + path.string());
    return text;
}

CardDataPtr Card(int id, CardType type) {
    auto c = std::make_shared<CardData>();
    c->id = id, c->type = type, c->damage = 3, c->crit = 0.05f, c->heal = {8, 1}, c->num = 1, c->hp = 1, c->TP = 2;
    return c;
}

// All 14 stones switched on, 100 talents with their lines, every record filled.
std::string LargeStash() {
    StashSave s;
    s.seed = 1234567;
    for (int i = 0; i < 100; ++i) s.talents.insert("tf_" + std::to_string(i / 10) + "_" + std::to_string(i));
    for (int i = 0; i < 100; ++i) s.talentUnlock.insert("tf_" + std::to_string(i / 10) + "_" + std::to_string(i));
    for (int m = 1; m <= 16; ++m) s.featUnlock.insert(static_cast<MonsterType>(m));
    for (int p = 1; p <= 10; ++p) {
        auto line = std::make_shared<StashSave::LineSave>();
        line->playerId = p;
        for (int k = 0; k < 9; ++k) {
            line->lines.push_back("s" + std::to_string(k) + "-s" + std::to_string(k + 1));
            line->stars["s" + std::to_string(k)] = "tf_" + std::to_string(p) + "_" + std::to_string(k);
        }
        s.lines.push_back(line);
        s.hallows[p] = 10;
        s.money->power[p] = 1000 + p;
    }
    for (int cid = 1; cid <= 14; ++cid) {
        auto stone = std::make_shared<RuneStone>(cid, 9);
        stone->active = true, stone->lv = cid % 5;
        s.runeStones[cid] = stone;
        s.runes.push_back(ContentRegistry::Create<IRune>("tzbuff_" + std::to_string(cid)));
    }
    for (int d = 1; d <= 3; ++d)
        for (int id = 1; id <= 16; ++id) {
            s.practiceData->passed[d].insert(d * 100 + id);
            s.peak->practices[d][d * 100 + id] = static_cast<float>(id) * 1.25f;
        }
    auto& battle = *s.challengeData->battle;
    battle.player = std::make_shared<PlayerRecord>();
    battle.player->wCd = Card(200101, CardType::武器);
    for (int i = 0; i < 8; ++i) battle.buffs.push_back(std::make_shared<Buffs::BuffRecord>());
    for (int i = 0; i < 5; ++i) battle.cards.push_back(Card(100100 + i, CardType::魔物));
    return StoredForm::Write(s);
}

// A 12 by 12 board with its images, 60 pieces and a full card bag.
std::string LargeCache() {
    CacheSave c;
    c.imgs = Array2D<int>(12, 12, 3);
    c.logicMap = Array2D<MapCellType>(12, 12, MapCellType::Road);
    c.map = std::make_shared<CacheSave::MapCache>();
    c.map->row = 12, c.map->col = 12, c.map->mapId = "map_5";
    for (int i = 0; i < 60; ++i) {
        auto cell = std::make_shared<CacheSave::MapCache::MapCellCache>();
        cell->idx = {i / 12, i % 12}, cell->id = i + 1, cell->type = MapCellType::Monster;
        c.map->elemts.push_back(cell);
        c.map->fightTimes[i + 1] = i % 3;
    }
    c.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    c.mapCtrler->nextTime = DateTime::Make(2026, 12, 25, 12, 0, 0);
    c.cardBag = std::make_shared<CardBag>();
    for (int i = 0; i < 40; ++i) c.cardBag->general.push_back(Card(200100 + i, CardType::武器));
    for (int m = 0; m < 30; ++m)
        for (int k = 0; k < 4; ++k) c.cardBag->dungeonMons[m + 1].push_back(Card(100100 + k, CardType::魔物));
    c.runes->cur = ContentRegistry::Create<IRune>("tzbuff_1");
    return StoredForm::Write(c);
}

// Stand-in rune classes; registered by every benchmark, since another one's
// world reset empties the registry.
void StandInRunes() {
    engine::Log::SetEcho(false);
    ContentRegistry::Swap("adcbuff_1_2",
                          [] { return std::static_pointer_cast<ContentObject>(std::make_shared<BenchRune>()); });
    for (int cid = 1; cid <= 14; ++cid)
        ContentRegistry::Swap("tzbuff_" + std::to_string(cid),
                              [] { return std::static_pointer_cast<ContentObject>(std::make_shared<BenchRune>()); });
}

// A fresh data folder holding a settings file with both documents, loaded.
struct DataFolder {
    fs::path dir;
    DataFolder(const std::string& cache, const std::string& stash) {
        dir = fs::temp_directory_path() / ("km-bench-saves-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Paths::SetPersistentDataPath(dir.string());
        engine::Settings::Reset();
        engine::Settings::SetString(LocalData::CACHE_KEY, cache);
        engine::Settings::SetString(LocalData::STASH_KEY, stash);
        engine::Settings::Save();
        LocalData::Reset();
        LocalData::Load();
    }
    ~DataFolder() {
        LocalData::Reset();
        engine::Settings::Reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The write the settings store makes: a temporary file, flushed, renamed over,
// and the folder flushed.
bool WriteSynced(const fs::path& file, const std::string& text) {
    fs::path tmp = file.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) return false;
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    ok = ::fsync(dir) == 0 || errno == EINVAL;
    return ::close(dir) == 0 && ok;
}

// Runs ours and the floor in every iteration, taking turns at going first (a
// write's flush may wait for the other's); the time is ours alone. Each
// returns what it made, which goes after the timing, and `prepare` runs
// untimed before both.
template <class Prepare, class Ours, class Floor>
void AgainstFloor(benchmark::State& state, Prepare&& prepare, Ours&& ours, Floor&& floor) {
    double tOurs = 0, tFloor = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        prepare();
        double a = 0, b = 0;
        auto timeOurs = [&] {
            auto t0 = Clock::now();
            auto kept = ours();
            a = std::chrono::duration<double>(Clock::now() - t0).count();
            return kept;
        };
        auto timeFloor = [&] {
            auto t0 = Clock::now();
            auto kept = floor();
            b = std::chrono::duration<double>(Clock::now() - t0).count();
            return kept;
        };
        if (oursFirst) {
            auto x = timeOurs();
            auto y = timeFloor();
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        } else {
            auto y = timeFloor();
            auto x = timeOurs();
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
        oursFirst = !oursFirst;
        tOurs += a;
        tFloor += b;
        state.SetIterationTime(a);
    }
    state.counters["vs_floor"] = tFloor > 0 ? tOurs / tFloor : 0;
}

void Save(benchmark::State& state, const std::string& cache, const std::string& stash) {
    DataFolder folder(cache, stash);
    const auto cacheDoc = nlohmann::json::parse(LocalData::CacheText());
    const auto stashDoc = nlohmann::json::parse(LocalData::StashText());
    const fs::path floorFile = folder.dir / "floor.json";
    AgainstFloor(
        state, [] {},
        [&] {
            if (!LocalData::SaveAll()) state.SkipWithError("save failed");
            return 0;
        },
        [&] {
            nlohmann::json file = nlohmann::json::object();
            file[LocalData::CACHE_KEY] = cacheDoc.dump();
            file[LocalData::STASH_KEY] = stashDoc.dump();
            if (!WriteSynced(floorFile, file.dump(1))) state.SkipWithError("floor write failed");
            return 0;
        });
    state.counters["file_bytes"] = double(fs::file_size(engine::Settings::FilePath()));
}

// A start: nothing read yet, so the previous round's documents go untimed.
void Load(benchmark::State& state, const std::string& cache, const std::string& stash) {
    DataFolder folder(cache, stash);
    const fs::path file = engine::Settings::FilePath();
    struct Parsed {
        nlohmann::json cache, stash;
    };
    AgainstFloor(
        state,
        [] {
            LocalData::Reset();
            engine::Settings::Reset();
        },
        [] {
            LocalData::Load();
            return LocalData::stash.get();
        },
        [&] {
            auto doc = nlohmann::json::parse(ReadFile(file));
            return std::make_unique<Parsed>(
                Parsed{nlohmann::json::parse(doc.at(LocalData::CACHE_KEY).get_ref<const std::string&>()),
                       nlohmann::json::parse(doc.at(LocalData::STASH_KEY).get_ref<const std::string&>())});
        });
}

void BM_SaveTypical(benchmark::State& s) {
    StandInRunes();
    Save(s, Fixture("cache.json"), Fixture("stash.json"));
}
void BM_SaveLarge(benchmark::State& s) {
    StandInRunes();
    Save(s, LargeCache(), LargeStash());
}
void BM_LoadTypical(benchmark::State& s) {
    StandInRunes();
    Load(s, Fixture("cache.json"), Fixture("stash.json"));
}
void BM_LoadLarge(benchmark::State& s) {
    StandInRunes();
    Load(s, LargeCache(), LargeStash());
}

}  // namespace

BENCHMARK(BM_SaveTypical)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLarge)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTypical)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLarge)->UseManualTime()->Unit(benchmark::kMicrosecond);
