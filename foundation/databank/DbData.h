#pragma once
// Row records of the bank's three tables.
#include "foundation/types/Types.h"

namespace DataBank {

struct CardDbData {
    CardType type{};
    int val = 0;
    int hp = 0;
    int id = 0;      // the card identifier ("CardId")
    int autoId = 0;  // the row's own "id", given by the table
    CardDbData() = default;
    CardDbData(int id, CardType type, int hp, int val) : type(type), val(val), hp(hp), id(id) {}
};

struct FightingDbData {
    int hp = 1;
    int id = 0;
    int idx = 0;
    int val = 0;
    CardType cardType{};
    FightingDbData() = default;
    FightingDbData(int idx, int id, int hp, CardType cardType, int val)
        : hp(hp), id(id), idx(idx), val(val), cardType(cardType) {}
};

struct MapDbData {
    MapCellType type{};
    int row = 0;
    int col = 0;
    MapDbData() = default;
    MapDbData(int row, int col, MapCellType type) : type(type), row(row), col(col) {}
};

}  // namespace DataBank
