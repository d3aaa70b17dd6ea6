#pragma once
// Local time and the weekly reset (Friday 12:00 local time).
#include "foundation/types/DateTime.h"

class Clock {
public:
    static DateTime Cur();
    // Whole seconds from 1970-01-01 00:00:00 to now, both read on the local clock.
    static int Time();
    // The first Friday 12:00:00 local time strictly after now; logs "endWeek: ".
    static DateTime Next();
    // The same rule from a given local time.
    static DateTime NextAfter(DateTime now);
};
