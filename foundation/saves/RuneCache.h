#pragma once
// The run's rune state: magic stones per rune-stone cell and the carried run
// rune, with the draw of a new run rune.
#include <memory>

#include "foundation/meta/IRune.h"
#include "foundation/types/Collections.h"

class RuneCache {
public:
    OrderedMap<int, int> mapRunes;
    std::shared_ptr<IRune> cur;

    // A new run rune of group idx (the rune table's 类型) with random values, made
    // through the content registry; none when the group is empty or its class is missing.
    std::shared_ptr<IRune> RamRune(int idx);
};
