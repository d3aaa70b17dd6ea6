#include "foundation/saves/LocalData.h"
#include "foundation/saves/Money.h"
#include "foundation/tables/ConfigRead.h"

void Money::AddPower(int pid, int add) {
    auto& stash = *LocalData::stash;
    int& energy = power[pid];
    energy += add;
    int& level = stash.hallows[pid];
    // Several levels at once, each against the threshold of the level held; none past 10.
    while (level <= 9) {
        int threshold = static_cast<int>(ConfigRead::Get<float>("等级经验表", level, "经验值"));
        if (energy < threshold) break;
        energy -= threshold;
        level += 1;
    }
    LocalData::SaveStash();
}
