/*
 * Sorts the rows of the monster table into three species maps held in one shared state. Init fills
 * them in a single pass and the getters only search them, so a lookup before Init takes the error
 * path. A world reset empties the state, and the next Init builds it again.
 */
#include "foundation/cards/MonsterFilter.h"

#include <string>

#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
struct Index {
    bool ready = false;
    std::map<MonsterType, std::vector<int>> all, normal, elite;
};
Index& State() {
    static Index index;
    return index;
}
const std::vector<int>& Lookup(const std::map<MonsterType, std::vector<int>>& map, MonsterType mt) {
    // Static, because callers get a reference that must outlive the call.
    static const std::vector<int> none;
    auto it = map.find(mt);
    if (it != map.end()) return it->second;
    engine::Log::Error("MonsterFilter: no monster of species " + std::to_string(static_cast<int>(mt)));
    return none;
}
const bool registered = (engine::World::OnReset([] { MonsterFilter::Reset(); }), true);
}  // namespace

void MonsterFilter::Init() {
    auto& s = State();
    if (s.ready) return;
    s.ready = true;
    auto& table = tabledb::Database::Default().GetTable("魔物表");
    auto& species = table.GetField("类型");
    auto& ids = table.GetField("ID");
    auto& elite = table.GetField("精英");
    for (int i = 0, n = table.RowCount(); i < n; ++i) {
        auto mt = species.Get<MonsterType>(i);
        int id = ids.Get<int32_t>(i);
        s.all[mt].push_back(id);
        auto& normal = s.normal[mt];
        // Fetching both lists creates both entries, so a species with only ordinary monsters gives
        // an empty elite list and logs no error.
        auto& elites = s.elite[mt];
        (elite.Get<bool>(i) ? elites : normal).push_back(id);
    }
}

const std::vector<int>& MonsterFilter::Get(MonsterType mt) { return Lookup(State().all, mt); }

const std::vector<int>& MonsterFilter::GetStrength(MonsterType mt, bool isBoss) {
    return Lookup(isBoss ? State().elite : State().normal, mt);
}

bool MonsterFilter::IsReady() { return State().ready; }
void MonsterFilter::Reset() { State() = {}; }
