#include "battle/entry/BattleDebug.h"

#include "battle/entry/BattleEnter.h"
#include "battle/root/BattleRoot.h"

void BattleDebug::EnterBattle() {}

std::vector<BattleDebug::CardListItem> BattleDebug::GetAllItem() { return {}; }
