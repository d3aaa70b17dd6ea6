#pragma once
// A local date and time with no zone attached, as the saves and the weekly reset
// use it: ticks of 100 ns from 0001-01-01T00:00:00 of the local calendar.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;

    DateTime() = default;  // 0001-01-01T00:00:00
    static DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    // Calendar fields; nothing is checked beyond what Valid() reports.
    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Seconds from 1970-01-01T00:00:00 of the same calendar.
    static DateTime FromEpochSeconds(int64_t seconds);
    static bool Valid(int year, int month, int day, int hour, int minute, int second);

    int64_t Ticks() const { return _ticks; }
    int64_t EpochSeconds() const;  // whole seconds from 1970-01-01T00:00:00, rounded down
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int64_t SubSecondTicks() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;  // the same day at 00:00:00

    DateTime AddDays(int64_t days) const { return DateTime(_ticks + days * TICKS_PER_DAY); }
    DateTime AddHours(int64_t hours) const { return DateTime(_ticks + hours * 3600 * TICKS_PER_SECOND); }
    DateTime AddSeconds(int64_t seconds) const { return DateTime(_ticks + seconds * TICKS_PER_SECOND); }

    // 2026-12-25T12:00:00, with ".fffffff" (trailing zeros dropped) only when
    // there is a fraction of a second.
    std::string ToIso() const;
    // Reads the form above; a zone suffix ("Z", "+01:00") is accepted and ignored.
    static std::optional<DateTime> ParseIso(std::string_view text);

    friend bool operator==(DateTime, DateTime) = default;
    friend auto operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

private:
    explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    int64_t _ticks = 0;
};
