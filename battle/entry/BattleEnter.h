#pragma once
// The one entry into a battle of any mode: builds a practice level's cards when
// none are given and hands everything to BattleRoot::Init. A graph starts the
// prepared battle afterwards (BattleRoot::BattleStart).
#include <optional>
#include <vector>

#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "foundation/types/Types.h"

class BattleEnter {
public:
    // mId, mCid and jumpTimes: the monster piece's cell, its kind (1 white,
    // 2 red, 3 gold, 4 blue) and the role piece's stamina; -1 without them.
    static void Init(BattleType type, Config::LvConfig* config, std::optional<std::vector<CardDataPtr>> datas,
                     std::optional<int> playerId, int mId, int mCid, int jumpTimes);
    // The cards Init hands to the battle: the list given, else for a practice
    // level its configuration's monsters then items, in list order (else none).
    static std::vector<CardDataPtr> Deck(BattleType type, Config::LvConfig* config,
                                         std::optional<std::vector<CardDataPtr>> datas);
    // Whether the run's bag fits the dungeon's rated card count (true for the
    // other modes); for the graphs and the card-bag screen.
    static bool CheckCardNum(BattleType type);
    // The rated card count of the run's map size; 0 before the week's board
    // exists (no weekly controller or size).
    static int RatedCardCount();
};
