/*
 * Loads the tables and level configurations from JSON and gives the checks tolerant cell readers,
 * look-ups and one shared list of problems. The constructor fills the tables and then the levels;
 * a file that cannot be read or parsed adds a problem and loading goes on, so the checks still run
 * on the rest. Checks read cells through the free functions, follow references through Find and
 * RefLevel, and record what they find through Bad or Report. The look-ups return pointers into the
 * stored rows and configurations, so they are valid only while the Content object lives and those
 * containers stay unchanged.
 */
#include "tools/contentcheck/Content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "foundation/tables/NamedIdentifiers.h"
#include "foundation/tables/TableSchema.h"

namespace contentcheck {

namespace fs = std::filesystem;

// Turns the ID into text so that string and integer identifiers are looked up the same way: 100001
// and "100001" match. Any other type is given as raw JSON, so 1.0 becomes "1.0" and does not match
// the integer 1.
std::string IdText(const json& row) {
    auto it = row.find("ID");
    if (it == row.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return it->dump();
}

// Keeps "no number" apart from 0, which IntOr0 merges. Fractions are cut toward zero, so 2.9 gives
// 2 and -1.5 gives -1.
std::optional<long long> Int(const json& row, const char* col) {
    auto it = row.find(col);
    if (it == row.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_number_float()) return static_cast<long long>(std::trunc(it->get<double>()));
    return std::nullopt;
}

long long IntOr0(const json& row, const char* col) { return Int(row, col).value_or(0); }

double Num(const json& row, const char* col) {
    auto it = row.find(col);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool Bool(const json& row, const char* col) {
    auto it = row.find(col);
    return it != row.end() && it->is_boolean() && it->get<bool>();
}

std::string Str(const json& row, const char* col) {
    auto it = row.find(col);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Elements that are not strings are dropped without a report, so the result can be shorter than
// the array.
std::vector<std::string> StrList(const json& row, const char* col) {
    std::vector<std::string> out;
    auto it = row.find(col);
    if (it == row.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// The array must have exactly two numbers; [1, 2, 3] or [1, "2"] gives (0, 0), not a partly read
// pair.
std::pair<double, double> Pair(const json& row, const char* col) {
    auto it = row.find(col);
    if (it == row.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return {0.0, 0.0};
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

// Uses the stream's default format, so 3.0 prints as "3" in messages where std::to_string would
// give "3.000000".
std::string Fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// substr stops at the end of the text, so an identifier shorter than the prefix compares unequal
// and does not throw.
bool StartsWith(std::string_view id, std::string_view prefix) { return id.substr(0, prefix.size()) == prefix; }

std::string Listed(std::span<const int> list) {
    std::string s;
    for (int v : list) s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

namespace {

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const auto& t : TableSchema::Tables()) names.emplace_back(t.name);
    return names;
}

// On failure the error is worded to follow a file or table name in the caller's sentence; on
// success it is left untouched.
std::optional<json> ReadJson(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        error = std::string("is not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace

Content::Content(const fs::path& assets) {
    LoadTables(assets);
    LoadLevels(assets);
}

void Content::LoadTables(const fs::path& assets) {
    for (const auto& name : TableNames()) {
        // Creates the entry before the file is read. A table that fails to load still exists with
        // no rows, and its path is known to later reports.
        Table& t = _tables[name];
        const fs::path file = assets / "tables" / (name + ".json");
        t.file = file.string();
        std::string error;
        auto doc = ReadJson(file, error);
        if (!doc) {
            Report(t.file, "", "the table " + name + " " + error);
            continue;
        }
        if (!doc->is_object() || !doc->contains("rows") || !(*doc)["rows"].is_array()) {
            Report(t.file, "", "expected an object {\"rows\": [...]}");
            continue;
        }
        // A row that is not an object becomes an empty one. Dropping it would shift the row
        // numbers in later messages, and the cell readers expect objects.
        for (const auto& r : (*doc)["rows"]) t.rows.push_back(r.is_object() ? r : json::object());
    }
}

void Content::LoadLevels(const fs::path& assets) {
    const fs::path dir = assets / "levels";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Report(dir.string(), "", "the level configuration folder is missing");
        return;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the order of reports the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string error;
        auto doc = ReadJson(f, error);
        if (!doc) {
            Report(f.string(), "", "the level configuration " + error);
            continue;
        }
        if (!doc->is_object()) {
            Report(f.string(), "", "a level configuration is a JSON object");
            continue;
        }
        const std::string name = f.stem().string();
        // The key is the file name without its extension, which is how cells refer to a
        // configuration.
        levels[name] = std::move(*doc);
        levelFiles[name] = f.string();
    }
}

void Content::Report(std::string file, std::string where, std::string message) {
    problems.push_back({std::move(file), std::move(where), std::move(message)});
}

// Row numbers count from 0, as in "row 4 (ID 100001)"; the ID part is left out when the row has
// none.
std::string Content::Where(const Table& t, size_t i) {
    std::string w = "row " + std::to_string(i);
    const std::string id = IdText(t.rows[i]);
    if (!id.empty()) w += " (ID " + id + ")";
    return w;
}

void Content::Bad(const std::string& table, size_t i, const std::string& message) {
    const Table& t = Tab(table);
    Report(t.file, Where(t, i), message);
}

// Scans from the top and returns the first match, so a later row with the same ID is never found
// through here.
const json* Content::Find(const std::string& table, const std::string& id) {
    for (const auto& r : Tab(table).rows)
        if (IdText(r) == id) return &r;
    return nullptr;
}

std::set<std::string> Content::NamedOf(const std::string& table) {
    std::set<std::string> ids;
    for (const auto& r : NamedIdentifiers::Rows())
        if (r.table == table) ids.emplace(r.id);
    return ids;
}

const json* Content::Level(const std::string& name) {
    auto it = levels.find(name);
    return it == levels.end() ? nullptr : &it->second;
}

// Returns copies, so callers can loop over the result directly. A missing list and one that is not
// an array both give an empty result.
std::vector<json> Content::Entries(const json& cfg, const char* list) {
    auto it = cfg.find(list);
    if (it == cfg.end() || !it->is_array()) return {};
    return {it->begin(), it->end()};
}

// Returns null for an empty name as well as an unknown one. An empty name is reported only when
// the cell is required, an unknown one in either case.
const json* Content::RefLevel(const std::string& table, size_t i, const char* col, bool required) {
    const std::string name = Str(Tab(table).rows[i], col);
    if (name.empty()) {
        if (required) Bad(table, i, std::string(col) + " names no level configuration");
        return nullptr;
    }
    const json* cfg = Level(name);
    if (!cfg) Bad(table, i, std::string(col) + " names the level configuration " + name + ", which assets/levels does not have");
    // Recorded even when the configuration does not exist, because the set holds what cells name,
    // not what was loaded.
    namedLevels.insert(name);
    return cfg;
}

int Content::Species(long long monsterId) {
    const json* m = FindInt("魔物表", monsterId);
    return m ? static_cast<int>(IntOr0(*m, "类型")) : -1;
}

// A null configuration is skipped because RefLevel has already dealt with it.
void Content::RequireEntries(const std::string& table, size_t i, const char* col, const json* cfg, const char* list) {
    if (!cfg) return;
    long long n = 0;
    // Negative counts are raised to 0 so they cannot cancel real cards: counts of 2 and -2 still
    // make 2, while 0 and -2 make 0 and are reported.
    for (const auto& e : Entries(*cfg, list)) n += std::max(0LL, IntOr0(e, "number"));
    if (n == 0) Bad(table, i, std::string(col) + " (" + Str(Tab(table).rows[i], col) + "): " + list + " holds no card");
}

}  // namespace contentcheck
