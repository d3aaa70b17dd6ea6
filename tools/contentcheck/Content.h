#pragma once
// The authored content as the checks read it: every table of the schema as its
// rows, every level configuration, and the look-ups and reports the checks share.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/types/Types.h"
#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {

using json = nlohmann::json;

// Card kinds and species as the tables store them.
constexpr int V(CardType t) { return static_cast<int>(t); }
constexpr int V(MonsterType t) { return static_cast<int>(t); }
inline constexpr int kTrapCard = V(CardType::陷阱), kShield = V(CardType::盾牌), kWeapon = V(CardType::武器),
                     kHeal = V(CardType::治疗), kFood = V(CardType::食物), kEffect = V(CardType::特效);
inline constexpr int kDemon = V(MonsterType::恶魔种), kFantasy = V(MonsterType::幻想种), kFairy = V(MonsterType::童话种),
                     kOverlord = V(MonsterType::魔王种), kTrap = V(MonsterType::陷阱种), kChest = V(MonsterType::宝箱种);

// Cells as the packer reads them; a missing or malformed cell reads as empty.
std::string IdText(const json& row);
std::optional<long long> Int(const json& row, const char* col);
long long IntOr0(const json& row, const char* col);
double Num(const json& row, const char* col);
bool Bool(const json& row, const char* col);
std::string Str(const json& row, const char* col);
std::vector<std::string> StrList(const json& row, const char* col);
// A Vec2 cell [x, y]; (0, 0) when absent or malformed.
std::pair<double, double> Pair(const json& row, const char* col);
std::string Fmt(double v);

// Whether the value is one of the list's; whether the identifier starts with the prefix.
template <class V, class L>
bool IsOneOf(const V& value, const L& list) {
    for (const auto& v : list)
        if (v == value) return true;
    return false;
}
bool StartsWith(std::string_view id, std::string_view prefix);
// "1, 2, 3": a list for a message.
std::string Listed(std::span<const int> list);

class Content {
public:
    struct Table {
        std::string file;
        std::vector<json> rows;
    };

    // Reads assets/tables/<table>.json for every table of the schema and every
    // assets/levels/*.json; what cannot be read is reported.
    explicit Content(const std::filesystem::path& assets);

    std::vector<Problem> problems;
    std::map<std::string, json> levels;  // asset name -> configuration
    std::map<std::string, std::string> levelFiles;
    std::set<std::string> namedLevels;  // configurations some cell names

    void Report(std::string file, std::string where, std::string message);
    // Reports a problem of the row i of the table.
    void Bad(const std::string& table, size_t i, const std::string& message);

    const Table& Tab(const std::string& name) { return _tables[name]; }
    static std::string Where(const Table& t, size_t i);
    const json* Find(const std::string& table, const std::string& id);
    bool Has(const std::string& table, const std::string& id) { return Find(table, id) != nullptr; }
    const json* FindInt(const std::string& table, long long id) { return Find(table, std::to_string(id)); }
    // The identifiers of the table that the code names.
    static std::set<std::string> NamedOf(const std::string& table);

    const json* Level(const std::string& name);
    static std::vector<json> Entries(const json& cfg, const char* list);
    // The configuration a cell names: reports an empty or unknown name.
    const json* RefLevel(const std::string& table, size_t i, const char* col, bool required = true);
    // The species of a monster; -1 for an unknown one.
    int Species(long long monsterId);
    // Reports a named configuration whose list holds no card.
    void RequireEntries(const std::string& table, size_t i, const char* col, const json* cfg, const char* list);

private:
    void LoadTables(const std::filesystem::path& assets);
    void LoadLevels(const std::filesystem::path& assets);

    std::map<std::string, Table> _tables;
};

}  // namespace contentcheck
