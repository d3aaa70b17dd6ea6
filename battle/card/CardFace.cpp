// The board card's display side: face panels, attribute line, flip, effects,
// value animations and kind info.
#include "battle/card/Card.h"

#include "battle/root/BattleRoot.h"

void Card::ShowPanel(const std::string&) {}

void Card::ResetAtkNum(bool) {}

void Card::ResetBoxCostColor() {}

void Card::ResetAttrs() {}

void Card::ResetFeatNew() {}

void Card::Turn(float, bool, std::function<void()>) {}

engine::Routine Card::TurnCo(float, bool, std::function<void()>) { co_return; }

void Card::Hide() {}

void Card::PlayHurtEffect(const std::string&) {}

engine::SceneObject* Card::AddCardVfx(const std::string&, bool, std::optional<Vec3>, bool) { return nullptr; }

engine::SceneObject* Card::AddCardVfx(engine::SceneObject*, bool, std::optional<Vec3>) { return nullptr; }

engine::Routine Card::SetDamageAddit(int, float, float, bool) { co_return; }

engine::Routine Card::SetHpAdd(int, float, bool) { co_return; }

engine::Routine Card::ChangeHpDamage(int, int, int, int, float) { co_return; }

engine::Routine Card::ChangeHpDamage(int, int, float) { co_return; }

engine::Routine Card::DamgeTextChange(int, int, float, bool, bool) { co_return; }

engine::Routine Card::HpTextChange(int, int, float, bool) { co_return; }

void Card::ShowInfo() {}
