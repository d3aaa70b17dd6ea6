#pragma once
// The stash's money.
#include "foundation/types/Collections.h"
#include "platform/engine/Event.h"

class Money {
public:
    int crystal = 0;
    OrderedMap<int, int> power;  // hallow energy per role
    int coin = 0;
    int boxDebris = 0;

    // Not stored: raised after currencies change so that screens refresh.
    engine::Event<> reset;

    // Adds hallow energy and raises the role's hallow level; saves the stash.
    void AddPower(int pid, int add);
};
