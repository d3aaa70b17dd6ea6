// Practice levels and the challenge ladder.
#include "tools/contentcheck/Checks.h"

#include <algorithm>

#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {

// Goes over the level table once per difficulty, reading that difficulty's own column, so gaps and
// the first ID are judged for each difficulty alone while pairs adds up over all three.
void CheckPractice(Content& c) {
    const Table& t = c.Tab("关卡表");
    int pairs = 0;
    for (int d = 1; d <= 3; ++d) {
        const std::string col = "关卡配置" + std::to_string(d);
        std::vector<long long> ids;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            const json& r = t.rows[i];
            if (Str(r, col.c_str()).empty()) continue;
            // Counted before the reference is resolved, so a cell whose configuration does not
            // resolve still counts as a pair and its ID leaves no false gap.
            ++pairs;
            ids.push_back(IntOr0(r, "ID"));
            const json* cfg = c.RefLevel("关卡表", i, col.c_str());
            if (!cfg) continue;
            long long deck = 0;
            bool devils = false, chests = false, key = false;
            for (const char* list : {"monsters", "items"})
                for (const auto& e : c.Entries(*cfg, list)) {
                    // A negative number counts as 0, so it cannot cancel other entries: 3 and -3
                    // give a deck of 3, not an empty one.
                    deck += std::max(0LL, IntOr0(e, "number"));
                    // Only ids from monsters are looked up as species; an item id could otherwise
                    // be taken for a monster's.
                    const int sp = std::string(list) == "monsters" ? c.Species(IntOr0(e, "id")) : -1;
                    devils = devils || sp == kDemon;
                    chests = chests || sp == kChest;
                }
            for (const auto& e : c.Entries(*cfg, "dropItems")) key = key || IntOr0(e, "id") == NamedIdentifiers::kKeyItem;
            if (deck == 0) c.Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): the deck is empty");
            // An absent switch means on; a value that is present but not a boolean counts as off,
            // and then no devilSummon is asked for.
            const bool traits = !cfg->contains("mFeatSwitch") || ((*cfg)["mFeatSwitch"].is_boolean() && (*cfg)["mFeatSwitch"].get<bool>());
            if (devils && traits && c.Entries(*cfg, "devilSummon").empty())
                c.Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): fiends in the deck need devilSummon");
            if (chests && !key)
                c.Bad("关卡表", i, col + " (" + Str(r, col.c_str()) + "): coffers in the deck need the key " +
                                      std::to_string(NamedIdentifiers::kKeyItem) + " among dropItems");
        }
        // Sorted first because the rows may stand in any order. Neighbours must then differ by
        // exactly 1, so duplicates are reported too: 0, 1, 1, 3 gives one report for 1 to 1 and
        // one for 1 to 3.
        std::sort(ids.begin(), ids.end());
        for (size_t k = 1; k < ids.size(); ++k)
            if (ids[k] != ids[k - 1] + 1)
                c.Report(t.file, "", "the levels of difficulty " + std::to_string(d) + " skip from ID " + std::to_string(ids[k - 1]) +
                                       " to " + std::to_string(ids[k]) + "; a gap hides every later level");
        // After the sort the front is the lowest ID. A difficulty without levels has none and
        // passes.
        if (!ids.empty() && ids.front() != 0)
            c.Report(t.file, "", "the first level of difficulty " + std::to_string(d) + " must have ID 0 (only it shows before anything is passed)");
    }
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const long long id = IntOr0(t.rows[i], "ID");
        if (id < 0 || id >= 99999) c.Bad("关卡表", i, "a level ID must be 0 to 99998");
        c.RefLevel("关卡表", i, "关卡配置", false);
    }
    // A row with all three difficulty cells filled adds 3 to this count, not 1.
    if (pairs != NamedIdentifiers::kPracticePairs)
        c.Report(t.file, "", "holds " + std::to_string(pairs) + " (level, difficulty) pairs; the progress line counts against " +
                               std::to_string(NamedIdentifiers::kPracticePairs));
    const Table& diff = c.Tab("关卡难度表");
    for (size_t i = 0; i < diff.rows.size(); ++i)
        for (const char* col : {"金宝箱物品", "银宝箱物品", "木宝箱物品"})
            c.RequireEntries("关卡难度表", i, col, c.RefLevel("关卡难度表", i, col), "items");
}

void CheckChallenge(Content& c) {
    const Table& t = c.Tab("挑战难度表");
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        // Built from the row's position, so the order of the rows matters as well as the spelling:
        // the third row (i = 2) must end in 3.
        const std::string want = std::string(NamedIdentifiers::kChallengePrefix) + std::to_string(i + 1);
        if (IdText(r) != want) c.Bad("挑战难度表", i, "the ladder forms its rows as difficult_1, difficult_2, ...; this row must be " + want);
        // A table with a single row has it as the last one too, so that row must be endless.
        const bool last = i + 1 == t.rows.size();
        const long long layers = IntOr0(r, "层数");
        if (last && layers > 0) c.Bad("挑战难度表", i, "the last difficulty must be endless (层数 0 or less)");
        if (!last && layers <= 0) c.Bad("挑战难度表", i, "层数 must be above 0 except on the last difficulty");
        const auto rgb = r.find("RGB");
        // The order of the tests matters: the size is known before index 3 is read, and the type
        // before get<double>, which throws on a value that is no number.
        if (rgb == r.end() || !rgb->is_array() || rgb->size() != 4 || !(*rgb)[3].is_number() || (*rgb)[3].get<double>() <= 0)
            c.Bad("挑战难度表", i, "RGB needs four numbers with an alpha above 0");
        for (const char* col : {"金宝箱物品", "银宝箱物品", "木宝箱物品"})
            c.RequireEntries("挑战难度表", i, col, c.RefLevel("挑战难度表", i, col), "items");
        const json* pool = c.RefLevel("挑战难度表", i, "卡牌池");
        if (!pool) continue;
        for (const char* list : {"monsters", "bosses"}) {
            bool drawable = false;
            for (const auto& e : c.Entries(*pool, list)) {
                const int sp = c.Species(IntOr0(e, "id"));
                // One entry must meet both conditions by itself; an allowed species with number 0
                // does not help.
                drawable = drawable || (IntOr0(e, "number") > 0 && sp != kFantasy && sp != kFairy && sp != kOverlord && sp != kTrap);
            }
            if (!drawable)
                c.Bad("挑战难度表", i, std::string("卡牌池 ") + list + " needs a monster other than 幻想种, 童话种, 魔王种 and 陷阱种 (the draw repeats on those)");
        }
        c.RequireEntries("挑战难度表", i, "卡牌池", pool, "items");
        c.RequireEntries("挑战难度表", i, "卡牌池", pool, "challengeGift");
        if (IntOr0(*pool, "roundLimit") != 0 || IntOr0(*pool, "summonRound") != 0)
            c.Bad("挑战难度表", i, "卡牌池 must have roundLimit 0 and summonRound 0 (a challenge does not apply them at set-up)");
    }
}

}  // namespace contentcheck
