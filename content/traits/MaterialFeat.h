#pragma once
// Constructs (物质种): the player's own strike may wear the held weapon, at
// most three times a round across the board.
#include "content/traits/MonFeatBase.h"

class MaterialFeat final : public MonFeatBase {
public:
    // The battle's per-round counter of this trait's firings.
    static inline const char* const COUNTER = "material";

    void OnHurt(Card* card, HurtActive active) override;

private:
    float _prob = 0.2f;
};
