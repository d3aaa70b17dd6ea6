// Every row of the buff table names an effect class that the start-up registered.
#include <gtest/gtest.h>

#include <string>

#include "EffectKit.h"

namespace {

class BuffTable : public effecttest::EffectFixture {};

TEST_F(BuffTable, EveryRowMakesItsEffect) {
    const tabledb::Table& table = tabledb::Database::Default().GetTable("BUFF表");
    ASSERT_GT(table.RowCount(), 0);
    for (const tabledb::Row* row : table.Rows()) {
        const std::string id = row->Get<std::string>("ID");
        EXPECT_NE(effecttest::Make(id).logic, nullptr) << id;
    }
}

}  // namespace
