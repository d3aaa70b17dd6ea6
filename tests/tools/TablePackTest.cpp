/*
 * Runs the table packer as a separate program on JSON fixture files and checks its exit status,
 * its messages and the database it writes. Pack builds the command line and collects the output,
 * Sources lists the fixtures in a fixed order, and Open loads the packed file back through the
 * database class and its encryptor. Broken sources must give status 1, a line for each problem and
 * no output file. Good sources, or none at all, must give the full set of tables, filled or empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/tables/TableDatabaseEncryptor.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"
#include "support/Command.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

const std::string FIXTURES = "tests/tools/fixtures/tablepack/";

struct PackRun {
    int status = -1;
    std::string output;
    // Matches up to the line's end: further text after `line` on the same line makes it fail, text
    // before it does not.
    bool Has(const std::string& line) const { return output.find(line + "\n") != std::string::npos; }
};

// Runs the packer as the build does, from the repository root.
PackRun Pack(const std::string& out, const std::vector<std::string>& sources) {
    std::string cmd = std::string("'") + KM_TABLEPACK_EXE + "' --out '" + out + "'";
    for (const auto& s : sources) cmd += " '" + s + "'";
    // Messages may come on either stream, so stderr is joined to stdout.
    cmd += " 2>&1";
    auto run = testsupport::RunCommand(cmd);
    return {run.status, run.out};
}

std::vector<std::string> Sources(const std::string& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(FIXTURES + dir)) v.push_back(FIXTURES + dir + "/" + e.path().filename().string());
    // Directory order is not specified; sorting gives the packer its sources in the same order on
    // each run, which the byte comparison below builds on.
    std::sort(v.begin(), v.end());
    return v;
}

std::unique_ptr<tabledb::Database> Open(const std::string& path) {
    return tabledb::Database::Load({path, std::make_shared<TableDatabaseEncryptor>(), ""});
}

}  // namespace

TEST(TablePack, ReportsEveryBrokenRowWithItsFileAndWritesNothing) {
    std::string out = testsupport::DataDir() + "/tables.kmdb";
    PackRun r = Pack(out, Sources("broken"));
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string m = FIXTURES + "broken/魔物表.json: ";
    const std::string c = FIXTURES + "broken/挑战难度表.json: ";
    // Eleven exact lines; with the broken JSON of 文本表 below they make the 12 problems of the
    // closing line. rows[2] of 魔物表 appears twice, so the packer must go on after a bad cell.
    const std::string expected[] = {
        m + "rows[1] \"幽灵\": unknown column \"护盾\"",
        m + "rows[2] \"巨龙\": column \"基础HP\" must hold an int (32-bit), not \"很多\"",
        m + "rows[2] \"巨龙\": column \"掉落\" must hold a Vec2 [x, y], not [1]",
        m + "rows[3] \"无名\": has no identifier \"ID\"",
        m + "rows[4] \"骷髅二\": identifier \"ID\" 1 repeats rows[0]",
        m + "rows[5]: has no row name \"name\"",
        m + "rows[6] \"大数\": column \"ID\" must hold an int (32-bit), not 3000000000",
        c + "rows[0] \"亮\": column \"RGB\" must hold a colour [r, g, b, a] with parts from 0 to 1, not [1,2,0,1]",
        c + "rows[0] \"亮\": column \"魔物池\" must hold a list of ints, not [1,\"2\"]",
        FIXTURES + "broken/角色表.json: must be an object {\"rows\": [...]}",
        FIXTURES + "broken/未知表.json: no table \"未知表\" in the schema",
    };
    for (const auto& line : expected) EXPECT_TRUE(r.Has(line)) << "missing: " << line << "\n" << r.output;
    // Only the start is compared, since the parser's own words follow.
    EXPECT_NE(r.output.find(FIXTURES + "broken/文本表.json: not valid JSON: "), std::string::npos) << r.output;
    EXPECT_TRUE(r.Has("km_tablepack: 12 problem(s); " + out + " not written")) << r.output;
    EXPECT_FALSE(fs::exists(out));
}

TEST(TablePack, PacksValidSourcesIntoEveryTableWithStableIdentifiers) {
    std::string out = testsupport::DataDir() + "/tables.kmdb";
    PackRun r = Pack(out, Sources("good"));
    ASSERT_EQ(r.status, 0) << r.output;
    auto db = Open(out);
    ASSERT_EQ(db->Tables().size(), 19u);
    EXPECT_EQ(db->GetTable("道具表").RowCount(), 0);  // no source: the table is there, empty

    auto& monsters = db->GetTable(tabledb::TableId("魔物表"));
    ASSERT_EQ(monsters.RowCount(), 2);
    // A row identifier can be made from the table name and the ID as text, so ID 2 finds the row
    // at position 1.
    const tabledb::Row* slime = monsters.FindRow(tabledb::RowId("魔物表", "2"));
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Index(), 1);
    EXPECT_EQ(slime->Name(), "史莱姆");
    EXPECT_TRUE(slime->Get<bool>("毒性"));
    EXPECT_EQ(slime->Get<std::string>("图片"), "");  // an absent cell keeps the starting value
    EXPECT_EQ(monsters.RowAt(0).Get<engine::Vec2>("掉落"), (engine::Vec2{1, 2}));
    EXPECT_EQ(monsters.RowAt(0).Get<std::vector<std::string>>("DebuffID").at(0), "buff10003");

    const tabledb::Row& knight = db->GetTable("角色表").RowAt(0);
    EXPECT_EQ(knight.Get<std::vector<engine::Vec2>>("星星坐标").at(1), (engine::Vec2{2.5f, -3}));
    EXPECT_EQ(knight.Get<tabledb::ImageRef>("技能资源图").name, "Images/mana");
    const tabledb::Row& hard = db->GetTable("挑战难度表").RowAt(0);
    EXPECT_EQ(hard.Get<engine::Rgba>("RGB"), (engine::Rgba{1, 0.5f, 0, 1}));
    EXPECT_EQ(hard.Get<tabledb::LevelConfigRef>("卡牌池").name, "pool_1");
    EXPECT_EQ(hard.Get<float>("奖励倍率"), 1.5f);
    // Rows of a table read by position are identified by their position.
    auto& texts = db->GetTable("文本表");
    EXPECT_EQ(texts.RowAt(1).GetId(), tabledb::RowId("文本表", "1"));
    // Pins the table's identifier to a constant, so a change to it cannot go unnoticed.
    EXPECT_EQ(db->GetTable("关卡表").GetId().ToString(), "7MvBA1a0RkCg+Fs8taSqGg");

    // The same sources give the same asset, byte for byte.
    std::string again = testsupport::DataDir() + "/again.kmdb";
    ASSERT_EQ(Pack(again, Sources("good")).status, 0);
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(out), bytes(again));
}

TEST(TablePack, NoSourcesGiveTheEmptyTables) {
    std::string out = testsupport::DataDir() + "/sub/dir/tables.kmdb";
    // An empty source list is a valid run and not a usage error, so the status is 0.
    PackRun r = Pack(out, {});
    ASSERT_EQ(r.status, 0) << r.output;
    auto db = Open(out);
    ASSERT_EQ(db->Tables().size(), 19u);
    for (const auto* t : db->Tables()) EXPECT_EQ(t->RowCount(), 0) << t->Name();
}
