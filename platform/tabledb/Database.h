#pragma once
// The table database: tables of typed fields and ordered rows, looked up by
// name or by 128-bit identifier. Rows have a position from 0 (the table order);
// deleting a row moves the rows after it up by one. Handles (Table&, Field&,
// Row&) stay valid for the database's lifetime: a removed table, field or row
// is only marked deleted. Tables and fields are found by name through a hash;
// rows by the value of a column through the column's index (RowsWith...).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/tabledb/Content.h"
#include "platform/tabledb/Errors.h"
#include "platform/tabledb/Id.h"
#include "platform/tabledb/Kinds.h"

namespace tabledb {

class Table;
class Database;

namespace detail {
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V>
using ByName = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
template <class T>
struct IsAssetRef : std::false_type {};
template <FieldKind K>
struct IsAssetRef<AssetRef<K>> : std::true_type {
    static constexpr FieldKind kind = K;
};
template <class T>
inline constexpr bool ALWAYS_FALSE = false;
template <class U>
constexpr std::string_view TypeLabel() {
    if constexpr (std::is_enum_v<U>) return "enum";
    else if constexpr (std::is_same_v<U, int32_t>) return "int";
    else if constexpr (std::is_same_v<U, float>) return "float";
    else if constexpr (std::is_same_v<U, bool>) return "bool";
    else if constexpr (std::is_same_v<U, std::string>) return "string";
    else if constexpr (std::is_same_v<U, engine::Vec2>) return "Vec2";
    else if constexpr (std::is_same_v<U, engine::Rgba>) return "Rgba";
    else if constexpr (std::is_same_v<U, std::vector<std::string>>) return "list of string";
    else if constexpr (std::is_same_v<U, std::vector<int32_t>>) return "list of int";
    else if constexpr (std::is_same_v<U, std::vector<engine::Vec2>>) return "list of Vec2";
    else if constexpr (IsAssetRef<U>::value) return KindName(IsAssetRef<U>::kind);
    else return "unknown";
}
}  // namespace detail

class Field {
public:
    ~Field();
    const Id& GetId() const { return _id; }
    const std::string& Name() const { return _name; }
    FieldKind Kind() const { return _kind; }
    bool IsDeleted() const { return _deleted; }
    Table& Owner() const { return *_table; }

    // Typed access at a row position. T and the field's kind must agree:
    // int32_t Int, float Float, bool Bool, std::string String/Text/RowName,
    // engine::Vec2 Vec2, engine::Rgba Rgba, any enum Enum, the three vectors
    // their lists, ImageRef/SoundRef/LevelConfigRef their references.
    // Otherwise WrongKindError; a position outside the table RowRangeError.
    template <class T>
    T Get(int row) const;
    template <class T>
    void Set(int row, T value);

    // Whether Get<T> is allowed on this field; Require raises WrongKindError if not.
    template <class T>
    bool Reads() const;
    template <class T>
    void Require() const {
        if (!Reads<T>()) ThrowKind(detail::TypeLabel<std::remove_cvref_t<T>>(), false);
    }

    // Comparisons used by walks over a column (no copies).
    bool IntEquals(int row, int32_t value) const;            // Int or Enum
    bool TextEquals(int row, std::string_view value) const;  // String, Text, RowName, references

    // The positions, in table order, of the rows whose cell equals value, read
    // from the column's index: built on first use (or by BuildIndex), kept up
    // to date as cells are set and rows added or renamed, built again after a
    // row is deleted. The span lasts until the table next changes. The kinds
    // are those of IntEquals and TextEquals.
    std::span<const int> RowsWithInt(int32_t value) const;
    std::span<const int> RowsWithText(std::string_view value) const;
    // Builds the index now, if the kind has one.
    void BuildIndex() const;

    // The stored cell (not for RowName fields, whose value is the row's name).
    // Every cell access of a removed field raises NoSuchFieldError.
    const Cell& CellAt(int row) const;
    void SetCell(int row, Cell cell);

private:
    friend class Table;
    friend class Database;
    Field(Table* table, Id id, std::string name, FieldKind kind);
    [[noreturn]] void ThrowKind(std::string_view asType, bool write) const;
    void ThrowIfDeleted() const;
    const std::string& RowNameAt(int row) const;
    void SetRowNameAt(int row, std::string name);

