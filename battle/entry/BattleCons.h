#pragma once
// The battle's constants: chest kinds, key costs, opening chances, chest
// content columns, special card identifiers, pity chances, the rune-box price.
#include <string>

#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"

class BattleCons {
public:
    // Chest kind by its monster identifier.
    static const OrderedMap<int, BoxType>& BoxIds();
    // Keys that open a chest.
    static const OrderedMap<BoxType, int>& BoxCosts();
    // Chance per 10000 that an opened chest holds a card.
    static const OrderedMap<BoxType, int>& BoxProb();
    // The difficulty row's column naming the configuration a chest draws from.
    static const OrderedMap<BoxType, std::string>& BoxField();

    static constexpr int KeyId = 300019;    // the key (an effect card)
    static constexpr int RebornId = 400003; // the rebirth card (an effect card)
    static constexpr int MaxKeys = 5;
    // Weapon and shield pity chances per 10000: base and rise per round.
    static constexpr int WeaponBase = 1500;
    static constexpr int WeaponRound = 1500;
    static constexpr int ShieldBase = 1500;
    static constexpr int ShieldRound = 1500;
    // Box debris paid for one rune-stone box.
    static constexpr int BoxCostDebris = 1000;
};
