// Set-up and start of a battle, the restore of a saved challenge battle and
// the per-frame round check.
#include "battle/root/BattleRoot.h"

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"
BattleRoot::BattleRoot() = default;

void BattleRoot::OnCreate() { inst = this; }

void BattleRoot::OnDestroy() {
    if (inst == this) inst = nullptr;
}

void BattleRoot::Init(BattleType, std::vector<CardDataPtr>, std::optional<int>, int, int, Config::LvConfig*, int) {}

void BattleRoot::BattleStart() {}

engine::Routine BattleRoot::BattleStartCo() { co_return; }

void BattleRoot::OnNoticeEnd() {}

void BattleRoot::OnBattleStart() {}

void BattleRoot::UpdateExt() {}

void BattleRoot::CheckPropel() {}

void BattleRoot::ResetChallengeData(bool) {}

void BattleRoot::Load() {}

void BattleRoot::LoadAftStart() {}

bool BattleRoot::IsRewardLayer() const { return false; }
