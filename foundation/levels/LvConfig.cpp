/*
 * Converts a level configuration to and from JSON and draws random cards from pools built from its
 * lists. FromJson checks the keys, then fills the fields through one Reader that stops at the
 * first error; ToJson writes the same keys back. Loading leaves the pools empty: ReInitRamList
 * must run before Draw or PoolIds, and again after a list changes. Draw sends monsters to
 * DrawMonster, which screens species by the saved challenge state, and takes other types from the
 * item, shield, weapon or gift pool. GetOne() reads items directly and needs no pools.
 */
#include "foundation/levels/LvConfig.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

namespace Config {

namespace {
using json = nlohmann::json;

// A null stash or null challengeData counts as outside a challenge, so DrawMonster screens species
// in that case.
bool InChallenge() {
    return LocalData::stash && LocalData::stash->challengeData && LocalData::stash->challengeData->entered;
}

// The species comes from the table by id, not from the type stored in the list entry, so editing
// that copy does not change which monsters are screened.
MonsterType SpeciesOf(int id) { return ConfigRead::Get<MonsterType>("魔物表", id, "类型"); }
}  // namespace

bool LvConfig::ExcludedOutsideChallenge(MonsterType species) {
    return species == MonsterType::幻想种 || species == MonsterType::童话种 || species == MonsterType::魔王种 ||
           species == MonsterType::陷阱种;
}

// An entry takes one slot per count, which makes the count its weight: counts of 3 and 1 fill four
// slots, and a uniform pick gives the first entry 3 times in 4. A count of 0 adds no slot. Each
// pool is cleared first, so repeated calls do not pile up copies.
void LvConfig::ReInitRamList() {
    auto monstersOf = [](std::vector<PoolEntry>& pool, const std::vector<MonsterCardConfig>& list) {
        pool.clear();
        // Slots are marked 魔物 because e.type is a species here, not a card type.
        for (const auto& e : list)
            for (int n = 0; n < e.number; ++n) pool.push_back({e.id, CardType::魔物});
    };
    auto itemsOf = [](std::vector<PoolEntry>& pool, const std::vector<ItemCardConfig>& list, const CardType* only) {
        pool.clear();
        for (const auto& e : list)
            if (!only || e.type == *only)
                for (int n = 0; n < e.number; ++n) pool.push_back({e.id, e.type});
    };
    const CardType shield = CardType::盾牌, weapon = CardType::武器;
    monstersOf(_monsterPool, monsters);
    monstersOf(_bossPool, bosses);
    // With no filter this pool takes items of every type, so shields and weapons sit both here and
    // in their own pools.
    itemsOf(_itemPool, items, nullptr);
    itemsOf(_shieldPool, items, &shield);
    itemsOf(_weaponPool, items, &weapon);
    itemsOf(_giftPool, challengeGift, nullptr);
}

const std::vector<LvConfig::PoolEntry>& LvConfig::PoolOf(Pool pool) const {
    switch (pool) {
        case Pool::Monsters: return _monsterPool;
        case Pool::Bosses: return _bossPool;
        case Pool::Items: return _itemPool;
        case Pool::Weapons: return _weaponPool;
        case Pool::Shields: return _shieldPool;
        case Pool::Gifts: break;
    }
    return _giftPool;
}

std::vector<int> LvConfig::PoolIds(Pool pool) const {
    std::vector<int> ids;
    for (const auto& e : PoolOf(pool)) ids.push_back(e.id);
    return ids;
}

void LvConfig::ReportEmpty(std::string_view what) const {
    engine::Log::Error(fmt::format("level configuration '{}': {}; no card drawn", assetName, what));
}

std::optional<LvConfig::Drawn> LvConfig::DrawMonster(bool isBoss) {
    const auto& pool = isBoss ? _bossPool : _monsterPool;
    const char* name = isBoss ? "boss" : "monster";
    if (pool.empty()) {
        ReportEmpty(fmt::format("the {} pool is empty", name));
        return std::nullopt;
    }
    // Tested at each draw rather than when the pools are built, since the challenge state can
    // change in between. Inside a challenge the species lookups are skipped.
    const bool screen = !InChallenge();
    if (screen) {
        // Redrawing from a pool of only skipped species would never end.
        bool any = false;
        for (const auto& e : pool)
            if (!ExcludedOutsideChallenge(SpeciesOf(e.id))) {
                any = true;
                break;
            }
        if (!any) {
            ReportEmpty(fmt::format("the {} pool holds only species drawn in challenges", name));
            return std::nullopt;
        }
    }
    const int size = static_cast<int>(pool.size());
    // Ram's upper bound has to be exclusive for idx to stay inside the pool. Skipped slots are
    // redrawn, so the allowed ones stay equally likely: with 10 slots of which 4 are excluded,
    // each of the other 6 has 1 chance in 6.
    int idx = G::Ram(0, size);
    while (screen && ExcludedOutsideChallenge(SpeciesOf(pool[static_cast<size_t>(idx)].id))) idx = G::Ram(0, size);
    return Drawn{pool[static_cast<size_t>(idx)].id, CardType::魔物, true};
}

std::optional<LvConfig::Drawn> LvConfig::Draw(CardType cardType, bool isBoss) {
    if (cardType == CardType::魔物) return DrawMonster(isBoss);

    const bool gift = cardType != CardType::道具 && cardType != CardType::盾牌 && cardType != CardType::武器;
    const auto& pool = cardType == CardType::道具   ? _itemPool
                       : cardType == CardType::盾牌 ? _shieldPool
                       : cardType == CardType::武器 ? _weaponPool
                                                     : _giftPool;
    if (pool.empty()) {
        const char* name = gift                         ? "gift"
                           : cardType == CardType::道具 ? "item"
                           : cardType == CardType::盾牌 ? "shield"
                                                         : "weapon";
        ReportEmpty(fmt::format("the {} pool is empty", name));
        return std::nullopt;
    }
    int idx = G::Ram(0, static_cast<int>(pool.size()));
    const PoolEntry& e = pool[static_cast<size_t>(idx)];
    // The type comes from the slot, not from the request: asking for 道具 can return a shield, since
    // that pool mixes types.
    Drawn d{e.id, e.type, false};
    if (gift && (e.type == CardType::盾牌 || e.type == CardType::武器)) {
        // Always at least one bonus: durability then an even chance of the stat, or the stat alone.
        int threshold = 10000;
        // With the upper bound exclusive, r1 and r2 run from 1 to 9999 and each bonus from 1 to 5.
        // If r1 is 3000, durability is granted and the threshold drops to 5000, so an r2 of 7000
        // adds no stat. If r1 is 7000, the threshold stays at 10000 and the same r2 grants the
        // stat.
        int r1 = G::Ram(1, 10000);
        if (r1 <= 5000) {
            int dur = G::Ram(1, 6);
            d.durBonus = dur;
            threshold = 5000;
        }
        int r2 = G::Ram(1, 10000);
        if (r2 <= threshold) {
            int stat = G::Ram(1, 6);
            d.statBonus = stat;
        }
    }
    return d;
}

int LvConfig::GetOne() {
    std::vector<int> list;
    for (const auto& e : items)
        for (int n = 0; n < e.number; ++n) list.push_back(e.id);
    // Returning before RamOrder leaves the order stream where it was.
    if (list.empty()) {
        engine::Log::Error(fmt::format("level configuration '{}': no item to draw; no card drawn", assetName));
        return -1;
    }
    int idx = G::RamOrder(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(idx)];
}

// ------------------------------------------------------------------ source form

namespace {
// Typed reads that share one error string. The first failure fills it and later reads return at
// once, so the message names the first problem found. A missing key leaves the target as it was.
// The string must be empty at the start, as FromJson ensures, and must outlive the Reader, which
// holds only a reference.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}
    bool Ok() const { return _error.empty(); }

