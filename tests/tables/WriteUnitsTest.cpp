// Create, Delete, SetById, SetByIndex and SetByName: connected inputs only, in
// field order; look-up failures before any change; no half-written rows.
#include <gtest/gtest.h>

#include "TableUnitsFixture.h"
#include "tables/units/TableUnitClasses.h"

using namespace tabletest;
using engine::Rgba;
using engine::Vec2;
using json = nlohmann::json;
using FK = tabledb::FieldKind;

namespace {

// A literal for a field of this kind, and the same value as JSON read back.
struct Sample {
    // Not owned: it points at a string literal or, for an enumeration, at the name in the field's
    // own table, which must outlive the sample.
    const char* type;
    json value;
};
// Variants 0 and 1 give different values for each kind that has a case here, so a second write
// that did nothing would show: an Int is 7 then 8, a Bool true then false, a row name field called
// name gets "name-0" then "name-1". The fractions (1.5, 0.25, 0.75) are exact in binary, so a
// value stored as a float still compares equal to the double in the JSON.
Sample SampleFor(const TableUnits::Field& f, int variant) {
    const int v = variant;
    switch (f.kind) {
        case FK::Int: return {"int", 7 + v};
        case FK::Float: return {"float", 1.5 + v};
        case FK::Bool: return {"bool", v == 0};
        case FK::String:
        case FK::Text:
        case FK::RowName: return {"string", std::string(f.name) + "-" + std::to_string(v)};
        case FK::Enum: return {f.enumName.data(), 3 + v};
        case FK::StringList: return {"List<string>", json::array({"a", std::to_string(v)})};
        case FK::IntList: return {"List<int>", json::array({1, 2 + v})};
        case FK::Vec2List: return {"List<Vec2>", json::array({json::array({1, 2}), json::array({3, 4 + v})})};
        case FK::Vec2: return {"Vec2", json::array({0.5, 2 + v})};
        case FK::Rgba: return {"Rgba", json::array({0.25, 0.5, 0.75, v ? 0.5 : 1.0})};
        // A kind without a literal gets an empty type; the callers ask for samples of writable
        // fields only.
        default: return {"", nullptr};
    }
}

// A read value as JSON, in the shape of the samples.
json AsJson(const vscript::Value& v) {
    // Each Get gives a null pointer when the value holds another type, so the first match decides.
    // JSON numbers compare by value, so the floats 1.0 and 2.0 of a Vec2 equal the integers 1 and
    // 2 in a sample.
    if (auto p = v.Get<int32_t>()) return *p;
    if (auto p = v.Get<float>()) return *p;
    if (auto p = v.Get<bool>()) return *p;
    if (auto p = v.Get<std::string>()) return *p;
    if (auto p = v.Get<vscript::EnumValue>()) return p->value;
    if (auto p = v.Get<std::vector<std::string>>()) return *p;
    if (auto p = v.Get<std::vector<int32_t>>()) return *p;
    if (auto p = v.Get<std::vector<Vec2>>()) {
        json a = json::array();
        for (auto& e : *p) a.push_back(json::array({e.x, e.y}));
        return a;
    }
    if (auto p = v.Get<Vec2>()) return json::array({p->x, p->y});
    if (auto p = v.Get<Rgba>()) return json::array({p->r, p->g, p->b, p->a});
    // References are reduced to their name, so an unset one reads as ""; the read-back test
    // expects exactly that of the fields it cannot write.
    if (auto p = v.Get<tabledb::ImageRef>()) return p->name;
    if (auto p = v.Get<tabledb::SoundRef>()) return p->name;
    if (auto p = v.Get<tabledb::LevelConfigRef>()) return p->name;
    // Equal to no sample and not to "", so a type left out above fails the comparison and does not
    // slip through.
    return "?";
}

class WriteUnits : public TableUnitsTest {
protected:
    // Two rows at positions 0 and 1. The tests below build on this: 2 is the first position past
    // the end and the index of the first created row.
    WriteUnits() {
        AddLevel(10, "first", {1, 1});
        AddLevel(11, "second", {2, 2});
    }

