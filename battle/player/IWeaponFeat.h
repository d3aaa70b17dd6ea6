#pragma once
// The hook interface of weapon traits. The fighter holds the trait of its
// weapon (Player::weaponFeat); the kinds' traits are content, made through
// WeaponFactory.
#include "foundation/types/Types.h"

class Player;

class IWeaponFeat {
public:
    virtual ~IWeaponFeat() = default;
    // After each attack of the player on a monster card, before the weapon wears.
    virtual void OnUsed(Player* player) = 0;
    // The first step of every hit on a board card; may change the damage.
    virtual void BeforeUse(Player* player, int& damage, HurtActive active) = 0;
};

// The trait of no weapon: both hooks do nothing.
class NullWeaponFeat final : public IWeaponFeat {
public:
    void OnUsed(Player*) override {}
    void BeforeUse(Player*, int&, HurtActive) override {}
};
