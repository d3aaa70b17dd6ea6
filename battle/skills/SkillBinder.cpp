#include "battle/skills/SkillBinder.h"

#include "battle/root/BattleRoot.h"

void SkillBinder::Bind(int) {}

void SkillBinder::OnActiveSkillUsed() {}

void SkillBinder::Dispose() {}
