#pragma once
// The trait of every weapon kind but the wand: each attack costs the kind's stamina.
#include "battle/player/IWeaponFeat.h"
#include "foundation/types/Types.h"

class NorWeaponFeat final : public IWeaponFeat {
public:
    explicit NorWeaponFeat(MiniCardType ct);
    void OnUsed(Player* player) override;
    void BeforeUse(Player* player, int& damage, HurtActive active) override;

private:
    int _cost = 0;  // "体力消耗" of the kind's row of "道具类型表"
};
