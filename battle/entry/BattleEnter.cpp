#include "battle/entry/BattleEnter.h"

#include "battle/root/BattleRoot.h"

void BattleEnter::Init(BattleType, Config::LvConfig*, std::optional<std::vector<CardDataPtr>>, std::optional<int>, int,
                       int, int) {}

bool BattleEnter::CheckCardNum(BattleType) { return true; }
