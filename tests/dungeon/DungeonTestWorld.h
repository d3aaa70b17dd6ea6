#pragma once
// The weekly board on the game's real content, as the board drives it: the
// week rolls over at a reset time, then the board makes its records and the
// generator fills them. A test may tune the size rows of the loaded tables;
// a world reset drops them again.
#include <memory>
#include <optional>
#include <string>

#include "dungeon/generation/MapGenr.h"
#include "dungeon/generation/TileArt.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "foundation/tables/TableContent.h"
#include "foundation/types/DateTime.h"

namespace dtest {

// A row of the size table, open to changes for this test.
inline tabledb::Row& SizeRow(int index) { return TableContent::Open().GetTable("地图尺寸表").RowAt(index); }

// The free counter is fixed so the upgrade rolls of strengthened cards repeat.
constexpr int FREE_COUNTER = 20260101;

// A new run whose week rolled over at `reset`; `sizeId` replaces the week's size draw.
inline void NewWeek(DateTime reset, std::optional<std::string> sizeId = {}) {
    LocalData::cache = std::make_shared<CacheSave>();
    GameContext::ramSeed = FREE_COUNTER;
    auto ctrler = std::make_shared<CacheSave::MapCtrler>();
    ctrler->nextTime = reset;
    ctrler->Genr();
    if (sizeId) ctrler->sizeId = *sizeId;
    LocalData::cache->mapCtrler = ctrler;
}

// A new run on `sizeId` from the order counter `next` (no roll-over draws).
inline void NewRun(const std::string& sizeId, int next, const std::string& mapId = "map_heath") {
    LocalData::cache = std::make_shared<CacheSave>();
    GameContext::ramSeed = FREE_COUNTER;
    GameContext::next = next;
    auto ctrler = std::make_shared<CacheSave::MapCtrler>();
    ctrler->sizeId = sizeId;
    ctrler->mapId = mapId;
    LocalData::cache->mapCtrler = ctrler;
}

// What the board does before it generates: size, then new records.
inline void PrepareBoard(MapGenr& genr) {
    genr.Init();
    auto& cache = *LocalData::cache;
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.map->row = genr.row();
    cache.map->col = genr.col();
    cache.map->mapId = cache.mapCtrler->mapId;
    cache.cardBag = std::make_shared<CardBag>();
}

inline void Generate(MapGenr& genr) {
    PrepareBoard(genr);
    genr.GenrInstant();
}

// The tile pictures, in the order the board draws its cells.
inline void DrawTiles(MapGenr& genr) {
    auto& cache = *LocalData::cache;
    const std::string mapId = cache.map->mapId.value_or("");
    for (int r = genr.row() - 1; r >= 0; --r)
        for (int c = 0; c < genr.col(); ++c) {
            const MapCellType type = genr.Get(r, c);
            if (type == MapCellType::Empty) continue;
            bool broken = false;
            for (const auto& e : cache.map->elemts)
                if (e->idx == Vec2Int{r, c} && e->type == MapCellType::Monster && e->broken) broken = true;
            TileArt::Pick(mapId, type, {r, c}, broken);
        }
}

// The run as stored, with the order counter it has reached.
inline std::string RunText() {
    LocalData::cache->next = GameContext::next;
    return StoredForm::Write(*LocalData::cache);
}

inline int Count(MapCellType type) {
    const auto& grid = *LocalData::cache->logicMap;
    int n = 0;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid(r, c) == type) ++n;
    return n;
}

}  // namespace dtest
