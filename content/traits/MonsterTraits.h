#pragma once
// The monster traits of the content layer, installed into the battle's
// MonFeatCreator at start-up.
#include <memory>

#include "battle/card/IMonsFeat.h"

class Card;

namespace MonsterTraits {

// A new trait for the card by its monster kind, while the battle's traits are
// on; null (the creator's NullMonFeat) otherwise and for kinds without one.
std::shared_ptr<IMonsFeat> Make(Card& card);
// Puts Make in place as the creator's maker.
void Install();

}  // namespace MonsterTraits
