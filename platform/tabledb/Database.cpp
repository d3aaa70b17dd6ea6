/*
 * Keeps tables of typed columns in memory and answers lookups by name, identifier or cell value.
 * Cells live in the fields, one per row, at the position the row holds in its table, so adding or
 * deleting a row touches every cell-holding field. Value lookups build an index per field on first
 * use; later writes, renames and appends patch it, while a row deletion drops it. Removed tables,
 * fields and rows leave the lookup lists, but their objects stay owned, so a handle kept by a
 * caller still points to a live object.
 */
#include "platform/tabledb/Database.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tabledb {

// ---- Field index ----

// Rows by cell value, each list in table order.
struct Field::Index {
    // Used for Int and Enum fields, while the other indexed kinds use texts; one index fills only
    // one of the two maps.
    std::unordered_map<int32_t, std::vector<int>> ints;
    detail::ByName<std::vector<int>> texts;
};

Field::Field(Table* table, Id id, std::string name, FieldKind kind)
    : _table(table), _id(id), _name(std::move(name)), _kind(kind) {}
// Defined here because Index is a complete type only in this file, and destroying the index needs
// the full type.
Field::~Field() = default;

namespace {
bool IntKind(FieldKind k) { return k == FieldKind::Int || k == FieldKind::Enum; }
// The kinds whose value is a string. Except for RowName, code that relies on this answer takes
// std::string out of the cell, so a kind added here must store one.
bool TextKind(FieldKind k) {
    switch (k) {
        case FieldKind::RowName:
        case FieldKind::String:
        case FieldKind::Text:
        case FieldKind::Image:
        case FieldKind::Sound:
        case FieldKind::LevelConfig: return true;
        default: return false;
    }
}
// Keeps a row list ascending: 3 put into {1, 4} gives {1, 3, 4}. EraseRow's binary search and the
// table order of the results depend on it.
void InsertSorted(std::vector<int>& rows, int row) { rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row); }
// Takes one row out of the list for a key; an unknown key or row changes nothing. An emptied list
// is removed with its key, so values no longer in use do not pile up in the map.
template <class Map, class Key>
void EraseRow(Map& map, const Key& key, int row) {
    auto it = map.find(key);
    if (it == map.end()) return;
    auto& rows = it->second;
    auto at = std::lower_bound(rows.begin(), rows.end(), row);
    if (at != rows.end() && *at == row) rows.erase(at);
    if (rows.empty()) map.erase(it);
}
}  // namespace

void Field::BuildIndex() const {
    // Returns at once if the index exists, or for kinds such as Float or Vec2 that have none.
    if (_index || _deleted || !(IntKind(_kind) || TextKind(_kind))) return;
    auto index = std::make_unique<Index>();
    for (int i = 0, n = _table->RowCount(); i < n; ++i) {
        // Row names are held by the rows; such a field has no cells to scan.
        if (_kind == FieldKind::RowName) {
            const std::string& name = _table->RowAt(i).Name();
            auto it = index->texts.find(name);
            (it == index->texts.end() ? index->texts[name] : it->second).push_back(i);
        } else if (IntKind(_kind)) {
            index->ints[std::get<int32_t>(_cells[size_t(i)])].push_back(i);
        } else {
            const std::string& text = std::get<std::string>(_cells[size_t(i)]);
            auto it = index->texts.find(text);
            (it == index->texts.end() ? index->texts[text] : it->second).push_back(i);
        }
    }
    // Installed only when complete, so an exception during the scan leaves the field without an
    // index instead of with half of one.
    _index = std::move(index);
}

void Field::DropIndex() const { _index.reset(); }

std::span<const int> Field::RowsWithInt(int32_t value) const {
    if (!IntKind(_kind)) ThrowKind("int", false);
    ThrowIfDeleted();
    // After the kind and removal checks this is sure to leave an index, so the next line may use
    // it unchecked. The returned span points into the index: a later write, rename, append or
    // deletion can invalidate it, so copy the rows before changing the table in a loop.
    BuildIndex();
    auto it = _index->ints.find(value);
    return it == _index->ints.end() ? std::span<const int>{} : std::span<const int>(it->second);
}

