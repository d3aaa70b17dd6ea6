// Card use, escape, quitting, the battle music and the services content calls
// (screen effects, the trait wait, per-round trait counts).
#include "battle/root/BattleRoot.h"

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"

void BattleRoot::UseCard(Card*, CardType, bool, bool, int) {}

bool BattleRoot::CheckUseCard() const { return true; }

void BattleRoot::HitPlayer(int, Card*, int) {}

void BattleRoot::AftFeverChanged() {}

engine::Routine BattleRoot::AftCardUsed(Card*) { co_return; }

engine::Routine BattleRoot::OpenBox(Card*) { co_return; }

void BattleRoot::ResetAllCardKeysCost() {}

void BattleRoot::JumpRound() {}

engine::Routine BattleRoot::JumpRoundCo() { co_return; }

void BattleRoot::Quit() {}

void BattleRoot::PlayBGM() {}

void BattleRoot::StopBgm() {}

void BattleRoot::PlayMainBgm() {}

void BattleRoot::PushWaitGUI(GUIType) {}

void BattleRoot::ShowWaitGUI() {}

engine::Routine BattleRoot::PushMonFeatGUIWait() { co_return; }

int BattleRoot::GetMonsFeatTimes(const std::string&) const { return 0; }

void BattleRoot::AddMonsFeatTimes(const std::string&) {}