    // Index upkeep: a value of a row changes, a row is appended, rows move.
    struct Index;
    bool Indexed() const { return _index != nullptr; }
    void IndexMove(int row, const Cell& from, const Cell& to);
    void IndexAppend(int row);
    void DropIndex() const;

    Table* _table;
    Id _id;
    std::string _name;
    FieldKind _kind;
    bool _deleted = false;
    std::vector<Cell> _cells;  // one per row in table order; empty for RowName
    mutable std::unique_ptr<Index> _index;
};

class Row {
public:
    const Id& GetId() const { return _id; }
    // Position in the table, from 0; -1 once deleted.
    int Index() const { return _index; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    Table& Owner() const { return *_table; }
    bool IsDeleted() const { return _index < 0; }

    // The value of the named field at this row (NoSuchFieldError, WrongKindError).
    template <class T>
    T Get(std::string_view field) const;
    template <class T>
    void Set(std::string_view field, T value);

private:
    friend class Table;
    Row(Table* table, Id id, std::string name, int index) : _table(table), _id(id), _name(std::move(name)), _index(index) {}
    Table* _table;
    Id _id;
    std::string _name;
    int _index;
};

class Table {
public:
    const Id& GetId() const { return _id; }
    const std::string& Name() const { return _name; }
    bool IsDeleted() const { return _deleted; }
    Database& Owner() const { return *_db; }

    // Fields in their declared order.
    const std::vector<Field*>& Fields() const { return _fields; }
    Field* FindField(std::string_view name) const;
    Field* FindField(const Id& id) const;
    // As Find, but a missing field raises NoSuchFieldError.
    Field& GetField(std::string_view name) const;
    Field& GetField(const Id& id) const;
    // Adds a field; every row gets the kind's starting value. SchemaError when
    // the identifier or the name is empty or already taken.
    Field& AddField(const Id& id, std::string name, FieldKind kind);
    // Marks the field deleted and takes it out of the table.
    void RemoveField(Field& field);

    int RowCount() const { return static_cast<int>(_rows.size()); }
    // Rows in table order.
    const std::vector<Row*>& Rows() const { return _rows; }
    // RowRangeError outside 0 .. RowCount() - 1.
    Row& RowAt(int index) const;
    Row* FindRow(const Id& id) const;
    // The first row in table order with this name, or none.
    Row* FindRowByName(std::string_view name) const;

    // Appends a row with a fresh identifier and every field's starting value.
    Row& AddRow();
    // Appends a row with this identifier (SchemaError when empty or taken).
    Row& AddRow(const Id& id, std::string name);
    // Deletes the row; the rows after it move up by one position.
    void DeleteRow(Row& row);

    [[noreturn]] void ThrowRange(int index) const;

private:
    friend class Database;
    friend class Field;
    friend class Row;
    Table(Database* db, Id id, std::string name) : _db(db), _id(id), _name(std::move(name)) {}
    void Renumber(int from);
    void Renamed(const Row& row, const std::string& from);

    Database* _db;
    Id _id;
    std::string _name;
    bool _deleted = false;
    std::vector<Field*> _fields;
    detail::ByName<Field*> _fieldsByName;
    std::vector<std::unique_ptr<Field>> _ownedFields;  // including removed ones
    std::vector<Row*> _rows;
    std::vector<std::unique_ptr<Row>> _ownedRows;  // including deleted ones
    std::unordered_map<Id, Row*, IdHash> _byId;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::vector<Table*>& Tables() const { return _tables; }
    Table* FindTable(std::string_view name) const;
    Table* FindTable(const Id& id) const;
    // As Find, but a missing table raises NoSuchTableError.
    Table& GetTable(std::string_view name) const;
    Table& GetTable(const Id& id) const;
    Table& AddTable(const Id& id, std::string name);
    // Marks the table and its fields deleted and takes it out of the database.
    void RemoveTable(Table& table);

