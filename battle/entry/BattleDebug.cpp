/*
 * Turns a settings text into a running test battle. ReadSettings checks the JSON key by key and
 * fills the component's fields; Deck expands those fields into cards; EnterBattle passes the deck
 * through BattleEnter and then starts the battle on the controller, with the scene's callbacks on
 * either side. The fields are the shared state, so they must be set before EnterBattle is called.
 */
#include "battle/entry/BattleDebug.h"

#include <climits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle/entry/BattleEnter.h"
#include "battle/control/BattleRoot.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/tabledb/Database.h"

namespace {

using json = nlohmann::json;

constexpr const char* ITEMS = "道具表";

CardDataPtr NewCard(int id, bool isMon, CardType type) {
    auto card = std::make_shared<CardData>();
    card->Init(id, isMon, type, 0);
    return card;
}

BattleDebug::CardListItem ItemOf(ConfigRead::Row row, int number) {
    BattleDebug::CardListItem item;
    item.id = row->Get<int32_t>("ID");
    item.name = row->Get<std::string>("name");
    item.type = row->Get<CardType>("类型");
    item.val = NewCard(item.id, false, item.type);
    item.number = number;
    return item;
}

// The comparison is exact, so "practice" in lower case matches nothing and gives nullopt, which
// ReadSettings reports as an error.
std::optional<BattleType> ModeOf(const std::string& s) {
    static const std::pair<const char*, BattleType> names[] = {
        {BattleDebug::TYPE_NAMES[0], BattleType::Practice}, {BattleDebug::TYPE_NAMES[1], BattleType::Dungeon},
        {BattleDebug::TYPE_NAMES[2], BattleType::Challenge}, {"Practice", BattleType::Practice},
        {"Dungeon", BattleType::Dungeon},  {"Challenge", BattleType::Challenge}};
    for (const auto& [name, mode] : names)
        if (s == name) return mode;
    return std::nullopt;
}

// The type test has to come first, since reading a number out of a string or list would throw. A
// value written 2.0 is stored as a float and is refused too.
bool IntIn(const json& v, long long min, long long max) {
    return v.is_number_integer() && v.get<long long>() >= min && v.get<long long>() <= max;
}

}  // namespace

std::string BattleDebug::CardListItem::Label() const { return fmt::format("{0}: {1}", id, name); }

void BattleDebug::EnterBattle() {
    BattleEnter::Init(type, config, Deck(), playerId, -1, -1, -1);
    // BattleEnter::Init merely logs when the scene has no controller, so this check is what stops
    // the start below from using a null pointer.
    if (!BattleRoot::inst) return;
    if (beforeStart) beforeStart();
    BattleRoot::inst->BattleStart();
    if (afterStart) afterStart();
}

std::optional<std::vector<CardDataPtr>> BattleDebug::Deck() const {
    // Nullopt is not the same as an empty list here: BattleEnter::Deck builds the level's cards
    // when no list is given, but takes an empty list as the final deck.
    if (type == BattleType::Practice) return std::nullopt;
    std::vector<CardDataPtr> list;
    // While ramOneMonster is unset the loop adds no monsters; calling an empty std::function would
    // throw.
    for (int i = 0; i < monsterNum && ramOneMonster; ++i) {
        const int id = ramOneMonster();
        list.push_back(NewCard(id, true, CardType::魔物));
    }
    // Every copy gets a CardData of its own rather than the entry's shared val, so battle changes
    // to one card don't reach its twins or the settings. An entry with number 2 adds two objects,
    // one with 0 adds none.
    if (useDebugCard)
        for (const CardListItem& item : cards)
            for (int i = 0; i < item.number; ++i) list.push_back(NewCard(item.id, false, item.type));
    return list;
}

std::vector<BattleDebug::CardListItem> BattleDebug::GetAllItem() {
    tabledb::Table& table = tabledb::Database::Default().GetTable(ITEMS);
    std::vector<CardListItem> items;
    items.reserve(static_cast<size_t>(table.RowCount()));
    for (int i = 0; i < table.RowCount(); ++i) items.push_back(ItemOf(&table.RowAt(i), 1));
    return items;
}

bool BattleDebug::ReadSettings(std::string_view text, BattleDebug* into, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test turns into an ordinary error.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Values are gathered in locals that start at the defaults for keys left out. The component is
    // written after the whole text has passed, so a failed read leaves it as it was.
    BattleType mode = BattleType::Practice;
    int role = 0, monsters = 0;
    bool useCards = false;
    Config::LvConfig* level = nullptr;
    std::vector<CardListItem> list;
    for (const auto& [key, v] : doc.items()) {
        if (key == "mode") {
            auto m = v.is_string() ? ModeOf(v.get<std::string>()) : std::nullopt;
            if (!m) {
                error = "mode: expected 试炼, 冒险 or 挑战 (Practice, Dungeon or Challenge)";
                return false;
            }
            mode = *m;
        } else if (key == "role") {
            // A role that is written out must have a row in the role table; one left out stays 0
            // without a lookup.
            if (!IntIn(v, INT_MIN, INT_MAX) || !ConfigRead::GetEntity("角色表", v.get<int>())) {
                error = "role: expected the identifier of a role";
                return false;
            }
            role = v.get<int>();
        } else if (key == "monsterNum") {
            if (!IntIn(v, 0, 1000)) {
                error = "monsterNum: expected a count from 0 to 1000";
                return false;
            }
            monsters = v.get<int>();
        } else if (key == "config") {
            if (!v.is_string()) {
                error = "config: expected the name of a level configuration";
                return false;
            }
            const std::string name = v.get<std::string>();
            level = Config::LvConfigs::Get(name);
            // An empty name that finds nothing is accepted and leaves the battle without a
            // configuration; another unknown name is an error.
            if (!level && !name.empty()) {
                error = fmt::format("config: no level configuration '{0}'", name);
                return false;
            }
        } else if (key == "useDebugCard") {
            if (!v.is_boolean()) {
                error = "useDebugCard: expected true or false";
                return false;
            }
            useCards = v.get<bool>();
        } else if (key == "cards") {
            if (!v.is_array()) {
                error = "cards: expected a list of {\"id\", \"number\"}";
                return false;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                const json& c = v[i];
                const std::string where = fmt::format("cards[{0}]", i);
                if (!c.is_object() || !c.contains("id") || !IntIn(c["id"], INT_MIN, INT_MAX)) {
                    error = where + ": expected {\"id\": item identifier, \"number\": count}";
                    return false;
                }
                // Unknown keys are refused so that a misspelt "number" doesn't silently become a
                // single copy.
                for (const auto& [ck, cv] : c.items())
                    if (ck != "id" && ck != "number") {
                        error = fmt::format("{0}: unknown key '{1}'", where, ck);
                        return false;
                    }
                const int id = c["id"].get<int>();
                ConfigRead::Row row = ConfigRead::GetEntity(ITEMS, id);
                if (!row) {
                    error = fmt::format("{0}: no item {1}", where, id);
                    return false;
                }
                if (c.contains("number") && !IntIn(c["number"], 0, 100)) {
                    error = where + ".number: expected a count from 0 to 100";
                    return false;
                }
                // The checks above run even when into is null; building the entry is all that is
                // skipped. A missing number means one copy.
                if (into) list.push_back(ItemOf(row, c.value("number", 1)));
            }
        } else {
            error = fmt::format("unknown key '{0}'", key);
            return false;
        }
    }
    if (into) {
        into->type = mode;
        into->playerId = role;
        into->monsterNum = monsters;
        into->config = level;
        into->useDebugCard = useCards;
        into->cards = std::move(list);
    }
    return true;
}
