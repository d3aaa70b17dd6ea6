#include "battle/preset/EquipsUnloadUI.h"

#include "battle/root/BattleRoot.h"

void EquipsUnloadUI::Reset() {}

void EquipsUnloadUI::ResetAttrs(const CardData&, engine::Text*) {}

void EquipsUnloadUI::Del(int) {}

void EquipsUnloadUI::OnEnable() {}