    // A graph: event "go" enters the unit "u" of this class, whose field inputs
    // named in `connect` take Literal nodes; "after" records that the flow left.
    std::unique_ptr<vscript::Graph> Flow(const std::string& cls, const json& inputs,
                                         const std::vector<std::pair<std::string, Sample>>& connect) {
        // `inputs` sets values on the unit's own ports, such as _Index or _Id, while `connect`
        // wires a node to a port. Only the wired fields count as fields to write.
        auto g = One(cls, inputs);
        g->Add("go", "CustomEvent", {{"name", "go"}});
        g->Add("after", "SetVariable", {{"name", "left"}});
        // "left" is set only if the flow comes out of `_out`, so HasVariable("left") tells whether
        // the unit finished or threw on the way.
        g->Add("yes", "Literal", {{"type", "bool"}, {"value", true}});
        g->Connect("go", "trigger", "u", "_in");
        g->Connect("u", "_out", "after", "assign");
        g->Connect("yes", "output", "after", "input");
        for (auto& [port, s] : connect) {
            g->Add("lit_" + port, "Literal", {{"type", s.type}, {"value", s.value}});
            g->Connect("lit_" + port, "output", "u", port);
        }
        return g;
    }

    // Every 关卡表 cell as JSON, row by row, with the row identifiers.
    json Snapshot() {
        json rows = json::array();
        for (auto* r : T("关卡表").Rows()) {
            // The identifier is kept too, so a row deleted and added again with the same cells but
            // a new identifier would still differ from the earlier snapshot.
            json row = {{"_id", r->GetId().ToString()}};
            for (auto& f : UnitTable("关卡表").fields) {
                auto* field = T("关卡表").FindField(f.name);
                // Each kind is read with its own C++ type. The last branch reads whatever is left
                // as strings, so a field of a new kind in this table needs a branch here.
                if (f.kind == FK::Vec2) {
                    auto p = field->Get<Vec2>(r->Index());
                    row[std::string(f.name)] = json::array({p.x, p.y});
                } else if (f.kind == FK::Int) {
                    row[std::string(f.name)] = field->Get<int32_t>(r->Index());
                } else if (f.kind == FK::LevelConfig) {
                    row[std::string(f.name)] = field->Get<tabledb::LevelConfigRef>(r->Index()).name;
                } else {
                    row[std::string(f.name)] = field->Get<std::string>(r->Index());
                }
            }
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace

TEST_F(WriteUnits, CreateWithNothingConnectedAddsARowOfStartingValues) {
    auto g = Flow("关卡表Create", json::object(), {});
    EXPECT_EQ(*g->Pull("u", "_Index").Get<int32_t>(), -1);
    g->Trigger("go");
    // The fixture has rows 0 and 1, so the first run appends row 2 and the second row 3.
    EXPECT_EQ(*g->Pull("u", "_Index").Get<int32_t>(), 2);
    g->Trigger("go");
    EXPECT_EQ(*g->Pull("u", "_Index").Get<int32_t>(), 3);
    EXPECT_TRUE(g->HasVariable("left"));
    auto& t = T("关卡表");
    ASSERT_EQ(t.RowCount(), 4);
    EXPECT_FALSE(t.RowAt(3).GetId().IsEmpty());
    EXPECT_NE(t.RowAt(3).GetId(), t.RowAt(2).GetId());
    EXPECT_EQ(t.RowAt(3).Name(), "");
    EXPECT_EQ(t.RowAt(3).Get<int32_t>("ID"), 0);
    EXPECT_EQ(t.RowAt(3).Get<Vec2>("坐标"), (Vec2{0, 0}));
    EXPECT_TRUE(t.RowAt(3).Get<tabledb::LevelConfigRef>("关卡配置").empty());
    // Changes by others do not move it.
    t.DeleteRow(t.RowAt(0));
    // The created row now sits at position 2, yet the port still gives 3: it holds the index from
    // the time of the run and is not looked up again.
    EXPECT_EQ(*g->Pull("u", "_Index").Get<int32_t>(), 3);
}

TEST_F(WriteUnits, EveryTableWritesAndReadsBackEveryWritableField) {
    for (auto& t : TableUnits::TABLES) {
        const std::string name(t.name);
        SCOPED_TRACE(name);
        std::vector<std::pair<std::string, Sample>> first, second;
        for (auto& f : t.fields)
            if (f.writable) {
                // Both lists hold the same ports in table order, with variant 0 for the Create and
                // variant 1 for the later SetById.
                first.emplace_back(std::string(f.name), SampleFor(f, 0));
                second.emplace_back(std::string(f.name), SampleFor(f, 1));
            }
        const int rows = T(name).RowCount();
        auto create = Flow(name + "Create", json::object(), first);
        create->Trigger("go");
        const int index = *create->Pull("u", "_Index").Get<int32_t>();
        EXPECT_EQ(index, rows);

        auto read = One(name + "GetByIndex", {{"_Index", index}});
        for (auto& [port, s] : first) EXPECT_EQ(AsJson(read->Pull("u", port)), s.value) << port;
        for (auto& f : t.fields) {
            if (!f.writable) {
                EXPECT_EQ(AsJson(read->Pull("u", std::string(f.name))), "") << f.name;
            }
        }

        // Then every field again through SetById, read back by name and by identifier.
        const std::string id = *read->Pull("u", "_Id").Get<std::string>();
        auto set = Flow(name + "SetById", {{"_Id", id}}, second);
        set->Trigger("go");
        // SampleFor gives this for variant 1 of a row name field called name. Finding the row by
        // it shows that the look-up by name follows the rename.
        const std::string newName = std::string("name-1");
        auto byName = One(name + "GetByName", {{"_Name", newName}});
        EXPECT_EQ(*byName->Pull("u", "_Id").Get<std::string>(), id);
        auto byId = One(name + "GetById", {{"_Id", id}});
        for (auto& [port, s] : second) EXPECT_EQ(AsJson(byId->Pull("u", port)), s.value) << port;
        EXPECT_EQ(*One(name + "Count")->Pull("u", "count").Get<int32_t>(), rows + 1);
    }
}

TEST_F(WriteUnits, SetByIndexWithOnlyThePositionConnectedChangesOnlyThePosition) {
    // Cells the unit must leave alone get non-empty values first; if they were empty, a unit that
    // cleared them could pass unseen.
    T("关卡表").RowAt(1).Set("关卡配置", tabledb::LevelConfigRef{"practice_00_1"});
    T("关卡表").RowAt(1).Set<std::string>("图片", "wolf.png");
    json before = Snapshot();
    auto g = Flow("关卡表SetByIndex", {{"_Index", 1}}, {{"坐标", {"Vec2", json::array({5, 6})}}});
    g->Trigger("go");
    json after = Snapshot();
    before[1]["坐标"] = json::array({5.0, 6.0});
    EXPECT_EQ(after, before);
}

TEST_F(WriteUnits, LookUpFailuresStopBeforeAnyChange) {
    // Both ends of the range count as valid, so two rows give (0, 1). The index follows the text
    // with no space; an unset _Index arrives as -1, as the first case shows.
    const std::string range = "Can not find entity by index: index is out of range! Valid range is (0, 1), index value is";
    // Well-formed but held by no row, so SetById gets past the check for a missing or invalid
    // identifier and fails in the look-up itself.
    const std::string aq = "AQ" + std::string(20, 'A');
    struct Case {
        const char* cls;
        json inputs;
        std::string message;
    } cases[] = {
        {"关卡表Delete", json::object(), range + "-1"},
        {"关卡表Delete", {{"_Index", 2}}, range + "2"},
        {"关卡表SetByIndex", {{"_Index", 2}}, range + "2"},
        {"关卡表SetById", json::object(), "required Id parameter is not set or invalid!"},
        {"关卡表SetById", {{"_Id", aq}}, "Can not find entity with id=" + aq + "!"},
        {"关卡表SetByName", {{"_Name", "nobody"}}, "Can not find entity with name=nobody!"},
    };
    const json before = Snapshot();
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.inputs.dump());
        std::vector<std::pair<std::string, Sample>> connect;
        // The Set units get a value to write, so a change made before the look-up failed would
        // show in the snapshot.
        if (std::string(c.cls) != "关卡表Delete") connect = {{"坐标", {"Vec2", json::array({9, 9})}}};
        auto g = Flow(c.cls, c.inputs, connect);
        EXPECT_EQ(ErrorOf([&] { g->Trigger("go"); }), c.message);
        EXPECT_FALSE(g->HasVariable("left"));
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(WriteUnits, DeleteAndTheSetUnitsFindTheirRow) {
    // With a third row, deleting row 0 moves "second" to 0 and "third" to 1, which is where the
    // two Set units must find it.
    AddLevel(12, "third", {3, 3});
    auto del = Flow("关卡表Delete", {{"_Index", 0}}, {});
    del->Trigger("go");
    ASSERT_EQ(T("关卡表").RowCount(), 2);
    EXPECT_EQ(T("关卡表").RowAt(0).Name(), "second");

    auto byName = Flow("关卡表SetByName", {{"_Name", "third"}}, {{"ID", {"int", 30}}});
    byName->Trigger("go");
    EXPECT_EQ(T("关卡表").RowAt(1).Get<int32_t>("ID"), 30);

    const auto id = T("关卡表").RowAt(1).GetId();
    auto byId = Flow("关卡表SetById", {{"_Id", id.ToString()}}, {{"name", {"string", "renamed"}}});
    byId->Trigger("go");
    EXPECT_EQ(T("关卡表").RowAt(1).Name(), "renamed");
    EXPECT_EQ(byId->As<关卡表SetById>("u").LastIndex(), 1);
    EXPECT_EQ(byId->As<关卡表SetById>("u").LastId(), id);
}

// A failing input used to leave a half-written row (and a Set unit's row half
// changed): now the units read every connected input before they write.
TEST_F(WriteUnits, AFailingInputWritesNothing) {
    const std::string range = "Can not find entity by index: index is out of range! Valid range is (0, 1), index value is99";
    auto withBadName = [&](const std::string& cls, const json& inputs) {
        // ID comes before the failing name, so a unit that wrote each field as it read it would
        // already have put 77 in the row.
        auto g = Flow(cls, inputs, {{"ID", {"int", 77}}, {"坐标", {"Vec2", json::array({8, 8})}}});
        g->Add("bad", "关卡表GetByIndex");
        g->SetLiteral("bad", "_Index", 99);
        g->Connect("bad", "_Id", "u", "name");  // name lies between ID and 坐标
        return g;
    };
    const json before = Snapshot();

    auto create = withBadName("关卡表Create", json::object());
    // Create's inputs are read with its row in the table, which is taken out again.
    EXPECT_EQ(ErrorOf([&] { create->Trigger("go"); }),
              "Can not find entity by index: index is out of range! Valid range is (0, 2), index value is99");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(*create->Pull("u", "_Index").Get<int32_t>(), -1);
    EXPECT_FALSE(create->HasVariable("left"));

    for (auto [cls, inputs] : {std::pair<std::string, json>{"关卡表SetByIndex", {{"_Index", 0}}},
                               {"关卡表SetByName", {{"_Name", "first"}}}}) {
        auto set = withBadName(cls, inputs);
        EXPECT_EQ(ErrorOf([&] { set->Trigger("go"); }), range) << cls;
        EXPECT_EQ(Snapshot(), before) << cls;
    }
}

// Create adds its row before it reads its inputs, so a source that counts the
// table, or the unit's own _Index, sees the new row.
TEST_F(WriteUnits, CreateReadsItsInputsWithTheNewRowInTheTable) {
    auto counted = Flow("关卡表Create", json::object(), {});
    counted->Add("count", "关卡表Count");
    // The count is pulled while Create runs, not when the graph is built: two rows plus the new
    // one give 3.
    counted->Connect("count", "count", "u", "ID");
    counted->Trigger("go");
    ASSERT_EQ(T("关卡表").RowCount(), 3);
    EXPECT_EQ(T("关卡表").RowAt(2).Get<int32_t>("ID"), 3);

    auto own = Flow("关卡表Create", json::object(), {});
    // The unit feeds its own input. This works because _Index is set before the inputs are read:
    // three rows are there already, so the new one is row 3 and its ID becomes 3.
    own->Connect("u", "_Index", "u", "ID");
    own->Trigger("go");
    ASSERT_EQ(T("关卡表").RowCount(), 4);
    EXPECT_EQ(T("关卡表").RowAt(3).Get<int32_t>("ID"), 3);
}

TEST_F(WriteUnits, EnumerationInputsTakeEnumerationsAndIntegers) {
    auto g = Flow("魔物表Create", json::object(), {{"类型", {"MonsterType", 3}}});
    g->Trigger("go");
    auto h = Flow("魔物表Create", json::object(), {{"类型", {"int", 4}}});
    h->Trigger("go");
    EXPECT_EQ(std::get<int32_t>(T("魔物表").FindField("类型")->CellAt(0)), 3);
    EXPECT_EQ(std::get<int32_t>(T("魔物表").FindField("类型")->CellAt(1)), 4);
    // Another enumeration does not fit.
    EXPECT_THROW(Flow("魔物表Create", json::object(), {{"类型", {"CardType", 1}}}), vscript::GraphError);
}
