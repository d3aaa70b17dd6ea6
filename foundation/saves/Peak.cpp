/*
 * Updates the current difficulty's practice records and then saves the stash, whether or not a
 * record changed.
 */
#include "foundation/saves/Peak.h"

#include "foundation/saves/LocalData.h"

namespace {
OrderedMap<int, float>& Current(Peak& peak) {
    int d = LocalData::stash ? LocalData::stash->practiceData->difficulty : 1;
    return peak.practices[d];
}
}  // namespace

void Peak::RecordPracticeProcess(int pid, float val) {
    auto& records = Current(*this);
    const float* old = records.get(pid);
    if (!old || val > *old) records.insert_or_assign(pid, val);
    LocalData::SaveStash();
}

bool Peak::RecordPracticeRound(int pid, float val) {
    auto& records = Current(*this);
    const float* old = records.get(pid);
    // Fewer rounds win: with 12 stored, 9 replaces it, while 12 or 15 leaves it.
    bool better = !old || *old > val;
    if (better) records.insert_or_assign(pid, val);
    LocalData::SaveStash();
    return better;
}
