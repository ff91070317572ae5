/*
 * Pins down the calendar, tick and time-zone arithmetic of DateTime and TimeSpan against literal
 * expected values. A tick is 100 ns, so 10,000,000 make a second, and tick 0 is 0001-01-01. Table
 * tests loop over their rows under SCOPED_TRACE, so that a failure names its row. The one piece of
 * process state they change is the TZ environment variable, through a scope object that must
 * outlive the conversions depending on it.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Errors.h"

namespace Engine {
namespace {

TEST(DateTime, CivilFieldsRoundTripThroughTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t ticks;
        int dayOfYear;
        DayOfWeek dow;
    };
    // The leap rule shows in the day of year: 2000-02-29 is 31 + 29 = 60, and 2100-03-01 is 31 +
    // 28 + 1 = 60. The last row is the start of the final second, 9,999,999 ticks before MaxTicks,
    // so MaxTicks itself is a valid tick.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 1, DayOfWeek::Thursday},
        {2000, 2, 29, 12, 30, 15, 630874242150000000, 60, DayOfWeek::Tuesday},
        {2024, 12, 31, 23, 59, 59, 638712863990000000, 366, DayOfWeek::Tuesday},
        {2100, 3, 1, 0, 0, 0, 662431392000000000, 60, DayOfWeek::Monday},  // 2100 is not a leap year
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999, 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        const DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(dt.Ticks(), c.ticks);
        // Built from the literal and not from dt, so that mistakes in the two directions cannot
        // cancel out.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(back.DayOfWeek(), c.dow);
    }
}

TEST(DateTime, InvalidPartsAndRangesRaise) {
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(std::int64_t{-1}), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddTicks(std::numeric_limits<std::int64_t>::min()), ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MaxValue().AddYears(1), ArgumentOutOfRangeError);
    // NaN has no place in the range at all, hence the broader type. ArgumentOutOfRangeError
    // derives from ArgumentError, so this expectation accepts either.
    EXPECT_THROW(DateTime().AddDays(std::numeric_limits<double>::quiet_NaN()), ArgumentError);
    try {
        (void)DateTime(2023, 2, 29);
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_STREQ(e.what(), "The year, month and day do not form a valid date.");
    }
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

TEST(DateTime, ArithmeticKeepsKindAndDifferenceIgnoresIt) {
    const DateTime a(2024, 3, 10, 12, 0, 0, DateTimeKind::Utc);
    const DateTime b(2024, 3, 8, 0, 0, 0, DateTimeKind::Local);
    const TimeSpan diff = a - b;
    // From March 8, 00:00 to March 10, 12:00 is 2.5 days, or 60 hours; the differing kinds cause
    // no conversion.
    EXPECT_EQ(diff.TotalHours(), 60.0);
    EXPECT_EQ((a + TimeSpan::FromDays(1)).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((a + TimeSpan::FromDays(1)).Day(), 11);
    EXPECT_EQ(a.AddSeconds(-43200).Hour(), 0);
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));  // clipped to the month's end
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Thirteen months back from March 2024 is February 2023, where day 31 is clipped to 28 and the
    // time of day stays.
    EXPECT_EQ(DateTime(2024, 3, 31, 8, 9, 10).AddMonths(-13), DateTime(2023, 2, 28, 8, 9, 10));
    EXPECT_EQ(DateTime(2024, 5, 6, 7, 8, 9).Date(), DateTime(2024, 5, 6));
    EXPECT_TRUE(b < a);
    // Equality compares ticks alone, which is why tests that care about the kind check Kind()
    // separately.
    EXPECT_EQ(DateTime(100, DateTimeKind::Utc), DateTime(100, DateTimeKind::Local));
}

TEST(TimeSpan, ComponentsTruncateTowardZeroKeepingSign) {
    struct Case {
        double days;
        int d, h, m, s;
    };
    // Each component carries the sign of the whole: -1.5 days is -1 day and -12 hours, not -2 days
    // and +12. The sum in the last row is not exact in binary, so the conversion has to round to a
    // whole tick; a result one tick short would truncate to 4 seconds.
    const Case cases[] = {
        {1.5, 1, 12, 0, 0},
        {-1.5, -1, -12, 0, 0},
        {0.99998, 0, 23, 59, 58},  // 86398.272 s
        {-0.25, 0, -6, 0, 0},
        {2.0 + 3.0 / 24 + 4.0 / 1440 + 5.0 / 86400, 2, 3, 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        const TimeSpan t = TimeSpan::FromDays(c.days);
        EXPECT_EQ(t.Days(), c.d);
        EXPECT_EQ(t.Hours(), c.h);
        EXPECT_EQ(t.Minutes(), c.m);
        EXPECT_EQ(t.Seconds(), c.s);
    }
    // The arguments run from days down to milliseconds; at 10,000 ticks per millisecond this comes
    // to 937,840,050,000.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10000);
    EXPECT_EQ(TimeSpan(-1, 0, 0).TotalMinutes(), -60.0);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).TotalSeconds(), 1.5);
    // Exact binary ties (2^-8 s is 39062.5 ticks): half-even.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00390625).Ticks(), 39062);
    // 3 * 2^-8 s is 117187.5 ticks, which goes up to the even 117188, whereas 39062.5 goes down to
    // the even 39062.
    EXPECT_EQ(TimeSpan::FromSeconds(0.01171875).Ticks(), 117188);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00390625).Ticks(), -39062);
}

TEST(TimeSpan, OverflowRaisesInsteadOfWrapping) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), ArgumentOutOfRangeError);
    EXPECT_THROW(-TimeSpan::MinValue(), ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::FromDays(1e20), ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), ArgumentError);
    // 2,147,483,647 days are about 1.9e21 ticks, past the 64-bit range, so the overflow must be
    // noticed before the product is used.
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0, 0), ArgumentOutOfRangeError);
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
}

TEST(DateTime, UnixConversions) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::UnixEpoch().Kind(), DateTimeKind::Utc);
    const DateTime d = DateTime::FromUnixSeconds(1'700'000'000);
    EXPECT_EQ(d, DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(d.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.ToUnixSeconds(), 1'700'000'000);

    struct Case {
        std::int64_t ticksAfterEpoch, seconds;
    };
    // Half-even again, now to whole seconds: 1.5 gives 2 and 2.5 also gives 2, but a single tick
    // more gives 3. Negative ties mirror this, and 0.4999999 s drops to 0.
    const Case rounding[] = {
        {15'000'000, 2}, {25'000'000, 2}, {25'000'001, 3}, {-15'000'000, -2}, {-25'000'000, -2}, {4'999'999, 0},
    };
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.ticksAfterEpoch);
        EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + c.ticksAfterEpoch, DateTimeKind::Local).ToUnixSeconds(),
                  c.seconds);
    }

    DateTime out(42);
    EXPECT_TRUE(DateTime::TryFromUnixSeconds(-62135596800, out));  // 0001-01-01
    EXPECT_EQ(out.Ticks(), 0);
    EXPECT_TRUE(DateTime::TryFromUnixSeconds(253402300799, out));  // 9999-12-31 23:59:59
    EXPECT_EQ(out.Year(), 9999);
    out = DateTime(42);
    // The first two lie one second outside the limits accepted above. The other two would overflow
    // 64 bits when scaled to ticks, so the range has to be checked before multiplying.
    for (std::int64_t bad : {std::int64_t{-62135596801}, std::int64_t{253402300800},
                             std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::TryFromUnixSeconds(bad, out));
        EXPECT_EQ(out.Ticks(), 42);  // untouched
    }
    EXPECT_THROW(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::max()), ArgumentOutOfRangeError);
}

TEST(DateTime, LocalAndUniversalAreInverseAwayFromTransitions) {
    const DateTime utc(2024, 6, 15, 12, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Near the upper end a zone east of UTC would push the result past the range; the conversion
    // must neither throw nor exceed MaxTicks, whatever zone the machine has.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks() <= DateTime::MaxTicks, true);
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc).ToIsoString(), "2024-03-05T07:08:09Z");
    // Five ticks are 0.5 microseconds, written as seven fraction digits. The default kind gets no
    // Z.
    EXPECT_EQ(DateTime(1, 1, 1).AddTicks(5).ToIsoString(), "0001-01-01T00:00:00.0000005");
}

// Sets a POSIX zone string for one test (no zone database needed) and puts
// the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The text is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", tz, 1);
        // Makes the C library read the changed TZ; the destructor needs the same call after
        // restoring it.
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set, which the destructor restores by unsetting it; a TZ set to an
    // empty string is a different state.
    std::optional<std::string> _old;
};

TEST(DateTime, LocalIsUtcPlusTheZoneOffset) {
    const ScopedTimeZone zone("XYZ-3");  // POSIX sign: three hours east of UTC
    const DateTime utc(2024, 1, 1, 22, 30, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 1, 2, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 2, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(), utc);
    // The Unix form does not look at the kind.
    EXPECT_EQ(utc.ToLocalTime().ToUnixSeconds() - utc.ToUnixSeconds(), 3 * 3600);
}

}  // namespace
}  // namespace Engine
