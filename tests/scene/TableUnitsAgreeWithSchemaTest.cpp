// The table units' list of tables and fields is generated from the game's
// schema: it holds every addressed column, in port order, with its kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/tables/TableSchema.h"
#include "tables/read/UnitTables.h"

TEST(TableUnits, FieldListMatchesTheSchema) {
    int unitTables = 0;
    for (auto& schema : TableSchema::Tables()) {
        if (!schema.units) continue;
        ++unitTables;
        SCOPED_TRACE(std::string(schema.name));
        auto it = std::find_if(std::begin(TableUnits::TABLES), std::end(TableUnits::TABLES),
                               [&](const TableUnits::Table& t) { return t.name == schema.name; });
        ASSERT_NE(it, std::end(TableUnits::TABLES));
        std::vector<TableSchema::Column> addressed;
        for (auto& c : schema.columns)
            if (c.unitOrder > 0) addressed.push_back(c);
        std::sort(addressed.begin(), addressed.end(),
                  [](const auto& a, const auto& b) { return a.unitOrder < b.unitOrder; });
        ASSERT_EQ(addressed.size(), it->fields.size());
        for (size_t i = 0; i < addressed.size(); ++i) {
            EXPECT_EQ(addressed[i].name, it->fields[i].name);
            EXPECT_EQ(addressed[i].kind, it->fields[i].kind) << addressed[i].name;
        }
    }
    EXPECT_EQ(unitTables, static_cast<int>(std::size(TableUnits::TABLES)));
}
