/*
 * Reads the monster IDs from the table on first use, keeps them for later calls and draws one by
 * random index. A world reset empties the list, so the next call reads the table again.
 */
#include "dungeon/generation/LevelGenr.h"

#include <cstdint>

#include "foundation/helpers/G.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
struct MonsterIds {
    bool built = false;
    std::vector<int> ids;
};
MonsterIds& All() {
    static MonsterIds all;
    return all;
}
// Kept for the process, but a new world may bring other tables.
const bool registered = (engine::World::OnReset([] { All() = {}; }), true);
}  // namespace

const std::vector<int>& LevelGenr::ALL_MOS_IDS() {
    (void)registered;
    MonsterIds& all = All();
    if (!all.built) {
        auto& table = TableContent::Open().GetTable("魔物表");
        auto& field = table.GetField("ID");
        for (int i = 0, n = table.RowCount(); i < n; ++i) all.ids.push_back(field.Get<int32_t>(i));
        // Set even when the table has no rows, so an empty table isn't read again on each call.
        all.built = true;
    }
    return all.ids;
}

int LevelGenr::RamOneMonster() {
    const auto& ids = ALL_MOS_IDS();
    // An empty list has no valid index to draw.
    if (ids.empty()) {
        engine::Log::Error("LevelGenr.RamOneMonster: the monster table has no row");
        return 0;
    }
    const int at = G::Ram(0, static_cast<int>(ids.size()));
    return ids[static_cast<size_t>(at)];
}
