#pragma once
// The best results: challenge ladder and practice levels.
#include "foundation/types/Collections.h"

class Peak {
public:
    int challengeLayer = 0;
    int challengeTimes = 0;
    // difficulty -> level id -> best progress (not yet passed) or fewest rounds
    OrderedMap<int, OrderedMap<int, float>> practices;

    // Both save the stash.
    void RecordPracticeProcess(int pid, float val);
    bool RecordPracticeRound(int pid, float val);
};
