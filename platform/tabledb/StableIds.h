#pragma once
// Identifiers derived from names, the same on every build: the content packer
// gives them to tables, fields and rows, and the graph nodes address tables and
// fields by them. A few tables keep identifiers fixed long ago (PINNED_TABLES).
#include <string_view>

#include "platform/tabledb/Id.h"

namespace tabledb {

struct PinnedTable {
    std::string_view name;
    Id id;
};
inline constexpr PinnedTable PINNED_TABLES[] = {
    {"关卡表", Id{0x4046B45603C1CBECull, 0x1AAAA4B53C5BF8A0ull}},
};

// Identifier of the table with this name.
Id TableId(std::string_view table);
// Identifier of a field, unique over all tables.
Id FieldId(std::string_view table, std::string_view field);
// Identifier of a row from its key (the text of its "ID" cell, or its name in
// tables without one).
Id RowId(std::string_view table, std::string_view rowKey);

}  // namespace tabledb
