// Load and save of the two documents against nlohmann's bare parse and dump of
// the same text. Each benchmark times the save code and reports "vs_bare", the
// ratio of its time to the bare nlohmann step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "foundation/meta/IRune.h"
#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Log.h"

namespace {

class BenchRune : public IRune {
public:
    int lv = 2;
    float val = 0.15f;
    void Store(RuneFields& v) override {
        v("lv", lv);
        v("val", val);
    }
};

std::string Fixture(const char* name) {
    const char* src = std::getenv("KM_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/tests/foundation/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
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

using Clock = std::chrono::steady_clock;

// Runs ours and then bare (the same work on plain JSON) in every iteration: the
// benchmark's time is ours alone, "vs_bare" how many times bare it takes.
template <class Ours, class Bare>
void AgainstBare(benchmark::State& state, size_t bytes, Ours&& ours, Bare&& bare) {
    double tOurs = 0, tBare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto a = ours();
        auto t1 = Clock::now();
        auto b = bare();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        tOurs += std::chrono::duration<double>(t1 - t0).count();
        tBare += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["vs_bare"] = tOurs / tBare;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

template <class T>
void Load(benchmark::State& state, const std::string& text) {
    AgainstBare(
        state, text.size(), [&] { return StoredForm::Read<T>(text); }, [&] { return nlohmann::json::parse(text); });
}

template <class T>
void Save(benchmark::State& state, const std::string& text) {
    auto doc = StoredForm::Read<T>(text);
    auto json = nlohmann::json::parse(text);
    AgainstBare(
        state, text.size(), [&] { return StoredForm::Write(*doc); }, [&] { return json.dump(); });
}

void BM_LoadStashTypical(benchmark::State& s) {
    StandInRunes();
    Load<StashSave>(s, Fixture("stash.json"));
}
void BM_SaveStashTypical(benchmark::State& s) {
    StandInRunes();
    Save<StashSave>(s, Fixture("stash.json"));
}
void BM_LoadRunTypical(benchmark::State& s) {
    StandInRunes();
    Load<CacheSave>(s, Fixture("cache.json"));
}
void BM_SaveRunTypical(benchmark::State& s) {
    StandInRunes();
    Save<CacheSave>(s, Fixture("cache.json"));
}
void BM_LoadStashLarge(benchmark::State& s) {
    StandInRunes();
    Load<StashSave>(s, LargeStash());
}
void BM_SaveStashLarge(benchmark::State& s) {
    StandInRunes();
    Save<StashSave>(s, LargeStash());
}
void BM_LoadRunLarge(benchmark::State& s) {
    StandInRunes();
    Load<CacheSave>(s, LargeCache());
}
void BM_SaveRunLarge(benchmark::State& s) {
    StandInRunes();
    Save<CacheSave>(s, LargeCache());
}

}  // namespace

BENCHMARK(BM_LoadStashTypical)->UseManualTime();
BENCHMARK(BM_SaveStashTypical)->UseManualTime();
BENCHMARK(BM_LoadRunTypical)->UseManualTime();
BENCHMARK(BM_SaveRunTypical)->UseManualTime();
BENCHMARK(BM_LoadStashLarge)->UseManualTime();
BENCHMARK(BM_SaveStashLarge)->UseManualTime();
BENCHMARK(BM_LoadRunLarge)->UseManualTime();
BENCHMARK(BM_SaveRunLarge)->UseManualTime();