std::span<const int> Field::RowsWithText(std::string_view value) const {
    if (!TextKind(_kind)) ThrowKind("string", false);
    ThrowIfDeleted();
    // Same contract as RowsWithInt: rows in table order, an empty span for an unknown value, valid
    // until the table changes.
    BuildIndex();
    auto it = _index->texts.find(value);
    return it == _index->texts.end() ? std::span<const int>{} : std::span<const int>(it->second);
}

// A row's value changes from one cell to another (both of this field's kind).
void Field::IndexMove(int row, const Cell& from, const Cell& to) {
    // With no index there is nothing to patch; the next lookup scans the current cells anyway.
    if (!_index) return;
    if (IntKind(_kind)) {
        int32_t a = std::get<int32_t>(from), b = std::get<int32_t>(to);
        if (a == b) return;
        // If row 2 goes from 5 to 7, it leaves the list of 5 and is placed in order in the list of
        // 7.
        EraseRow(_index->ints, a, row);
        InsertSorted(_index->ints[b], row);
    } else if (TextKind(_kind)) {
        const std::string &a = std::get<std::string>(from), &b = std::get<std::string>(to);
        if (a == b) return;
        EraseRow(_index->texts, a, row);
        auto it = _index->texts.find(b);
        InsertSorted(it == _index->texts.end() ? _index->texts[b] : it->second, row);
    }
}

// The last row was just appended with its starting cell (or name).
void Field::IndexAppend(int row) {
    // Reads the new row's cell or name, so AddRow must have stored both before. The new row has
    // the highest position, so appending keeps the lists ascending. Kinds without an index leave
    // here, as theirs is null.
    if (!_index) return;
    if (_kind == FieldKind::RowName) {
        const std::string& name = _table->RowAt(row).Name();
        auto it = _index->texts.find(name);
        (it == _index->texts.end() ? _index->texts[name] : it->second).push_back(row);
    } else if (IntKind(_kind)) {
        _index->ints[std::get<int32_t>(_cells[size_t(row)])].push_back(row);
    } else {
        const std::string& text = std::get<std::string>(_cells[size_t(row)]);
        auto it = _index->texts.find(text);
        (it == _index->texts.end() ? _index->texts[text] : it->second).push_back(row);
    }
}

// ---- Field ----

void Field::ThrowKind(std::string_view asType, bool write) const {
    throw WrongKindError(fmt::format("field \"{}\" of table \"{}\" holds {}; cannot {} it as {}", _name,
                                     _table->Name(), KindName(_kind), write ? "write" : "read", asType));
}

void Field::ThrowIfDeleted() const {
    // A removed field keeps no cells: a handle held past its removal must not read them.
    if (_deleted)
        throw NoSuchFieldError(
            fmt::format("field \"{}\" of table \"{}\" has been removed", _name, _table->Name()));
}

const Cell& Field::CellAt(int row) const {
    // Must precede the cell access: RemoveField empties the cells, while the table's row count
    // stays as it was.
    ThrowIfDeleted();
    if (row < 0 || row >= _table->RowCount()) _table->ThrowRange(row);
    if (_kind == FieldKind::RowName)
        throw WrongKindError(fmt::format("field \"{}\" of table \"{}\" is the row name; it has no cells", _name,
                                         _table->Name()));
    return _cells[static_cast<size_t>(row)];
}

void Field::SetCell(int row, Cell cell) {
    ThrowIfDeleted();
    if (row < 0 || row >= _table->RowCount()) _table->ThrowRange(row);
    if (_kind == FieldKind::RowName) {
        // A string written to a row-name field renames the row, so callers can write by field
        // without treating that kind separately.
        if (auto* s = std::get_if<std::string>(&cell)) return SetRowNameAt(row, std::move(*s));
    }
    if (!CellFits(_kind, cell)) ThrowKind("another kind", true);
    Cell& at = _cells[static_cast<size_t>(row)];
    // Must run before the assignment, because at is still the old value the index files the row
    // under.
    IndexMove(row, at, cell);
    at = std::move(cell);
}

const std::string& Field::RowNameAt(int row) const {
    ThrowIfDeleted();
    // Does not look at the field's own kind: it gives the name of the row in that position for any
    // field.
    return _table->RowAt(row).Name();
}

void Field::SetRowNameAt(int row, std::string name) {
    ThrowIfDeleted();
    // Goes through the row, so that every row-name index of the table follows the change.
    _table->RowAt(row).SetName(std::move(name));
}

