/*
 * Tests how cells are found in the game's tables by identifier, by the value of a chosen column or
 * by row position, and how they come back as C++ types. The fixture installs empty tables before
 * each test; the test adds its rows, reads them through ConfigRead and checks the captured log. A
 * missing row is an ordinary result: reading a field logs one line and yields the type's default.
 * A missing table or column, a wrong kind or a position out of range raises an exception instead.
 * Look-ups must also follow later changes to rows, columns and the database itself.
 */
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"
#include "support/TestWorld.h"

using tabledb::LevelConfigRef;

namespace cfgtest {
enum class Kind : int32_t { None = 0, Staff = 3, Shield = 6 };
// This stands in the enumeration's own namespace, where argument-dependent look-up can find it.
// The log line then shows the name, such as 法杖, and not the number.
inline std::string_view EnumName(Kind k) { return k == Kind::Staff ? "法杖" : k == Kind::Shield ? "盾牌" : "None"; }
// This one has no EnumName, so a failed look-up logs its number, 3.
enum class Bare : int32_t { Zero = 0, Three = 3 };
}  // namespace cfgtest
using cfgtest::Bare;
using cfgtest::Kind;

namespace {

// The schema's tables with a few rows, installed as the game's database.
class ConfigReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run against whichever database was installed last, so a new one is put in place
        // each time.
        _db = ftest::EmptyTables();
    }
    tabledb::Row& Add(std::string_view table, std::string name) {
        return ftest::AddRow(*_db, table, std::move(name));
    }
    // Not owned here. It must be set again whenever a test installs another database, or Add would
    // fill the old one.
    tabledb::Database* _db = nullptr;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(ConfigReadTest, AMissingRowLogsItsLineAndYieldsTheDefault) {
    // One row with another identifier, so the look-up of 7 fails for want of a match and not
    // because the table is empty.
    Add("魔物表", "骷髅").Set<int32_t>("ID", 1);
    EXPECT_EQ(ConfigRead::Get<int32_t>("魔物表", 7, "基础HP"), 0);
    ASSERT_EQ(log.infos.size(), 1u);
    EXPECT_EQ(log.infos[0], "get field from '魔物表' fail, where id = '7', field is '基础HP'");

    log.infos.clear();
    EXPECT_EQ(ConfigRead::Get<std::string>("BUFF表", "buff99999", "描述"), "");
    EXPECT_FALSE(ConfigRead::Get<bool>("魔物表", 7, "精英"));
    EXPECT_EQ(ConfigRead::Get<float>("BUFF表", "none", "吸血"), 0.0f);
    EXPECT_EQ(ConfigRead::Get<engine::Vec2>("魔物表", 7, "掉落"), (engine::Vec2{0, 0}));
    EXPECT_EQ(ConfigRead::Get<engine::Rgba>("挑战难度表", "difficult_9", "RGB"), (engine::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(ConfigRead::Get<Kind>("道具表", 5, "小类型"), Kind::None);
    EXPECT_TRUE(ConfigRead::Get<std::vector<std::string>>("角色表", 9, "技能").empty());
    // A reference without a configuration name tests as false.
    EXPECT_FALSE(ConfigRead::Get<LevelConfigRef>("关卡表", 9, "关卡配置1"));
    // One line for each of the eight reads above, and none of them counts as an error.
    EXPECT_EQ(log.infos.size(), 8u);
    EXPECT_EQ(log.infos[0], "get field from 'BUFF表' fail, where id = 'buff99999', field is '描述'");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ConfigReadTest, IdentifiersMatchExactlyAndTheFirstEqualRowWins) {
    Add("BUFF表", "first").Set<std::string>("ID", "buff10000");
    Add("BUFF表", "second").Set<std::string>("ID", "buff10000");
    Add("魔物表", "a").Set<int32_t>("ID", 3);
    Add("魔物表", "b").Set<int32_t>("ID", 3);
    EXPECT_EQ(ConfigRead::GetEntity("BUFF表", "buff10000")->Name(), "first");
    EXPECT_EQ(ConfigRead::GetEntity("BUFF表", "BUFF10000"), nullptr);  // case counts
    // The start of a stored identifier is not a match.
    EXPECT_EQ(ConfigRead::GetEntity("BUFF表", "buff1000"), nullptr);
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 3)->Name(), "a");
    // The column "name" gives the row's own name.
    EXPECT_EQ(ConfigRead::Get<std::string>("魔物表", 3, "name"), "a");
    EXPECT_TRUE(log.infos.empty());  // look-ups themselves log nothing
}

