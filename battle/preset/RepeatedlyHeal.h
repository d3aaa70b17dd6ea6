#pragma once
// A heal over rounds; a record of the battle code that nothing uses.
struct RepeatedlyHeal {
    int val = 0;
    int round = 0;
    bool healed = false;
    RepeatedlyHeal(int val, int round) : val(val), round(round) {}
};
