/*
 * Makes a run's random choices and stores them: a cell's image on first request, and the week's
 * map and size.
 */
#include "foundation/saves/CacheSave.h"

#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableContent.h"

int CacheSave::GetMapImg(const std::string& mapId, bool isObs, Vec2Int idx) {
    // Needs map to be set, as the grid takes its size from it.
    if (!imgs) imgs = Array2D<int>(map->row, map->col);
    int& entry = imgs->at(idx.x, idx.y);
    // 0 marks a cell not drawn yet, so draw 2 is stored as 3 and returned as 2.
    if (entry == 0) {
        auto list = ConfigRead::Get<std::vector<std::string>>("地图表", mapId, isObs ? "障碍图片" : "道路图片");
        int draw = G::RamOrder(0, static_cast<int>(list.size()));
        entry = draw + 1;
    }
    return entry - 1;
}

void CacheSave::MapCtrler::Genr() {
    // Local clock readings on both ends: every zone gets the same number for the same reset.
    seed = static_cast<int>(nextTime.EpochSeconds());
    // Restarts the order counter before the draws; map comes before size, and swapping them would
    // change the results.
    GameContext::next = seed;
    std::vector<int> weights;
    std::vector<std::string> ids;
    for (const tabledb::Row* row : TableContent::Open().GetTable("地图表").Rows()) {
        weights.push_back(row->Get<int32_t>("权重"));
        ids.push_back(row->Get<std::string>("ID"));
    }
    int pick = G::RamOrderWeighted(weights);
    if (pick >= 0) mapId = ids[static_cast<size_t>(pick)];
    int size = G::RamOrder(0, 2);
    sizeId = "mapsize_" + std::to_string(size);
}