TEST_F(ConfigReadTest, LookUpsSeeChangesAfterTheFirstAndANewDatabase) {
    auto& a = Add("魔物表", "a");
    a.Set<int32_t>("ID", 3);
    a.Set<std::string>("图片", "slime");
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 3)->Name(), "a");
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", "图片", "slime")->Name(), "a");
    auto& b = Add("魔物表", "b");  // rows and cells that change after a look-up
    b.Set<int32_t>("ID", 3);
    b.Set<std::string>("图片", "slime");
    // Both rows now have the same ID and picture. The look-up by identifier takes the first, a,
    // while the filter on a column takes the last, b.
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 3)->Name(), "a");
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", "图片", "slime")->Name(), "b");
    // With a moved to 9, b is the only row left with 3, so an answer remembered from before would
    // be wrong.
    a.Set<int32_t>("ID", 9);
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 3)->Name(), "b");
    _db->GetTable("魔物表").DeleteRow(b);
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 3), nullptr);
    // Deleting b leaves a as the last row with this picture.
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", "图片", "slime")->Name(), "a");

    // A column read before, removed and made again, is the new one.
    a.Set<int32_t>("基础HP", 5);
    EXPECT_EQ(ConfigRead::Get<int32_t>("魔物表", 9, "基础HP"), 5);
    tabledb::Table& monsters = _db->GetTable("魔物表");
    monsters.RemoveField(monsters.GetField("基础HP"));
    // The new column has the same id and name as the removed one. Row 0 is a, so reading 8 and not
    // 5 shows that the old column is no longer used.
    monsters.AddField(tabledb::FieldId("魔物表", "基础HP"), "基础HP", tabledb::FieldKind::Int).Set<int32_t>(0, 8);
    EXPECT_EQ(ConfigRead::Get<int32_t>("魔物表", 9, "基础HP"), 8);

    _db = ftest::EmptyTables();  // a replaced database answers for itself
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 9), nullptr);
    // Add now writes to the new database; the rows and the table taken before belong to the old
    // one.
    Add("魔物表", "c").Set<int32_t>("ID", 9);
    EXPECT_EQ(ConfigRead::GetEntity("魔物表", 9)->Name(), "c");
}

TEST_F(ConfigReadTest, AFilterOnAnotherColumnTakesTheLastEqualRow) {
    auto& a = Add("道具类型表", "staff one");
    a.Set("ID", Kind::Staff);
    a.Set<int32_t>("体力消耗", 1);
    auto& b = Add("道具类型表", "staff two");
    b.Set("ID", Kind::Staff);
    b.Set<int32_t>("体力消耗", 2);
    Add("道具类型表", "shield").Set("ID", Kind::Shield);
    // Naming the column makes this a filter even when the column is "ID", so the last equal row
    // wins.
    EXPECT_EQ(ConfigRead::GetEntity("道具类型表", "ID", Kind::Staff)->Name(), "staff two");
    EXPECT_EQ(ConfigRead::Get<int32_t>("道具类型表", "ID", Kind::Staff, "体力消耗"), 2);
    // The row is found and only its cell is empty, so the default comes back without a log line.
    EXPECT_EQ(ConfigRead::Get<std::string>("道具类型表", "name", "shield", "单色大图"), "");

    // This table has no rows, so the default is returned before the kind of the column matters,
    // although "name" holds a text.
    EXPECT_EQ(ConfigRead::Get<int32_t>("魔物类型表", "ID", Kind::Staff, "name"), 0);
    EXPECT_EQ(ConfigRead::Get<int32_t>("魔物类型表", "ID", Bare::Three, "name"), 0);
    ASSERT_EQ(log.infos.size(), 2u);
    EXPECT_EQ(log.infos[0], "get field from '魔物类型表' fail, where id = '法杖', field is 'name'");
    EXPECT_EQ(log.infos[1], "get field from '魔物类型表' fail, where id = '3', field is 'name'");
}

