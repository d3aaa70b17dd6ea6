#pragma once
// The run's rune state: magic stones per rune-stone cell and the carried run
// rune. The behaviour (RamRune) belongs to the dungeon layer.
#include <memory>

#include "foundation/meta/IRune.h"
#include "foundation/types/Collections.h"

class RuneCache {
public:
    OrderedMap<int, int> mapRunes;
    std::shared_ptr<IRune> cur;

    std::shared_ptr<IRune> RamRune(int idx);
};
