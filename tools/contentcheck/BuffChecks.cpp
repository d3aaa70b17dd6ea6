// Buffs and runes: durations, groups, and the rune groups the tower and the shop draw.
#include "tools/contentcheck/Checks.h"

#include <cctype>
#include <map>
#include <set>

#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {

// Checks each buff row by itself, except for its group number, which must be unique across the
// table.
void CheckBuffs(Content& c) {
    const Table& t = c.Tab("BUFF表");
    std::map<long long, size_t> groups;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const std::string id = IdText(r);
        // A missing cell reads as 0, so it is reported like an authored 0.
        const long long d = IntOr0(r, "持续回合");
        if (d != -1 && d < 2) c.Bad("BUFF表", i, "持续回合 must be -1 or 2 and more (0 and 1 are refused)");
        const long long g = IntOr0(r, "编号");
        // emplace keeps the first row that used a number, so a third duplicate is also reported
        // against the first one. Rows without a number all read as group 0 and clash with each
        // other.
        if (auto [it, fresh] = groups.emplace(g, i); !fresh)
            c.Bad("BUFF表", i, "编号 " + std::to_string(g) + " is also the group of " + IdText(t.rows[it->second]) +
                                 "; adding one would end the other");
        const bool mapDebuff = StartsWith(id, NamedIdentifiers::kMapDebuffPrefix);
        // These buffs must not run out by themselves, so the general rule of 2 rounds or more is
        // narrowed to exactly -1 for them.
        const bool permanent = id == NamedIdentifiers::kPermanentBuff || mapDebuff;
        if (permanent && d != -1) c.Bad("BUFF表", i, "持续回合 must be -1");
        if (IsOneOf(id, NamedIdentifiers::kMarkerBuffs) && Bool(r, "减益"))
            c.Bad("BUFF表", i, "the violence and invincibility markers must not be debuffs (减益 false)");
        if (id == NamedIdentifiers::kPoisonBuff && !Bool(r, "减益")) c.Bad("BUFF表", i, "poison must be a debuff (减益 true)");
        if (mapDebuff && !Bool(r, "减益")) c.Bad("BUFF表", i, "a map debuff must be a debuff (减益 true)");
        if (IsOneOf(id, NamedIdentifiers::kStackingBuffs) && !Bool(r, "叠加"))
            c.Bad("BUFF表", i, "a stacking buff needs 叠加 true");
        if (id == NamedIdentifiers::kPoisonBuff && IntOr0(r, "生命恢复") >= 0) c.Bad("BUFF表", i, "poison needs a negative 生命恢复");
    }
}

// Ties the group of a run rune to the digit in its identifier, keeps rune stones out of the drawn
// groups, then makes sure every drawn group has a rune.
void CheckRunes(Content& c) {
    const Table& t = c.Tab("符文表");
    std::set<long long> groups;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const std::string id = IdText(t.rows[i]);
        const long long g = IntOr0(t.rows[i], "类型");
        const size_t k = NamedIdentifiers::kRunRunePrefix.size();
        // The length is tested before id[k] is read, so an identifier that is just the prefix is
        // passed over. The cast is needed because isdigit is undefined for negative char values.
        if (StartsWith(id, NamedIdentifiers::kRunRunePrefix) && id.size() > k && std::isdigit(static_cast<unsigned char>(id[k]))) {
            // The tower and the shop ask for groups 0 to 2: run rune adcbuff_K_N is group K - 1.
            const long long want = id[k] - '1';
            if (g != want) c.Bad("符文表", i, "类型 must be " + std::to_string(want) + " (run rune kind " + id.substr(k, 1) + " - 1)");
            // Records the group the row really has, not the one its identifier asks for. A
            // mislabelled rune therefore cannot hide an empty group from the loop below.
            groups.insert(g);
        } else if (StartsWith(id, NamedIdentifiers::kRuneStonePrefix) && g >= 0 && g <= 2) {
            c.Bad("符文表", i, "类型 " + std::to_string(g) + " would let the tower or the shop draw a rune stone; use one outside 0 to 2");
        }
    }
    for (long long g = 0; g <= 2; ++g)
        if (!groups.count(g)) c.Report(t.file, "", "no run rune of group (类型) " + std::to_string(g) + ", which the tower asks for");
}

}  // namespace contentcheck
