#pragma once
// The wand's trait: an attack's damage is a random bonus paid from the wand's
// durability, and each attack costs the kind's stamina.
#include "battle/player/IWeaponFeat.h"
#include "foundation/types/Types.h"

class WandFeat final : public IWeaponFeat {
public:
    // Reads the battle's current fighter.
    WandFeat();
    void OnUsed(Player* player) override;
    void BeforeUse(Player* player, int& damage, HurtActive active) override;

private:
    int _max = 0;        // the fighter's equipment attack when made
    int _powerCost = 0;  // "体力消耗" of the fighter's weapon kind
    int _cost = 0;       // what the last attack spent
};
