/*
 * Decides whether a talent counts by combining two sources: ownership in the stash and the role's
 * hallow level against the talent table. Get requires both, while IsUnlock can leave ownership
 * out.
 */
#include "foundation/meta/Talent.h"

#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

void Talent::OnCreate() { inst = this; }

void Talent::OnDestroy() {
    // A newer Talent may already have taken inst, and must not be cleared by the old one's end.
    if (inst == this) inst = nullptr;
}

bool Talent::IsUnlock(const std::string& id, bool needHas) const {
    if (needHas && !LocalData::stash->talents.contains(id)) return false;
    int role = ConfigRead::Get<int32_t>("天赋表", id, "角色ID");
    int need = ConfigRead::Get<int32_t>("天赋表", id, "激活等级");
    return GameContext::GetHallowLv(role) >= need;
}

bool Talent::Get(const std::string& id) const {
    return LocalData::stash->talents.contains(id) && IsUnlock(id, true);
}

void Talent::Set(const std::string& id) {
    if (LocalData::stash->talents.insert(id)) LocalData::SaveStash();
}

// Keyed by skill: skill002 has two entries, 5 for skill002_2 and -20 for skill002_4.
const OrderedMap<std::string, std::vector<TalentCons::TalentAdditCost>>& TalentCons::CostAddit() {
    static const OrderedMap<std::string, std::vector<TalentAdditCost>> table{
        {"skill001", {{"skill001_6", TalentAdditCostType::Value, 5}}},
        {"skill002", {{"skill002_2", TalentAdditCostType::Value, 5}, {"skill002_4", TalentAdditCostType::Value, -20}}},
    };
    return table;
}
