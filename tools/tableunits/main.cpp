// Writes the table unit classes: for every table of tables/read/UnitTables.h
// its nine classes (Count, GetById, GetByIndex, GetByName, Create, Delete,
// SetById, SetByIndex, SetByName), with the identifiers the table database's
// content gives the table and its fields.
//
//   tableunits <output folder> <number of source shards>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tabledb/StableIds.h"
#include "tables/read/UnitTables.h"

namespace fs = std::filesystem;
using TableUnits::Field;
using TableUnits::FieldKind;
using TableUnits::Table;

namespace {

struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string S(std::string_view v) { return std::string(v); }

std::string IdLiteral(const tabledb::Id& id) { return fmt::format("{{0x{:016X}ull, 0x{:016X}ull}}", id.first, id.second); }

tabledb::Id TableIdOf(const Table& t) {
    tabledb::Id derived = tabledb::TableId(t.name);
    if (!t.hasFixedId) return derived;
    tabledb::Id fixed{t.fixedFirst, t.fixedSecond};
    if (fixed != derived)
        throw Fail(fmt::format("table {}: its fixed identifier {} is not the one the content gives it ({})", t.name,
                               fixed.ToString(), derived.ToString()));
    return fixed;
}

const char* KindEnum(FieldKind k) {
    switch (k) {
        case FieldKind::Int: return "Int";
        case FieldKind::Float: return "Float";
        case FieldKind::Bool: return "Bool";
        case FieldKind::String: return "String";
        case FieldKind::Text: return "Text";
        case FieldKind::Vec2: return "Vec2";
        case FieldKind::Rgba: return "Rgba";
        case FieldKind::Enum: return "Enum";
        case FieldKind::StringList: return "StringList";
        case FieldKind::IntList: return "IntList";
        case FieldKind::Vec2List: return "Vec2List";
        case FieldKind::Image: return "Image";
        case FieldKind::Sound: return "Sound";
        case FieldKind::LevelConfig: return "LevelConfig";
        case FieldKind::RowName: return "RowName";
    }
    throw Fail("unknown field kind");
}

// The C++ type of a field's port values.
std::string CppType(const Field& f) {
    switch (f.kind) {
        case FieldKind::Int: return "int32_t";
        case FieldKind::Float: return "float";
        case FieldKind::Bool: return "bool";
        case FieldKind::String:
        case FieldKind::Text:
        case FieldKind::RowName: return "std::string";
        case FieldKind::Vec2: return "engine::Vec2";
        case FieldKind::Rgba: return "engine::Rgba";
        case FieldKind::Enum: return "vscript::EnumValue";
        case FieldKind::StringList: return "std::vector<std::string>";
        case FieldKind::IntList: return "std::vector<int32_t>";
        case FieldKind::Vec2List: return "std::vector<engine::Vec2>";
        case FieldKind::Image: return "tabledb::ImageRef";
        case FieldKind::Sound: return "tabledb::SoundRef";
        case FieldKind::LevelConfig: return "tabledb::LevelConfigRef";
    }
    throw Fail("unknown field kind");
}

std::string PortType(const Field& f) {
    if (f.kind == FieldKind::Enum) return fmt::format("vscript::Type::Enum(\"{}\")", f.enumName);
    return fmt::format("vscript::Type::Of<{}>()", CppType(f));
}

enum class Look { None, ById, ByIndex, ByName };

struct ClassSpec {
    std::string_view kind;
    bool read;   // a data unit (Count and the three GetBy units)
    Look look;   // its look-up input
};

const ClassSpec CLASSES[] = {
    {"Count", true, Look::None},       {"GetById", true, Look::ById},   {"GetByIndex", true, Look::ByIndex},
    {"GetByName", true, Look::ByName}, {"Create", false, Look::None},   {"Delete", false, Look::ByIndex},
    {"SetById", false, Look::ById},    {"SetByIndex", false, Look::ByIndex}, {"SetByName", false, Look::ByName},
};

// The fields a class holds handles and ports for.
std::vector<const Field*> FieldsOf(const Table& t, const ClassSpec& c) {
    std::vector<const Field*> out;
    if (c.kind == "Count" || c.kind == "Delete") return out;
    for (auto& f : t.fields)
        if (c.read || f.writable) out.push_back(&f);
    return out;
}

const char* LookInput(Look l) { return l == Look::ById ? "_Id" : l == Look::ByIndex ? "_Index" : "_Name"; }

void Declare(std::ostream& o, const Table& t, const ClassSpec& c) {
    const std::string cls = S(t.name) + S(c.kind);
    const tabledb::Id tid = TableIdOf(t);
    auto fields = FieldsOf(t, c);
    const bool hasCache = c.look == Look::ById;
    o << "class " << cls << " : public vscript::Unit {\npublic:\n";
    o << "    static constexpr tabledb::Id TABLE_ID" << IdLiteral(tid) << ";\n";
    for (auto* f : fields)
        o << "    static constexpr tabledb::Id FIELD_" << f->name << IdLiteral(tabledb::FieldId(t.name, f->name)) << ";\n";
    o << "\n    static tabledb::Table* MetaDefault();\n";
    for (auto* f : fields) o << "    static tabledb::Field& _" << f->name << "();\n";
    if (c.kind == "Count") o << "    int32_t Count(vscript::Flow& flow);\n";
    if (c.look != Look::None) o << "    int GetIndex(vscript::Flow& flow);\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ById) o << "    std::string GetId(vscript::Flow& flow);\n";
        o << "    tabledb::Row* __getEntity(vscript::Flow& flow);\n";
        o << "    bool __getExists(vscript::Flow& flow);\n";
        for (auto* f : fields) o << "    " << CppType(*f) << " __get" << f->name << "(vscript::Flow& flow);\n";
    }
    if (!c.read) o << "    vscript::ControlOutput* Enter(vscript::Flow& flow);\n";
    if (c.kind == "Create") o << "    int32_t __234_getindex(vscript::Flow& flow);\n";
    if (hasCache) {
        o << "    // The one-entry row cache, for inspection.\n";
        o << "    int LastIndex() const { return _lastIndex; }\n";
        o << "    const tabledb::Id& LastId() const { return _lastId; }\n";
    }
    o << "    static void ResetHandles();\n";
    o << "\nprotected:\n    void Definition() override;\n\nprivate:\n";
    o << "    static inline tabledb::Table* _metaDefault = nullptr;\n";
    for (auto* f : fields) o << "    static inline tabledb::Field* _ufle12jhs77_" << f->name << " = nullptr;\n";
    if (!c.read) o << "    vscript::ControlInput* _in = nullptr;\n    vscript::ControlOutput* _out = nullptr;\n";
    if (c.kind == "Count") o << "    vscript::ValueOutput* count = nullptr;\n";
    if (c.look != Look::None) o << "    vscript::ValueInput* " << LookInput(c.look) << " = nullptr;\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ByIndex) o << "    vscript::ValueOutput* _Index = nullptr;\n";
        if (c.look != Look::ById) o << "    vscript::ValueOutput* _Id = nullptr;\n";
        o << "    vscript::ValueOutput* _Entity = nullptr;\n    vscript::ValueOutput* _Exists = nullptr;\n";
    }
    if (c.kind == "Create") o << "    vscript::ValueOutput* _Index = nullptr;\n    int __234_index = -1;\n";
    for (auto* f : fields)
        o << "    vscript::" << (c.read ? "ValueOutput* " : "ValueInput* ") << f->name << " = nullptr;\n";
    if (hasCache) o << "    int _lastIndex = -1;\n    tabledb::Id _lastId = tabledb::Id::NewGuid();\n";
    o << "};\n\n";
}

