// Count, GetById, GetByIndex and GetByName: look-ups, their messages, the row
// cache and the handle caches.
#include <gtest/gtest.h>

#include "TableUnitsFixture.h"
#include "tables/units/TableUnitClasses.h"

using namespace tabletest;
using engine::Vec2;
using json = nlohmann::json;
using tabledb::Id;

namespace {
// A22 is the text of the empty identifier and AQ that of Id(1, 0), as the test below pins down. AQ
// serves as a well-formed identifier that no row has.
const std::string A22(22, 'A');
const std::string AQ = "AQ" + std::string(20, 'A');
// The message goes on with the row count less one, then the index asked for. An empty table
// therefore prints -1 as its upper bound, and three rows print 2.
const std::string RANGE = "Can not find entity by index: index is out of range! Valid range is (0, ";
}  // namespace

// Parse does not throw on bad text but gives the empty identifier. The last entry of empties is
// well formed and simply spells that identifier, so a caller cannot tell it from a malformed one.
TEST(Identifiers, TextFormBothWays) {
    EXPECT_EQ(Id(1, 0).ToString(), AQ);
    EXPECT_EQ(Id::Parse(AQ), Id(1, 0));
    EXPECT_EQ(Id().ToString(), A22);
    const Id some{0x0123456789ABCDEFull, 0xFEDCBA9876543210ull};
    EXPECT_EQ(some.ToString().size(), 22u);
    EXPECT_EQ(Id::Parse(some.ToString()), some);
    const char* empties[] = {"", "AQAAAAAAAAAAAAAAAAAAA", "AQAAAAAAAAAAAAAAAAAAAAA", "AQAAAAAAAAAAAAAAAAAA*A",
                             "AAAAAAAAAAAAAAAAAAAAAA"};
    for (auto* t : empties) EXPECT_TRUE(Id::Parse(t).IsEmpty()) << t;
}

// Starts each test with three levels at indexes 0 to 2. The base constructor has installed the
// database by then, so AddLevel can be used here.
class ReadUnits : public TableUnitsTest {
protected:
    ReadUnits() {
        AddLevel(10, "first", {1, 1});
        AddLevel(11, "second", {2, 2});
        AddLevel(12, "second", {3, 3});  // a second row of the same name
    }
    // Looks up the identifier of the row that stands at i now. Deletions shift the indexes, so a
    // test that deletes rows must take its copies first.
    Id IdAt(int i) { return T("关卡表").RowAt(i).GetId(); }
};

// Pulls every value output of a unit whose look-up fails. An empty inputs object leaves the port
// at its default: index -1, or an empty identifier or name. The GetById cases separate text that
// is not a usable identifier, which includes A22, from a valid identifier that matches no row.
TEST_F(ReadUnits, BadLookUpsFailWithTheirMessageAndDoNotExist) {
    struct Case {
        const char* cls;
        json inputs;
        std::string message;
    } cases[] = {
        {"文本表GetByIndex", json::object(), RANGE + "-1), index value is-1"},
        {"关卡表GetByIndex", {{"_Index", 3}}, RANGE + "2), index value is3"},
        {"关卡表GetByIndex", {{"_Index", -5}}, RANGE + "2), index value is-5"},
        {"关卡表GetById", json::object(), "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", "abc"}}, "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", AQ.substr(1)}}, "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", AQ + "A"}}, "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", "AQAAAAAAAAAAAAAAAAAA*A"}}, "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", A22}}, "required Id parameter is not set or invalid!"},
        {"关卡表GetById", {{"_Id", AQ}}, "Can not find entity with id=" + AQ + "!"},
        {"关卡表GetByName", json::object(), "Can not find entity with name=!"},
        {"关卡表GetByName", {{"_Name", "nobody"}}, "Can not find entity with name=nobody!"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.inputs.dump());
        auto g = One(c.cls, c.inputs);
        for (auto& port : g->At("u").Ports()) {
            // _Exists is the one output that answers a failed look-up instead of throwing, so it
            // is checked apart.
            if (port->Kind() != vscript::PortKind::ValueOutput || port->Key() == "_Exists") continue;
            EXPECT_EQ(ErrorOf([&] { g->Pull("u", port->Key()); }), c.message) << port->Key();
            // The second pull must fail like the first: a failure may not leave something behind
            // that a later pull takes for a row.
            EXPECT_THROW(g->Pull("u", port->Key()), TableUnits::LookupError);
        }
        EXPECT_FALSE(*g->Pull("u", "_Exists").Get<bool>());
    }
    EXPECT_EQ(*One("文本表Count")->Pull("u", "count").Get<int32_t>(), 0);
    EXPECT_EQ(*One("关卡表Count")->Pull("u", "count").Get<int32_t>(), 3);
}

