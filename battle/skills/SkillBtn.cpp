#include "battle/skills/SkillBtn.h"

#include "battle/root/BattleRoot.h"

void SkillBtn::SetSkill(std::shared_ptr<Skills::ISkill> skill, const std::string& id) {
    _skill = std::move(skill);
    skillId = id;
}

void SkillBtn::ResetCost() {}

void SkillBtn::ResetCostColor() {}

void SkillBtn::OnClick() {}

void SkillBtn::OnPointerDown(engine::PointerEventData&) {}

void SkillBtn::OnPointerUp(engine::PointerEventData&) {}

void SkillBtn::OnStart() {}