void Define(std::ostream& o, const Table& t, const ClassSpec& c) {
    const std::string cls = S(t.name) + S(c.kind);
    auto fields = FieldsOf(t, c);
    const std::string args = fmt::format("&MetaDefault, \"{}\", TABLE_ID", t.name);

    o << "// ---- " << cls << "\n\n";
    o << "tabledb::Table* " << cls << "::MetaDefault() { return TableUnits::TableHandle(_metaDefault, TABLE_ID); }\n\n";
    for (auto* f : fields)
        o << "tabledb::Field& " << cls << "::_" << f->name << "() {\n    return TableUnits::FieldHandle(_ufle12jhs77_"
          << f->name << ", &MetaDefault, \"" << t.name << "\", TABLE_ID, FIELD_" << f->name
          << ", tabledb::FieldKind::" << KindEnum(f->kind) << ", \"" << f->name << "\");\n}\n\n";
    o << "void " << cls << "::ResetHandles() {\n    _metaDefault = nullptr;\n";
    for (auto* f : fields) o << "    _ufle12jhs77_" << f->name << " = nullptr;\n";
    o << "}\n\n";

    if (c.kind == "Count")
        o << "int32_t " << cls << "::Count(vscript::Flow&) {\n    return TableUnits::RequireTable(MetaDefault(), \""
          << t.name << "\", TABLE_ID).RowCount();\n}\n\n";
    if (c.look == Look::ById)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexById(flow, *_Id, " << args
          << ", _lastIndex, _lastId);\n}\n\n";
    if (c.look == Look::ByIndex)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexByIndex(flow, *_Index, "
          << args << ");\n}\n\n";
    if (c.look == Look::ByName)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexByName(flow, *_Name, "
          << args << ");\n}\n\n";

    if (c.read && c.look != Look::None) {
        const std::string table = fmt::format("TableUnits::RequireTable(MetaDefault(), \"{}\", TABLE_ID)", t.name);
        if (c.look != Look::ById)
            o << "std::string " << cls << "::GetId(vscript::Flow& flow) {\n    const int i = GetIndex(flow);\n    return "
              << table << ".RowAt(i).GetId().ToString();\n}\n\n";
        o << "tabledb::Row* " << cls << "::__getEntity(vscript::Flow& flow) {\n    const int i = GetIndex(flow);\n    return &"
          << table << ".RowAt(i);\n}\n\n";
        const char* exists = c.look == Look::ById ? "ExistsById" : c.look == Look::ByIndex ? "ExistsByIndex" : "ExistsByName";
        o << "bool " << cls << "::__getExists(vscript::Flow& flow) {\n    return TableUnits::" << exists << "(flow, *"
          << LookInput(c.look) << ", " << args << ");\n}\n\n";
        for (auto* f : fields) {
            o << CppType(*f) << " " << cls << "::__get" << f->name << "(vscript::Flow& flow) {\n    tabledb::Field& field = _"
              << f->name << "();\n    const int i = GetIndex(flow);\n";
            if (f->kind == FieldKind::Enum)
                o << "    return vscript::EnumValue{\"" << f->enumName << "\", TableUnits::ReadEnum(field, i)};\n";
            else
                o << "    return field.Get<" << CppType(*f) << ">(i);\n";
            o << "}\n\n";
        }
    }

    if (!c.read) {
        o << "vscript::ControlOutput* " << cls << "::Enter(vscript::Flow& flow) {\n";
        if (c.kind == "Delete") {
            o << "    const int i = GetIndex(flow);\n    tabledb::Table& table = TableUnits::RequireTable(MetaDefault(), \""
              << t.name << "\", TABLE_ID);\n    table.DeleteRow(table.RowAt(i));\n    return _out;\n}\n\n";
        } else {
            const bool create = c.kind == "Create";
            const char* pad = create ? "    " : "";
            if (create)
                o << "    tabledb::Table& table = TableUnits::RequireTable(MetaDefault(), \"" << t.name
                  << "\", TABLE_ID);\n"
                     "    // The new row is in the table while the inputs are read (a graph may count it\n"
                     "    // or pull _Index); a failing input takes it out again.\n"
                     "    tabledb::Row& row = table.AddRow();\n"
                     "    const int before = __234_index;\n"
                     "    __234_index = row.Index();\n"
                     "    TableUnits::PendingWrites writes;\n"
                     "    try {\n";
            else
                o << "    const int i = GetIndex(flow);\n    TableUnits::PendingWrites writes;\n";
            for (auto* f : fields) {
                o << pad << "    if (flow.IsConnected(*" << f->name << ")) {\n" << pad
                  << "        tabledb::Field& field = _" << f->name << "();\n";
                if (f->kind == FieldKind::Enum)
                    o << pad << "        writes.AddEnum(field, flow.GetValue<vscript::EnumValue>(*" << f->name
                      << "));\n";
                else
                    o << pad << "        writes.Add(field, flow.GetValue<" << CppType(*f) << ">(*" << f->name
                      << "));\n";
                o << pad << "    }\n";
            }
            if (create)
                o << "    } catch (...) {\n        table.DeleteRow(row);\n        __234_index = before;\n"
                     "        throw;\n    }\n    writes.Apply(__234_index);\n";
            else
                o << "    writes.Apply(i);\n";
            o << "    return _out;\n}\n\n";
        }
    }
    if (c.kind == "Create") o << "int32_t " << cls << "::__234_getindex(vscript::Flow&) { return __234_index; }\n\n";

    // Definition: ports in declaration order, then the declarations.
    o << "void " << cls << "::Definition() {\n";
    if (!c.read)
        o << "    _in = ControlIn(\"_in\", [this](vscript::Flow& flow) { return Enter(flow); });\n"
             "    _out = ControlOut(\"_out\");\n";
    if (c.kind == "Count")
        o << "    count = ValueOut<int32_t>(\"count\", [this](vscript::Flow& flow) { return Count(flow); });\n";
    if (c.look == Look::ById) o << "    _Id = ValueIn<std::string>(\"_Id\", std::string());\n";
    if (c.look == Look::ByName) o << "    _Name = ValueIn<std::string>(\"_Name\", std::string());\n";
    if (c.look == Look::ByIndex) o << "    _Index = ValueIn<int32_t>(\"_Index\", int32_t(-1));\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ByIndex)
            o << "    _Index = ValueOut<int32_t>(\"_Index\", [this](vscript::Flow& flow) { return GetIndex(flow); });\n";
        if (c.look != Look::ById)
            o << "    _Id = ValueOut<std::string>(\"_Id\", [this](vscript::Flow& flow) { return GetId(flow); });\n";
        o << "    _Entity = ValueOut<tabledb::Row*>(\"_Entity\", [this](vscript::Flow& flow) { return __getEntity(flow); });\n";
        o << "    _Exists = ValueOut<bool>(\"_Exists\", [this](vscript::Flow& flow) { return __getExists(flow); });\n";
        for (auto* f : fields)
            o << "    " << f->name << " = ValueOut(\"" << f->name << "\", " << PortType(*f)
              << ", [this](vscript::Flow& flow) { return vscript::Value(__get" << f->name << "(flow)); });\n";
    }
    if (!c.read)
        for (auto* f : fields) o << "    " << f->name << " = ValueIn(\"" << f->name << "\", " << PortType(*f) << ");\n";
    if (c.kind == "Create")
        o << "    _Index = ValueOut<int32_t>(\"_Index\", [this](vscript::Flow& flow) { return __234_getindex(flow); });\n";
    if (c.read && c.look != Look::None) {
        const char* in = LookInput(c.look);
        if (c.look != Look::ByIndex) o << "    Requirement(" << in << ", _Index);\n";
        if (c.look != Look::ById) o << "    Requirement(" << in << ", _Id);\n";
        o << "    Requirement(" << in << ", _Entity);\n    Requirement(" << in << ", _Exists);\n";
        for (auto* f : fields) o << "    Requirement(" << in << ", " << f->name << ");\n";
    }
    if (!c.read) o << "    Succession(_in, _out);\n";
    if (c.kind == "Create") o << "    Assignment(_in, _Index);\n";
    o << "}\n\n";
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw Fail("cannot write " + file.string());
}

const char* HEADER_NOTE = "// Generated by tools/tableunits from tables/read/UnitTables.h: do not edit.\n";

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 3) throw Fail("usage: tableunits <output folder> <shards>");
        const fs::path dir = argv[1];
        const int shards = std::stoi(argv[2]);
        if (shards < 1) throw Fail("at least one shard");
        fs::create_directories(dir);

        // Every table and field identifier must be distinct.
        std::set<std::pair<uint64_t, uint64_t>> seen;
        for (auto& t : TableUnits::TABLES) {
            auto id = TableIdOf(t);
            if (!seen.insert({id.first, id.second}).second) throw Fail(fmt::format("table {}: identifier taken", t.name));
            for (auto& f : t.fields) {
                auto fid = tabledb::FieldId(t.name, f.name);
                if (!seen.insert({fid.first, fid.second}).second)
                    throw Fail(fmt::format("field {} of {}: identifier taken", f.name, t.name));
            }
        }

        std::ostringstream h;
        h << "#pragma once\n" << HEADER_NOTE
          << "#include <cstdint>\n#include <string>\n#include <vector>\n\n"
             "#include \"platform/engine/Math.h\"\n#include \"platform/tabledb/Database.h\"\n"
             "#include \"platform/vscript/Flow.h\"\n#include \"platform/vscript/Unit.h\"\n"
             "#include \"platform/vscript/Value.h\"\n\n";
        for (auto& t : TableUnits::TABLES)
            for (auto& c : CLASSES) Declare(h, t, c);
        Write(dir / "TableUnitClasses.h", h.str());

        std::vector<std::ostringstream> parts(static_cast<size_t>(shards));
        for (auto& p : parts)
            p << HEADER_NOTE << "#include \"tables/units/TableUnitClasses.h\"\n\n#include \"tables/read/UnitSupport.h\"\n"
              << "#include \"tables/write/PendingWrites.h\"\n\n";
        size_t n = 0;
        for (auto& t : TableUnits::TABLES) {
            auto& p = parts[n++ % parts.size()];
            for (auto& c : CLASSES) Define(p, t, c);
        }
        for (size_t i = 0; i < parts.size(); ++i) Write(dir / fmt::format("Units{}.cpp", i), parts[i].str());

        std::ostringstream r;
        r << HEADER_NOTE << "#include \"tables/units/TableUnitClasses.h\"\n\n#include \"tables/read/UnitSupport.h\"\n"
          << "#include \"tables/read/UnitTables.h\"\n\nnamespace TableUnits {\n\nvoid ResetHandles() {\n";
        for (auto& t : TableUnits::TABLES)
            for (auto& c : CLASSES) r << "    " << t.name << c.kind << "::ResetHandles();\n";
        r << "}\n\nvoid Register(vscript::UnitRegistry& registry) {\n"
             "    vscript::Types::Register<tabledb::Row*>(\"Row\");\n"
             "    vscript::Types::Register<tabledb::ImageRef>(\"ImageRef\");\n"
             "    vscript::Types::Register<tabledb::SoundRef>(\"SoundRef\");\n"
             "    vscript::Types::Register<tabledb::LevelConfigRef>(\"LevelConfigRef\");\n"
             "    for (auto e : ENUMS) vscript::Types::DeclareEnum(std::string(e));\n";
        for (auto& t : TableUnits::TABLES)
            for (auto& c : CLASSES)
                r << "    registry.Register<" << t.name << c.kind << ">(\"" << t.name << c.kind << "\");\n";
        r << "}\n\n}  // namespace TableUnits\n";
        Write(dir / "Register.cpp", r.str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tableunits: %s\n", e.what());
        return 1;
    }
}
