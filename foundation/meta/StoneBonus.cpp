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
    {BOX_DEBRIS, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f}},
    {POWER, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {FREE_SKILL, {0.05f, 0.10f, 0.15f, 0.20f, 0.25f}},
    {LONG_VIOLENCE, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    {KILL_FEVER, {0.10f, 0.15f, 0.20f, 0.25f, 0.30f}},
};
}  // namespace

const Values* Of(int cid) {
    for (const Row& row : TABLE)
        if (row.cid == cid) return &row.values;
    return nullptr;
}

float Active(const StashSave& stash, int cid) {
    const Values* values = Of(cid);
    auto stone = stash.GetStone(cid);
    if (!values || !stone || !stone->active || stone->lv < 0 || stone->lv > RuneStone::MAX_LV) return 0;
    return (*values)[static_cast<size_t>(stone->lv)];
}

}  // namespace StoneBonus
