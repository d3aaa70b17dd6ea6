#pragma once
// The attribute line of a card record, entries joined by "/": the board card's
// face and the equipment panel show the same line.
#include <string>

#include "foundation/saves/CardData.h"

namespace CardAttrs {

// How a percentage's number is written (the value is already times 100); null
// writes at most one decimal, as the board card does.
using PercentForm = std::string (*)(float);

// Item cards: crit, dodge, accuracy (as percentages), block, heal, curse, then
// armour for a weapon record and attack for a shield record; each only above 0.
std::string ItemLine(const CardData& cardData, PercentForm form = nullptr);
// Monster cards: crit, dodge (percentages), sunder, onslaught, armour; each only above 0.
std::string MonsterLine(const CardData& cardData, PercentForm form = nullptr);

}  // namespace CardAttrs
