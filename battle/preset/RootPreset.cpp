#include "battle/preset/RootPreset.h"

#include "battle/root/BattleRoot.h"

void RootPreset::ResetHp(int, int) {}

void RootPreset::ResetCrystal(int, int) {}

void RootPreset::ResetJumpTimes(int, int) {}

void RootPreset::ResetBtnDesc(int, bool, const std::string&) {}
