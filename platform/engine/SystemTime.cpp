/*
 * Reads the current time from a replaceable function if one is installed and from the C clock
 * otherwise, and converts between Unix seconds and local calendar fields. The World reset hook
 * removes the installed function.
 */
#include "platform/engine/SystemTime.h"

#include <ctime>

#include "platform/engine/World.h"

namespace engine {
namespace {
std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}
const bool registered = (World::OnReset([] { SystemTime::Reset(); }), true);
}  // namespace

int64_t SystemTime::UnixNow() {
    if (Source()) return Source()();
    return static_cast<int64_t>(std::time(nullptr));
}

void SystemTime::SetSource(std::function<int64_t()> source) { Source() = std::move(source); }
void SystemTime::Reset() { Source() = nullptr; }

LocalDateTime SystemTime::ToLocal(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so 124 and 0 become year 2024, month 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

int64_t SystemTime::FromLocal(const LocalDateTime& l) {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    // A negative flag lets mktime decide whether daylight saving applies; the zero from tm{} would
    // declare standard time.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace engine
