// Writes the table units from the one table schema (foundation/tables/
// TableSchema): the unit list that tables/read/UnitTables.h includes (every
// table the graph nodes address, its addressed columns in port order) and, for
// every table of it, its nine classes (Count, GetById, GetByIndex, GetByName,
// Create, Delete, SetById, SetByIndex, SetByName), with the identifiers the
// table database's content gives the table and its fields.
//
// C++ names of the classes are ordinary ones; the port names ("_Id", "_Index",
// "_Name", "_Entity", "_Exists", the field names) are kept as strings.
//
//   tableunits <output folder> <number of source shards>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/Kinds.h"
#include "platform/tabledb/StableIds.h"

namespace fs = std::filesystem;
using tabledb::FieldKind;

namespace {

struct Fail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string S(std::string_view v) { return std::string(v); }

std::string IdLiteral(const tabledb::Id& id) { return fmt::format("{{0x{:016X}ull, 0x{:016X}ull}}", id.first, id.second); }

struct Field {
    std::string_view name;
    FieldKind kind;
    bool writable;
    std::string_view enumName;
};

struct Table {
    std::string_view name;
    std::vector<Field> fields;
};

// Assets are read through the database's references and have no write port.
bool Writable(FieldKind k) { return k != FieldKind::Image && k != FieldKind::Sound && k != FieldKind::LevelConfig; }

// The tables the graph nodes address, each with its addressed columns in port order.
std::vector<Table> UnitTables() {
    std::vector<Table> out;
    for (const TableSchema::Table& st : TableSchema::Tables()) {
        if (!st.units) continue;
        Table t{st.name, {}};
        std::vector<const TableSchema::Column*> cols;
        for (const TableSchema::Column& c : st.columns)
            if (c.unitOrder > 0) cols.push_back(&c);
        std::sort(cols.begin(), cols.end(), [](auto* a, auto* b) { return a->unitOrder < b->unitOrder; });
        for (size_t i = 0; i < cols.size(); ++i) {
            const TableSchema::Column& c = *cols[i];
            if (c.unitOrder != static_cast<int>(i) + 1)
                throw Fail(fmt::format("table {}: the port order has a gap or a repeat at {}", st.name, c.name));
            if ((c.kind == FieldKind::Enum) == c.enumName.empty())
                throw Fail(fmt::format("table {}: column {} needs a game enumeration exactly when it holds one",
                                       st.name, c.name));
            t.fields.push_back({c.name, c.kind, Writable(c.kind), c.enumName});
        }
        out.push_back(std::move(t));
    }
    return out;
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

// The member of the look-up input (its port is "_Id", "_Index" or "_Name").
const char* LookInput(Look l) { return l == Look::ById ? "idIn" : l == Look::ByIndex ? "indexIn" : "nameIn"; }

void Declare(std::ostream& o, const Table& t, const ClassSpec& c) {
    const std::string cls = S(t.name) + S(c.kind);
    const tabledb::Id tid = tabledb::TableId(t.name);
    auto fields = FieldsOf(t, c);
    const bool hasCache = c.look == Look::ById;
    o << "class " << cls << " : public vscript::Unit {\npublic:\n";
    o << "    static constexpr tabledb::Id TABLE_ID" << IdLiteral(tid) << ";\n";
    for (auto* f : fields)
        o << "    static constexpr tabledb::Id FIELD_" << f->name << IdLiteral(tabledb::FieldId(t.name, f->name)) << ";\n";
    o << "\n    static tabledb::Table* MetaDefault();\n";
    for (auto* f : fields) o << "    static tabledb::Field& Field_" << f->name << "();\n";
    if (c.kind == "Count") o << "    int32_t Count(vscript::Flow& flow);\n";
    if (c.look != Look::None) o << "    int GetIndex(vscript::Flow& flow);\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ById) o << "    std::string GetId(vscript::Flow& flow);\n";
        o << "    tabledb::Row* GetEntity(vscript::Flow& flow);\n";
        o << "    bool GetExists(vscript::Flow& flow);\n";
        for (auto* f : fields) o << "    " << CppType(*f) << " Get_" << f->name << "(vscript::Flow& flow);\n";
    }
    if (!c.read) o << "    vscript::ControlOutput* Enter(vscript::Flow& flow);\n";
    if (c.kind == "Create") o << "    int32_t GetCreatedIndex(vscript::Flow& flow);\n";
    if (hasCache) {
        o << "    // The one-entry row cache, for inspection.\n";
        o << "    int LastIndex() const { return _lastIndex; }\n";
        o << "    const tabledb::Id& LastId() const { return _lastId; }\n";
    }
    o << "    static void ResetHandles();\n";
    o << "\nprotected:\n    void Definition() override;\n\nprivate:\n";
    o << "    static inline tabledb::Table* _metaDefault = nullptr;\n";
    for (auto* f : fields) o << "    static inline tabledb::Field* _field_" << f->name << " = nullptr;\n";
    if (!c.read) o << "    vscript::ControlInput* _in = nullptr;\n    vscript::ControlOutput* _out = nullptr;\n";
    if (c.kind == "Count") o << "    vscript::ValueOutput* count = nullptr;\n";
    if (c.look != Look::None) o << "    vscript::ValueInput* " << LookInput(c.look) << " = nullptr;\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ByIndex) o << "    vscript::ValueOutput* indexOut = nullptr;\n";
        if (c.look != Look::ById) o << "    vscript::ValueOutput* idOut = nullptr;\n";
        o << "    vscript::ValueOutput* entityOut = nullptr;\n    vscript::ValueOutput* existsOut = nullptr;\n";
    }
    if (c.kind == "Create") o << "    vscript::ValueOutput* indexOut = nullptr;\n    int _createdIndex = -1;\n";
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
        o << "tabledb::Field& " << cls << "::Field_" << f->name << "() {\n    return TableUnits::FieldHandle(_field_"
          << f->name << ", &MetaDefault, \"" << t.name << "\", TABLE_ID, FIELD_" << f->name
          << ", tabledb::FieldKind::" << KindEnum(f->kind) << ", \"" << f->name << "\");\n}\n\n";
    o << "void " << cls << "::ResetHandles() {\n    _metaDefault = nullptr;\n";
    for (auto* f : fields) o << "    _field_" << f->name << " = nullptr;\n";
    o << "}\n\n";

