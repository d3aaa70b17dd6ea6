// The controller's small board and display services: flips, the curtain, the
// progress bar, the skill cost colours.
#include "battle/root/BattleRoot.h"

#include "battle/preset/RootPreset.h"
#include "battle/skills/SkillBtn.h"

bool BattleRoot::IsAllCardUsed() const { return false; }

bool BattleRoot::IsSomeCardOnAnim() const { return false; }

void BattleRoot::ResetRoundDesc(bool) {}

void BattleRoot::ResetAllSkillBtnCost() {}

void BattleRoot::TurnAllCards(bool) {}

void BattleRoot::ShowAllCards() {}

engine::Routine BattleRoot::WaitAllCardAnimEnd() { co_return; }

void BattleRoot::ShowBlockBlack(const std::string&) {}

void BattleRoot::PlaySkillGraphAnim(const std::string&) {}

engine::RoutineHandle BattleRoot::StartRoutine(engine::Routine routine) {
    return engine::Routines::Start(Owner(), std::move(routine));
}
