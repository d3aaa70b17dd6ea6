#pragma once
// Single monsters picked from the monster table, for the battle's debug entry.
#include <vector>

class LevelGenr {
public:
    // A monster id drawn uniformly on the free stream; 0 (logged) when the table has none.
    static int RamOneMonster();
    // The ID of every monster row in table order, built on first use.
    static const std::vector<int>& ALL_MOS_IDS();
};
