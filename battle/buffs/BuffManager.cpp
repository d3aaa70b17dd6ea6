#include "battle/buffs/BuffManager.h"

#include "battle/card/Card.h"
#include "battle/root/BattleRoot.h"

void BuffManager::Add(Card*, CardType) {}

void BuffManager::Add(const std::string&, Card*, CardType) {}

Buffs::BuffPtr BuffManager::Add(const std::string&, Vec2, std::optional<int>) { return nullptr; }

bool BuffManager::Contains(const std::string&) const { return false; }

void BuffManager::Remove(const std::string&) {}

void BuffManager::RemoveAll(bool) {}

bool BuffManager::IsForbid(MonsterType) const { return false; }

void BuffManager::invincible(int) {}

void BuffManager::violent(int) {}

void BuffManager::ResetInvincibleVfx() {}

void BuffManager::ResetViolentVfx() {}

void BuffManager::Clear() {}