    void Int(const json& doc, const char* key, int& out, std::string_view prefix = {}) {
        if (!Ok() || !doc.contains(key)) return;
        const json& v = doc[key];
        // Comparing as 64 bits lets 3000000000 be refused instead of narrowed to int. A value
        // written as 2.0 is refused too, since it parses as floating point.
        if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
            Fail(std::string(prefix) + key, "is not a whole number");
        else out = v.get<int>();
    }
    void Bool(const json& doc, const char* key, bool& out) {
        if (!Ok() || !doc.contains(key)) return;
        if (!doc[key].is_boolean()) Fail(key, "is not true or false");
        else out = doc[key].get<bool>();
    }
    void String(const json& doc, const char* key, std::string& out, std::string_view prefix = {}) {
        if (!Ok() || !doc.contains(key)) return;
        if (!doc[key].is_string()) Fail(std::string(prefix) + key, "is not a string");
        else out = doc[key].get<std::string>();
    }
    template <class Entry, class Kind>
    void List(const json& doc, const char* key, std::vector<Entry>& out) {
        if (!Ok() || !doc.contains(key)) return;
        const json& v = doc[key];
        if (!v.is_array()) return Fail(key, "is not a list");
        for (size_t i = 0; i < v.size() && Ok(); ++i) {
            const json& e = v[i];
            std::string where = fmt::format("{}[{}]", key, i);
            if (!e.is_object()) return Fail(where, "is not an entry {id, name, number, type}");
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "id" && it.key() != "name" && it.key() != "number" && it.key() != "type")
                    return Fail(where + "." + it.key(), "is not a field of an entry");
            Entry entry;
            int type = 0;
            where += ".";
            Int(e, "id", entry.id, where);
            String(e, "name", entry.name, where);
            Int(e, "number", entry.number, where);
            Int(e, "type", type, where);
            // Without this return, an entry with a bad field would still be added, with that field
            // at its default.
            if (!Ok()) return;
            // The pools hold one slot per count: an unbounded count is an unbounded allocation.
            if (entry.number < 0 || entry.number > LvConfig::MAX_NUMBER)
                return Fail(where + "number", fmt::format("is {}; a count runs from 0 to {}", entry.number,
                                                          LvConfig::MAX_NUMBER));
            // The sum runs across all lists read by this Reader: ten entries of 1000 reach 10000
            // and pass, and one more with a count of 1 makes 10001 and is refused.
            _total += entry.number;
            if (_total > LvConfig::MAX_TOTAL)
                return Fail(where + "number",
                            fmt::format("brings the counts of the configuration to {}, above the limit of {}", _total,
                                        LvConfig::MAX_TOTAL));
            entry.type = static_cast<Kind>(type);
            out.push_back(std::move(entry));
        }
    }

private:
    void Fail(std::string_view key, std::string_view what) { _error = fmt::format("\"{}\" {}", key, what); }
    std::string& _error;
    int64_t _total = 0;
};

