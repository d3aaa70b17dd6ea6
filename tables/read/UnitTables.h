#pragma once
// The tables that have graph units, their fields in order, the kind of each
// field and whether it has a write port. tools/tableunits generates the list
// at build time from the one table schema (foundation/tables/TableSchema,
// which tables/ may not include), together with the 144 unit classes; the
// tests check the generated ports against it.
//
// Identifiers are not written here: a table's and a field's identifier are the
// ones the table database's content gives them (derived from their names, or
// pinned in platform/tabledb/StableIds.h).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/tabledb/Kinds.h"

namespace TableUnits {

using FieldKind = tabledb::FieldKind;

constexpr bool IsAsset(FieldKind k) {
    return k == FieldKind::Image || k == FieldKind::Sound || k == FieldKind::LevelConfig;
}

struct Field {
    std::string_view name;
    FieldKind kind;
    bool writable;
    std::string_view enumName = {};  // the game enumeration of an Enum field
};

struct Table {
    std::string_view name;
    std::span<const Field> fields;
};

// The nine unit classes of every table: the table's name followed by these.
inline constexpr std::array<std::string_view, 9> UNIT_KINDS = {
    "Count", "GetById", "GetByIndex", "GetByName", "Create", "Delete", "SetById", "SetByIndex", "SetByName"};

}  // namespace TableUnits

// TABLES (every table with units and its fields in port order) and ENUMS (the
// game enumerations the fields carry, declared to the runtime by name).
#include "tables/units/UnitTableList.h"

namespace TableUnits {

constexpr bool ListIsConsistent() {
    for (auto& t : TABLES)
        for (auto& f : t.fields) {
            if (f.writable == IsAsset(f.kind)) return false;  // exactly the asset fields lack a write port
            if ((f.kind == FieldKind::Enum) == f.enumName.empty()) return false;
        }
    return true;
}
static_assert(ListIsConsistent());

constexpr size_t FieldCount() {
    size_t n = 0;
    for (auto& t : TABLES) n += t.fields.size();
    return n;
}
static_assert(std::size(TABLES) == 16 && FieldCount() == 132);

}  // namespace TableUnits
