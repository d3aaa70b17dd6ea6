#include "battle/player/Player.h"

#include "battle/player/WeaponFactory.h"
#include "battle/root/BattleRoot.h"

Player::Player() = default;

Player::Player(const PlayerRecord& src) { Clone(src); }

Player::Player(int, int, int, int) {}

void Player::InitConf() {}

void Player::InitCrystal() {}

void Player::Clone(const PlayerRecord& src) {
    if (&src == this) return;
    PlayerRecord::operator=(src);
    crystal(src.crystal());
}

PlayerRecordPtr Player::ToRecord() const {
    return std::make_shared<PlayerRecord>(static_cast<const PlayerRecord&>(*this));
}

void Player::Hitted(Card*, int, bool, int) {}

void Player::ReduceHp(int, int) {}

void Player::RealDamage(int) {}

void Player::Heal(int, bool, HealType) {}

void Player::HealPower(int, HealType) {}

int Player::Vampire(Card*, int) { return 0; }

void Player::TriggerCardDebuff(Card*) {}

void Player::UseWeapon(Card*) {}

void Player::UseShield(Card*) {}

void Player::UseWeaponDur(int) {}

void Player::UseShieldDur() {}

void Player::OnWeaponBroke(bool) {}

void Player::OnShieldBroke(bool) {}

bool Player::IsWeak() const { return false; }

int Player::GetAttack(AttrType) const { return 0; }

int Player::GetDef(AttrType) const { return 0; }

float Player::GetCrit(AttrType) const { return 0; }

void Player::OnRoundInc() {}

void Player::Reborn() {}

int Player::GetMaxJumpTimes(int) { return 0; }

void Player::OnCrystalSet() {}
