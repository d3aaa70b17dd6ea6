#pragma once
// The process-wide index of monster identifiers by species, split into the
// ordinary and the elite ones, in table order. Monster traits pick from it.
#include <map>
#include <vector>

#include "foundation/types/Types.h"

class MonsterFilter {
public:
    // Builds the index once per world (the scene context runs it after the
    // saves load); later calls do nothing.
    static void Init();
    // All monsters of the species. A species no monster has logs an error and
    // gives the empty list.
    static const std::vector<int>& Get(MonsterType mt);
    // The elite monsters of the species when isBoss, else the ordinary ones.
    static const std::vector<int>& GetStrength(MonsterType mt, bool isBoss);
    static bool IsReady();
    static void Reset();
};
