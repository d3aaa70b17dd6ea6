/*
 * Looks up a tile's picture name in the map table: flat ground is settled without asking for the
 * cell's stored index, and an index outside the road or obstacle list gives an empty name.
 */
#include "dungeon/generation/TileArt.h"

#include <vector>

#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

std::string TileArt::Pick(const std::string& mapId, MapCellType type, Vec2Int idx, bool brokenMonster) {
    if (IsFlat(type, brokenMonster)) return ConfigRead::Get<std::string>("地图表", mapId, "平地图");
    const bool isObs = type == MapCellType::Obs;
    const int k = LocalData::cache->GetMapImg(mapId, isObs, idx);
    auto list = ConfigRead::Get<std::vector<std::string>>("地图表", mapId, isObs ? "障碍图片" : "道路图片");
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : std::string();
}
