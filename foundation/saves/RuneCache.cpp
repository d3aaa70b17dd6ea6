#include "foundation/saves/RuneCache.h"

#include <string>

#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"

std::shared_ptr<IRune> RuneCache::RamRune(int idx) {
    const auto rows = ConfigRead::GetEntities("符文表", "类型", idx);
    if (rows.empty()) return nullptr;
    // The free stream: run runes are not fixed by the week.
    const int at = G::Ram(0, static_cast<int>(rows.size()));
    const std::string id = rows[static_cast<size_t>(at)]->Get<std::string>("ID");
    auto rune = ContentRegistry::Create<IRune>(id);
    if (rune) rune->GenrVals(-1);
    return rune;
}