    // The stored form: a checksummed binary image of every table, field and
    // row. Parse raises ContentError on anything that is not such an image,
    // truncated or altered ones included; it never returns a partial database.
    std::vector<uint8_t> Serialize() const;
    static std::unique_ptr<Database> Parse(std::span<const uint8_t> bytes);
    // Reads, deciphers and parses a content asset; ContentError naming the file.
    static std::unique_ptr<Database> Load(const ContentSource& source);

    // The process-wide database, opened on first use: loaded from the content
    // source when one is set, otherwise empty. A failed load raises
    // ContentError and leaves nothing open, so the next use tries again.
    static Database& Default();
    static bool IsOpen();
    // Makes this the process-wide database (tests, tools).
    static void SetDefault(std::unique_ptr<Database> db);
    // Sets where Default() loads from and closes the open database, if any.
    static void SetContentSource(ContentSource source);
    static bool HasContentSource();
    // Moves on whenever the process-wide database is opened, replaced or
    // closed, and never comes back to an earlier value: holders of handles into
    // it compare this, not the database's address, which a new one may reuse.
    static uint64_t Generation();

private:
    std::vector<Table*> _tables;
    detail::ByName<Table*> _tablesByName;
    std::vector<std::unique_ptr<Table>> _ownedTables;
};

// ---- typed access ----



template <class T>
bool Field::Reads() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int32_t>) return _kind == FieldKind::Int;
    else if constexpr (std::is_enum_v<U>) return _kind == FieldKind::Enum;
    else if constexpr (std::is_same_v<U, float>) return _kind == FieldKind::Float;
    else if constexpr (std::is_same_v<U, bool>) return _kind == FieldKind::Bool;
    else if constexpr (std::is_same_v<U, std::string>)
        return _kind == FieldKind::String || _kind == FieldKind::Text || _kind == FieldKind::RowName;
    else if constexpr (std::is_same_v<U, engine::Vec2>) return _kind == FieldKind::Vec2;
    else if constexpr (std::is_same_v<U, engine::Rgba>) return _kind == FieldKind::Rgba;
    else if constexpr (std::is_same_v<U, std::vector<std::string>>) return _kind == FieldKind::StringList;
    else if constexpr (std::is_same_v<U, std::vector<int32_t>>) return _kind == FieldKind::IntList;
    else if constexpr (std::is_same_v<U, std::vector<engine::Vec2>>) return _kind == FieldKind::Vec2List;
    else if constexpr (detail::IsAssetRef<U>::value) return _kind == detail::IsAssetRef<U>::kind;
    else static_assert(detail::ALWAYS_FALSE<U>, "no field kind holds this type");
}

template <class T>
T Field::Get(int row) const {
    using U = std::remove_cvref_t<T>;
    if (!Reads<U>()) ThrowKind(detail::TypeLabel<U>(), false);
    if constexpr (std::is_same_v<U, std::string>) {
        if (_kind == FieldKind::RowName) return RowNameAt(row);
        return std::get<std::string>(CellAt(row));
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(std::get<int32_t>(CellAt(row)));
    } else if constexpr (detail::IsAssetRef<U>::value) {
        return U{std::get<std::string>(CellAt(row))};
    } else {
        return std::get<U>(CellAt(row));
    }
}

template <class T>
void Field::Set(int row, T value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> || std::is_same_v<U, std::string_view>) {
        Set<std::string>(row, std::string(value));
    } else if constexpr (std::is_same_v<U, double>) {
        Set<float>(row, static_cast<float>(value));
    } else {
        if (!Reads<U>()) ThrowKind(detail::TypeLabel<U>(), true);
        if constexpr (std::is_same_v<U, std::string>) {
            if (_kind == FieldKind::RowName) return SetRowNameAt(row, std::move(value));
            SetCell(row, Cell(std::move(value)));
        } else if constexpr (std::is_enum_v<U>) {
            SetCell(row, Cell(static_cast<int32_t>(value)));
        } else if constexpr (detail::IsAssetRef<U>::value) {
            SetCell(row, Cell(std::move(value.name)));
        } else {
            SetCell(row, Cell(std::move(value)));
        }
    }
}

template <class T>
T Row::Get(std::string_view field) const {
    return _table->GetField(field).template Get<T>(_index);
}

template <class T>
void Row::Set(std::string_view field, T value) {
    _table->GetField(field).Set(_index, std::move(value));
}

}  // namespace tabledb