// A new field needs its name here, a read in FromJson and a line in ToJson; without the name,
// FromJson refuses what ToJson wrote.
const std::set<std::string>& Keys() {
    static const std::set<std::string> keys{"audio",     "roundLimit", "summonRound",   "mFeatSwitch", "dropCardProbability",
                                            "totalNumber", "monsters", "items",         "bosses",      "ghost",
                                            "summons",   "challengeGift", "dropItems", "devilSummon"};
    return keys;
}

template <class Entry>
json ListJson(const std::vector<Entry>& list) {
    // Starting from an array makes an empty list come out as [] and not null, which List would
    // refuse.
    json out = json::array();
    for (const auto& e : list)
        out.push_back({{"id", e.id}, {"name", e.name}, {"number", e.number}, {"type", static_cast<int>(e.type)}});
    return out;
}
}  // namespace

std::optional<LvConfig> LvConfig::FromJson(const json& doc, std::string& error) {
    error.clear();
    if (!doc.is_object()) {
        error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!Keys().count(it.key())) {
            error = fmt::format("\"{}\" is not a field of a level configuration", it.key());
            return std::nullopt;
        }
    LvConfig c;
    Reader r(error);
    r.String(doc, "audio", c.audio.name);
    r.Int(doc, "roundLimit", c.roundLimit);
    r.Int(doc, "summonRound", c.summonRound);
    r.Bool(doc, "mFeatSwitch", c.mFeatSwitch);
    r.Int(doc, "dropCardProbability", c.dropCardProbability);
    r.Int(doc, "totalNumber", c.totalNumber);
    r.List<MonsterCardConfig, MonsterType>(doc, "monsters", c.monsters);
    r.List<ItemCardConfig, CardType>(doc, "items", c.items);
    r.List<MonsterCardConfig, MonsterType>(doc, "bosses", c.bosses);
    r.List<MonsterCardConfig, MonsterType>(doc, "ghost", c.ghost);
    r.List<MonsterCardConfig, MonsterType>(doc, "summons", c.summons);
    r.List<ItemCardConfig, CardType>(doc, "challengeGift", c.challengeGift);
    r.List<ItemCardConfig, CardType>(doc, "dropItems", c.dropItems);
    r.List<MonsterCardConfig, MonsterType>(doc, "devilSummon", c.devilSummon);
    // Lists may be partly filled after a failure, so c is dropped whole.
    if (!r.Ok()) return std::nullopt;
    return c;
}

// assetName and the pools are left out: the pack's key carries the name, and ReInitRamList
// rebuilds the pools.
json LvConfig::ToJson() const {
    return json{{"audio", audio.name},
                {"roundLimit", roundLimit},
                {"summonRound", summonRound},
                {"mFeatSwitch", mFeatSwitch},
                {"dropCardProbability", dropCardProbability},
                {"totalNumber", totalNumber},
                {"monsters", ListJson(monsters)},
                {"items", ListJson(items)},
                {"bosses", ListJson(bosses)},
                {"ghost", ListJson(ghost)},
                {"summons", ListJson(summons)},
                {"challengeGift", ListJson(challengeGift)},
                {"dropItems", ListJson(dropItems)},
                {"devilSummon", ListJson(devilSummon)}};
}

}  // namespace Config
