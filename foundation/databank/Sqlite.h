#pragma once
// A thin client over libsqlite3 in the shape the data bank is written against:
// a connection, commands whose values are always bound as parameters, and
// forward-only readers. Errors of the library are thrown as SqliteError with
// SQLite's own code and message.
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace DataBank {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, int extendedCode, const std::string& message)
        : std::runtime_error(message), code(code), extendedCode(extendedCode) {}
    int code;          // primary result code, e.g. SQLITE_CONSTRAINT
    int extendedCode;  // e.g. SQLITE_CONSTRAINT_PRIMARYKEY
};

class DbConnection;

// Forward-only reader over the rows of one statement. Returned open; Close()
// (or destruction) finalises the statement.
class DbDataReader {
public:
    DbDataReader() = default;
    DbDataReader(DbDataReader&& other) noexcept;
    DbDataReader& operator=(DbDataReader&& other) noexcept;
    DbDataReader(const DbDataReader&) = delete;
    DbDataReader& operator=(const DbDataReader&) = delete;
    ~DbDataReader();

    // Moves to the next row; false once the rows are spent.
    bool Read();
    int FieldCount() const;
    std::string GetName(int ordinal) const;
    // The ordinal of a column by name; throws std::out_of_range when absent.
    int GetOrdinal(const std::string& name) const;
    bool IsDBNull(int ordinal) const;
    int GetInt32(int ordinal) const;
    int64_t GetInt64(int ordinal) const;
    std::string GetString(int ordinal) const;
    bool IsClosed() const { return _stmt == nullptr; }
    void Close();

private:
    friend class DbCommand;
    DbDataReader(sqlite3* db, sqlite3_stmt* stmt) : _db(db), _stmt(stmt) {}
    void CheckRow(int ordinal) const;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _stmt = nullptr;
    bool _onRow = false;
    bool _done = false;
};

// One statement text with its parameters, bound in order to the "?" marks.
class DbCommand {
public:
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;

    explicit DbCommand(DbConnection& connection) : _connection(&connection) {}

    std::string CommandText;

    void AddParameter(int64_t value) { _params.emplace_back(value); }
    void AddParameter(int value) { _params.emplace_back(static_cast<int64_t>(value)); }
    void AddParameter(const std::string& value) { _params.emplace_back(value); }
    void AddNullParameter() { _params.emplace_back(nullptr); }
    void ClearParameters() { _params.clear(); }
    const std::vector<Value>& Parameters() const { return _params; }

    // Runs the statement to its end; the number of rows it changed.
    int ExecuteNonQuery();
    DbDataReader ExecuteReader();

private:
    sqlite3_stmt* Prepare(sqlite3* db);
    DbConnection* _connection;
    std::vector<Value> _params;
};

class DbConnection {
public:
    // `path` is the database file (created when missing).
    explicit DbConnection(std::string path = "") : _path(std::move(path)) {}
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;
    ~DbConnection();

    void Open();
    // Readers still open keep their statements; the library frees the
    // connection once the last of them is closed.
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }
    DbCommand CreateCommand() { return DbCommand(*this); }
    // The open handle; throws when the connection is closed.
    sqlite3* Handle() const;

private:
    std::string _path;
    sqlite3* _db = nullptr;
};

// Throws SqliteError for the last error on `db`.
[[noreturn]] void ThrowSqlite(sqlite3* db, int rc);

}  // namespace DataBank
