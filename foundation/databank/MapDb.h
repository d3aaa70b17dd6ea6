#pragma once
// Table "DungeonMap": one cell kind per (row, col).
#include <array>
#include <string_view>
#include <vector>

#include "foundation/databank/DbData.h"
#include "foundation/databank/SqliteHelper.h"

namespace DataBank {

class MapDb : public SqliteHelper {
public:
    static constexpr const char* CLASS_NAME = "MapDb";

    MapDb();

    using SqliteHelper::DeleteAllData;
    using SqliteHelper::GetAllData;

    void AddData(int row, int col, MapCellType type);
    // One insert with one value group per record, in list order.
    void AddDatas(const std::vector<MapDbData>& datas);
    DbDataReader GetDataByRowAndCol(int row, int col);
    // idx.x is the row, idx.y the column.
    void Update(MapCellType type, Vec2Int idx);
    void DeleteDataByRowAndCol(int row, int col);
    void DeleteAllData() override;
    DbDataReader GetAllData() override;

private:
    static constexpr const char* Tag = "Zem: MapDb:\t";
    static constexpr const char* TABLE_NAME = "DungeonMap";
    static constexpr const char* KEY_ROW = "row";
    static constexpr const char* KEY_COL = "col";
    static constexpr const char* KEY_TYPE = "type";
    static constexpr std::array<std::string_view, 3> COLUMNS = {KEY_ROW, KEY_COL, KEY_TYPE};
};

}  // namespace DataBank
