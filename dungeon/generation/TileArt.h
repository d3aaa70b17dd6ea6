#pragma once
// Which picture a board tile shows. Road and obstacle tiles take an entry of
// the map theme's lists, drawn once per cell on the order stream and kept with
// the run; the board draws its tiles from the last row down, columns upward,
// so the draws follow that order.
#include <string>

#include "foundation/types/Types.h"

class TileArt {
public:
    // The picture name (under "Images/Maps/") for a cell of kind `type`;
    // `brokenMonster` when a broken monster piece stands on it.
    static std::string Pick(const std::string& mapId, MapCellType type, Vec2Int idx, bool brokenMonster);
    // Rune stones, the tower and broken monsters stand on the theme's flat ground.
    static bool IsFlat(MapCellType type, bool brokenMonster) {
        return type == MapCellType::Rune || type == MapCellType::Magic ||
               (type == MapCellType::Monster && brokenMonster);
    }
};
