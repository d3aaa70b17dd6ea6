/*
 * Exercises the in-memory tables: typed cells, lookup by name and identifier, adding and deleting
 * rows, column indexes and the removal of fields and tables. Most tests start from Fixture, one
 * table with a field of each kind and three rows, and check that each change is seen through every
 * handle a caller may still hold. Rows, fields and tables are reached by reference, and removed
 * ones are marked, so an old handle can be asked whether it is still valid. The last test covers
 * the process-wide database and its generation counter.
 */
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/StableIds.h"

using namespace tabledb;
using engine::Rgba;
using engine::Vec2;

namespace {
// Beast has a value other than its position, so a mix-up of the two would show in the index test.
enum class Species : int32_t { None = 0, Beast = 3 };

// A table with one field of every kind.
struct Fixture {
    Database db;
    // Points into db, which owns the table.
    Table* t;
    Fixture() {
        t = &db.AddTable(TableId("样本表"), "样本表");
        const std::pair<const char*, FieldKind> fields[] = {
            {"name", FieldKind::RowName},       {"ID", FieldKind::Int},          {"比率", FieldKind::Float},
            {"开关", FieldKind::Bool},          {"图片", FieldKind::String},     {"文本", FieldKind::Text},
            {"坐标", FieldKind::Vec2},          {"RGB", FieldKind::Rgba},        {"类型", FieldKind::Enum},
            {"技能", FieldKind::StringList},    {"池", FieldKind::IntList},      {"星星", FieldKind::Vec2List},
            {"图标", FieldKind::Image},         {"音效", FieldKind::Sound},      {"关卡配置", FieldKind::LevelConfig},
        };
        for (auto& [n, k] : fields) t->AddField(FieldId("样本表", n), n, k);
        for (int i = 0; i < 3; ++i) {
            Row& r = t->AddRow(RowId("样本表", std::to_string(i)), "row" + std::to_string(i));
            // The identifiers are 10, 11 and 12; the remaining cells keep their starting values.
            r.Set<int32_t>("ID", 10 + i);
        }
    }
};
}  // namespace