TEST_F(ConfigReadTest, GetEntitiesCollectsEveryMatchInOrder) {
    const std::pair<const char*, int> talents[] = {{"t1", 0}, {"t2", 1}, {"t3", 0}};
    for (auto [name, role] : talents) {
        auto& r = Add("天赋表", name);
        r.Set<int32_t>("角色ID", role);
        r.Set<std::string>("所属技能", role ? "skill002" : "skill001");
    }
    // Matches come in the order of the rows: t1 and t3 have role 0, and t2 between them is left
    // out.
    auto of0 = ConfigRead::GetEntities("天赋表", "角色ID", 0);
    ASSERT_EQ(of0.size(), 2u);
    EXPECT_EQ(of0[0]->Name(), "t1");
    EXPECT_EQ(of0[1]->Name(), "t3");
    EXPECT_EQ(ConfigRead::GetEntities("天赋表", "所属技能", "skill002").at(0)->Name(), "t2");
    // No match gives an empty list and not an error.
    EXPECT_TRUE(ConfigRead::GetEntities("天赋表", "角色ID", 42).empty());
    EXPECT_TRUE(ConfigRead::GetEntities("天赋表", "所属技能", "skill999").empty());
}

TEST_F(ConfigReadTest, ReadsByPositionAndOfEveryKind) {
    Add("文本表", "t0").Set<std::string>("内容", "你好 {0}");
    auto& level = Add("关卡表", "森林");
    level.Set<int32_t>("ID", 1);
    level.Set("关卡配置1", LevelConfigRef{"level_1_1"});
    level.Set("坐标", engine::Vec2{3, 4});
    auto& hard = Add("挑战难度表", "难");
    hard.Set<std::string>("ID", "difficult_1");
    hard.Set("RGB", engine::Rgba{1, 0.5f, 0, 1});
    hard.Set("魔物池", std::vector<int32_t>{4, 5});

    EXPECT_EQ(ConfigRead::GetByIdx<std::string>("文本表", 0, "内容"), "你好 {0}");
    EXPECT_EQ(ConfigRead::GetEntityByIdx("文本表", 0)->Name(), "t0");
    EXPECT_EQ(ConfigRead::Get<LevelConfigRef>("关卡表", 1, "关卡配置1").name, "level_1_1");
    // An empty configuration cell: the level has no third difficulty.
    EXPECT_FALSE(ConfigRead::Get<LevelConfigRef>("关卡表", 1, "关卡配置3"));
    EXPECT_EQ(ConfigRead::Get<engine::Vec2>("关卡表", 1, "坐标"), (engine::Vec2{3, 4}));
    EXPECT_EQ(ConfigRead::Get<engine::Rgba>("挑战难度表", "difficult_1", "RGB"), (engine::Rgba{1, 0.5f, 0, 1}));
    EXPECT_EQ(ConfigRead::Get<std::vector<int32_t>>("挑战难度表", "difficult_1", "魔物池").size(), 2u);
    // A row handle reads several columns without a second look-up.
    ConfigRead::Row row = ConfigRead::GetEntity("关卡表", 1);
    EXPECT_EQ(row->Get<std::string>("name"), "森林");
    // Positions start at 0, and this is the table's only row.
    EXPECT_EQ(row->Index(), 0);
    EXPECT_TRUE(log.infos.empty());
}

TEST_F(ConfigReadTest, DatabaseFaultsRaiseAndAreNotCaught) {
    // Rows have to exist here: without a match the read would give its default and never reach the
    // faulty column.
    Add("魔物表", "骷髅").Set<int32_t>("ID", 1);
    Add("文本表", "t0");
    EXPECT_THROW(ConfigRead::Get<int32_t>("魔物表", 1, "没有的列"), tabledb::NoSuchFieldError);
    // The column holds integers and is not converted to text.
    EXPECT_THROW(ConfigRead::Get<std::string>("魔物表", 1, "基础HP"), tabledb::WrongKindError);
    EXPECT_THROW(ConfigRead::Get<int32_t>("魔物表", 1, "类型"), tabledb::WrongKindError);
    EXPECT_THROW(ConfigRead::GetEntity("魔物表", "1"), tabledb::WrongKindError);  // the "ID" is an int
    EXPECT_THROW(ConfigRead::GetEntity("没有的表", 1), tabledb::NoSuchTableError);
    EXPECT_THROW(ConfigRead::GetEntity("文本表", 1), tabledb::NoSuchFieldError);  // no "ID" column
    // The table has a single row, so -1 and 1 are the nearest positions outside it.
    for (int idx : {-1, 1})
        EXPECT_THROW(ConfigRead::GetByIdx<std::string>("文本表", idx, "内容"), tabledb::RowRangeError);
    // This table has no rows, so even position 0 is out of range.
    EXPECT_THROW(ConfigRead::GetEntityByIdx("冒险文字表", 0), tabledb::RowRangeError);
}
