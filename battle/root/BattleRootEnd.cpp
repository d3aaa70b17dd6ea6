// The end of a battle: progress, evaluation, rewards, records and saves by
// mode, the refresh of the mode's screen and the event "gameover".
#include "battle/root/BattleRoot.h"

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"

void BattleRoot::OnBattleEnd(BattleResult) {}

BattleRoot::Rewards BattleRoot::CalMoney() { return {}; }