bool Field::IntEquals(int row, int32_t value) const {
    if (_kind != FieldKind::Int && _kind != FieldKind::Enum) ThrowKind("int", false);
    // Compares a single cell without building an index; CellAt does the removal and range checks.
    return std::get<int32_t>(CellAt(row)) == value;
}

bool Field::TextEquals(int row, std::string_view value) const {
    switch (_kind) {
        case FieldKind::RowName: return RowNameAt(row) == value;
        case FieldKind::String:
        case FieldKind::Text:
        case FieldKind::Image:
        case FieldKind::Sound:
        case FieldKind::LevelConfig: return std::get<std::string>(CellAt(row)) == value;
        default: ThrowKind("string", false);
    }
}

// ---- Row ----

void Row::SetName(std::string name) {
    if (name == _name) return;
    // The new name is stored first, since Renamed reads it from the row; the old one is passed
    // along to find the index entry.
    std::string from = std::exchange(_name, std::move(name));
    // A deleted row can still be renamed, but it has no position in the table and no index entry
    // to move.
    if (!IsDeleted()) _table->Renamed(*this, from);
}

// ---- Table ----

void Table::Renamed(const Row& row, const std::string& from) {
    // Nothing in AddField limits a table to one row-name field, so all of them are brought up to
    // date.
    for (Field* f : _fields)
        if (f->_kind == FieldKind::RowName) f->IndexMove(row.Index(), Cell(from), Cell(row.Name()));
}

Field* Table::FindField(std::string_view name) const {
    auto it = _fieldsByName.find(name);
    return it == _fieldsByName.end() ? nullptr : it->second;
}

Field* Table::FindField(const Id& id) const {
    // Searches by identifier go through the list one by one; only names have a map.
    for (Field* f : _fields)
        if (f->GetId() == id) return f;
    return nullptr;
}

Field& Table::GetField(std::string_view name) const {
    if (Field* f = FindField(name)) return *f;
    throw NoSuchFieldError(fmt::format("table \"{}\" has no field \"{}\"", _name, name));
}

Field& Table::GetField(const Id& id) const {
    if (Field* f = FindField(id)) return *f;
    throw NoSuchFieldError(fmt::format("table \"{}\" has no field with id {}", _name, id.ToString()));
}

Field& Table::AddField(const Id& id, std::string name, FieldKind kind) {
    if (id.IsEmpty() || name.empty())
        throw SchemaError(fmt::format("table \"{}\": a field needs an identifier and a name", _name));
    if (FindField(id) || FindField(name))
        throw SchemaError(fmt::format("table \"{}\" already has field \"{}\" or its identifier", _name, name));
    auto owned = std::unique_ptr<Field>(new Field(this, id, std::move(name), kind));
    // A field added to a table that already has rows gets a starting cell for each, keeping the
    // rule of one cell per row.
    if (kind != FieldKind::RowName) owned->_cells.assign(_rows.size(), StartingCell(kind));
    _fieldsByName.emplace(owned->_name, owned.get());
    _fields.push_back(owned.get());
    _ownedFields.push_back(std::move(owned));
    return *_fields.back();
}

void Table::RemoveField(Field& field) {
    auto it = std::find(_fields.begin(), _fields.end(), &field);
    // A field of another table, or one already removed, is ignored.
    if (it == _fields.end()) return;
    // The object stays in _ownedFields; this flag makes later reads through an old handle throw
    // instead of reaching into the emptied cells.
    field._deleted = true;
    field._cells.clear();
    field.DropIndex();
    _fieldsByName.erase(field._name);
    _fields.erase(it);
}

void Table::ThrowRange(int index) const {
    throw RowRangeError(fmt::format("row index {} is outside table \"{}\" ({} rows)", index, _name, RowCount()));
}

Row& Table::RowAt(int index) const {
    if (index < 0 || index >= RowCount()) ThrowRange(index);
    return *_rows[static_cast<size_t>(index)];
}

