// A graph file that edits 关卡表 through the table units, run as the scene would.
#include <gtest/gtest.h>

#include "TableUnitsFixture.h"
#include "support/TestWorld.h"

using namespace tabletest;
using engine::Vec2;

// The graph works on the database that the fixture installed as the process default, so its
// effects can be checked directly through T. One level already stands at index 0, which puts the
// graph's new row at index 1.
TEST_F(TableUnitsTest, AGraphFileReadsAndWritesATable) {
    AddLevel(0, "Wolfstone Gate", {-900, -600});
    auto g = vscript::Graph::Load(testsupport::SourceDir() + "/tests/tables/graphs/level_editor.json");

    EXPECT_EQ(g->Trigger("add level", {std::string("Crow Hollow"), int32_t(7)}), 1);
    auto& t = T("关卡表");
    ASSERT_EQ(t.RowCount(), 2);
    EXPECT_EQ(*g->GetVariable("created").Get<int32_t>(), 1);
    EXPECT_EQ(*g->GetVariable("count").Get<int32_t>(), 2);
    EXPECT_EQ(t.RowAt(1).Name(), "Crow Hollow");
    EXPECT_EQ(t.RowAt(1).Get<int32_t>("ID"), 7);
    EXPECT_EQ(t.RowAt(1).Get<Vec2>("坐标"), (Vec2{120, -80}));
    EXPECT_EQ(t.RowAt(1).Get<std::string>("图片"), "level_new.png");
    EXPECT_EQ(t.RowAt(1).Get<std::string>("文本"), "");

    // The graph reports the identifier and position of the row it renamed; the position is still
    // the one AddLevel stored.
    g->Trigger("rename level", {std::string("Wolfstone Gate"), std::string("Wolfstone Pass")});
    EXPECT_EQ(t.RowAt(0).Name(), "Wolfstone Pass");
    EXPECT_EQ(*g->GetVariable("renamedId").Get<std::string>(), t.RowAt(0).GetId().ToString());
    EXPECT_EQ(*g->GetVariable("renamedPos").Get<Vec2>(), (Vec2{-900, -600}));

    // Deleting row 0 moves Crow Hollow from index 1 to index 0.
    g->Trigger("remove level", {std::string("Wolfstone Pass")});
    ASSERT_EQ(t.RowCount(), 1);
    EXPECT_EQ(t.RowAt(0).Name(), "Crow Hollow");
    EXPECT_EQ(*g->GetVariable("count").Get<int32_t>(), 1);

    // A look-up that fails stops the flow with the unit's message.
    try {
        g->Trigger("remove level", {std::string("Wolfstone Pass")});
        // Reached only when Trigger returns normally, which would mean the unit's error was
        // swallowed on the way out.
        FAIL();
    } catch (const TableUnits::LookupError& e) {
        EXPECT_STREQ(e.what(), "Can not find entity with name=Wolfstone Pass!");
    }
    // The failed removal must leave the remaining row in place.
    EXPECT_EQ(t.RowCount(), 1);
}
