/*
 * Builds and runs the SQL statements of one table. Table and column names are quoted into the
 * text, while values are bound to question marks, so the order of the AddParameter calls must
 * follow the order of the marks. The constructor makes sure the table exists before any other
 * method runs, and the queries hand their reader to the caller.
 */
#include "foundation/databank/CardDb.h"

#include <string>

#include "platform/engine/Log.h"

namespace DataBank {
namespace {
std::string Q(const char* name) { return QuoteName(name); }
int Int(CardType t) { return static_cast<int>(t); }
}  // namespace

// An existing table is left as it is, rows included, so a column changed here does not reach a
// database that already has the table.
CardDb::CardDb() {
    Exec("CREATE TABLE IF NOT EXISTS " + Q(TABLE_NAME) + " (" +                      //
         Q(KEY_ID) + " INTEGER UNIQUE PRIMARY KEY AUTOINCREMENT, " +                  //
         Q(KEY_TYPE) + " INTEGER NOT NULL DEFAULT 0, " +                              //
         Q(KEY_HP) + " INTEGER NOT NULL DEFAULT 0, " +                                //
         Q(KEY_CARD_ID) + " INTEGER NOT NULL, " +                                     //
         Q(KEY_LEVEL) + " INTEGER NOT NULL, " +                                       //
         Q(KEY_MONSTER) + " INTEGER NOT NULL, " +                                     //
         Q(KEY_VAL) + " INTEGER NOT NULL DEFAULT 1)");
}

DbCommand CardDb::InsertCommand(const std::vector<CardDbData>& datas, int levelId, int monsterId) {
    DbCommand cmd = GetDbCommand();
    // This column order must match the AddParameter calls below: the monster comes before the
    // level, although the arguments arrive the other way round. The row's "id" is left out because
    // SQLite assigns it.
    cmd.CommandText = "INSERT INTO " + Q(TABLE_NAME) + " (" + Q(KEY_CARD_ID) + ", " + Q(KEY_TYPE) + ", " +
                      Q(KEY_HP) + ", " + Q(KEY_VAL) + ", " + Q(KEY_MONSTER) + ", " + Q(KEY_LEVEL) + ") VALUES ";
    for (size_t i = 0; i < datas.size(); ++i) {
        const CardDbData& d = datas[i];
        // Each record adds one group of six marks and six values; two records give two groups
        // joined by a comma and twelve values.
        cmd.CommandText += (i ? ", " : "") + ParamMarks(6);
        cmd.AddParameter(d.id);
        cmd.AddParameter(Int(d.type));
        cmd.AddParameter(d.hp);
        cmd.AddParameter(d.val);
        cmd.AddParameter(monsterId);
        cmd.AddParameter(levelId);
    }
    return cmd;
}

void CardDb::AddData(int, const CardDbData& data, int levelId, int monsterId) {
    InsertCommand({data}, levelId, monsterId).ExecuteNonQuery();
}

void CardDb::AddDatas(const std::vector<CardDbData>& datas, int levelId, int monsterId) {
    // An insert needs at least one value group: an empty list adds nothing.
    if (datas.empty()) return;
    // One statement for the whole list, so a failing row leaves none of the others inserted.
    DbCommand cmd = InsertCommand(datas, levelId, monsterId);
    engine::Log::Info(std::string(Tag) + "dbcmd.CommandText: " + cmd.CommandText);
    cmd.ExecuteNonQuery();
}

DbDataReader CardDb::GetDataById(int id) {
    engine::Log::Info(std::string(Tag) + "Getting Cards by id: " + std::to_string(id));
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "SELECT * FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_ID) + " = ?";
    // Matches the row's own "id", not "CardId"; that column is unique, so the reader holds at most
    // one row.
    cmd.AddParameter(id);
    return cmd.ExecuteReader();
}

DbDataReader CardDb::GetDataByLevelAndMonster(int levelId, int monsterId) {
    engine::Log::Info(std::string(Tag) + "Getting Cards by level: " + std::to_string(levelId));
    DbCommand cmd = GetDbCommand();
    cmd.CommandText =
        "SELECT * FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_LEVEL) + " = ? AND " + Q(KEY_MONSTER) + " = ?";
    // The level is bound first because its mark comes first in the WHERE clause.
    cmd.AddParameter(levelId);
    cmd.AddParameter(monsterId);
    return cmd.ExecuteReader();
}

DbDataReader CardDb::GetDataByMonster(int monsterId) {
    engine::Log::Info(std::string(Tag) + "Getting Cards by monster: " + std::to_string(monsterId));
    DbCommand cmd = GetDbCommand();
    // No level condition, so the result spans the monster's cards of all levels.
    cmd.CommandText = "SELECT * FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_MONSTER) + " = ?";
    cmd.AddParameter(monsterId);
    return cmd.ExecuteReader();
}

void CardDb::DeleteDataById(int id) {
    engine::Log::Info(std::string(Tag) + "Deleting Card: " + std::to_string(id));
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "DELETE FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_ID) + " = ?";
    cmd.AddParameter(id);
    engine::Log::Info(std::string(Tag) + cmd.CommandText);
    cmd.ExecuteNonQuery();
}

void CardDb::MultiUpdateCardType(CardType type, const std::vector<int>& idxs) {
    // Without identifiers there is nothing to update and no marks to put after IN.
    if (idxs.empty()) return;
    DbCommand cmd = GetDbCommand();
    cmd.CommandText =
        "UPDATE " + Q(TABLE_NAME) + " SET " + Q(KEY_TYPE) + " = ? WHERE " + Q(KEY_ID) + " IN " + ParamMarks(idxs.size());
    // The type fills the mark in SET, ahead of those in IN: for three rows the values are the
    // type, then the three row identifiers.
    cmd.AddParameter(Int(type));
    for (int i : idxs) cmd.AddParameter(i);
    cmd.ExecuteNonQuery();
}

void CardDb::DeleteAllData() {
    engine::Log::Info(std::string(Tag) + "Deleting Table");
    // The qualified call picks the base class's version, which takes the table name.
    SqliteHelper::DeleteAllData(TABLE_NAME);
}

DbDataReader CardDb::GetAllData() { return SqliteHelper::GetAllData(TABLE_NAME); }

}  // namespace DataBank
