#pragma once
// The practice state: difficulty, last level, passed levels per difficulty.
#include "foundation/types/Collections.h"

class PracticeData {
public:
    int lastId = -1;
    int difficulty = 1;
    OrderedMap<int, OrderedSet<int>> passed;

    // Not stored: per difficulty the highest level passed (rebuilt at load).
    OrderedMap<int, int> maxIds;

    bool CheckPassed(int pid) const;
    int PassedSum() const;
};