    if (c.kind == "Count")
        o << "int32_t " << cls << "::Count(vscript::Flow&) {\n    return TableUnits::RequireTable(MetaDefault(), \""
          << t.name << "\", TABLE_ID).RowCount();\n}\n\n";
    if (c.look == Look::ById)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexById(flow, *idIn, " << args
          << ", _lastIndex, _lastId);\n}\n\n";
    if (c.look == Look::ByIndex)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexByIndex(flow, *indexIn, "
          << args << ");\n}\n\n";
    if (c.look == Look::ByName)
        o << "int " << cls << "::GetIndex(vscript::Flow& flow) {\n    return TableUnits::IndexByName(flow, *nameIn, "
          << args << ");\n}\n\n";

    if (c.read && c.look != Look::None) {
        const std::string table = fmt::format("TableUnits::RequireTable(MetaDefault(), \"{}\", TABLE_ID)", t.name);
        if (c.look != Look::ById)
            o << "std::string " << cls << "::GetId(vscript::Flow& flow) {\n    const int i = GetIndex(flow);\n    return "
              << table << ".RowAt(i).GetId().ToString();\n}\n\n";
        o << "tabledb::Row* " << cls << "::GetEntity(vscript::Flow& flow) {\n    const int i = GetIndex(flow);\n    return &"
          << table << ".RowAt(i);\n}\n\n";
        const char* exists = c.look == Look::ById ? "ExistsById" : c.look == Look::ByIndex ? "ExistsByIndex" : "ExistsByName";
        o << "bool " << cls << "::GetExists(vscript::Flow& flow) {\n    return TableUnits::" << exists << "(flow, *"
          << LookInput(c.look) << ", " << args << ");\n}\n\n";
        for (auto* f : fields) {
            o << CppType(*f) << " " << cls << "::Get_" << f->name << "(vscript::Flow& flow) {\n    tabledb::Field& field = Field_"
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
                     "    const int before = _createdIndex;\n"
                     "    _createdIndex = row.Index();\n"
                     "    TableUnits::PendingWrites writes;\n"
                     "    try {\n";
            else
                o << "    const int i = GetIndex(flow);\n    TableUnits::PendingWrites writes;\n";
            for (auto* f : fields) {
                o << pad << "    if (flow.IsConnected(*" << f->name << ")) {\n" << pad
                  << "        tabledb::Field& field = Field_" << f->name << "();\n";
                if (f->kind == FieldKind::Enum)
                    o << pad << "        writes.AddEnum(field, flow.GetValue<vscript::EnumValue>(*" << f->name
                      << "));\n";
                else
                    o << pad << "        writes.Add(field, flow.GetValue<" << CppType(*f) << ">(*" << f->name
                      << "));\n";
                o << pad << "    }\n";
            }
            if (create)
                o << "    } catch (...) {\n        table.DeleteRow(row);\n        _createdIndex = before;\n"
                     "        throw;\n    }\n    writes.Apply(_createdIndex);\n";
            else
                o << "    writes.Apply(i);\n";
            o << "    return _out;\n}\n\n";
        }
    }
    if (c.kind == "Create") o << "int32_t " << cls << "::GetCreatedIndex(vscript::Flow&) { return _createdIndex; }\n\n";

    // Definition: ports in declaration order, then the declarations.
    o << "void " << cls << "::Definition() {\n";
    if (!c.read)
        o << "    _in = ControlIn(\"_in\", [this](vscript::Flow& flow) { return Enter(flow); });\n"
             "    _out = ControlOut(\"_out\");\n";
    if (c.kind == "Count")
        o << "    count = ValueOut<int32_t>(\"count\", [this](vscript::Flow& flow) { return Count(flow); });\n";
    if (c.look == Look::ById) o << "    idIn = ValueIn<std::string>(\"_Id\", std::string());\n";
    if (c.look == Look::ByName) o << "    nameIn = ValueIn<std::string>(\"_Name\", std::string());\n";
    if (c.look == Look::ByIndex) o << "    indexIn = ValueIn<int32_t>(\"_Index\", int32_t(-1));\n";
    if (c.read && c.look != Look::None) {
        if (c.look != Look::ByIndex)
            o << "    indexOut = ValueOut<int32_t>(\"_Index\", [this](vscript::Flow& flow) { return GetIndex(flow); });\n";
        if (c.look != Look::ById)
            o << "    idOut = ValueOut<std::string>(\"_Id\", [this](vscript::Flow& flow) { return GetId(flow); });\n";
        o << "    entityOut = ValueOut<tabledb::Row*>(\"_Entity\", [this](vscript::Flow& flow) { return GetEntity(flow); });\n";
        o << "    existsOut = ValueOut<bool>(\"_Exists\", [this](vscript::Flow& flow) { return GetExists(flow); });\n";
        for (auto* f : fields)
            o << "    " << f->name << " = ValueOut(\"" << f->name << "\", " << PortType(*f)
              << ", [this](vscript::Flow& flow) { return vscript::Value(Get_" << f->name << "(flow)); });\n";
    }
    if (!c.read)
        for (auto* f : fields) o << "    " << f->name << " = ValueIn(\"" << f->name << "\", " << PortType(*f) << ");\n";
    if (c.kind == "Create")
        o << "    indexOut = ValueOut<int32_t>(\"_Index\", [this](vscript::Flow& flow) { return GetCreatedIndex(flow); });\n";
    if (c.read && c.look != Look::None) {
        const char* in = LookInput(c.look);
        if (c.look != Look::ByIndex) o << "    Requirement(" << in << ", indexOut);\n";
        if (c.look != Look::ById) o << "    Requirement(" << in << ", idOut);\n";
        o << "    Requirement(" << in << ", entityOut);\n    Requirement(" << in << ", existsOut);\n";
        for (auto* f : fields) o << "    Requirement(" << in << ", " << f->name << ");\n";
    }
    if (!c.read) o << "    Succession(_in, _out);\n";
    if (c.kind == "Create") o << "    Assignment(_in, indexOut);\n";
    o << "}\n\n";
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw Fail("cannot write " + file.string());
}

const char* HEADER_NOTE = "// Generated by tools/tableunits from foundation/tables/TableSchema: do not edit.\n";

// The unit list, for tables/read/UnitTables.h (which defines Field and Table
// and is the only file that includes it).
std::string UnitList(const std::vector<Table>& tables) {
    std::ostringstream o;
    o << "#pragma once\n" << HEADER_NOTE << "// Included by tables/read/UnitTables.h only.\n\nnamespace TableUnits {\n\n"
      << "namespace detail {\n";
    for (auto& t : tables) {
        o << "inline constexpr Field " << t.name << "[] = {\n";
        for (auto& f : t.fields) {
            o << "    {\"" << f.name << "\", FieldKind::" << KindEnum(f.kind) << ", " << (f.writable ? "true" : "false");
            if (!f.enumName.empty()) o << ", \"" << f.enumName << "\"";
            o << "},\n";
        }
        o << "};\n";
    }
    o << "}  // namespace detail\n\ninline constexpr Table TABLES[] = {\n";
    for (auto& t : tables) o << "    {\"" << t.name << "\", detail::" << t.name << "},\n";
    // The game enumerations the fields carry, in order of first use.
    std::vector<std::string_view> enums;
    for (auto& t : tables)
        for (auto& f : t.fields)
            if (!f.enumName.empty() && std::find(enums.begin(), enums.end(), f.enumName) == enums.end())
                enums.push_back(f.enumName);
    o << "};\n\ninline constexpr std::string_view ENUMS[] = {";
    for (size_t i = 0; i < enums.size(); ++i) o << (i ? ", " : "") << "\"" << enums[i] << "\"";
    o << "};\n\n}  // namespace TableUnits\n";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 3) throw Fail("usage: tableunits <output folder> <shards>");
        const fs::path dir = argv[1];
        const int shards = std::stoi(argv[2]);
        if (shards < 1) throw Fail("at least one shard");
        fs::create_directories(dir);
        const std::vector<Table> tables = UnitTables();

        // Every table and field identifier must be distinct.
        std::set<std::pair<uint64_t, uint64_t>> seen;
        for (auto& t : tables) {
            auto id = tabledb::TableId(t.name);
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
        for (auto& t : tables)
            for (auto& c : CLASSES) Declare(h, t, c);
        Write(dir / "TableUnitClasses.h", h.str());
        Write(dir / "UnitTableList.h", UnitList(tables));

        std::vector<std::ostringstream> parts(static_cast<size_t>(shards));
        for (auto& p : parts)
            p << HEADER_NOTE << "#include \"tables/units/TableUnitClasses.h\"\n\n#include \"tables/read/UnitSupport.h\"\n"
              << "#include \"tables/write/PendingWrites.h\"\n\n";
        size_t n = 0;
        for (auto& t : tables) {
            auto& p = parts[n++ % parts.size()];
            for (auto& c : CLASSES) Define(p, t, c);
        }
        for (size_t i = 0; i < parts.size(); ++i) Write(dir / fmt::format("Units{}.cpp", i), parts[i].str());

        std::ostringstream r;
        r << HEADER_NOTE << "#include \"tables/units/TableUnitClasses.h\"\n\n#include \"tables/read/UnitSupport.h\"\n"
          << "#include \"tables/read/UnitTables.h\"\n\nnamespace TableUnits {\n\nvoid ResetHandles() {\n";
        for (auto& t : tables)
            for (auto& c : CLASSES) r << "    " << t.name << c.kind << "::ResetHandles();\n";
        r << "}\n\nvoid Register(vscript::UnitRegistry& registry) {\n"
             "    vscript::Types::Register<tabledb::Row*>(\"Row\");\n"
             "    vscript::Types::Register<tabledb::ImageRef>(\"ImageRef\");\n"
             "    vscript::Types::Register<tabledb::SoundRef>(\"SoundRef\");\n"
             "    vscript::Types::Register<tabledb::LevelConfigRef>(\"LevelConfigRef\");\n"
             "    for (auto e : ENUMS) vscript::Types::DeclareEnum(std::string(e));\n";
        for (auto& t : tables)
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
