// Local time and the weekly reset, in a zone with daylight saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "foundation/FoundationTestUtil.h"
#include "foundation/helpers/Clock.h"
#include "support/TestWorld.h"

namespace {

// Central European time: +1, +2 in summer (last Sunday of March 02:00 to last Sunday of October 03:00).
class ClockInZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        _had = old != nullptr;
        if (old) _old = old;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (_had)
            ::setenv("TZ", _old.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    bool _had = false;
    std::string _old;
};

TEST_F(ClockInZone, NextIsTheFirstFridayNoonStrictlyAfterNow) {
    struct Case {
        int y, mo, d, h, mi, s;
        DateTime expect;
    } cases[] = {
        {2026, 12, 25, 11, 59, 59, DateTime::Make(2026, 12, 25, 12, 0, 0)},  // Friday before noon
        {2026, 12, 25, 12, 0, 0, DateTime::Make(2027, 1, 1, 12, 0, 0)},      // Friday noon itself
        {2026, 12, 20, 9, 0, 0, DateTime::Make(2026, 12, 25, 12, 0, 0)},     // Sunday: five days later
        {2026, 12, 21, 0, 0, 0, DateTime::Make(2026, 12, 25, 12, 0, 0)},     // Monday midnight
        {2026, 12, 26, 23, 0, 0, DateTime::Make(2027, 1, 1, 12, 0, 0)},      // Saturday
        // Across the spring change (Sunday 29 March 2026) and the autumn one (25 October).
        {2026, 3, 28, 20, 0, 0, DateTime::Make(2026, 4, 3, 12, 0, 0)},
        {2026, 3, 29, 3, 30, 0, DateTime::Make(2026, 4, 3, 12, 0, 0)},
        {2026, 10, 25, 2, 30, 0, DateTime::Make(2026, 10, 30, 12, 0, 0)},
    };
    for (auto& c : cases) {
        ftest::SetLocalNow(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(Clock::Cur(), DateTime::Make(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(Clock::Next(), c.expect) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
    }
}

TEST_F(ClockInZone, TimeCountsTheLocalClockFrom1970) {
    ftest::SetLocalNow(1970, 1, 2, 0, 0, 0);
    EXPECT_EQ(Clock::Time(), 86400);  // not shifted by the zone's hour
    ftest::SetLocalNow(2026, 7, 1, 12, 0, 0);
    EXPECT_EQ(Clock::Time(), DateTime::Make(2026, 7, 1, 12, 0, 0).EpochSeconds());
}

TEST_F(ClockInZone, NextLogsTheResetTime) {
    testsupport::LogCapture log;
    ftest::SetLocalNow(2026, 12, 24, 8, 0, 0);
    Clock::Next();
    EXPECT_TRUE(log.Has("endWeek: 2026-12-25T12:00:00"));
}

}  // namespace
