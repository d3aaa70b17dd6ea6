/*
 * Stores a dungeon map as one row per cell and changes, reads or removes cells by their
 * coordinates. The constructor logs the library's version, then creates the table on the
 * connection the base class opened. Row and column together form the primary key, so inserts
 * refuse a cell that already exists, and a changed kind has to go through Update. Reads return a
 * live reader that the caller steps through.
 */
#include "foundation/databank/MapDb.h"

#include <string>

#include "platform/engine/Log.h"

namespace DataBank {
namespace {
std::string Q(const char* name) { return QuoteName(name); }
int Int(MapCellType t) { return static_cast<int>(t); }
}  // namespace

MapDb::MapDb() {
    {
        // The inner block closes the reader before the table is created. Read() has to come before
        // GetString(0), because a new reader isn't on a row yet.
        DbCommand cmd = GetDbCommand();
        cmd.CommandText = "select sqlite_version() AS sqlite_version";
        DbDataReader reader = cmd.ExecuteReader();
        std::string version = reader.Read() ? reader.GetString(0) : "";
        engine::Log::Info(std::string(Tag) + "sqliteVersion: " + version);
    }
    Exec("CREATE TABLE IF NOT EXISTS " + Q(TABLE_NAME) + " (" +  //
         Q(KEY_ROW) + " INTEGER NOT NULL DEFAULT 0, " +           //
         Q(KEY_COL) + " INTEGER NOT NULL DEFAULT 0, " +           //
         Q(KEY_TYPE) + " INTEGER NOT NULL DEFAULT 0, " +          //
         "PRIMARY KEY (" + Q(KEY_ROW) + ", " + Q(KEY_COL) + "))");
}

void MapDb::AddData(int row, int col, MapCellType type) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "INSERT INTO " + Q(TABLE_NAME) + " (" + Q(KEY_ROW) + ", " + Q(KEY_COL) + ", " + Q(KEY_TYPE) +
                      ") VALUES " + ParamMarks(3);
    cmd.AddParameter(row);
    cmd.AddParameter(col);
    cmd.AddParameter(Int(type));
    cmd.ExecuteNonQuery();
}

void MapDb::AddDatas(const std::vector<MapDbData>& datas) {
    // An insert needs at least one value group: an empty list adds nothing.
    if (datas.empty()) return;
    DbCommand cmd = GetDbCommand();
    cmd.CommandText =
        "INSERT INTO " + Q(TABLE_NAME) + " (" + Q(KEY_ROW) + ", " + Q(KEY_COL) + ", " + Q(KEY_TYPE) + ") VALUES ";
    // Text and parameters grow together: two records give "(?, ?, ?), (?, ?, ?)" and six values.
    // As this is a single statement, one duplicate cell makes the whole list fail and no record
    // stays. SQLite limits the parameters of a statement, and each record uses three.
    for (size_t i = 0; i < datas.size(); ++i) {
        cmd.CommandText += (i ? ", " : "") + ParamMarks(3);
        cmd.AddParameter(datas[i].row);
        cmd.AddParameter(datas[i].col);
        cmd.AddParameter(Int(datas[i].type));
    }
    engine::Log::Info(std::string(Tag) + cmd.CommandText);
    cmd.ExecuteNonQuery();
}

DbDataReader MapDb::GetDataByRowAndCol(int row, int col) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "SELECT * FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_ROW) + " = ? AND " + Q(KEY_COL) + " = ?";
    cmd.AddParameter(row);
    cmd.AddParameter(col);
    return cmd.ExecuteReader();
}

// The type is bound first because SET stands before WHERE. A cell without a row is left absent,
// with no error.
void MapDb::Update(MapCellType type, Vec2Int idx) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "UPDATE " + Q(TABLE_NAME) + " SET " + Q(KEY_TYPE) + " = ? WHERE " + Q(KEY_ROW) + " = ? AND " +
                      Q(KEY_COL) + " = ?";
    cmd.AddParameter(Int(type));
    cmd.AddParameter(idx.x);
    cmd.AddParameter(idx.y);
    cmd.ExecuteNonQuery();
}

void MapDb::DeleteDataByRowAndCol(int row, int col) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "DELETE FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_ROW) + " = ? AND " + Q(KEY_COL) + " = ?";
    cmd.AddParameter(row);
    cmd.AddParameter(col);
    engine::Log::Info(std::string(Tag) + cmd.CommandText);
    cmd.ExecuteNonQuery();
}

void MapDb::DeleteAllData() {
    engine::Log::Info(std::string(Tag) + "Deleting Table");
    // Empties the table but keeps it, so new cells can be added straight away.
    SqliteHelper::DeleteAllData(TABLE_NAME);
}

DbDataReader MapDb::GetAllData() { return SqliteHelper::GetAllData(TABLE_NAME); }

}  // namespace DataBank
