/*
 * Turns JSON table sources into database rows, or into a list of what is wrong with them. Pack
 * matches each path to a schema table and hands it to PackFile, which converts a row's cells with
 * ToCell and adds the row only when none of its checks failed. Problems from every level go into
 * the one list in Result, so a bad cell, row or file does not stop the checks on the rest. That
 * list also decides the outcome: a single entry in it means no database is returned.
 */
#include "Packer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "foundation/tables/TableSchema.h"
#include "platform/tabledb/StableIds.h"

namespace tablepack {
namespace {

using nlohmann::json;
using tabledb::Cell;
using tabledb::FieldKind;

// Quotes a rejected value in an error. Invalid UTF-8 is replaced, since a strict dump would throw
// in the middle of reporting. Length counts bytes: a 41-byte dump becomes its first 37 plus three
// dots, 40 in all.
std::string Shown(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

bool IsInt32(const json& v) {
    // Unsigned must be tested first, because is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    }
    // Numbers written with a fraction end here, so 3.0 is refused where 3 is accepted.
    return false;
}

// Integers count as well: 2 is as good as 2.0 in a Float column.
bool IsFloat(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The size test comes before the indexing, which is undefined past the end of a const array.
bool IsVec2(const json& v) { return v.is_array() && v.size() == 2 && IsFloat(v[0]) && IsFloat(v[1]); }

// Call only after IsVec2 has accepted the value; nothing is checked here.
engine::Vec2 ToVec2(const json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

// The cell for a JSON value, or an explanation of what the column needs.
std::optional<Cell> ToCell(FieldKind kind, const json& v, std::string& need) {
    // Each case either returns a cell or fills need and returns nothing; need stays untouched on
    // success.
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::Enum:
            // Enum cells are stored as plain int32_t, like Int; the two kinds differ only in the
            // wording of the error.
            if (IsInt32(v)) return Cell(v.get<int32_t>());
            need = kind == FieldKind::Int ? "an int (32-bit)" : "an enumeration value (an integer)";
            return std::nullopt;
        case FieldKind::Float:
            if (IsFloat(v)) return Cell(v.get<float>());
            need = "a number";
            return std::nullopt;
        case FieldKind::Bool:
            if (v.is_boolean()) return Cell(v.get<bool>());
            need = "true or false";
            return std::nullopt;
        case FieldKind::String:
        case FieldKind::Text:
        case FieldKind::RowName:
        case FieldKind::Image:
        case FieldKind::Sound:
        case FieldKind::LevelConfig:
            if (v.is_string()) return Cell(v.get<std::string>());
            need = kind == FieldKind::String || kind == FieldKind::Text || kind == FieldKind::RowName
                       ? "a string"
                       : "an asset name (a string)";
            return std::nullopt;
        case FieldKind::Vec2:
            if (IsVec2(v)) return Cell(ToVec2(v));
            need = "a Vec2 [x, y]";
            return std::nullopt;
        case FieldKind::Rgba: {
            bool ok = v.is_array() && v.size() == 4;
            // Having ok in the loop condition keeps v from being indexed when it is not an array
            // of four, and stops at the first bad part. [1, 0.5, 0, 1] passes; [255, 0, 0, 255]
            // fails at i = 0.
            for (size_t i = 0; ok && i < 4; ++i) ok = IsFloat(v[i]) && v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
            if (ok) return Cell(engine::Rgba{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
            need = "a colour [r, g, b, a] with parts from 0 to 1";
            return std::nullopt;
        }
        case FieldKind::StringList: {
            bool ok = v.is_array();
            // An empty array passes, here and in the other list kinds.
            for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_string();
            if (ok) return Cell(v.get<std::vector<std::string>>());
            need = "a list of strings";
            return std::nullopt;
        }
        case FieldKind::IntList: {
            bool ok = v.is_array();
            for (size_t i = 0; ok && i < v.size(); ++i) ok = IsInt32(v[i]);
            if (ok) return Cell(v.get<std::vector<int32_t>>());
            need = "a list of ints";
            return std::nullopt;
        }
        case FieldKind::Vec2List: {
            bool ok = v.is_array();
            for (size_t i = 0; ok && i < v.size(); ++i) ok = IsVec2(v[i]);
            if (!ok) {
                need = "a list of Vec2 [[x, y], ...]";
                return std::nullopt;
            }
            std::vector<engine::Vec2> l;
            for (const auto& e : v) l.push_back(ToVec2(e));
            return Cell(std::move(l));
        }
    }
    need = "a known kind";
    return std::nullopt;
}

// The text a row's identifier is derived from: its "ID" cell as written.
std::string KeyText(const Cell& c) {
    // The integer 42 and the string "42" give the same key. A cell of any other type makes
    // std::get throw, so the identifier column has to be of an integer or string kind.
    if (auto* i = std::get_if<int32_t>(&c)) return std::to_string(*i);
    return std::get<std::string>(c);
}

struct FileContext {
    std::string file;
    std::vector<std::string>& errors;
    void Error(std::string_view where, std::string_view what) {
        errors.push_back(where.empty() ? fmt::format("{}: {}", file, what) : fmt::format("{}: {}: {}", file, where, what));
    }
};

void PackFile(const std::filesystem::path& path, const TableSchema::Table& schema, tabledb::Table& table,
              Result& result) {
    FileContext ctx{path.generic_string(), result.errors};
    std::ifstream in(path, std::ios::binary);
    if (!in) return ctx.Error("", "cannot be read");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::exception& e) {
        return ctx.Error("", fmt::format("not valid JSON: {}", e.what()));
    }
    // The order matters: contains is false for a missing key, whereas operator[] on this non-const
    // document would insert a null "rows".
    if (!doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array())
        return ctx.Error("", "must be an object {\"rows\": [...]}");
    // A stray key is reported without returning, so the rows are still checked in the same run.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "rows") ctx.Error("", fmt::format("unknown key \"{}\" (only \"rows\")", it.key()));

    const TableSchema::Column* idColumn = schema.IdColumn();
    // Key text to the position of the first row that used it.
    std::map<std::string, size_t> seenKeys;
    const json& rows = doc["rows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        std::string where = fmt::format("rows[{}]", i);
        if (!row.is_object()) {
            ctx.Error(where, "a row must be an object of cells by column name");
            continue;
        }
        if (row.contains("name") && row["name"].is_string()) where += fmt::format(" \"{}\"", row["name"].get<std::string>());
        // Error count at the start of the row; any growth by the end of the checks means the row
        // is bad.
        size_t before = result.errors.size();
        std::vector<std::pair<const TableSchema::Column*, Cell>> cells;
        for (auto c = row.begin(); c != row.end(); ++c) {
            const TableSchema::Column* col = schema.Find(c.key());
            if (!col) {
                ctx.Error(where, fmt::format("unknown column \"{}\"", c.key()));
                continue;
            }
            std::string need;
            auto cell = ToCell(col->kind, c.value(), need);
            if (!cell) {
                ctx.Error(where, fmt::format("column \"{}\" must hold {}, not {}", c.key(), need, Shown(c.value())));
                continue;
            }
            cells.emplace_back(col, std::move(*cell));
        }
        if (!row.contains("name")) ctx.Error(where, "has no row name \"name\"");

        std::string key = std::to_string(i);  // tables without an identifier column: the position
        if (idColumn) {
            auto idCell = std::find_if(cells.begin(), cells.end(), [&](auto& p) { return p.first == idColumn; });
            if (idCell == cells.end()) {
                // An "ID" that is present but of the wrong type was already reported by the cell
                // loop, so only a missing one is reported here.
                if (!row.contains("ID")) ctx.Error(where, "has no identifier \"ID\"");
            } else {
                key = KeyText(idCell->second);
                // emplace keeps the earlier entry, so if rows 0 and 3 both have ID 7, rows[3] is
                // told that it repeats rows[0].
                auto [at, fresh] = seenKeys.emplace(key, i);
                if (!fresh) ctx.Error(where, fmt::format("identifier \"ID\" {} repeats rows[{}]", key, at->second));
            }
        }
        // Beyond this point the row is known to have a "name" cell: a missing, unknown or mistyped
        // one has raised an error. The unchecked look-up below relies on that.
        if (result.errors.size() != before) continue;

        std::string name = std::get<std::string>(std::find_if(cells.begin(), cells.end(), [](auto& p) {
                                                    return p.first->name == "name";
                                                })->second);
        // Without an identifier column the key is the position, so inserting a row at the top
        // changes the key of every row after it.
        tabledb::Row& r = table.AddRow(tabledb::RowId(schema.name, key), std::move(name));
        // Columns the source row leaves out are not errors; no cell is set for them. The row name
        // is skipped because AddRow has already received it.
        for (auto& [col, cell] : cells)
            if (col->kind != FieldKind::RowName) table.GetField(col->name).SetCell(r.Index(), std::move(cell));
        ++result.rows;
    }
}

}  // namespace

Result Pack(const std::vector<std::filesystem::path>& sources) {
    Result result;
    auto db = TableSchema::MakeEmpty();
    std::map<std::string, std::string> packed;
    for (const auto& path : sources) {
        std::string table = path.stem().string();
        const TableSchema::Table* schema = TableSchema::Find(table);
        // The extension must match exactly, so "Items.JSON" gets this error even if the schema has
        // a table Items.
        if (!schema || path.extension() != ".json") {
            result.errors.push_back(fmt::format("{}: no table \"{}\" in the schema", path.generic_string(), table));
            continue;
        }
        // Two folders may each hold an Items.json; the first one listed claims the table and the
        // second is reported with the first one's path.
        if (auto [at, fresh] = packed.emplace(table, path.generic_string()); !fresh) {
            result.errors.push_back(
                fmt::format("{}: table \"{}\" is already packed from {}", path.generic_string(), table, at->second));
            continue;
        }
        PackFile(path, *schema, db->GetTable(table), result);
    }
    // With no sources at all there are no errors either, and the result is the empty database.
    if (result.errors.empty()) result.db = std::move(db);
    return result;
}

}  // namespace tablepack
