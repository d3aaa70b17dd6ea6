#pragma once
// The run's cards: the player's, each monster piece's deck and each white
// monster's gift cards. The behaviour belongs to the battle layer.
#include <memory>
#include <vector>

#include "foundation/saves/CardData.h"
#include "foundation/types/Collections.h"

class CardBag {
public:
    std::vector<CardDataPtr> general;
    OrderedMap<int, std::vector<CardDataPtr>> dungeonMons;
    OrderedMap<int, std::vector<CardDataPtr>> giftCards;
};
