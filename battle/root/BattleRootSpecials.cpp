// What the special monsters and traps of a new hand do before the player can
// tap: ambush, devour, illusion, plant, fairy tale, the curse buffs, traps.
#include "battle/root/BattleRoot.h"

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"

engine::Routine BattleRoot::PropelSpecials(int) { co_return; }

engine::Routine BattleRoot::BuffPass() { co_return; }

engine::Routine BattleRoot::TriggerTrap() { co_return; }
