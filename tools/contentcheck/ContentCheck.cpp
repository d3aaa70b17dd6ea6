#include "tools/contentcheck/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/notices/TextFormat.h"
#include "foundation/tables/NamedIdentifiers.h"
#include "foundation/tables/TableSchema.h"
#include "foundation/types/Types.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Card kinds and species as the tables store them.
constexpr int V(CardType t) { return static_cast<int>(t); }
constexpr int V(MonsterType t) { return static_cast<int>(t); }
constexpr int kTrapCard = V(CardType::陷阱), kShield = V(CardType::盾牌), kWeapon = V(CardType::武器),
              kHeal = V(CardType::治疗), kFood = V(CardType::食物), kEffect = V(CardType::特效);
constexpr int kDemon = V(MonsterType::恶魔种), kFantasy = V(MonsterType::幻想种), kFairy = V(MonsterType::童话种),
              kOverlord = V(MonsterType::魔王种), kTrap = V(MonsterType::陷阱种), kChest = V(MonsterType::宝箱种);
constexpr int kKeyId = 300019;

const char* const kMonsterLists[] = {"monsters", "bosses", "ghost", "summons", "devilSummon"};
const char* const kItemLists[] = {"items", "challengeGift", "dropItems"};

struct Table {
    std::string file;
    std::vector<json> rows;
};

