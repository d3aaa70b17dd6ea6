/*
 * Wraps SQLite handles so that failures become exceptions and statements are finalised by their
 * owner. A command gets the handle from its connection when it is executed, and Prepare compiles
 * the text and binds the values. ExecuteNonQuery then runs the statement to its end and finalises
 * it, while ExecuteReader passes it to a reader that steps it row by row. A command keeps a plain
 * pointer to its connection, so the connection must outlive it.
 */
#include "foundation/databank/Sqlite.h"

#include <utility>

namespace DataBank {

// With extended codes on, rc carries detail in its upper bits; the low byte is the primary code. A
// duplicate primary key gives 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT.
void ThrowSqlite(sqlite3* db, int rc) {
    int extended = db ? sqlite3_extended_errcode(db) : rc;
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc & 0xff, extended, msg);
}

// ---- DbConnection ----

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open() {
    if (_db) return;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle that holds the error text, so the text is copied
        // before the handle is closed.
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        int extended = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw SqliteError(rc & 0xff, extended, msg + " (" + _path + ")");
    }
    sqlite3_extended_result_codes(db, 1);
    // Set only after success, so a failed Open leaves the connection closed and can be tried
    // again.
    _db = db;
}

void DbConnection::Close() {
    if (!_db) return;
    sqlite3_close_v2(_db);
    _db = nullptr;
}

sqlite3* DbConnection::Handle() const {
    if (!_db) throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "the connection is closed");
    return _db;
}

// ---- DbCommand ----

sqlite3_stmt* DbCommand::Prepare(sqlite3* db) {
    // The caller owns the returned statement and has to finalise it.
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, CommandText.c_str(), static_cast<int>(CommandText.size()), &stmt, &tail);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc);
    // Text made up of blanks or SQL comments compiles without an error but yields no statement.
    if (!stmt) throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "empty statement");
    // One statement per command: trailing text would otherwise be ignored silently.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';') {
            sqlite3_finalize(stmt);
            throw SqliteError(SQLITE_MISUSE, SQLITE_MISUSE, "a command holds exactly one statement");
        }
    }
    // SQLite reads an unbound mark as NULL, so the counts are compared before anything is bound.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(_params.size())) {
        sqlite3_finalize(stmt);
        throw SqliteError(SQLITE_RANGE, SQLITE_RANGE,
                          "statement has " + std::to_string(sqlite3_bind_parameter_count(stmt)) +
                              " parameters, command has " + std::to_string(_params.size()));
    }
    for (size_t i = 0; i < _params.size(); ++i) {
        // SQLite numbers parameters from 1, the vector from 0.
        int at = static_cast<int>(i) + 1;
        const Value& v = _params[i];
        if (std::holds_alternative<int64_t>(v))
            rc = sqlite3_bind_int64(stmt, at, std::get<int64_t>(v));
        else if (std::holds_alternative<std::string>(v)) {
            const auto& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the text. A reader may outlive the command and
            // its _params, so the statement can't point into them.
            rc = sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else
            rc = sqlite3_bind_null(stmt, at);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            ThrowSqlite(db, rc);
        }
    }
    return stmt;
}

int DbCommand::ExecuteNonQuery() {
    sqlite3* db = _connection->Handle();
    sqlite3_stmt* stmt = Prepare(db);
    int rc;
    // Rows the statement returns are dropped; stopping at the first one would leave the work
    // unfinished.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // Finalize reports the same error; keep the message from the step.
        std::string msg = sqlite3_errmsg(db);
        int extended = sqlite3_extended_errcode(db);
        sqlite3_finalize(stmt);
        throw SqliteError(rc & 0xff, extended, msg);
    }
    sqlite3_finalize(stmt);
    // This count belongs to the latest INSERT, UPDATE or DELETE on the connection, so it says
    // nothing about a CREATE TABLE or SAVEPOINT.
    return sqlite3_changes(db);
}

// Nothing is stepped yet: errors in running the query surface at the reader's first Read().
DbDataReader DbCommand::ExecuteReader() {
    sqlite3* db = _connection->Handle();
    return DbDataReader(db, Prepare(db));
}

// ---- DbDataReader ----

DbDataReader::DbDataReader(DbDataReader&& other) noexcept
    : _db(std::exchange(other._db, nullptr)),
      _stmt(std::exchange(other._stmt, nullptr)),
      _onRow(std::exchange(other._onRow, false)),
      _done(std::exchange(other._done, false)) {}

DbDataReader& DbDataReader::operator=(DbDataReader&& other) noexcept {
    // Without this check, a self-move would finalise the reader's own statement.
    if (this != &other) {
        Close();
        _db = std::exchange(other._db, nullptr);
        _stmt = std::exchange(other._stmt, nullptr);
        _onRow = std::exchange(other._onRow, false);
        _done = std::exchange(other._done, false);
    }
    return *this;
}

DbDataReader::~DbDataReader() { Close(); }

void DbDataReader::Close() {
    if (_stmt) sqlite3_finalize(_stmt);
    _stmt = nullptr;
    _onRow = false;
    _done = true;
}

bool DbDataReader::Read() {
    if (!_stmt || _done) return false;
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) {
        _onRow = true;
        return true;
    }
    _onRow = false;
    // Set before the throw, so later calls return false after an error too. Another step could
    // start the statement again from its first row.
    _done = true;
    if (rc != SQLITE_DONE) ThrowSqlite(_db, rc);
    return false;
}

int DbDataReader::FieldCount() const { return _stmt ? sqlite3_column_count(_stmt) : 0; }

std::string DbDataReader::GetName(int ordinal) const {
    if (!_stmt || ordinal < 0 || ordinal >= FieldCount()) throw std::out_of_range("no column " + std::to_string(ordinal));
    const char* n = sqlite3_column_name(_stmt, ordinal);
    return n ? n : "";
}

// The match is case-sensitive and the first of several equal names wins. It works before the first
// Read(), but a closed reader has no columns and throws.
int DbDataReader::GetOrdinal(const std::string& name) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (GetName(i) == name) return i;
    throw std::out_of_range("no column named '" + name + "'");
}

void DbDataReader::CheckRow(int ordinal) const {
    if (!_stmt || !_onRow) throw std::logic_error("the reader is not on a row");
    if (ordinal < 0 || ordinal >= FieldCount()) throw std::out_of_range("no column " + std::to_string(ordinal));
}

// Ask this before GetString on the same column, since SQLite leaves the type undefined after a
// conversion.
bool DbDataReader::IsDBNull(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_type(_stmt, ordinal) == SQLITE_NULL;
}

// NULL and non-numeric text read as 0, and a wider integer keeps its low 32 bits; IsDBNull tells
// NULL from a real 0.
int DbDataReader::GetInt32(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_int(_stmt, ordinal);
}

int64_t DbDataReader::GetInt64(int ordinal) const {
    CheckRow(ordinal);
    return sqlite3_column_int64(_stmt, ordinal);
}

std::string DbDataReader::GetString(int ordinal) const {
    CheckRow(ordinal);
    // The text is fetched before its length, so that the byte count refers to the UTF-8 form.
    const unsigned char* t = sqlite3_column_text(_stmt, ordinal);
    int n = sqlite3_column_bytes(_stmt, ordinal);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}

}  // namespace DataBank
