/*
 * Opens the bank's file for a table class and supplies the statements that work on a table given
 * by name. Construction creates the folder and opens the connection, so a derived constructor can
 * run Exec at once. The virtual operations throw here until a table class overrides them. Commands
 * and readers come from the instance's own connection.
 */
#include "foundation/databank/SqliteHelper.h"

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace DataBank {

// The name a"b becomes "a""b", so a quote inside a name can't end the identifier early.
std::string QuoteName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// 3 gives "(?, ?, ?)" and 0 gives "()".
std::string ParamMarks(size_t n) {
    std::string s = "(";
    for (size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s + ")";
}

SqliteHelper::SqliteHelper()
    : dbConnectionStr(std::string("URI=file:") + engine::Paths::PersistentDataPath() + "/" + DB_NAME),
      dbConnection(engine::Paths::PersistentDataPath() + "/" + DB_NAME) {
    engine::Log::Info("dbConnectionStr" + dbConnectionStr);
    std::error_code ec;
    // SQLite creates a missing file but not a missing folder. A failure here is left in ec; if the
    // folder is then absent, Open throws.
    std::filesystem::create_directories(engine::Paths::PersistentDataPath(), ec);
    dbConnection.Open();
}

SqliteHelper::~SqliteHelper() { dbConnection.Close(); }

DbCommand SqliteHelper::GetDbCommand() { return dbConnection.CreateCommand(); }

DbDataReader SqliteHelper::GetAllData(const std::string& tname) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "SELECT * FROM " + QuoteName(tname);
    return cmd.ExecuteReader();
}

void SqliteHelper::DeleteAllData(const std::string& tname) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = "DELETE FROM " + QuoteName(tname);
    cmd.ExecuteNonQuery();
}

DbDataReader SqliteHelper::GetNumOfRows(const std::string& tname) {
    DbCommand cmd = GetDbCommand();
    // Ids 3 and 7 give 8, whatever the number of rows. MAX over no rows is NULL, which COALESCE
    // turns into 0. The table must have an id column.
    cmd.CommandText = "SELECT COALESCE(MAX(id)+1, 0) FROM " + QuoteName(tname);
    return cmd.ExecuteReader();
}

// Commands can still be made afterwards, but executing one throws.
void SqliteHelper::Close() { dbConnection.Close(); }

void SqliteHelper::Exec(const std::string& sql) {
    DbCommand cmd = GetDbCommand();
    cmd.CommandText = sql;
    cmd.ExecuteNonQuery();
}

// It never returns, which is why the value-returning bodies below need no return statement.
void SqliteHelper::NotImplemented(const char* message) {
    std::string line = std::string(Tag) + message;
    engine::Log::Info(line);
    throw NotImplementedError(line);
}

// The two spellings are the messages as they have always been logged.
DbDataReader SqliteHelper::GetDataById(int) { NotImplemented("This function is not implemnted"); }
DbDataReader SqliteHelper::GetDataByString(const std::string&) { NotImplemented("This function is not implemnted"); }
void SqliteHelper::DeleteDataById(int) { NotImplemented("This function is not implemented"); }
void SqliteHelper::DeleteDataByString(const std::string&) { NotImplemented("This function is not implemented"); }
DbDataReader SqliteHelper::GetAllData() { NotImplemented("This function is not implemented"); }
void SqliteHelper::DeleteAllData() { NotImplemented("This function is not implemnted"); }
DbDataReader SqliteHelper::GetNumOfRows() { NotImplemented("This function is not implemnted"); }

}  // namespace DataBank
