// Weekly board generation on the real content, both map sizes, without the
// one-obstacle-attempt-per-frame pacing and without the save: a new run, the
// size draw and grid, then everything GenrLoad places. Each iteration takes the
// next week's counter, so the figure averages over many boards.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dungeon/generation/MapGenr.h"
#include "foundation/context/GameContext.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Log.h"

namespace {

void BoardGeneration(benchmark::State& state, const std::string& sizeId) {
    engine::Log::SetEcho(false);
    // Content is opened and the level pack read once, before the timing.
    TableContent::Open();
    Config::LvConfigs::Get("dungeon_heath");
    int week = 0;
    for (auto _ : state) {
        auto cache = std::make_shared<CacheSave>();
        cache->mapCtrler = std::make_shared<CacheSave::MapCtrler>();
        cache->mapCtrler->sizeId = sizeId;
        cache->mapCtrler->mapId = "map_heath";
        LocalData::cache = cache;
        GameContext::next = 1'767'355'200 + 604'800 * week++;
        MapGenr genr;
        genr.Init();
        cache->map = std::make_shared<CacheSave::MapCache>();
        cache->map->row = genr.row();
        cache->map->col = genr.col();
        cache->map->mapId = cache->mapCtrler->mapId;
        cache->cardBag = std::make_shared<CardBag>();
        genr.GenrInstant();
        benchmark::DoNotOptimize(cache->map->elemts.data());
    }
    // Boards per second; the time column is the time of one board.
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BoardGeneration, mapsize_0, std::string("mapsize_0"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BoardGeneration, mapsize_1, std::string("mapsize_1"))->Unit(benchmark::kMicrosecond);

}  // namespace
