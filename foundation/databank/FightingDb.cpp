/*
 * Keeps a fight's cards in one SQLite table and hands them back through open readers. The base
 * class has opened the connection before the constructor here creates the table. Statement texts
 * are built from quoted names and "?" marks, so the order of the AddParameter calls must match the
 * order of the marks. Lists go in through AddDatas, which wraps single inserts in a savepoint.
 */
#include "foundation/databank/FightingDb.h"

#include <string>

#include "platform/engine/Log.h"

namespace DataBank {
namespace {
std::string Q(const char* name) { return QuoteName(name); }
int Int(CardType t) { return static_cast<int>(t); }
}  // namespace

// idx is the primary key, so a second card at the same idx is refused, while id may repeat. SELECT
// * yields the columns in this order: CardType is ordinal 3 and val ordinal 4, the reverse of
// their order in Insert.
FightingDb::FightingDb() {
    Exec("CREATE TABLE IF NOT EXISTS " + Q(TABLE_NAME) + " (" +  //
         Q(KEY_IDX) + " INTEGER UNIQUE PRIMARY KEY, " +           //
         Q(KEY_ID) + " INTEGER NOT NULL, " +                      //
         Q(KEY_HP) + " INTEGER NOT NULL DEFAULT 1, " +            //
         Q(KEY_TYPE) + " INTEGER NOT NULL DEFAULT 0, " +          //
         Q(KEY_VAL) + " INTEGER NOT NULL DEFAULT 1)");
}

void FightingDb::AddDatas(const std::vector<FightingDbData>& datas) {
    // All or nothing: a record refused half-way leaves no part of the list behind.
    Exec("SAVEPOINT fighting_add");
    try {
        for (const FightingDbData& d : datas) Insert(d);
    } catch (...) {
        // ROLLBACK TO undoes the inserts but leaves the savepoint open; the RELEASE after it
        // closes it.
        Exec("ROLLBACK TO fighting_add");
        Exec("RELEASE fighting_add");
        throw;
    }
    Exec("RELEASE fighting_add");
}

void FightingDb::Insert(const FightingDbData& d) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "INSERT INTO " + Q(TABLE_NAME) + " (" + Q(KEY_IDX) + ", " + Q(KEY_ID) + ", " + Q(KEY_HP) + ", " +
                      Q(KEY_VAL) + ", " + Q(KEY_TYPE) + ") VALUES " + ParamMarks(5);
    cmd.AddParameter(d.idx);
    cmd.AddParameter(d.id);
    cmd.AddParameter(d.hp);
    cmd.AddParameter(d.val);
    cmd.AddParameter(Int(d.cardType));
    cmd.ExecuteNonQuery();
}

// The row is found by the idx argument and data.idx is ignored, so a card can't change its slot
// here.
void FightingDb::UpdateData(const FightingDbData& data, int idx) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "UPDATE " + Q(TABLE_NAME) + " SET " + Q(KEY_ID) + " = ?, " + Q(KEY_HP) + " = ?, " +
                      Q(KEY_VAL) + " = ?, " + Q(KEY_TYPE) + " = ? WHERE " + Q(KEY_IDX) + " = ?";
    cmd.AddParameter(data.id);
    cmd.AddParameter(data.hp);
    cmd.AddParameter(data.val);
    cmd.AddParameter(Int(data.cardType));
    cmd.AddParameter(idx);
    cmd.ExecuteNonQuery();
}

void FightingDb::MultiUpdateCardType(CardType type, const std::vector<int>& idxs) {
    if (idxs.empty()) return;
    DbCommand cmd = GetDbCommand();
    // Three indices give "IN (?, ?, ?)": the type is bound first, then the indices as parameters 2
    // to 4.
    cmd.CommandText = "UPDATE " + Q(TABLE_NAME) + " SET " + Q(KEY_TYPE) + " = ? WHERE " + Q(KEY_IDX) + " IN " +
                      ParamMarks(idxs.size());
    cmd.AddParameter(Int(type));
    for (int i : idxs) cmd.AddParameter(i);
    cmd.ExecuteNonQuery();
}

DbDataReader FightingDb::GetDataById(int idx) {
    engine::Log::Info(std::string(Tag) + "Getting Card: " + std::to_string(idx));
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "SELECT * FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_IDX) + " = ?";
    cmd.AddParameter(idx);
    return cmd.ExecuteReader();
}

void FightingDb::DeleteDataById(int id) {
    engine::Log::Info(std::string(Tag) + "Deleting Card: " + std::to_string(id));
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "DELETE FROM " + Q(TABLE_NAME) + " WHERE " + Q(KEY_ID) + " = ?";
    cmd.AddParameter(id);
    cmd.ExecuteNonQuery();
}

void FightingDb::DeleteAllData() {
    engine::Log::Info(std::string(Tag) + "Deleting Table");
    SqliteHelper::DeleteAllData(TABLE_NAME);
}

DbDataReader FightingDb::GetAllData() { return SqliteHelper::GetAllData(TABLE_NAME); }

}  // namespace DataBank
