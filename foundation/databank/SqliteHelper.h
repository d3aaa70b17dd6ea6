#pragma once
// Base of the local data bank's table classes: one connection to
// "KestrelmoorDb.db" in the persistent data folder per instance. Values always
// travel as bound parameters; only fixed table and column names (quoted as
// identifiers) are ever part of a statement's text.
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/databank/Sqlite.h"

namespace DataBank {

// Raised by the operations a table class does not offer.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// `name` as an SQL identifier: in double quotes, inner quotes doubled.
std::string QuoteName(std::string_view name);
// "(?, ?, ...)" with n parameter marks.
std::string ParamMarks(size_t n);

class SqliteHelper {
public:
    SqliteHelper();
    virtual ~SqliteHelper();
    SqliteHelper(const SqliteHelper&) = delete;
    SqliteHelper& operator=(const SqliteHelper&) = delete;

    std::string dbConnectionStr;
    DbConnection dbConnection;

    DbCommand GetDbCommand();
    DbDataReader GetAllData(const std::string& tname);
    void DeleteAllData(const std::string& tname);
    // The next free "id" of the table: MAX(id)+1, or 0 for an empty table.
    DbDataReader GetNumOfRows(const std::string& tname);
    void Close();

    virtual DbDataReader GetDataById(int id);
    virtual DbDataReader GetDataByString(const std::string& str);
    virtual void DeleteDataById(int id);
    virtual void DeleteDataByString(const std::string& id);
    virtual DbDataReader GetAllData();
    virtual void DeleteAllData();
    virtual DbDataReader GetNumOfRows();

    // The file's name inside the persistent data folder.
    static constexpr const char* FileName() { return DB_NAME; }

protected:
    // Runs `sql` with no parameters (table creation and the like).
    void Exec(const std::string& sql);

private:
    static constexpr const char* Tag = "Zem: SqliteHelper:\t";
    static constexpr const char* DB_NAME = "KestrelmoorDb.db";
    [[noreturn]] static void NotImplemented(const char* message);
};

}  // namespace DataBank