std::string IdText(const json& row) {
    auto it = row.find("ID");
    if (it == row.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return it->dump();
}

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

std::vector<std::string> StrList(const json& row, const char* col) {
    std::vector<std::string> out;
    auto it = row.find(col);
    if (it == row.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// A Vec2 cell [x, y]; (0, 0) when absent or malformed.
std::pair<double, double> Pair(const json& row, const char* col) {
    auto it = row.find(col);
    if (it == row.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return {0.0, 0.0};
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

std::string Fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

class Checker {
public:
    explicit Checker(fs::path assets) : _assets(std::move(assets)) {}

    std::vector<Problem> Run() {
        LoadTables();
        LoadLevels();
        CheckCellsPresent();
        CheckNamedRows();
        CheckFormats();
        CheckRoles();
        CheckTalents();
        CheckMonsters();
        CheckItems();
        CheckBuffs();
        CheckRunes();
        CheckMaps();
        CheckSizes();
        CheckPractice();
        CheckChallenge();
        CheckSmallTables();
        CheckLevelEntries();
        return std::move(_out);
    }

private:
    fs::path _assets;
    std::vector<Problem> _out;
    std::map<std::string, Table> _tables;
    std::map<std::string, json> _levels;  // asset name -> configuration
    std::map<std::string, std::string> _levelFiles;
    std::set<std::string> _namedLevels;  // configurations some cell names

    // ------------------------------------------------------------ loading
    static std::vector<std::string> TableNames() {
        std::vector<std::string> names;
        for (const auto& t : TableSchema::Tables()) names.emplace_back(t.name);
        return names;
    }

    static std::optional<json> ReadJson(const fs::path& file, std::string& error) {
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

    void LoadTables() {
        for (const auto& name : TableNames()) {
            Table& t = _tables[name];
            const fs::path file = _assets / "tables" / (name + ".json");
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
            for (const auto& r : (*doc)["rows"]) t.rows.push_back(r.is_object() ? r : json::object());
        }
    }

    void LoadLevels() {
        const fs::path dir = _assets / "levels";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            Report(dir.string(), "", "the level configuration folder is missing");
            return;
        }
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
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
            _levels[name] = std::move(*doc);
            _levelFiles[name] = f.string();
        }
    }

    // ------------------------------------------------------------ reporting and look-ups
    void Report(std::string file, std::string where, std::string message) {
        _out.push_back({std::move(file), std::move(where), std::move(message)});
    }

    const Table& Tab(const std::string& name) { return _tables[name]; }

    static std::string Where(const Table& t, size_t i) {
        std::string w = "row " + std::to_string(i);
        const std::string id = IdText(t.rows[i]);
        if (!id.empty()) w += " (ID " + id + ")";
        return w;
    }

    void Bad(const std::string& table, size_t i, const std::string& message) {
        const Table& t = Tab(table);
        Report(t.file, Where(t, i), message);
    }

    const json* Find(const std::string& table, const std::string& id) {
        for (const auto& r : Tab(table).rows)
            if (IdText(r) == id) return &r;
        return nullptr;
    }
    bool Has(const std::string& table, const std::string& id) { return Find(table, id) != nullptr; }
    const json* FindInt(const std::string& table, long long id) { return Find(table, std::to_string(id)); }

    std::set<std::string> NamedOf(const std::string& table) {
        std::set<std::string> ids;
        for (const auto& r : NamedIdentifiers::Rows())
            if (r.table == table) ids.emplace(r.id);
        return ids;
    }

    const json* Level(const std::string& name) {
        auto it = _levels.find(name);
        return it == _levels.end() ? nullptr : &it->second;
    }

    static std::vector<json> Entries(const json& cfg, const char* list) {
        auto it = cfg.find(list);
        if (it == cfg.end() || !it->is_array()) return {};
        return {it->begin(), it->end()};
    }

    // The configuration a cell names: reports an empty or unknown name.
    const json* RefLevel(const std::string& table, size_t i, const char* col, bool required = true) {
        const std::string name = Str(Tab(table).rows[i], col);
        if (name.empty()) {
            if (required) Bad(table, i, std::string(col) + " names no level configuration");
            return nullptr;
        }
        const json* cfg = Level(name);
        if (!cfg) Bad(table, i, std::string(col) + " names the level configuration " + name + ", which assets/levels does not have");
        _namedLevels.insert(name);
        return cfg;
    }

    int Species(long long monsterId) {
        const json* m = FindInt("魔物表", monsterId);
        return m ? static_cast<int>(IntOr0(*m, "类型")) : -1;
    }

    void RequireEntries(const std::string& table, size_t i, const char* col, const json* cfg, const char* list) {
        if (!cfg) return;
        long long n = 0;
        for (const auto& e : Entries(*cfg, list)) n += std::max(0LL, IntOr0(e, "number"));
        if (n == 0) Bad(table, i, std::string(col) + " (" + Str(Tab(table).rows[i], col) + "): " + list + " holds no card");
    }

    // ------------------------------------------------------------ completeness
    // The packer fills an absent cell with its kind's default; authored rows
    // spell every column out, so a forgotten cell never reads as a silent zero.
    void CheckCellsPresent() {
        for (const auto& schema : TableSchema::Tables()) {
            const std::string name(schema.name);
            const Table& t = Tab(name);
            for (size_t i = 0; i < t.rows.size(); ++i)
                for (const auto& c : schema.columns)
                    if (!t.rows[i].contains(std::string(c.name))) Bad(name, i, "has no cell for the column " + std::string(c.name));
        }
    }

    // ------------------------------------------------------------ named rows and formats
    void CheckNamedRows() {
        for (const auto& r : NamedIdentifiers::Rows()) {
            const std::string table(r.table), id(r.id);
            if (!Has(table, id)) Report(Tab(table).file, "", "no row with ID " + id + ", which the code names");
        }
    }

    // Texts are read the way the game reads them: its own formatter, fed one
    // marker per possible index, shows which placeholders a text uses.
    void CheckText(const std::string& file, const std::string& where, const std::string& col, const std::string& text,
                   int args) {
        const std::string quoted = col + " \"" + text + "\"";
        if (args == 0) {
            if (text.find_first_of("{}") != std::string::npos)
                Report(file, where, quoted + " is shown verbatim and must hold no braces");
            return;
        }
        static const std::vector<TextArg> markers = [] {
            std::vector<TextArg> m;
            for (int i = 0; i < 100; ++i) m.emplace_back("\x01" + std::to_string(i) + "\x02");
            return m;
        }();
        std::string out, error;
        if (!TextFormat::TryFormat(text, markers, out, error)) {
            Report(file, where, quoted + ": " + error);
            return;
        }
        std::set<int> used;
        std::string plain;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] != '\x01') {
                plain += out[i];
                continue;
            }
            const size_t end = out.find('\x02', i);
            used.insert(std::stoi(out.substr(i + 1, end - i - 1)));
            i = end;
        }
        if (plain.find_first_of("{}") != std::string::npos)
            Report(file, where, quoted + " holds a literal brace");
        for (int i : used)
            if (i >= args)
                Report(file, where, quoted + " uses {" + std::to_string(i) + "}, but the code fills " + std::to_string(args) +
                                        " argument(s)");
        for (int i = 0; i < args; ++i)
            if (!used.count(i))
                Report(file, where, quoted + " leaves out {" + std::to_string(i) + "}; the code fills " + std::to_string(args) +
                                        " argument(s)");
    }

    void CheckFormats() {
        std::set<std::pair<std::string, std::string>> covered;  // (table, id) with a listed 内容/描述
        for (const auto& f : NamedIdentifiers::Formats()) {
            const std::string table(f.table), id(f.id), col(f.column);
            covered.insert({table + "/" + col, id});
            const Table& t = Tab(table);
            for (size_t i = 0; i < t.rows.size(); ++i)
                if (IdText(t.rows[i]) == id) {
                    CheckText(t.file, Where(t, i), col, Str(t.rows[i], col.c_str()), f.args);
                    break;
                }
        }
        // Every other notice, buff description and rune text is shown verbatim.
        const std::pair<const char*, const char*> verbatim[] = {
            {"通知表", "内容"}, {"BUFF表", "描述"}, {"符文表", "name"}, {"符文表", "描述"}};
        for (const auto& [table, col] : verbatim) {
            const Table& t = Tab(table);
            for (size_t i = 0; i < t.rows.size(); ++i)
                if (!covered.count({std::string(table) + "/" + col, IdText(t.rows[i])}))
                    CheckText(t.file, Where(t, i), col, Str(t.rows[i], col), 0);
        }
        const Table& texts = Tab("文本表");
        if (static_cast<int>(texts.rows.size()) < NamedIdentifiers::kTextRows)
            Report(texts.file, "", "holds " + std::to_string(texts.rows.size()) + " rows; the code reads rows 0 to " +
                                       std::to_string(NamedIdentifiers::kTextRows - 1));
        for (size_t i = 0; i < texts.rows.size(); ++i)
            CheckText(texts.file, Where(texts, i), "内容", Str(texts.rows[i], "内容"),
                      std::max(0, NamedIdentifiers::TextArgs(static_cast<int>(i))));
    }

    // ------------------------------------------------------------ roles, skills, talents
    void CheckRoles() {
        const auto classes = NamedOf("技能表");
        const Table& t = Tab("角色表");
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const std::string id = IdText(r);
            if (IntOr0(r, "体力") <= 0) Bad("角色表", i, "体力 must be above 0 (it divides the stamina bar)");
            const auto skills = StrList(r, "技能");
            if (static_cast<int>(skills.size()) > NamedIdentifiers::kSkillButtons)
                Bad("角色表", i, "技能 lists " + std::to_string(skills.size()) + " skills; the battle screen has " +
                                     std::to_string(NamedIdentifiers::kSkillButtons) + " buttons");
            bool labelled = false;
            for (size_t k = 0; k < skills.size(); ++k) {
                const std::string& s = skills[k];
                if (!Has("技能表", s))
                    Bad("角色表", i, "技能 names " + s + ", which 技能表 does not have");
                else if (!classes.count(s))
                    Bad("角色表", i, "技能 names " + s + ", a skill without a class");
                if (s == "skill004" || s == "skill009") {
                    if (labelled) Bad("角色表", i, "技能 holds both skill004 and skill009; both write the fourth button's label");
                    labelled = true;
                    if (static_cast<int>(k) != NamedIdentifiers::kLabelledSkillButton)
                        Bad("角色表", i, s + " must be the fourth skill: it writes the fourth button's label");
                }
            }
            const auto stars = r.find("星星坐标");
            if (stars != r.end() && stars->is_array() && static_cast<int>(stars->size()) > NamedIdentifiers::kMaxStars)
                Bad("角色表", i, "星星坐标 holds " + std::to_string(stars->size()) + " stars; at most " +
                                     std::to_string(NamedIdentifiers::kMaxStars) + " fit a talent path");
            const std::string piece = Str(r, "棋子ID");
            if (!piece.empty() && piece != "chess_role_" + id)
                Bad("角色表", i, "棋子ID is " + piece + "; the board forms chess_role_" + id);
            if (!piece.empty() && !Has("棋子表", piece)) Bad("角色表", i, "棋子ID names " + piece + ", which 棋子表 does not have");
            if (Bool(r, "可战斗") && piece.empty()) Bad("角色表", i, "a fighting role needs its board piece (棋子ID)");
        }
        for (const char* pick : {"0", "1"}) {
            const json* r = Find("角色表", pick);
            if (r && !Bool(*r, "可战斗")) Report(t.file, std::string("ID ") + pick, "role " + std::string(pick) + " can be picked and must be able to fight (可战斗)");
        }
    }

    void CheckTalents() {
        const Table& t = Tab("天赋表");
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const std::string id = IdText(r);
            const auto role = Int(r, "角色ID");
            const json* roleRow = role ? FindInt("角色表", *role) : nullptr;
            if (!roleRow) Bad("天赋表", i, "角色ID " + (role ? std::to_string(*role) : std::string("(none)")) + " is no row of 角色表");
            const std::string skill = Str(r, "所属技能");
            if (!skill.empty() && !Has("技能表", skill)) Bad("天赋表", i, "所属技能 names " + skill + ", which 技能表 does not have");
            const std::string code = Str(r, "标识符");
            if (code.empty())
                Bad("天赋表", i, "标识符 is empty, which would match every path");
            else if (!std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }))
                Bad("天赋表", i, "标识符 \"" + code + "\" must hold digits only (it is put into a pattern as it is)");
            else if (roleRow) {
                const auto stars = roleRow->find("星星坐标");
                const size_t n = stars != roleRow->end() && stars->is_array() ? stars->size() : 0;
                for (char c : code)
                    if (c == '0' || static_cast<size_t>(c - '0') > n)
                        Bad("天赋表", i, "标识符 \"" + code + "\" names star " + std::string(1, c) + ", which role " +
                                             std::to_string(*role) + " does not have");
            }
            // skillNNN_k belongs to skillNNN and to the role that has it
            const auto us = id.find('_');
            if (id.rfind("skill", 0) == 0 && us != std::string::npos) {
                const std::string owner = id.substr(0, us);
                if (skill != owner) Bad("天赋表", i, "所属技能 should be " + owner);
                if (roleRow) {
                    const auto skills = StrList(*roleRow, "技能");
                    if (std::find(skills.begin(), skills.end(), owner) == skills.end())
                        Bad("天赋表", i, "角色ID " + std::to_string(*role) + " does not have the skill " + owner);
                }
            }
            const auto lv = IntOr0(r, "激活等级");
            if (lv < 0 || lv > 10) Bad("天赋表", i, "激活等级 " + std::to_string(lv) + " is outside the hallow levels 0 to 10");
        }
    }

    // ------------------------------------------------------------ monsters and items
    void CheckMonsters() {
        static const std::set<long long> chests = {30001, 30002, 30003};
        const Table& t = Tab("魔物表");
        bool demon = false, ordinaryDemon = false;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const long long id = IntOr0(r, "ID");
            const int sp = static_cast<int>(IntOr0(r, "类型"));
            if (id > NamedIdentifiers::kMaxMonsterId || id <= 0)
                Bad("魔物表", i, "a monster ID must be 1 to 99999 (the grave tells monsters from items by it)");
            if (!FindInt("魔物类型表", sp)) Bad("魔物表", i, "类型 " + std::to_string(sp) + " has no row in 魔物类型表");
            if ((sp == kChest) != (chests.count(id) > 0))
                Bad("魔物表", i, sp == kChest ? "a 宝箱种 monster must be one of the chests 30001, 30002, 30003"
                                              : "the chests 30001, 30002, 30003 must be of 类型 16 (宝箱种)");
            if (sp == kDemon) {
                demon = true;
                ordinaryDemon = ordinaryDemon || !Bool(r, "精英");
            }
            const std::string debuff = Str(r, "DEBUFF");
            if (!debuff.empty() && !Has("BUFF表", debuff)) Bad("魔物表", i, "DEBUFF names " + debuff + ", which BUFF表 does not have");
            for (const auto& b : StrList(r, "DebuffID"))
                if (!Has("BUFF表", b)) Bad("魔物表", i, "DebuffID names " + b + ", which BUFF表 does not have");
            const auto [k, target] = Pair(r, "掉落");
            const long long kk = static_cast<long long>(k), tt = static_cast<long long>(target);
            if (kk == 0 && tt == 0) {
                // (0, 0) makes a monster carry one of the battle's dropItems; a
                // sprung snare never reaches the drop step, so its card would be lost.
                if (sp == kTrap) Bad("魔物表", i, "a snare (陷阱种) needs a 掉落 of its own, or it may swallow one of the battle's dropItems");
                continue;
            }
            if (kk <= 0 || tt <= 0)
                Bad("魔物表", i, "掉落 (" + Fmt(k) + ", " + Fmt(target) + ") is neither (0, 0) nor a (kind, id) pair");
            else if (kk == 1 && !FindInt("魔物表", tt))
                Bad("魔物表", i, "掉落 names the monster " + std::to_string(tt) + ", which 魔物表 does not have");
            else if (kk > 1 && !FindInt("道具表", tt))
                Bad("魔物表", i, "掉落 names the item " + std::to_string(tt) + ", which 道具表 does not have");
        }
        if (demon && !ordinaryDemon)
            Report(t.file, "", "fiends (恶魔种) summon an ordinary fiend; at least one 恶魔种 row must have 精英 false");
    }

    void CheckItems() {
        const Table& t = Tab("道具表");
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const long long id = IntOr0(r, "ID");
            const int kind = static_cast<int>(IntOr0(r, "类型"));
            const int mini = static_cast<int>(IntOr0(r, "小类型"));
            if (id <= NamedIdentifiers::kMaxMonsterId) Bad("道具表", i, "an item ID must be above 99999 (lower ones count as monsters)");
            if (kind < kTrapCard || kind > kEffect) Bad("道具表", i, "类型 " + std::to_string(kind) + " is no item card kind (1 to 7)");
            if (!FindInt("道具类型表", mini)) Bad("道具表", i, "小类型 " + std::to_string(mini) + " has no row in 道具类型表");
            if (kind == kWeapon && (mini < 1 || mini > 5)) Bad("道具表", i, "a weapon needs 小类型 1 to 5");
            if (kind == kShield && mini != 6) Bad("道具表", i, "a shield needs 小类型 6");
            if (kind != kWeapon && kind != kShield && mini >= 1 && mini <= 6)
                Bad("道具表", i, "小类型 " + std::to_string(mini) + " is a weapon or shield kind, but 类型 is " + std::to_string(kind));
            const auto buffs = StrList(r, "BuffID");
            auto lists = [&buffs](const char* b) { return std::find(buffs.begin(), buffs.end(), b) != buffs.end(); };
            for (const auto& b : buffs)
                if (!Has("BUFF表", b)) Bad("道具表", i, "BuffID names " + b + ", which BUFF表 does not have");
            for (const auto& b : StrList(r, "DebuffID"))
                if (!Has("BUFF表", b)) Bad("道具表", i, "DebuffID names " + b + ", which BUFF表 does not have");
            if (kind == kHeal) {
                const auto heal = Pair(r, "生命恢复");
                const auto share = Pair(r, "生命恢复比");
                const double amount = share.first > 0 ? share.first : heal.first;
                const int rounds = static_cast<int>(share.first > 0 ? share.second : heal.second);
                if (amount <= 0 || rounds < 1) Bad("道具表", i, "a heal card needs 生命恢复 or 生命恢复比 with an amount and rounds of 1 or more");
                else if ((rounds > 1) != lists("buff10000"))
                    Bad("道具表", i, rounds > 1 ? "a heal over several rounds needs buff10000 in BuffID"
                                                : "a heal at once must not list buff10000");
            } else if (lists("buff10000")) {
                Bad("道具表", i, "only heal cards may list buff10000");
            }
            if (kind == kFood) {
                const auto power = Pair(r, "体力");
                const bool instant = power.first > 0 && static_cast<int>(power.second) == 1;
                if (power.first <= 0 || power.second < 1) Bad("道具表", i, "a food card needs 体力 (amount, rounds)");
                else if (instant == lists("buff20000"))
                    Bad("道具表", i, instant ? "food eaten at once must not list buff20000"
                                             : "food over several rounds needs buff20000 in BuffID");
            } else if (lists("buff20000")) {
                Bad("道具表", i, "only food cards may list buff20000");
            }
        }
        for (long long id : {300019LL, 300020LL, 300021LL, 400003LL}) {
            const json* r = FindInt("道具表", id);
            if (r && IntOr0(*r, "类型") != kEffect) Report(t.file, "ID " + std::to_string(id), "the code uses item " + std::to_string(id) + " as an effect card (类型 7)");
        }
    }

    // ------------------------------------------------------------ buffs and runes
    void CheckBuffs() {
        const Table& t = Tab("BUFF表");
        std::map<long long, size_t> groups;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const std::string id = IdText(r);
            const long long d = IntOr0(r, "持续回合");
            if (d != -1 && d < 2) Bad("BUFF表", i, "持续回合 must be -1 or 2 and more (0 and 1 are refused)");
            const long long g = IntOr0(r, "编号");
            if (auto [it, fresh] = groups.emplace(g, i); !fresh)
                Bad("BUFF表", i, "编号 " + std::to_string(g) + " is also the group of " + IdText(t.rows[it->second]) +
                                     "; adding one would end the other");
            const bool permanent = id == "buff30000" || id.rfind("mapeffect_", 0) == 0;
            if (permanent && d != -1) Bad("BUFF表", i, "持续回合 must be -1");
            if ((id == "buff10037" || id == "buff10038") && Bool(r, "减益"))
                Bad("BUFF表", i, "the violence and invincibility markers must not be debuffs (减益 false)");
            if (id == "buff10003" && !Bool(r, "减益")) Bad("BUFF表", i, "poison must be a debuff (减益 true)");
            if (id.rfind("mapeffect_", 0) == 0 && !Bool(r, "减益")) Bad("BUFF表", i, "a map debuff must be a debuff (减益 true)");
            if ((id == "buff10020" || id == "buff10035" || id == "buff10036") && !Bool(r, "叠加"))
                Bad("BUFF表", i, "a stacking buff needs 叠加 true");
            if (id == "buff10003" && IntOr0(r, "生命恢复") >= 0) Bad("BUFF表", i, "poison needs a negative 生命恢复");
        }
    }

    void CheckRunes() {
        const Table& t = Tab("符文表");
        std::set<long long> groups;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const std::string id = IdText(t.rows[i]);
            const long long g = IntOr0(t.rows[i], "类型");
            if (id.rfind("adcbuff_", 0) == 0 && id.size() > 8 && std::isdigit(static_cast<unsigned char>(id[8]))) {
                // The tower and the shop ask for groups 0 to 2: run rune adcbuff_K_N is group K - 1.
                const long long want = id[8] - '1';
                if (g != want) Bad("符文表", i, "类型 must be " + std::to_string(want) + " (run rune kind " + id.substr(8, 1) + " - 1)");
                groups.insert(g);
            } else if (id.rfind("tzbuff_", 0) == 0 && g >= 0 && g <= 2) {
                Bad("符文表", i, "类型 " + std::to_string(g) + " would let the tower or the shop draw a rune stone; use one outside 0 to 2");
            }
        }
        for (long long g = 0; g <= 2; ++g)
            if (!groups.count(g)) Report(t.file, "", "no run rune of group (类型) " + std::to_string(g) + ", which the tower asks for");
    }

    // ------------------------------------------------------------ the weekly board
    void CheckMaps() {
        const Table& t = Tab("地图表");
        const Table& sizes = Tab("地图尺寸表");
        bool bosses = false, ghosts = false;
        for (const auto& s : sizes.rows) {
            bosses = bosses || (IntOr0(s, "金棋BOSS数") > 0 && IntOr0(s, "金棋子数") > 0);
            ghosts = ghosts || IntOr0(s, "蓝棋子数") > 0;
        }
        bool weighted = false;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            weighted = weighted || IntOr0(r, "权重") > 0;
            for (const char* col : {"道路图片", "障碍图片", "首领战斗", "战斗音乐"})
                if (StrList(r, col).empty()) Bad("地图表", i, std::string(col) + " is empty; entries are drawn from it");
            const std::string debuff = Str(r, "debuff");
            if (!debuff.empty() && (debuff.rfind("mapeffect_", 0) != 0 || !Has("BUFF表", debuff)))
                Bad("地图表", i, "debuff " + debuff + " is none of the map debuffs mapeffect_1 to mapeffect_4");
            const json* cfg = RefLevel("地图表", i, "魔物组");
            if (!cfg) continue;
            RequireEntries("地图表", i, "魔物组", cfg, "monsters");
            RequireEntries("地图表", i, "魔物组", cfg, "items");
            if (bosses) RequireEntries("地图表", i, "魔物组", cfg, "bosses");
            if (ghosts) RequireEntries("地图表", i, "魔物组", cfg, "ghost");
            // The starting deck comes from these items; a deck over the rated
            // count opens the card bag in discard mode and refuses battles.
            long long dearest = 0;
            for (const auto& e : Entries(*cfg, "items"))
                if (const json* item = FindInt("道具表", IntOr0(e, "id"))) dearest = std::max(dearest, IntOr0(*item, "TP"));
            for (const auto& s : sizes.rows)
                if (IntOr0(s, "我方牌数") * dearest > IntOr0(s, "我方额定牌数"))
                    Bad("地图表", i, "魔物组: a starting deck of " + std::to_string(IntOr0(s, "我方牌数")) + " cards of team cost up to " +
                                         std::to_string(dearest) + " may exceed the rated count " +
                                         std::to_string(IntOr0(s, "我方额定牌数")) + " of " + IdText(s));
            for (const char* list : {"monsters", "bosses", "ghost"})
                for (const auto& e : Entries(*cfg, list))
                    if (Species(IntOr0(e, "id")) == kChest)
                        Bad("地图表", i, std::string("魔物组 ") + list + " holds the chest " + std::to_string(IntOr0(e, "id")) +
                                             ", which gives nothing in a dungeon battle");
        }
        if (!weighted) Report(t.file, "", "no map has 权重 above 0, so no map can be drawn for the week");
    }

    void CheckSizes() {
        const Table& t = Tab("地图尺寸表");
        long long fighters = 0;
        for (const auto& r : Tab("角色表").rows) fighters += Bool(r, "可战斗") ? 1 : 0;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const auto [a, b] = Pair(r, "尺寸范围");
            const long long ia = static_cast<long long>(a), ib = static_cast<long long>(b);
            if (ia < 3 || ib < 2 * ia) Bad("地图尺寸表", i, "尺寸范围 (" + Fmt(a) + ", " + Fmt(b) + ") needs a of 3 or more and b of at least 2a");
            const long long people = IntOr0(r, "人数");
            if (people < 1 || people > std::min(2LL, fighters))
                Bad("地图尺寸表", i, "人数 " + std::to_string(people) + ": a board needs 1 entrance and at most one per role that can be picked");
            const auto [lo, hi] = Pair(r, "魔物数范围");
            if (lo <= 0 || hi < lo || hi >= 0.5) Bad("地图尺寸表", i, "魔物数范围 must be a small share of the road cells, 0 < x <= y < 0.5");
            // Generation stops with a configuration error when red, gold and white
            // pieces outnumber the road cells; size for the smallest board (two sides
            // clipped by up to 3 runs of 3 cells) against the largest red count.
            if (ia >= 3 && ib >= 2 * ia) {
                const long long smallest = ia * (ib - ia) - 18 - people;
                const long long largest = (ib / 2) * (ib - ib / 2) - people;
                const long long gold = IntOr0(r, "金棋子数");
                const long long need = static_cast<long long>(std::ceil(hi * static_cast<double>(largest))) + gold + 3 + 3 * gold +
                                       IntOr0(r, "蓝棋子数");
                if (need > smallest)
                    Bad("地图尺寸表", i, "up to " + std::to_string(need) + " monster pieces may not fit the " +
                                             std::to_string(smallest) + " road cells of the smallest board");
            }
            if (IntOr0(r, "强化概率") > 0 && (IntOr0(r, "随机强化") < 1 || IntOr0(r, "随机强化") > 5))
                Bad("地图尺寸表", i, "随机强化 must be 1 to 5 while 强化概率 is above 0");
            if (Bool(r, "商店")) RequireEntries("地图尺寸表", i, "牌池", RefLevel("地图尺寸表", i, "牌池"), "items");
            else RefLevel("地图尺寸表", i, "牌池", false);
        }
    }

    // ------------------------------------------------------------ practice and challenge
    void CheckPractice() {
        const Table& t = Tab("关卡表");
        int pairs = 0;
        for (int d = 1; d <= 3; ++d) {
            const std::string col = "关卡配置" + std::to_string(d);
            std::vector<long long> ids;
            for (size_t i = 0; i < t.rows.size(); ++i) {
                const json& r = t.rows[i];
                if (Str(r, col.c_str()).empty()) continue;
                ++pairs;
                ids.push_back(IntOr0(r, "ID"));
                const json* cfg = RefLevel("关卡表", i, col.c_str());
                if (!cfg) continue;
                long long deck = 0;
                bool devils = false, chests = false, key = false;
                for (const char* list : {"monsters", "items"})
                    for (const auto& e : Entries(*cfg, list)) {
                        deck += std::max(0LL, IntOr0(e, "number"));
                        const int sp = std::string(list) == "monsters" ? Species(IntOr0(e, "id")) : -1;
                        devils = devils || sp == kDemon;
                        chests = chests || sp == kChest;
                    }
                for (const auto& e : Entries(*cfg, "dropItems")) key = key || IntOr0(e, "id") == kKeyId;
                if (deck == 0) Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): the deck is empty");
                const bool traits = !cfg->contains("mFeatSwitch") || ((*cfg)["mFeatSwitch"].is_boolean() && (*cfg)["mFeatSwitch"].get<bool>());
                if (devils && traits && Entries(*cfg, "devilSummon").empty())
                    Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): fiends in the deck need devilSummon");
                if (chests && !key)
                    Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): coffers in the deck need the key 300019 among dropItems");
            }
            std::sort(ids.begin(), ids.end());
            for (size_t k = 1; k < ids.size(); ++k)
                if (ids[k] != ids[k - 1] + 1)
                    Report(t.file, "", "the levels of difficulty " + std::to_string(d) + " skip from ID " + std::to_string(ids[k - 1]) +
                                           " to " + std::to_string(ids[k]) + "; a gap hides every later level");
            if (!ids.empty() && ids.front() != 0)
                Report(t.file, "", "the first level of difficulty " + std::to_string(d) + " must have ID 0 (only it shows before anything is passed)");
        }
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const long long id = IntOr0(t.rows[i], "ID");
            if (id < 0 || id >= 99999) Bad("关卡表", i, "a level ID must be 0 to 99998");
            RefLevel("关卡表", i, "关卡配置", false);
        }
        if (pairs != NamedIdentifiers::kPracticePairs)
            Report(t.file, "", "holds " + std::to_string(pairs) + " (level, difficulty) pairs; the progress line counts against " +
                                   std::to_string(NamedIdentifiers::kPracticePairs));
        const Table& diff = Tab("关卡难度表");
        for (size_t i = 0; i < diff.rows.size(); ++i)
            for (const char* col : {"金宝箱物品", "银宝箱物品", "木宝箱物品"})
                RequireEntries("关卡难度表", i, col, RefLevel("关卡难度表", i, col), "items");
    }

    void CheckChallenge() {
        const Table& t = Tab("挑战难度表");
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            const std::string want = "difficult_" + std::to_string(i + 1);
            if (IdText(r) != want) Bad("挑战难度表", i, "the ladder forms its rows as difficult_1, difficult_2, ...; this row must be " + want);
            const bool last = i + 1 == t.rows.size();
            const long long layers = IntOr0(r, "层数");
            if (last && layers > 0) Bad("挑战难度表", i, "the last difficulty must be endless (层数 0 or less)");
            if (!last && layers <= 0) Bad("挑战难度表", i, "层数 must be above 0 except on the last difficulty");
            const auto rgb = r.find("RGB");
            if (rgb == r.end() || !rgb->is_array() || rgb->size() != 4 || !(*rgb)[3].is_number() || (*rgb)[3].get<double>() <= 0)
                Bad("挑战难度表", i, "RGB needs four numbers with an alpha above 0");
            for (const char* col : {"金宝箱物品", "银宝箱物品", "木宝箱物品"})
                RequireEntries("挑战难度表", i, col, RefLevel("挑战难度表", i, col), "items");
            const json* pool = RefLevel("挑战难度表", i, "卡牌池");
            if (!pool) continue;
            for (const char* list : {"monsters", "bosses"}) {
                bool drawable = false;
                for (const auto& e : Entries(*pool, list)) {
                    const int sp = Species(IntOr0(e, "id"));
                    drawable = drawable || (IntOr0(e, "number") > 0 && sp != kFantasy && sp != kFairy && sp != kOverlord && sp != kTrap);
                }
                if (!drawable)
                    Bad("挑战难度表", i, std::string("卡牌池 ") + list + " needs a monster other than 幻想种, 童话种, 魔王种 and 陷阱种 (the draw repeats on those)");
            }
            RequireEntries("挑战难度表", i, "卡牌池", pool, "items");
            RequireEntries("挑战难度表", i, "卡牌池", pool, "challengeGift");
            if (IntOr0(*pool, "roundLimit") != 0 || IntOr0(*pool, "summonRound") != 0)
                Bad("挑战难度表", i, "卡牌池 must have roundLimit 0 and summonRound 0 (a challenge does not apply them at set-up)");
        }
    }

    void CheckSmallTables() {
        for (size_t i = 0; i < Tab("等级经验表").rows.size(); ++i)
            if (Num(Tab("等级经验表").rows[i], "经验值") < 1) Bad("等级经验表", i, "经验值 must be 1 or more");
        for (size_t i = 0; i < Tab("道具类型表").rows.size(); ++i)
            if (IntOr0(Tab("道具类型表").rows[i], "体力消耗") < 0) Bad("道具类型表", i, "体力消耗 must not be negative");
        const Table& titles = Tab("冒险文字表");
        if (static_cast<int>(titles.rows.size()) < NamedIdentifiers::kWeeklyTitles)
            Report(titles.file, "", "holds " + std::to_string(titles.rows.size()) + " titles; the weekly panel needs one per week, at least " +
                                        std::to_string(NamedIdentifiers::kWeeklyTitles));
        for (size_t i = 0; i < titles.rows.size(); ++i)
            if (Str(titles.rows[i], "name").empty()) Bad("冒险文字表", i, "the title is empty");
    }

    // ------------------------------------------------------------ level configuration entries
    void CheckLevelEntries() {
        for (const auto& [name, cfg] : _levels) {
            const std::string& file = _levelFiles[name];
            if (!_namedLevels.count(name)) Report(file, "", "no table cell names this level configuration");
            auto check = [&](const char* list, const char* table) {
                auto it = cfg.find(list);
                if (it == cfg.end()) return;
                if (!it->is_array()) {
                    Report(file, list, "must be a list");
                    return;
                }
                for (size_t k = 0; k < it->size(); ++k) {
                    const json& e = (*it)[k];
                    const long long id = e.is_object() ? IntOr0(e, "id") : 0;
                    const std::string where = std::string(list) + "[" + std::to_string(k) + "]";
                    const json* row = FindInt(table, id);
                    if (!row) {
                        Report(file, where, "id " + std::to_string(id) + " is no row of " + table);
                        continue;
                    }
                    if (IntOr0(e, "type") != IntOr0(*row, "类型"))
                        Report(file, where, "type " + std::to_string(IntOr0(e, "type")) + " differs from the 类型 " +
                                                std::to_string(IntOr0(*row, "类型")) + " of " + table + " row " + std::to_string(id));
                }
            };
            for (const char* list : kMonsterLists) check(list, "魔物表");
            for (const char* list : kItemLists) check(list, "道具表");
        }
    }
};

}  // namespace

std::vector<Problem> Check(const std::filesystem::path& assets) { return Checker(assets).Run(); }

std::string Describe(const Problem& p) {
    std::string s = p.file;
    if (!p.where.empty()) s += ": " + p.where;
    return s + ": " + p.message;
}

}  // namespace contentcheck
