/*
 * Turns a role's skill names into objects, hands them to the buttons by position and later
 * disposes them. Bind clears only the dictionary and appends to the list, so Dispose has to run
 * before a second Bind.
 */
#include "battle/skills/SkillBinder.h"

#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/skills/SkillBtn.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"

void SkillBinder::Bind(int playerId) {
    skillDict.clear();
    auto ids = ConfigRead::Get<std::vector<std::string>>("角色表", playerId, "技能");
    RootPreset* preset = BattleRoot::inst ? BattleRoot::inst->preset.Get() : nullptr;
    if (!preset) return;
    for (size_t i = 0; i < preset->skillBtns.size(); ++i) {
        SkillBtn* btn = preset->skillBtns[i].Get();
        if (!btn) continue;
        const std::string id = i < ids.size() ? ids[i] : std::string();
        auto skill = id.empty() ? nullptr : ContentRegistry::Create<Skills::ISkill>(CLASS_PREFIX + id);
        // A button without a usable skill is hidden, yet keeps its index, so later skills stay on
        // their own buttons.
        if (!skill) {
            if (!id.empty()) engine::Log::Info("技能： '" + id + "'暂未支持");
            btn->Owner()->SetActive(false);
            continue;
        }
        skills.push_back(skill);
        btn->Owner()->SetActive(true);
        btn->SetSkill(skill, id);
        skillDict.insert_or_assign(id, skill);
    }
}

void SkillBinder::OnActiveSkillUsed() {
    // Counted before the event, so subscribers see a total that includes this use.
    activeTimes += 1;
    onActiveUsed.Invoke();
}

void SkillBinder::Dispose() {
    activeTimes = 0;
    onActiveUsed.Clear();
    // Taken out first: a skill's Dispose may reach back into the binder.
    auto old = std::move(skills);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty.
    skills.clear();
    skillDict.clear();
    for (auto& s : old)
        if (s) s->Dispose();
}
