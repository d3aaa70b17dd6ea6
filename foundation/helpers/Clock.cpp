/*
 * Reads the local clock and works out the next weekly reset by plain calendar arithmetic on local
 * times.
 */
#include "foundation/helpers/Clock.h"

#include "platform/engine/Log.h"
#include "platform/engine/SystemTime.h"

DateTime Clock::Cur() {
    engine::LocalDateTime l = engine::SystemTime::ToLocal(engine::SystemTime::UnixNow());
    return DateTime::Make(l.year, l.month, l.day, l.hour, l.minute, l.second);
}

int Clock::Time() { return static_cast<int>(Cur().EpochSeconds()); }

DateTime Clock::NextAfter(DateTime now) {
    int d = now.DayOfWeek();
    // Weeks start on Monday; on a Sunday this is the next day.
    DateTime monday = now.Date().AddDays(1 - d);
    DateTime friday = monday.AddDays(4).AddHours(12);
    // Wednesday (3) goes back two days to Monday, then on to Friday noon. At exactly Friday
    // 12:00:00, >= already moves to the next week.
    if (now >= friday) friday = friday.AddDays(7);
    return friday;
}

DateTime Clock::Next() {
    DateTime friday = NextAfter(Cur());
    engine::Log::Info("endWeek: " + friday.ToIso());
    return friday;
}
