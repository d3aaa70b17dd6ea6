// The round advance: the per-round buff pass, the round counters, the deal with
// its draw rules, the pool and the grave, the challenge rolls, layers and save.
#include "battle/root/BattleRoot.h"

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"

engine::Routine BattleRoot::OnPropelGUI() { co_return; }

engine::Routine BattleRoot::Propel(bool) { co_return; }

void BattleRoot::PropelDatas() {}

CardDataPtr BattleRoot::PickOneCard(int) { return nullptr; }

CardDataPtr BattleRoot::PickOneChallengeCard(int, CardType) { return nullptr; }

CardDataPtr BattleRoot::RamChallengeCard(CardType) { return nullptr; }

void BattleRoot::PropelChallengeCard() {}

void BattleRoot::ChallengePropel() {}

void BattleRoot::Save() {}

bool BattleRoot::IsFinalRound() const { return false; }

void BattleRoot::PushToGrave(Card*) {}

void BattleRoot::InsertOneToNext(int) {}

int BattleRoot::SummonDeveil() { return -1; }
