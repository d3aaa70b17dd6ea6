#pragma once
// The deep-sea kind (深海种): the player's own strike is shared with the other
// live deep-sea monsters, 1 damage to each, while the struck card keeps at least 1.
#include "content/traits/MonFeatBase.h"

class SeafoodFeat final : public MonFeatBase {
public:
    void BeforeHurt(Card* card, HurtActive active, int& damage, bool& dodge, bool& crit, bool& safeHit) override;

private:
    float _prob = 1.0f;
};
