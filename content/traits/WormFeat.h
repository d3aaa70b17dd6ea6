#pragma once
// Swarms (虫种): the player's own strike may leave him poisoned.
#include <string>

#include "content/traits/MonFeatBase.h"

class WormFeat final : public MonFeatBase {
public:
    // The poison: a heal over time with a negative amount.
    static inline const std::string POISON = "buff10003";

    void OnHurt(Card* card, HurtActive active) override;

private:
    float _prob = 0.25f;
    float _add = -3.0f;  // hit points a round
};