Row* Table::FindRow(const Id& id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

Row* Table::FindRowByName(std::string_view name) const {
    // Names need not be unique, since AddRow checks only the identifier; among duplicates the
    // first in table order wins.
    for (Row* r : _rows)
        if (r->Name() == name) return r;
    return nullptr;
}

Row& Table::AddRow() {
    Id id = Id::NewGuid();
    while (id.IsEmpty() || _byId.count(id)) id = Id::NewGuid();
    return AddRow(id, {});
}

Row& Table::AddRow(const Id& id, std::string name) {
    if (id.IsEmpty()) throw SchemaError(fmt::format("table \"{}\": a row needs an identifier", _name));
    if (_byId.count(id))
        throw SchemaError(fmt::format("table \"{}\" already has a row with id {}", _name, id.ToString()));
    // The current count is the position the row is about to take: in a table of 3 rows it gets
    // index 3.
    auto owned = std::unique_ptr<Row>(new Row(this, id, std::move(name), RowCount()));
    for (Field* f : _fields)
        if (f->_kind != FieldKind::RowName) f->_cells.push_back(StartingCell(f->_kind));
    _rows.push_back(owned.get());
    _byId.emplace(id, owned.get());
    _ownedRows.push_back(std::move(owned));
    // Comes last because IndexAppend looks the row up by position and reads its cell.
    for (Field* f : _fields) f->IndexAppend(RowCount() - 1);
    return *_rows.back();
}

void Table::DeleteRow(Row& row) {
    // A row of another table or one already deleted is left alone, so deleting twice does no harm.
    if (row._table != this || row.IsDeleted()) return;
    int at = row._index;
    for (Field* f : _fields) {
        // Each column loses the same position as the row list, or later rows would show their
        // neighbour's values. With rows A, B, C, deleting B moves C's cells from 1 + 1 = 2 to 1,
        // and Renumber(1) then gives C index 1.
        if (f->_kind != FieldKind::RowName) f->_cells.erase(f->_cells.begin() + at);
        f->DropIndex();  // the rows after it move up: built again when next asked
    }
    _rows.erase(_rows.begin() + at);
    _byId.erase(row._id);
    // The Row object remains owned by the table, so references to it stay valid; -1 is a position
    // that RowAt refuses.
    row._index = -1;
    Renumber(at);
}

void Table::Renumber(int from) {
    // Rows before the given position have not moved and keep their index.
    for (int i = from; i < RowCount(); ++i) _rows[static_cast<size_t>(i)]->_index = i;
}

// ---- Database ----

Table* Database::FindTable(std::string_view name) const {
    auto it = _tablesByName.find(name);
    return it == _tablesByName.end() ? nullptr : it->second;
}

Table* Database::FindTable(const Id& id) const {
    for (Table* t : _tables)
        if (t->GetId() == id) return t;
    return nullptr;
}

Table& Database::GetTable(std::string_view name) const {
    if (Table* t = FindTable(name)) return *t;
    throw NoSuchTableError(fmt::format("the table database has no table \"{}\"", name));
}

Table& Database::GetTable(const Id& id) const {
    if (Table* t = FindTable(id)) return *t;
    throw NoSuchTableError(fmt::format("the table database has no table with id {}", id.ToString()));
}

Table& Database::AddTable(const Id& id, std::string name) {
    if (id.IsEmpty() || name.empty()) throw SchemaError("a table needs an identifier and a name");
    // Both keys must be free: identifier and name each find at most one table.
    if (FindTable(id) || FindTable(name))
        throw SchemaError(fmt::format("the table database already has table \"{}\" or its identifier", name));
    auto owned = std::unique_ptr<Table>(new Table(this, id, std::move(name)));
    _tablesByName.emplace(owned->_name, owned.get());
    _tables.push_back(owned.get());
    _ownedTables.push_back(std::move(owned));
    // The table is held through a pointer of its own, so this reference stays good when more
    // tables are added.
    return *_tables.back();
}

void Database::RemoveTable(Table& table) {
    auto it = std::find(_tables.begin(), _tables.end(), &table);
    if (it == _tables.end()) return;
    table._deleted = true;
    for (Field* f : table._fields) {
        // Marks the fields too, because callers may hold a Field without its table; reading
        // through it then throws NoSuchFieldError. The table stays in _ownedTables, which the
        // error text needs for its name.
        f->_deleted = true;
        f->DropIndex();
    }
    _tablesByName.erase(table._name);
    _tables.erase(it);
}

}  // namespace tabledb
