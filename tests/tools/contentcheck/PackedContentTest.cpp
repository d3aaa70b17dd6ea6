// The enciphered content the build made answers every look-up the code names,
// through the game's own table access, without a missing-row line.
#include <gtest/gtest.h>

#include <string>

#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/NamedIdentifiers.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/Kinds.h"
#include "support/TestWorld.h"

namespace {

TEST(PackedContent, FindsEveryNamedRowWithoutAMissingRowLine) {
    // Must be in place before the first look-up, or the lines logged earlier would escape the
    // check at the end.
    testsupport::LogCapture log;
    for (const auto& r : NamedIdentifiers::Rows()) {
        const TableSchema::Table* t = TableSchema::Find(r.table);
        ASSERT_NE(t, nullptr) << r.table;
        // The list holds each ID as text. Where the ID column is an int or an enumeration it is
        // turned into a number first, so "42" is looked up as 42.
        const bool intId = t->IdColumn()->kind == tabledb::FieldKind::Int || t->IdColumn()->kind == tabledb::FieldKind::Enum;
        const ConfigRead::Row row = intId ? ConfigRead::GetEntity(r.table, std::stoi(std::string(r.id)))
                                          : ConfigRead::GetEntity(r.table, r.id);
        EXPECT_NE(row, nullptr) << r.table << " " << r.id;
    }
    // The values are dropped; this loop counts only through the log check at the end.
    for (int i = 0; i < NamedIdentifiers::kTextRows; ++i)
        (void)ConfigRead::GetByIdx<std::string>("文本表", i, "内容");
    for (const auto& f : NamedIdentifiers::Formats())
        EXPECT_FALSE(ConfigRead::Get<std::string>(f.table, f.id, f.column).empty()) << f.table << " " << f.id;
    EXPECT_FALSE(log.Has("get field from")) << (log.infos.empty() ? "" : log.infos.front());
}

}  // namespace
