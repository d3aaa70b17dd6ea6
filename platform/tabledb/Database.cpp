#include "platform/tabledb/Database.h"

#include <fmt/format.h>

#include <algorithm>

namespace tabledb {

// ---- Field ----

void Field::ThrowKind(std::string_view asType, bool write) const {
    throw WrongKindError(fmt::format("field \"{}\" of table \"{}\" holds {}; cannot {} it as {}", _name,
                                     _table->Name(), KindName(_kind), write ? "write" : "read", asType));
}

const Cell& Field::CellAt(int row) const {
    if (row < 0 || row >= _table->RowCount()) _table->ThrowRange(row);
    if (_kind == FieldKind::RowName)
        throw WrongKindError(fmt::format("field \"{}\" of table \"{}\" is the row name; it has no cells", _name,
                                         _table->Name()));
    return _cells[static_cast<size_t>(row)];
}

void Field::SetCell(int row, Cell cell) {
    if (row < 0 || row >= _table->RowCount()) _table->ThrowRange(row);
    if (_kind == FieldKind::RowName) {
        if (auto* s = std::get_if<std::string>(&cell)) return SetRowNameAt(row, std::move(*s));
    }
    if (!CellFits(_kind, cell)) ThrowKind("another kind", true);
    _cells[static_cast<size_t>(row)] = std::move(cell);
}

const std::string& Field::RowNameAt(int row) const { return _table->RowAt(row).Name(); }

void Field::SetRowNameAt(int row, std::string name) { _table->RowAt(row).SetName(std::move(name)); }

bool Field::IntEquals(int row, int32_t value) const {
    if (_kind != FieldKind::Int && _kind != FieldKind::Enum) ThrowKind("int", false);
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

// ---- Table ----

Field* Table::FindField(std::string_view name) const {
    for (Field* f : _fields)
        if (f->Name() == name) return f;
    return nullptr;
}

Field* Table::FindField(const Id& id) const {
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
    if (kind != FieldKind::RowName) owned->_cells.assign(_rows.size(), StartingCell(kind));
    _fields.push_back(owned.get());
    _ownedFields.push_back(std::move(owned));
    return *_fields.back();
}

void Table::RemoveField(Field& field) {
    auto it = std::find(_fields.begin(), _fields.end(), &field);
    if (it == _fields.end()) return;
    field._deleted = true;
    field._cells.clear();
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
    auto owned = std::unique_ptr<Row>(new Row(this, id, std::move(name), RowCount()));
    for (Field* f : _fields)
        if (f->_kind != FieldKind::RowName) f->_cells.push_back(StartingCell(f->_kind));
    _rows.push_back(owned.get());
    _byId.emplace(id, owned.get());
    _ownedRows.push_back(std::move(owned));
    return *_rows.back();
}

void Table::DeleteRow(Row& row) {
    if (row._table != this || row.IsDeleted()) return;
    int at = row._index;
    for (Field* f : _fields)
        if (f->_kind != FieldKind::RowName) f->_cells.erase(f->_cells.begin() + at);
    _rows.erase(_rows.begin() + at);
    _byId.erase(row._id);
    row._index = -1;
    Renumber(at);
}

void Table::Renumber(int from) {
    for (int i = from; i < RowCount(); ++i) _rows[static_cast<size_t>(i)]->_index = i;
}

// ---- Database ----

Table* Database::FindTable(std::string_view name) const {
    for (Table* t : _tables)
        if (t->Name() == name) return t;
    return nullptr;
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
    if (FindTable(id) || FindTable(name))
        throw SchemaError(fmt::format("the table database already has table \"{}\" or its identifier", name));
    auto owned = std::unique_ptr<Table>(new Table(this, id, std::move(name)));
    _tables.push_back(owned.get());
    _ownedTables.push_back(std::move(owned));
    return *_tables.back();
}

void Database::RemoveTable(Table& table) {
    auto it = std::find(_tables.begin(), _tables.end(), &table);
    if (it == _tables.end()) return;
    table._deleted = true;
    for (Field* f : table._fields) f->_deleted = true;
    _tables.erase(it);
}

}  // namespace tabledb
