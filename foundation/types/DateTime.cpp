/*
 * Converts between a single tick count and calendar fields, and between that count and ISO text.
 * Two file-local helpers turn dates into day numbers counted from 1970 and back, and kEpochDays
 * shifts those to the count from year 1 that ticks use. The getters split the ticks into a whole
 * day, rounded down, and the remainder within it. Make does not check its fields, so ParseIso
 * calls Valid first.
 */
#include "foundation/types/DateTime.h"

#include <cstdio>

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day last. 1970-01-01 therefore counts as year
    // 1969, month index 10.
    y -= m <= 2;
    // Calendar blocks of 400 years, 146097 days each; the -399 makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: for 1970-01-01, (153 * 10 + 2) / 5 + 1 - 1 = 306. Adding -3
    // to the unsigned month wraps, but comes out right from March on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365: day 135080 of a block gives (135080 - 92 + 3
    // - 0) / 365 = 369. The last term acts on the block's final day, 146096, which would otherwise
    // land in year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

const int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 10) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysOf(int64_t ticks) { return FloorDiv(ticks, DateTime::TICKS_PER_DAY); }
// Stays within 0 to TICKS_PER_DAY - 1 even for negative ticks: tick -1 falls in the last second of
// day -1.
int64_t TicksOfDay(int64_t ticks) { return ticks - DaysOf(ticks) * DateTime::TICKS_PER_DAY; }
Civil CivilOf(int64_t ticks) { return CivilFromDays(DaysOf(ticks) - kEpochDays); }

bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    // On failure out is left untouched.
    if (at + n > s.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

bool DateTime::Valid(int year, int month, int day, int hour, int minute, int second) {
    // The month must be settled here, because it indexes kDays below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int dim = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= dim && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

DateTime DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    // Too large a day or hour carries over: 32 January becomes 1 February, and hour 24 the next
    // midnight.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return DateTime(days * TICKS_PER_DAY + (int64_t{hour} * 3600 + minute * 60 + second) * TICKS_PER_SECOND);
}

DateTime DateTime::FromEpochSeconds(int64_t seconds) {
    return DateTime((kEpochDays * 86'400 + seconds) * TICKS_PER_SECOND);
}

int64_t DateTime::EpochSeconds() const { return FloorDiv(_ticks, TICKS_PER_SECOND) - kEpochDays * 86'400; }
int DateTime::Year() const { return static_cast<int>(CivilOf(_ticks).y); }
int DateTime::Month() const { return static_cast<int>(CivilOf(_ticks).m); }
int DateTime::Day() const { return static_cast<int>(CivilOf(_ticks).d); }
int DateTime::Hour() const { return static_cast<int>(TicksOfDay(_ticks) / (3600 * TICKS_PER_SECOND)); }
int DateTime::Minute() const { return static_cast<int>(TicksOfDay(_ticks) / (60 * TICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(TicksOfDay(_ticks) / TICKS_PER_SECOND % 60); }
int64_t DateTime::SubSecondTicks() const { return TicksOfDay(_ticks) % TICKS_PER_SECOND; }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((DaysOf(_ticks) % 7 + 7 + 1) % 7); }
DateTime DateTime::Date() const { return DateTime(DaysOf(_ticks) * TICKS_PER_DAY); }

std::string DateTime::ToIso() const {
    Civil c = CivilOf(_ticks);
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(c.y), c.m, c.d,
                          Hour(), Minute(), Second());
    std::string out(buf, static_cast<size_t>(n));
    // The zero padding keeps the scale: 500'000 ticks print as ".0500000" and are trimmed to
    // ".05".
    if (int64_t frac = SubSecondTicks()) {
        char f[16];
        std::snprintf(f, sizeof f, ".%07lld", static_cast<long long>(frac));
        std::string fs(f);
        while (fs.back() == '0') fs.pop_back();
        out += fs;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The length test comes before the direct reads of s[4] and beyond, which keeps them in range.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    if (!Valid(y, mo, d, h, mi, se)) return std::nullopt;
    size_t at = 19;
    int64_t frac = 0;
    if (at < s.size() && s[at] == '.') {
        ++at;
        // Each digit is worth a tenth of the one before: ".25" adds 2'000'000 and 500'000 ticks.
        int64_t scale = TICKS_PER_SECOND;
        size_t start = at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            scale /= 10;
            frac += (s[at] - '0') * scale;  // digits past the seventh add nothing
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    if (at < s.size()) {
        std::string_view zone = s.substr(at);
        int zh, zm;
        bool offset = zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && Digits(zone, 1, 2, zh) &&
                      zone[3] == ':' && Digits(zone, 4, 2, zm);
        // Just the shape of the zone is checked and the time is not shifted: 12:00:00+01:00 stays
        // 12:00:00. Other trailing text is refused.
        if (zone != "Z" && !offset) return std::nullopt;
    }
    return DateTime(Make(y, mo, d, h, mi, se)._ticks + frac);
}