TEST_F(ReadUnits, EachLookUpFindsItsRow) {
    auto byIndex = One("关卡表GetByIndex", {{"_Index", 2}});  // count - 1: the last row
    EXPECT_EQ(*byIndex->Pull("u", "ID").Get<int32_t>(), 12);
    EXPECT_EQ(*byIndex->Pull("u", "_Id").Get<std::string>(), IdAt(2).ToString());
    // _Entity is the address of the row inside the table, not of a copy.
    EXPECT_EQ(*byIndex->Pull("u", "_Entity").Get<tabledb::Row*>(), &T("关卡表").RowAt(2));
    EXPECT_TRUE(*byIndex->Pull("u", "_Exists").Get<bool>());

    auto byId = One("关卡表GetById", {{"_Id", IdAt(1).ToString()}});
    EXPECT_EQ(*byId->Pull("u", "_Index").Get<int32_t>(), 1);
    EXPECT_EQ(*byId->Pull("u", "name").Get<std::string>(), "second");
    EXPECT_EQ(*byId->Pull("u", "坐标").Get<Vec2>(), (Vec2{2, 2}));
    EXPECT_TRUE(*byId->Pull("u", "_Exists").Get<bool>());

    auto byName = One("关卡表GetByName", {{"_Name", "second"}});  // the first of that name
    // Rows 1 and 2 are both called second, and the lower index wins.
    EXPECT_EQ(*byName->Pull("u", "_Index").Get<int32_t>(), 1);
    EXPECT_EQ(*byName->Pull("u", "_Id").Get<std::string>(), IdAt(1).ToString());
    EXPECT_TRUE(*byName->Pull("u", "_Exists").Get<bool>());

    T("关卡表").RowAt(0).Set("关卡配置", tabledb::LevelConfigRef{"practice_00_1"});
    auto asset = One("关卡表GetByIndex", {{"_Index", 0}});
    EXPECT_EQ(asset->Pull("u", "关卡配置").Get<tabledb::LevelConfigRef>()->name, "practice_00_1");
}

// GetById remembers the index and identifier of its last hit. The four rows hold IDs 10 to 13, and
// the unit looks for 12, first found at index 2. Each deletion makes the remembered index wrong in
// a different way, so the index has to be checked before it is used.
TEST_F(ReadUnits, RowCacheFollowsDeletions) {
    AddLevel(13, "fourth");
    // Copied before any deletion, since IdAt would afterwards name other rows.
    const Id third = IdAt(2), fourth = IdAt(3);
    auto g = One("关卡表GetById", {{"_Id", third.ToString()}});
    auto& unit = g->As<关卡表GetById>("u");
    EXPECT_EQ(unit.LastIndex(), -1);
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 12);
    EXPECT_EQ(unit.LastIndex(), 2);
    EXPECT_EQ(unit.LastId(), third);

    // A row before it goes: the row moved up, the full look-up finds it there.
    T("关卡表").DeleteRow(T("关卡表").RowAt(0));
    // IDs 11, 12 and 13 remain. The cached index 2 now holds 13, so trusting it without comparing
    // identifiers would return the wrong row.
    EXPECT_EQ(*g->Pull("u", "_Index").Get<int32_t>(), 1);
    EXPECT_EQ(unit.LastIndex(), 1);

    // The cached row itself goes: another row stands at the cached index.
    T("关卡表").DeleteRow(T("关卡表").RowAt(1));
    // IDs 11 and 13 remain, so index 1 is in range but belongs to the fourth row.
    ASSERT_EQ(T("关卡表").RowAt(1).GetId(), fourth);
    EXPECT_EQ(ErrorOf([&] { g->Pull("u", "ID"); }), "Can not find entity with id=" + third.ToString() + "!");
    EXPECT_EQ(unit.LastIndex(), 1);  // a failed look-up keeps the cache
    EXPECT_EQ(unit.LastId(), third);
    EXPECT_FALSE(*g->Pull("u", "_Exists").Get<bool>());

    // The cached index beyond the end.
    auto h = One("关卡表GetById", {{"_Id", fourth.ToString()}});
    EXPECT_EQ(*h->Pull("u", "_Index").Get<int32_t>(), 1);
    T("关卡表").DeleteRow(T("关卡表").RowAt(1));
    // One row is left and the cached index is 1, so the range must be checked before the row there
    // is compared.
    EXPECT_EQ(ErrorOf([&] { h->Pull("u", "_Index"); }), "Can not find entity with id=" + fourth.ToString() + "!");
}