TEST(TableDb, EveryKindReadsBackWhatWasWritten) {
    Fixture f;
    Row& r = f.t->RowAt(1);
    r.Set<float>("比率", 0.25f);
    r.Set("开关", true);
    r.Set<std::string>("图片", "slime");
    r.Set<std::string>("文本", "long text");
    r.Set("坐标", Vec2{1, 2});
    r.Set("RGB", Rgba{0.1f, 0.2f, 0.3f, 0.4f});
    r.Set("类型", Species::Beast);
    r.Set("技能", std::vector<std::string>{"skill001", "skill002"});
    r.Set("池", std::vector<int32_t>{1, 2, 3});
    r.Set("星星", std::vector<Vec2>{{1, 1}, {2, 3}});
    r.Set("图标", ImageRef{"Images/icon"});
    r.Set("音效", SoundRef{"hit"});
    r.Set("关卡配置", LevelConfigRef{"level_1_1"});
    // Writing the RowName field renames the row: Name() and the field are two views of one value.
    r.Set<std::string>("name", "renamed");

    EXPECT_EQ(r.Get<int32_t>("ID"), 11);
    EXPECT_EQ(r.Get<float>("比率"), 0.25f);
    EXPECT_TRUE(r.Get<bool>("开关"));
    EXPECT_EQ(r.Get<std::string>("图片"), "slime");
    EXPECT_EQ(r.Get<std::string>("文本"), "long text");
    EXPECT_EQ(r.Get<Vec2>("坐标"), (Vec2{1, 2}));
    EXPECT_EQ(r.Get<Rgba>("RGB"), (Rgba{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(r.Get<Species>("类型"), Species::Beast);
    EXPECT_EQ(r.Get<std::vector<std::string>>("技能"), (std::vector<std::string>{"skill001", "skill002"}));
    EXPECT_EQ(r.Get<std::vector<int32_t>>("池"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(r.Get<std::vector<Vec2>>("星星").size(), 2u);
    EXPECT_EQ(r.Get<ImageRef>("图标").name, "Images/icon");
    EXPECT_EQ(r.Get<SoundRef>("音效").name, "hit");
    EXPECT_EQ(r.Get<LevelConfigRef>("关卡配置").name, "level_1_1");
    EXPECT_EQ(r.Name(), "renamed");
    EXPECT_EQ(r.Get<std::string>("name"), "renamed");
    // Neighbours keep their starting values.
    EXPECT_EQ(f.t->RowAt(0).Get<Rgba>("RGB"), (Rgba{0, 0, 0, 0}));
    // An untouched reference cell reads as an empty reference, not as an error.
    EXPECT_TRUE(f.t->RowAt(2).Get<LevelConfigRef>("关卡配置").empty());
}

TEST(TableDb, BadAccessRaisesATypedErrorNamingTheCulprit) {
    Fixture f;
    const Row& r = f.t->RowAt(0);
    // Returns the text of a tabledb error. The fallback "no error" makes the comparison fail when
    // nothing is thrown.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_THROW(r.Get<int32_t>("没有"), NoSuchFieldError);
    EXPECT_EQ(message([&] { r.Get<int32_t>("没有"); }), "table \"样本表\" has no field \"没有\"");
    EXPECT_THROW(r.Get<std::string>("ID"), WrongKindError);
    EXPECT_EQ(message([&] { r.Get<std::string>("ID"); }),
              "field \"ID\" of table \"样本表\" holds int; cannot read it as string");
    EXPECT_THROW(r.Get<int32_t>("类型"), WrongKindError);  // an enumeration is read as its enum type
    // A picture reference also carries a name, yet it reads neither as text nor as a sound
    // reference: the kind decides, not the content.
    EXPECT_THROW(r.Get<std::string>("图标"), WrongKindError);
    EXPECT_THROW(r.Get<SoundRef>("图标"), WrongKindError);
    // Writing is checked like reading.
    EXPECT_THROW(f.t->GetField("图片").Set(0, 5), WrongKindError);
    // The first index on either side of the valid range 0 to 2.
    for (int bad : {-1, 3}) {
        EXPECT_THROW(f.t->RowAt(bad), RowRangeError);
        EXPECT_THROW(f.t->GetField("ID").Get<int32_t>(bad), RowRangeError);
    }
    EXPECT_EQ(message([&] { f.t->RowAt(3); }), "row index 3 is outside table \"样本表\" (3 rows)");
    EXPECT_THROW(f.db.GetTable("无表"), NoSuchTableError);
    EXPECT_THROW(f.db.GetTable(TableId("无表")), NoSuchTableError);
    EXPECT_THROW(f.t->GetField(FieldId("样本表", "没有")), NoSuchFieldError);
}

TEST(TableDb, LooksUpByNameAndIdentifier) {
    Fixture f;
    // These compare addresses: both ways of asking must lead to the same object, not to equal
    // copies.
    EXPECT_EQ(f.db.FindTable(TableId("样本表")), f.t);
    EXPECT_EQ(&f.db.GetTable("样本表"), f.t);
    EXPECT_EQ(&f.t->GetField(FieldId("样本表", "坐标")), f.t->FindField("坐标"));
    EXPECT_EQ(f.t->FindRow(RowId("样本表", "2")), &f.t->RowAt(2));
    // The Find functions answer null for something unknown, while the Get functions used above
    // raise an error.
    EXPECT_EQ(f.t->FindRow(Id(5, 5)), nullptr);
    f.t->RowAt(2).SetName("row0");
    EXPECT_EQ(f.t->FindRowByName("row0"), &f.t->RowAt(0));  // the first of equal names
    EXPECT_EQ(f.t->FindRowByName("nobody"), nullptr);
    EXPECT_EQ(f.t->Fields().front()->Name(), "name");  // declared order
}

TEST(TableDb, AddedRowsGetAFreshIdentifierAndStartingValues) {
    Fixture f;
    int next = 0;
    SetGuidSource([&] {
        std::array<uint8_t, 16> b{};
        // Calls 0 and 1 give 1, calls 2 and 3 give 2. The first row takes 1; the second draws 1
        // again, is refused and gets 2 on the next draw.
        b[0] = static_cast<uint8_t>(1 + next++ / 2);  // each identifier twice: the second is refused as taken
        return b;
    });
    Row& a = f.t->AddRow();
    Row& b = f.t->AddRow();
    EXPECT_EQ(a.GetId(), Id(1, 0));
    EXPECT_EQ(b.GetId(), Id(2, 0));
    // The fixture's three rows have indexes 0 to 2, so the two new ones are 3 and 4.
    EXPECT_EQ(b.Index(), 4);
    EXPECT_EQ(b.Get<int32_t>("ID"), 0);
    EXPECT_EQ(b.Name(), "");
    EXPECT_TRUE(b.Get<std::vector<Vec2>>("星星").empty());
    // With an identifier given by the caller there is no second draw: one that is taken or empty
    // raises an error.
    EXPECT_THROW(f.t->AddRow(Id(1, 0), "dup"), SchemaError);
    EXPECT_THROW(f.t->AddRow(Id(), "empty"), SchemaError);
}

TEST(TableDb, DeletingARowMovesTheRowsAfterItUp) {
    Fixture f;
    Row& first = f.t->RowAt(0);
    Row& last = f.t->RowAt(2);
    f.t->DeleteRow(first);
    // The Row object outlives its deletion, so it can still be asked for its state and its
    // identifier.
    EXPECT_TRUE(first.IsDeleted());
    EXPECT_EQ(f.t->RowCount(), 2);
    // The handle follows its row from index 2 to 1, so an index noted before a deletion may name
    // another row afterwards.
    EXPECT_EQ(last.Index(), 1);
    EXPECT_EQ(f.t->RowAt(1).Get<int32_t>("ID"), 12);  // cells moved with their row
    EXPECT_EQ(f.t->FindRow(first.GetId()), nullptr);
    f.t->DeleteRow(first);  // twice is harmless
    EXPECT_EQ(f.t->RowCount(), 2);
}

TEST(TableDb, ColumnIndexesFollowEveryChange) {
    Fixture f;
    // Copies the span into a vector, because spans have no equality operator.
    auto rows = [](std::span<const int> s) { return std::vector<int>(s.begin(), s.end()); };
    using V = std::vector<int>;
    const Field& id = f.t->GetField("ID");
    const Field& name = f.t->GetField("name");
    const Field& image = f.t->GetField("图片");
    EXPECT_EQ(rows(id.RowsWithInt(11)), V{1});  // builds the index
    EXPECT_EQ(rows(name.RowsWithText("row2")), V{2});
    // Empty text is indexed like any other value, so untouched cells are found too.
    EXPECT_EQ(rows(image.RowsWithText("")), (V{0, 1, 2}));

    f.t->RowAt(0).Set<int32_t>("ID", 11);  // a cell changes
    f.t->RowAt(2).Set<std::string>("图片", "slime");
    // The index built above has to take the change in: row 0 joins row 1 under 11, in row order,
    // and leaves 10 empty.
    EXPECT_EQ(rows(id.RowsWithInt(11)), (V{0, 1}));
    EXPECT_TRUE(id.RowsWithInt(10).empty());
    EXPECT_EQ(rows(image.RowsWithText("slime")), V{2});
    EXPECT_EQ(rows(image.RowsWithText("")), (V{0, 1}));

    Row& added = f.t->AddRow(RowId("样本表", "3"), "row3");  // a row comes
    // A new row enters an existing index at once, with its starting value 0.
    EXPECT_EQ(rows(id.RowsWithInt(0)), V{3});
    EXPECT_EQ(rows(name.RowsWithText("row3")), V{3});
    added.Set<int32_t>("ID", 11);
    added.SetName("row1");  // renamed, to a name another row has
    EXPECT_EQ(rows(id.RowsWithInt(11)), (V{0, 1, 3}));
    EXPECT_EQ(rows(name.RowsWithText("row1")), (V{1, 3}));
    // The old name must go from the index, not just the new one come in.
    EXPECT_TRUE(name.RowsWithText("row3").empty());

    f.t->DeleteRow(f.t->RowAt(1));  // the rows after it move up
    // Before the deletion rows 0, 1 and 3 held 11. Row 1 is gone and row 3 has become row 2.
    EXPECT_EQ(rows(id.RowsWithInt(11)), (V{0, 2}));
    EXPECT_EQ(rows(name.RowsWithText("row1")), V{2});
    // The slime cell moved from row 2 to row 1.
    EXPECT_EQ(rows(image.RowsWithText("slime")), V{1});

    // Integer and text lookups each accept only fitting kinds, and a float field refuses the
    // integer one.
    EXPECT_THROW(id.RowsWithText("11"), WrongKindError);
    EXPECT_THROW(image.RowsWithInt(0), WrongKindError);
    EXPECT_THROW(f.t->GetField("比率").RowsWithInt(0), WrongKindError);
    Field& kind = f.t->GetField("类型");
    kind.Set(1, Species::Beast);
    // An enumeration is indexed by its number, and Beast is 3.
    EXPECT_EQ(rows(kind.RowsWithInt(3)), V{1});
    f.t->RemoveField(kind);
    // A removed field refuses index lookups as well as cell access.
    EXPECT_THROW(kind.RowsWithInt(3), NoSuchFieldError);
}

TEST(TableDb, RemovedTablesAndFieldsAreMarkedAndCanBeReplaced) {
    Fixture f;
    Field& old = f.t->GetField("坐标");
    f.t->RemoveField(old);
    EXPECT_TRUE(old.IsDeleted());
    // A handle held past the removal raises instead of reading cells that are gone.
    EXPECT_THROW(old.Get<Vec2>(0), NoSuchFieldError);
    EXPECT_THROW(old.Set(0, Vec2{1, 1}), NoSuchFieldError);
    Field& name = f.t->GetField("name");
    f.t->RemoveField(name);
    EXPECT_THROW(name.Get<std::string>(0), NoSuchFieldError);
    // The name belongs to the row itself, so it outlives the field that showed it.
    EXPECT_EQ(f.t->RowAt(0).Name(), "row0");
    EXPECT_EQ(f.t->FindField(FieldId("样本表", "坐标")), nullptr);
    // The identifier is free again after the removal. The new field starts with zero cells for the
    // rows already there and takes over nothing from the old one.
    Field& fresh = f.t->AddField(FieldId("样本表", "坐标"), "坐标", FieldKind::Vec2);
    EXPECT_FALSE(fresh.IsDeleted());
    EXPECT_EQ(fresh.Get<Vec2>(2), (Vec2{0, 0}));

    Field& kept = f.t->GetField("ID");
    f.db.RemoveTable(*f.t);
    EXPECT_TRUE(f.t->IsDeleted());
    EXPECT_TRUE(kept.IsDeleted());  // a removed table's fields are gone with it
    EXPECT_TRUE(fresh.IsDeleted());
    EXPECT_EQ(f.db.FindTable(TableId("样本表")), nullptr);
    Table& again = f.db.AddTable(TableId("样本表"), "样本表");
    EXPECT_EQ(f.db.FindTable("样本表"), &again);
    // The name is new but the identifier is in use again, and that alone is enough to refuse the
    // table.
    EXPECT_THROW(f.db.AddTable(TableId("样本表"), "x"), SchemaError);
}

TEST(TableDb, TheProcessWideDatabaseGenerationMovesOnWithEveryChange) {
    uint64_t g = Database::Generation();
    // Tells whether the counter has grown since the last call and remembers the new value, so each
    // check covers just the steps in between. No exact number is compared, because only the growth
    // matters.
    auto movedOn = [&] {
        uint64_t now = Database::Generation();
        bool moved = now > g;
        g = now;
        return moved;
    };
    Database::Default();  // opens an empty one
    EXPECT_TRUE(movedOn());
    Database::Default();
    // Asking for a database that is already open changes nothing, so anything kept per generation
    // stays usable.
    EXPECT_FALSE(movedOn());
    Database::SetDefault(std::make_unique<Database>());
    EXPECT_TRUE(movedOn());
    // Dropping the database counts as a change too, and so does naming an empty source below.
    Database::SetDefault(nullptr);
    EXPECT_TRUE(movedOn());
    Database::SetContentSource({});
    EXPECT_TRUE(movedOn());
}
