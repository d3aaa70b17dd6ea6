#include "battle/display/BattleGUIHelper.h"

#include "battle/card/Card.h"
#include "battle/preset/HurtHp.h"
#include "battle/preset/RootPreset.h"
#include "battle/root/BattleRoot.h"

void BattleGUIHelper::ResetJumpDesc(BattleRoot*) {}

void BattleGUIHelper::RefreshPlayerUI(BattleRoot*, bool) {}

void BattleGUIHelper::RefreshJumpBarUI(BattleRoot*, bool) {}

engine::RoutineHandle BattleGUIHelper::ResetHpBar(BattleRoot*, float, float) { return {}; }

void BattleGUIHelper::ResetHpBarValue(BattleRoot*, float) {}

void BattleGUIHelper::CreateHitNum(BattleRoot*, Card*, const std::string&, float) {}

void BattleGUIHelper::CreateHitNum(BattleRoot*, Card*, const std::string&, const std::string&) {}

void BattleGUIHelper::CreateNormalHitNum(BattleRoot*, Card*, const std::string&, const std::string&) {}

BattleGUIHelper::NoticeConf BattleGUIHelper::GetGenrNoticeText(const std::string&) { return {}; }

Vec3 BattleGUIHelper::GetHurtEffectPos(BattleRoot*, Card*, const std::string&) { return {}; }

void BattleGUIHelper::CreateMiss(BattleRoot*, Card*) {}

void BattleGUIHelper::RefreshFeverValue(BattleRoot*, int) {}

engine::Routine BattleGUIHelper::OnBattleEndGUI(BattleRoot*, BattleResult) { co_return; }

void BattleGUIHelper::SetJumpInfo(BattleRoot*, bool) {}

void BattleGUIHelper::ResetHpText(BattleRoot*, int, int) {}

void BattleGUIHelper::ResetCrystalBar(BattleRoot*, int, int) {}

void BattleGUIHelper::ResetJumpTimesBar(BattleRoot*, int, int) {}

void BattleGUIHelper::ShowSkillHurtEffect(BattleRoot*, Card*) {}
