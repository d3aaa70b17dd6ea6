// The 144 unit classes against the unit table list: class names, ports in
// declaration order with their kinds, types and defaults, and the declarations.
#include <gtest/gtest.h>

#include "TableUnitsFixture.h"
#include "tables/units/TableUnitClasses.h"

using namespace tabletest;
using vscript::PortKind;
using vscript::Type;
using FK = tabledb::FieldKind;

namespace {

// Maps a field's storage kind to the port type a unit must show for it. Several kinds share one
// type: String, Text and RowName are all plain strings to a graph. An Enum port takes its type
// from the field's enumName, so the kind alone is not enough there.
Type TypeOfKind(const TableUnits::Field& f) {
    switch (f.kind) {
        case FK::Int: return Type::Of<int32_t>();
        case FK::Float: return Type::Of<float>();
        case FK::Bool: return Type::Of<bool>();
        case FK::String:
        case FK::Text:
        case FK::RowName: return Type::Of<std::string>();
        case FK::Enum: return Type::Enum(std::string(f.enumName));
        case FK::StringList: return Type::Of<std::vector<std::string>>();
        case FK::IntList: return Type::Of<std::vector<int32_t>>();
        case FK::Vec2List: return Type::Of<std::vector<engine::Vec2>>();
        case FK::Vec2: return Type::Of<engine::Vec2>();
        case FK::Rgba: return Type::Of<engine::Rgba>();
        case FK::Image: return Type::Of<tabledb::ImageRef>();
        case FK::Sound: return Type::Of<tabledb::SoundRef>();
        case FK::LevelConfig: return Type::Of<tabledb::LevelConfigRef>();
    }
    // Covers a kind value without a case above. Such a field is then expected as Any, so a new
    // kind needs its own case here.
    return Type::Any();
}

// One port as the test wants it. An empty def means the port must have no default. Control ports
// leave type at Any, and the test compares no type for them.
struct Expected {
    std::string key;
    PortKind kind;
    Type type = Type::Any();
    std::optional<vscript::Value> def = std::nullopt;
};

// Builds the wanted port list of one class from its table's fields and its unit kind. The order of
// the pushes matters, because the test compares ports index by index. A kind that matches no
// branch gives an empty list, so a new kind needs a branch here.
std::vector<Expected> ExpectedPorts(const TableUnits::Table& t, std::string_view kind) {
    using E = Expected;
    const Type I = Type::Of<int32_t>(), S = Type::Of<std::string>(), B = Type::Of<bool>(), R = Type::Of<tabledb::Row*>();
    std::vector<E> p;
    auto reads = [&] {
        for (auto& f : t.fields) p.push_back({std::string(f.name), PortKind::ValueOutput, TypeOfKind(f)});
    };
    // Fields that are not writable get no input, though reads still lists them as outputs. 关卡配置,
    // for instance, is a port of 关卡表GetById but not of 关卡表Create. These inputs carry no default.
    auto writes = [&] {
        for (auto& f : t.fields)
            if (f.writable) p.push_back({std::string(f.name), PortKind::ValueInput, TypeOfKind(f)});
    };
    auto flow = [&] {
        p.push_back({"_in", PortKind::ControlInput});
        p.push_back({"_out", PortKind::ControlOutput});
    };
    if (kind == "Count") p = {{"count", PortKind::ValueOutput, I}};
    if (kind == "GetById") {
        // The assignment replaces the whole list, so the field outputs have to be appended after
        // it.
        p = {{"_Id", PortKind::ValueInput, S, std::string()}, {"_Index", PortKind::ValueOutput, I},
             {"_Entity", PortKind::ValueOutput, R}, {"_Exists", PortKind::ValueOutput, B}};
        reads();
    }
    if (kind == "GetByIndex") {
        // The default of -1 lies outside every table, so an unset index fails instead of quietly
        // reading row 0.
        p = {{"_Index", PortKind::ValueInput, I, int32_t(-1)}, {"_Id", PortKind::ValueOutput, S},
             {"_Entity", PortKind::ValueOutput, R}, {"_Exists", PortKind::ValueOutput, B}};
        reads();
    }
    if (kind == "GetByName") {
        p = {{"_Name", PortKind::ValueInput, S, std::string()}, {"_Index", PortKind::ValueOutput, I},
             {"_Id", PortKind::ValueOutput, S}, {"_Entity", PortKind::ValueOutput, R},
             {"_Exists", PortKind::ValueOutput, B}};
        reads();
    }
    if (kind == "Create") {
        flow();
        writes();
        // Create reports where the new row went, so _Index is an output here and comes after the
        // field inputs. In Delete and SetByIndex the same key is an input.
        p.push_back({"_Index", PortKind::ValueOutput, I});
    }
    if (kind == "Delete") {
        flow();
        p.push_back({"_Index", PortKind::ValueInput, I, int32_t(-1)});
    }
    if (kind == "SetById" || kind == "SetByIndex" || kind == "SetByName") {
        flow();
        // The input that selects the row stands between the flow ports and the field inputs.
        if (kind == "SetById") p.push_back({"_Id", PortKind::ValueInput, S, std::string()});
        if (kind == "SetByIndex") p.push_back({"_Index", PortKind::ValueInput, I, int32_t(-1)});
        if (kind == "SetByName") p.push_back({"_Name", PortKind::ValueInput, S, std::string()});
        writes();
    }
    return p;
}

// Compares two defaults by type and value; a string against an integer is unequal. Only int32_t
// and std::string are handled, the two types ExpectedPorts uses. A default of another type
// compares unequal even to itself, so it would need a branch here.
bool SameDefault(const vscript::Value& a, const vscript::Value& b) {
    if (auto i = a.Get<int32_t>()) return b.Get<int32_t>() && *b.Get<int32_t>() == *i;
    if (auto s = a.Get<std::string>()) return b.Get<std::string>() && *b.Get<std::string>() == *s;
    return false;
}

std::vector<std::string> Keys(const vscript::Unit& u) {
    std::vector<std::string> k;
    for (auto& p : u.Ports()) k.push_back(p->Key());
    return k;
}

}  // namespace

