#pragma once
// The challenge ladder's state with its saved battle.
#include <memory>

#include "foundation/saves/BattleData.h"

class ChallengeData {
public:
    int difficulty = 1;
    int layer = 0;
    int playerId = -1;
    int passedLayer = 0;
    bool entered = false;
    std::shared_ptr<BattleData> battle = std::make_shared<BattleData>();

    void OnPropel() { passedLayer += 1; }
};
