// The entries of every level configuration against the monster and item tables.
#include "tools/contentcheck/Checks.h"

namespace contentcheck {
namespace {

const char* const kMonsterLists[] = {"monsters", "bosses", "ghost", "summons", "devilSummon"};
const char* const kItemLists[] = {"items", "challengeGift", "dropItems"};

}  // namespace

void CheckLevelEntries(Content& c) {
    for (const auto& [name, cfg] : c.levels) {
        const std::string& file = c.levelFiles[name];
        // Must come after whatever fills namedLevels, or configurations in use would be reported
        // here; Check calls this function last.
        if (!c.namedLevels.count(name)) c.Report(file, "", "no table cell names this level configuration");
        // A list that is absent passes; one that is present is checked entry by entry against the
        // table its ids belong to.
        auto check = [&](const char* list, const char* table) {
            auto it = cfg.find(list);
            if (it == cfg.end()) return;
            if (!it->is_array()) {
                c.Report(file, list, "must be a list");
                return;
            }
            for (size_t k = 0; k < it->size(); ++k) {
                const json& e = (*it)[k];
                // An entry that is no object is looked up as id 0.
                const long long id = e.is_object() ? IntOr0(e, "id") : 0;
                // The index counts from 0, so monsters[1] is the second entry.
                const std::string where = std::string(list) + "[" + std::to_string(k) + "]";
                const json* row = c.FindInt(table, id);
                if (!row) {
                    c.Report(file, where, "id " + std::to_string(id) + " is no row of " + table);
                    // Without a row there is no 类型 to compare with.
                    continue;
                }
                // The entry repeats the type that its table row already gives, and the two copies
                // must agree.
                if (IntOr0(e, "type") != IntOr0(*row, "类型"))
                    c.Report(file, where, "type " + std::to_string(IntOr0(e, "type")) + " differs from the 类型 " +
                                            std::to_string(IntOr0(*row, "类型")) + " of " + table + " row " + std::to_string(id));
            }
        };
        for (const char* list : kMonsterLists) check(list, "魔物表");
        for (const char* list : kItemLists) check(list, "道具表");
    }
}

}  // namespace contentcheck