// Walks every pair of table and unit kind, and joins the two names into the class name, as in 关卡表
// + GetById. The expectations come from the same table list, so this shows that the classes agree
// with the list, not that the list itself is right; NamedExamples covers that with lists written
// out by hand.
TEST(TableUnitPorts, EveryClassFollowsTheTableList) {
    TableUnits::Register();
    auto& reg = vscript::UnitRegistry::Global();
    int classes = 0;
    for (auto& t : TableUnits::TABLES)
        for (auto kind : TableUnits::UNIT_KINDS) {
            const std::string cls = std::string(t.name) + std::string(kind);
            SCOPED_TRACE(cls);
            ASSERT_TRUE(reg.Has(cls));
            auto u = reg.Create(cls);
            ++classes;
            auto want = ExpectedPorts(t, kind);
            // Must be an ASSERT: the loop below indexes the unit's ports by the length of the
            // wanted list.
            ASSERT_EQ(u->Ports().size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                auto& port = *u->Ports()[i];
                EXPECT_EQ(port.Key(), want[i].key);
                EXPECT_EQ(port.Kind(), want[i].kind) << port.Key();
                // The cast gives null for other kinds of port, so control ports are checked by key
                // and kind alone.
                if (auto* in = dynamic_cast<vscript::ValueInput*>(&port)) {
                    EXPECT_EQ(in->ValueType(), want[i].type) << port.Key() << " is " << in->ValueType().Name();
                    EXPECT_EQ(in->HasDefault(), want[i].def.has_value()) << port.Key();
                    // Both sides must hold a default before either is dereferenced; a mismatch was
                    // already reported above.
                    if (in->HasDefault() && want[i].def) {
                        EXPECT_TRUE(SameDefault(*in->Default(), *want[i].def));
                    }
                }
                if (auto* out = dynamic_cast<vscript::ValueOutput*>(&port)) {
                    EXPECT_EQ(out->ValueType(), want[i].type) << port.Key() << " is " << out->ValueType().Name();
                }
            }

            // Declarations: data units declare each output as depending on the
            // look-up input; flow units lead _in to _out, and Create sets _Index.
            EXPECT_TRUE(u->Requirements().empty());
            const bool read = kind.starts_with("Get") || kind == "Count";
            if (read && kind != "Count") {
                auto* look = dynamic_cast<vscript::ValueInput*>(u->Ports()[0].get());
                ASSERT_NE(look, nullptr);
                // A look-up unit has one input and the rest are outputs, each with one dependency.
                // 等级经验表GetById has 8 ports and so 7 dependencies.
                EXPECT_EQ(u->Dependencies().size(), want.size() - 1);
                for (auto& [in, out] : u->Dependencies()) EXPECT_EQ(in, look);
            } else {
                EXPECT_TRUE(u->Dependencies().empty());
            }
            if (!read) {
                ASSERT_EQ(u->Successions().size(), 1u);
                EXPECT_EQ(u->Successions()[0].first->Key(), "_in");
                EXPECT_EQ(u->Successions()[0].second->Key(), "_out");
            }
            EXPECT_EQ(u->Assignments().size(), kind == "Create" ? 1u : 0u);
            if (kind == "Create") {
                EXPECT_EQ(u->Assignments()[0].second->Key(), "_Index");
            }
        }
    // Guards against a shortened list passing unnoticed; adding a table or a kind means changing
    // this number.
    EXPECT_EQ(classes, 144);
}

