#include "battle/card/Card.h"

#include "battle/card/MonFeatCreator.h"
#include "battle/root/BattleRoot.h"

const std::map<CardState, std::string>& Card::VFX_PATHS() {
    static const std::map<CardState, std::string> paths{{CardState::Frozen, "Skill_fx/role_0_effect_2.prefab"}};
    return paths;
}

void Card::Reset(int, bool, int, bool) {}

void Card::FullHitFlow(HurtActive, float, bool) {}

void Card::FullHitFlow(int, bool, bool, bool, bool, HurtActive) {}

void Card::FullHitFlowTwice() {}

bool Card::OnHit(float, bool, AttrType) { return false; }

void Card::OnHurt(int, bool, bool, bool, HurtActive, bool) {}

void Card::Reflect(bool, bool, HurtActive, int, bool) {}

void Card::AftCardHitted(HurtActive) {}

void Card::OnPointerDown(engine::PointerEventData&) {}

void Card::OnPointerUp(engine::PointerEventData&) {}

void Card::EnterShoot() {}

void Card::Shoot() {}

bool Card::OpenBox() { return false; }

void Card::OnHurtAnimEnd() {}

void Card::AddState(CardState) {}

void Card::RmState(CardState) {}

void Card::ClearAllState() {}

bool Card::IsMon(bool) const { return false; }

void Card::EnterWaitSelect() {}

void Card::QuitWaitSelect() {}

void Card::OnStart() {}
