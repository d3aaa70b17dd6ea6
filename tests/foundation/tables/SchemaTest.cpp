/*
 * Guards the table schema as a fixed contract: the order of the tables, how their rows are keyed,
 * which columns carry a unit number, and the identifiers derived from names. The first two tests
 * read the static schema, while the last builds an empty database from it and checks the
 * identifiers there. Adding, moving or renaming a table or column can therefore mean changing the
 * expected lists and totals here.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"

using K = TableSchema::RowKey;
using tabledb::FieldKind;

TEST(TableSchema, HasTheNineteenTablesWithTheirKeys) {
    struct Case {
        const char* name;
        K key;
        FieldKind idKind;  // RowName: no identifier column
    };
    // Rows are compared with the schema by position, so a new table belongs at the same place in
    // both.
    const Case cases[] = {
        {"魔物表", K::FirstById, FieldKind::Int},        {"角色表", K::FirstById, FieldKind::Int},
        {"道具表", K::FirstById, FieldKind::Int},        {"等级经验表", K::FirstById, FieldKind::Int},
        {"关卡表", K::FirstById, FieldKind::Int},        {"魔物类型表", K::LastById, FieldKind::Enum},
        {"地图表", K::FirstById, FieldKind::String},     {"通知表", K::FirstById, FieldKind::String},
        {"BUFF表", K::FirstById, FieldKind::String},     {"技能表", K::FirstById, FieldKind::String},
        {"棋子表", K::FirstById, FieldKind::String},     {"挑战难度表", K::FirstById, FieldKind::String},
        {"地图尺寸表", K::FirstById, FieldKind::String}, {"文本表", K::Position, FieldKind::RowName},
        {"道具类型表", K::LastById, FieldKind::Enum},    {"天赋表", K::FirstById, FieldKind::String},
        {"符文表", K::FirstById, FieldKind::String},     {"关卡难度表", K::FirstById, FieldKind::String},
        {"冒险文字表", K::Position, FieldKind::RowName},
    };
    const auto& tables = TableSchema::Tables();
    ASSERT_EQ(tables.size(), std::size(cases));
    for (size_t i = 0; i < tables.size(); ++i) {
        const auto& t = tables[i];
        EXPECT_EQ(t.name, cases[i].name);
        EXPECT_EQ(t.key, cases[i].key) << t.name;
        const auto* id = t.IdColumn();
        // A table without an identifier column yields null, which is mapped to RowName to match
        // the Position entries above.
        EXPECT_EQ(id ? id->kind : FieldKind::RowName, cases[i].idKind) << t.name;
        int names = 0;
        for (const auto& c : t.columns) names += c.kind == FieldKind::RowName;
        EXPECT_EQ(names, 1) << t.name;
        ASSERT_NE(t.Find("name"), nullptr) << t.name;
    }
}

TEST(TableSchema, TheNodeColumnsAreThoseTheGraphsAddress) {
    // Sixteen tables, 132 unit fields, 128 of them writable (all but the asset columns).
    int tables = 0, fields = 0, writable = 0;
    for (const auto& t : TableSchema::Tables()) {
        if (!t.units) continue;
        ++tables;
        // A unitOrder of 0 marks a column without a unit number. The others must run 1, 2, 3 in
        // column order: with 1, 2, 4 the third fails against 3.
        int expect = 1;
        for (const auto& c : t.columns) {
            if (!c.unitOrder) continue;
            EXPECT_EQ(c.unitOrder, expect++) << t.name << "." << c.name;
            ++fields;
            // The comparison adds 1 or 0. Image, sound and level config columns count as fields
            // only, which accounts for the 4 between 132 and 128.
            writable += c.kind != FieldKind::Image && c.kind != FieldKind::Sound && c.kind != FieldKind::LevelConfig;
        }
    }
    EXPECT_EQ(tables, 16);
    EXPECT_EQ(fields, 132);
    EXPECT_EQ(writable, 128);
    const auto* roles = TableSchema::Find("角色表");
    EXPECT_EQ(roles->columns.back().name, "技能资源图");
    EXPECT_EQ(roles->columns.back().unitOrder, 23);
    EXPECT_EQ(TableSchema::Find("通知表")->Find("ID")->unitOrder, 4);
    EXPECT_EQ(TableSchema::Find("挑战难度表")->Find("RGB")->kind, FieldKind::Rgba);
}

TEST(TableSchema, AnEmptyDatabaseCarriesEveryTableAndFieldUnderItsOwnIdentifier) {
    auto db = TableSchema::MakeEmpty();
    ASSERT_EQ(db->Tables().size(), 19u);
    // A literal pins the derivation itself; comparing with a computed identifier would not notice
    // if the derivation changed.
    EXPECT_EQ(db->GetTable("关卡表").GetId().ToString(), "7MvBA1a0RkCg+Fs8taSqGg");
    // Tables and fields share one set, so a clash between the two kinds shows up as well. Each
    // duplicate leaves the set one smaller than count.
    std::set<std::string> ids;
    size_t count = 0;
    for (const auto* t : db->Tables()) {
        ids.insert(t->GetId().ToString());
        ++count;
        for (const auto* f : t->Fields()) {
            // The table name is part of the input, which lets columns such as "ID" recur in
            // several tables and still get different identifiers.
            EXPECT_EQ(f->GetId(), tabledb::FieldId(t->Name(), f->Name()));
            ids.insert(f->GetId().ToString());
            ++count;
        }
    }
    EXPECT_EQ(ids.size(), count);
}