// These lists are literals, so a field lost, moved or made writable in the table list shows up
// here even when the classes follow the list faithfully.
TEST(TableUnitPorts, NamedExamples) {
    TableUnits::Register();
    auto ports = [](const char* cls) { return Keys(*vscript::UnitRegistry::Global().Create(cls)); };
    using V = std::vector<std::string>;
    EXPECT_EQ(ports("等级经验表GetById"), (V{"_Id", "_Index", "_Entity", "_Exists", "name", "ID", "经验值", "天赋数量"}));
    EXPECT_EQ(ports("关卡表GetById"),
              (V{"_Id", "_Index", "_Entity", "_Exists", "ID", "name", "关卡配置", "坐标", "图片", "文本", "居中坐标"}));
    EXPECT_EQ(ports("关卡表Create"), (V{"_in", "_out", "ID", "name", "坐标", "图片", "文本", "居中坐标", "_Index"}));
    EXPECT_EQ(ports("关卡表SetByIndex"), (V{"_in", "_out", "_Index", "ID", "name", "坐标", "图片", "文本", "居中坐标"}));
    EXPECT_EQ(ports("通知表GetByIndex"),
              (V{"_Index", "_Id", "_Entity", "_Exists", "name", "类型", "内容", "ID", "颜色", "音效"}));
    EXPECT_EQ(ports("通知表SetByName"), (V{"_in", "_out", "_Name", "name", "类型", "内容", "ID", "颜色"}));
    EXPECT_EQ(ports("BUFF表Create"), (V{"_in", "_out", "ID", "name", "类型", "道具点倍率", "持续回合", "生命恢复P", "_Index"}));
    // Five look-up ports (_Name, _Index, _Id, _Entity, _Exists) come before the 23 fields. SetById
    // has three (_in, _out, _Id) before 22 inputs, so one field of this table is not writable.
    EXPECT_EQ(ports("角色表GetByName").size(), 5u + 23u);
    EXPECT_EQ(ports("角色表SetById").size(), 3u + 22u);
    EXPECT_EQ(ports("关卡表Delete"), (V{"_in", "_out", "_Index"}));
    EXPECT_EQ(ports("文本表Count"), (V{"count"}));
}

TEST(TableUnitPorts, IdentifiersAreTheContentsAndSharedByTheNineClasses) {
    // The fixed identifier of 关卡表, in both notations.
    constexpr tabledb::Id level{4631587548320353260ull, 1921529289335634080ull};
    // The static_asserts require TABLE_ID to be a compile-time constant; the checks below compare
    // it with the identifier derived from the table's name.
    static_assert(关卡表Count::TABLE_ID == level && 关卡表GetById::TABLE_ID == level && 关卡表SetByName::TABLE_ID == level);
    static_assert(关卡表Delete::TABLE_ID == level && 关卡表Create::TABLE_ID == level);
    EXPECT_EQ(tabledb::TableId("关卡表"), level);
    EXPECT_EQ(魔物表GetByIndex::TABLE_ID, tabledb::TableId("魔物表"));
    EXPECT_EQ(魔物表SetByIndex::TABLE_ID, 魔物表GetByIndex::TABLE_ID);
    EXPECT_EQ(关卡表GetByName::FIELD_坐标, tabledb::FieldId("关卡表", "坐标"));
    EXPECT_EQ(关卡表SetById::FIELD_坐标, 关卡表GetById::FIELD_坐标);
    // Both fields are called ID, but a field's identifier also depends on its table.
    EXPECT_NE(魔物表GetById::FIELD_ID, 角色表GetById::FIELD_ID);
}