// The row cache belongs to the unit object, so a and b hold indexes 0 and 2 side by side. The
// table and field handles are reached through the class and are the same for both.
TEST_F(ReadUnits, TwoGetByIdUnitsKeepTheirOwnCachesAndShareHandles) {
    vscript::Graph g;
    g.Add("a", "关卡表GetById");
    g.Add("b", "关卡表GetById");
    g.SetLiteral("a", "_Id", IdAt(0).ToString());
    g.SetLiteral("b", "_Id", IdAt(2).ToString());
    EXPECT_EQ(*g.Pull("a", "坐标").Get<Vec2>(), (Vec2{1, 1}));
    EXPECT_EQ(*g.Pull("b", "坐标").Get<Vec2>(), (Vec2{3, 3}));
    EXPECT_EQ(g.As<关卡表GetById>("a").LastIndex(), 0);
    EXPECT_EQ(g.As<关卡表GetById>("b").LastIndex(), 2);
    EXPECT_EQ(关卡表GetById::MetaDefault(), &T("关卡表"));
    EXPECT_EQ(&关卡表GetById::Field_坐标(), T("关卡表").FindField("坐标"));
}

// Replaces first a field, then the whole table, under unchanged identifiers while one unit stays
// alive. The identifier alone cannot show that a handle is stale, so the unit must notice the
// removal and look the object up again.
TEST_F(ReadUnits, HandlesAreLookedUpAgainAfterDeletionMarks) {
    auto g = One("关卡表GetByIndex", {{"_Index", 0}});
    EXPECT_EQ(*g->Pull("u", "坐标").Get<Vec2>(), (Vec2{1, 1}));

    // A field replaced under the same identifier.
    auto& table = T("关卡表");
    table.RemoveField(*table.FindField("坐标"));
    auto& pos = table.AddField(tabledb::FieldId("关卡表", "坐标"), "坐标", tabledb::FieldKind::Vec2);
    pos.Set(0, Vec2{7, 7});
    EXPECT_EQ(*g->Pull("u", "坐标").Get<Vec2>(), (Vec2{7, 7}));

    // The table replaced under the same identifier: its fields are new too.
    db->RemoveTable(table);
    auto& fresh = AddUnitTable(*db, UnitTable("关卡表"));
    fresh.AddRow().Set("坐标", Vec2{9, 9});
    fresh.AddRow();
    EXPECT_EQ(*g->Pull("u", "坐标").Get<Vec2>(), (Vec2{9, 9}));
    EXPECT_EQ(*One("关卡表Count")->Pull("u", "count").Get<int32_t>(), 2);
    EXPECT_EQ(关卡表GetByIndex::MetaDefault(), &fresh);
}

// Failures must not stick: the same unit g meets a missing table, a missing field and a field of
// the wrong kind, and reads correctly once each is put right.
TEST_F(ReadUnits, MissingTablesAndFieldsFailAndAreNotCached) {
    auto g = One("魔物表GetByIndex", {{"_Index", 0}});
    db->RemoveTable(T("魔物表"));
    EXPECT_THROW(g->Pull("u", "ID"), tabledb::NoSuchTableError);
    EXPECT_THROW(One("魔物表Count")->Pull("u", "count"), tabledb::NoSuchTableError);
    // MetaDefault answers a missing table with null, where pulling an output throws.
    EXPECT_EQ(魔物表Count::MetaDefault(), nullptr);

    // The table comes back without the field 图片, and with 精英 of another kind.
    auto& t = db->AddTable(tabledb::TableId("魔物表"), "魔物表");
    for (auto& f : UnitTable("魔物表").fields) {
        if (f.name == "图片") continue;
        // 精英 keeps its identifier but is stored as Int, so finding the field is not enough; its
        // kind must be checked too.
        auto kind = f.name == "精英" ? tabledb::FieldKind::Int : f.kind;
        t.AddField(tabledb::FieldId("魔物表", f.name), std::string(f.name), kind);
    }
    t.AddRow().Set<int32_t>("ID", 5);
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 5);
    EXPECT_THROW(g->Pull("u", "图片"), tabledb::NoSuchFieldError);
    EXPECT_THROW(g->Pull("u", "精英"), tabledb::WrongKindError);

    // Mended: the next read finds them.
    t.AddField(tabledb::FieldId("魔物表", "图片"), "图片", tabledb::FieldKind::String).Set(0, std::string("slime"));
    t.RemoveField(*t.FindField("精英"));
    t.AddField(tabledb::FieldId("魔物表", "精英"), "精英", tabledb::FieldKind::Bool).Set(0, true);
    EXPECT_EQ(*g->Pull("u", "图片").Get<std::string>(), "slime");
    EXPECT_TRUE(*g->Pull("u", "精英").Get<bool>());
}

