#include "battle/preset/HurtHp.h"

void HurtHp::SetVal(const std::string&, float) {}

void HurtHp::SetVal(const std::string&, const std::string&) {}
