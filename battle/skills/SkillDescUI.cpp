#include "battle/skills/SkillDescUI.h"

void SkillDescUI::Show(const std::string&) {}
