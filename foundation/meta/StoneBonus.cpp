/*
 * Finds a stone's bonus in a fixed table, and yields 0 unless the stash holds that stone switched
 * on, so callers need no case of their own.
 */
#include "foundation/meta/StoneBonus.h"

#include "foundation/meta/RuneStone.h"
#include "foundation/saves/StashSave.h"

namespace StoneBonus {

namespace {
struct Row {
    int cid;
    Values values;
};
constexpr Row TABLE[] = {
    {BOX_DEBRIS, {0.05, 0.10, 0.15, 0.20, 0.25}},
    {POWER, {0.1, 0.2, 0.3, 0.4, 0.5}},
    {FREE_SKILL, {0.05, 0.10, 0.15, 0.20, 0.25}},
    {LONG_VIOLENCE, {0.1, 0.2, 0.3, 0.4, 0.5}},
    {KILL_FEVER, {0.10, 0.15, 0.20, 0.25, 0.30}},
};
}  // namespace

const Values* Of(int cid) {
    for (const Row& row : TABLE)
        if (row.cid == cid) return &row.values;
    return nullptr;
}

double Active(const StashSave& stash, int cid) {
    const Values* values = Of(cid);
    auto stone = stash.GetStone(cid);
    // The level is checked before it becomes an index: MAX_LV is 4, the last of five values.
    if (!values || !stone || !stone->active || stone->lv < 0 || stone->lv > RuneStone::MAX_LV) return 0;
    return (*values)[static_cast<size_t>(stone->lv)];
}

}  // namespace StoneBonus
