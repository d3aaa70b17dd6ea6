/*
 * Answers pass queries from the stored sets; a difficulty without a set counts as nothing passed.
 */
#include "foundation/saves/PracticeData.h"

bool PracticeData::CheckPassed(int pid) const {
    const OrderedSet<int>* set = passed.get(difficulty);
    return set && set->contains(pid);
}

int PracticeData::PassedSum() const {
    int sum = 0;
    for (auto& [d, set] : passed) sum += static_cast<int>(set.size());
    return sum;
}
