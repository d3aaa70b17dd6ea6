#pragma once
// Wall-clock seconds since 1970 (UTC), replaceable in tests. Local calendar
// conversions use the process time zone (TZ).
#include <cstdint>
#include <functional>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class SystemTime {
public:
    static int64_t UnixNow();
    // Replace the wall clock (tests); an empty function restores the real one.
    static void SetSource(std::function<int64_t()> source);
    static LocalDateTime ToLocal(int64_t unixSeconds);
    // Local calendar time to Unix seconds; a time skipped by a daylight-saving
    // change resolves as the C library's mktime does.
    static int64_t FromLocal(const LocalDateTime& local);
    static void Reset();
};

}  // namespace engine
