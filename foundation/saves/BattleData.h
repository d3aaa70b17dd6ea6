#pragma once
// The challenge battle saved between rounds (kept in ChallengeData::battle).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/saves/BuffRecord.h"
#include "foundation/saves/CardData.h"
#include "foundation/saves/PlayerRecord.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"

class BattleData {
public:
    // A board slot whose card the next deal replaces.
    struct Replace {
        int idx = 0;
        CardType type = CardType::魔物;
        CardDataPtr cardData;
    };

    // Stored fields, in their stored order.
    int fever = 0;
    int triggerFeverTimes = 0;
    int invincible = 0;
    int violent = 0;
    int itemProbAtten = 0;
    int escapeTimes = 0;
    bool initPlayerSkills = false;
    PlayerRecordPtr player;
    std::vector<std::shared_ptr<Buffs::BuffRecord>> buffs;
    std::vector<CardDataPtr> cards;
    OrderedMap<std::string, std::vector<int>> skills;
    int activeSkillTimes = 0;
    MonsterType forbid = MonsterType::None;
    std::vector<std::shared_ptr<Replace>> replaces;
};