// The handles filled by the first pull belong to a database that is then replaced. Reading 10
// again, or crashing, would mean they were still in use.
TEST_F(ReadUnits, ADatabaseReplacedInTheProcessIsNotReadThroughOldHandles) {
    auto g = One("关卡表GetByIndex", {{"_Index", 0}});
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 10);
    auto other = std::make_unique<tabledb::Database>();
    AddUnitTable(*other, UnitTable("关卡表")).AddRow().Set<int32_t>("ID", 99);
    tabledb::Database::SetDefault(std::move(other));
    // The fixture's pointer refers to the replaced database, so T and AddLevel must not be used
    // from here on.
    db = nullptr;
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 99);
}

// Comparing database addresses is not enough to spot a replacement, because a new database may be
// allocated where the freed one was. The allocator decides whether that happens, so the test
// accepts either case and names it in the failure message.
TEST_F(ReadUnits, ADatabaseMadeWhereTheOldOneWasIsNotReadThroughOldHandles) {
    auto g = One("关卡表GetByIndex", {{"_Index", 0}});
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 10);
    const tabledb::Database* old = db;
    tabledb::Database::SetDefault(nullptr);  // the old one is freed first, so its place can be taken
    db = nullptr;
    auto other = std::make_unique<tabledb::Database>();
    const bool sameAddress = other.get() == old;
    AddUnitTable(*other, UnitTable("关卡表")).AddRow().Set<int32_t>("ID", 99);
    tabledb::Database::SetDefault(std::move(other));
    EXPECT_EQ(*g->Pull("u", "ID").Get<int32_t>(), 99) << (sameAddress ? "at the old address" : "elsewhere");
    EXPECT_EQ(&关卡表GetByIndex::Field_ID(), tabledb::Database::Default().GetTable("关卡表").FindField("ID"));
}

namespace {
// The game's enumerations as a layer above binds them.
enum class MonsterType : int32_t { None = 0, 野兽种 = 3 };
enum class MiniCardType : int32_t { None = 0, 法杖 = 3 };
}  // namespace

// A pulled enumeration value carries its enumeration's name beside the number, and BindEnum ties
// that name to a C++ type. ValueAs checks the name: {"MonsterType", 3} is refused as a
// MiniCardType although 3 is valid there as well.
TEST_F(ReadUnits, EnumerationFieldsGiveGameEnumerations) {
    vscript::Types::BindEnum<MonsterType>("MonsterType");
    vscript::Types::BindEnum<MiniCardType>("MiniCardType");
    T("魔物类型表").AddRow().Set("ID", MonsterType::野兽种);
    T("道具类型表").AddRow().Set("ID", MiniCardType::法杖);

    auto m = One("魔物类型表GetByIndex", {{"_Index", 0}})->Pull("u", "ID");
    ASSERT_NE(m.Get<vscript::EnumValue>(), nullptr);
    EXPECT_EQ(*m.Get<vscript::EnumValue>(), (vscript::EnumValue{"MonsterType", 3}));
    EXPECT_EQ(vscript::ValueAs<MonsterType>(m), MonsterType::野兽种);
    EXPECT_THROW(vscript::ValueAs<MiniCardType>(m), vscript::Error);  // not another enumeration

    auto k = One("道具类型表GetByIndex", {{"_Index", 0}})->Pull("u", "ID");
    EXPECT_EQ(*k.Get<vscript::EnumValue>(), (vscript::EnumValue{"MiniCardType", 3}));
    EXPECT_EQ(vscript::ValueAs<MiniCardType>(k), MiniCardType::法杖);
}
