#include "battle/buffs/BuffIcon.h"

#include "battle/buffs/Buff.h"
#include "battle/root/BattleRoot.h"

void BuffIcon::SetId(const std::string&, int, Buffs::Buff*) {}

void BuffIcon::SetRound(int) {}

void BuffIcon::ResetLayerText() {}

void BuffIcon::ShowInfo() {}
