#pragma once
// The nineteen tables of the game's table database: their names, their columns
// in order with the kind each holds, and which column identifies a row. The
// packer, the content loader, the graph nodes' generator (tools/tableunits)
// and the tests all take the tables from here.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tabledb/Database.h"

class TableSchema {
public:
    // How rows are identified.
    enum class RowKey {
        FirstById,  // an "ID" column (int or string): the first equal row wins
        LastById,   // an enumeration "ID" column: the last equal row wins
        Position,   // no identifier column: read by row position only
    };

    struct Column {
        std::string_view name;
        tabledb::FieldKind kind;
        // Position among the columns the graph nodes address (1 = first), 0 for
        // a column only the game code reads by name.
        int unitOrder;
        // The game enumeration an enumeration column holds, by its name; set
        // for every such column the graph nodes address.
        std::string_view enumName = {};
    };

    struct Table {
        std::string_view name;
        RowKey key;
        // Whether the graph nodes address this table.
        bool units;
        std::vector<Column> columns;

        const Column* Find(std::string_view column) const;
        // The "ID" column, or none for tables read by position.
        const Column* IdColumn() const;
    };

    // In the order of the table database.
    static const std::vector<Table>& Tables();
    static const Table* Find(std::string_view table);

    // A database with every table and field (identifiers derived from the
    // names) and no rows.
    static std::unique_ptr<tabledb::Database> MakeEmpty();
    // Adds the table's fields to an empty database table.
    static void AddFields(const Table& table, tabledb::Table& into);
};
