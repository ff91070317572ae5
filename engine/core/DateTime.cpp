/*
 * Implements checked date and duration arithmetic on a 64-bit tick count. Calendar fields become
 * ticks through a day number in which 0001-01-01 is day 0, and ToCivil reverses this whenever a
 * calendar field is read, as a DateTime stores only its ticks and kind. Sums and differences are
 * tested for overflow and range before a result is built. The zone conversions instead clamp at
 * the ends of the calendar and take their offsets from the C library.
 */
#include "engine/core/DateTime.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"

namespace Engine {
namespace {

// 400 years hold 97 leap days: 400 * 365 + 97 = 146'097. A century is counted with 24 leap days
// and four years with 1, so the last century of a cycle and the last year of a group run one day
// longer than the constants say. ToCivil corrects for both.
constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;
constexpr std::int64_t kDaysPerYear = 365;

// Days before each month, common and leap years.
constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// The thirteenth entry is the length of the year, so subtracting neighbours works for December
// too: 366 - 335 = 31.
constexpr std::array<int, 13> kDaysBeforeMonthLeap = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

[[noreturn]] void ThrowSpanOverflow() {
    throw ArgumentOutOfRangeError("The time span is too long to be represented.", "value");
}

[[noreturn]] void ThrowDateRange(const char* param) {
    throw ArgumentOutOfRangeError("The date is outside the range 0001-01-01 to 9999-12-31.", param);
}

TimeSpan SpanFrom(double value, double ticksPerUnit) {
    if (Mathf::IsNaN(value)) throw ArgumentError("A time span cannot be NaN.", "value");
    const double ticks = Mathf::RoundHalfEven(value * ticksPerUnit);
    // 2^63 itself is out of range; -2^63 is in.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0)) ThrowSpanOverflow();
    // The value is already whole and within the 64-bit range here, so truncating does not alter
    // it.
    return TimeSpan(Mathf::TruncToInt64(ticks));
}

// Counts the days of the y full years before this one, adds their leap days, then the days within
// the year. For 1970-01-01, y = 1969: 718'685 + 492 - 19 + 4 = 719'162, which times TicksPerDay is
// UnixEpochTicks. The caller must have checked the month, as it indexes the table directly.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const auto& before = DateTime::IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + before[static_cast<std::size_t>(month - 1)] + day - 1;
}

std::int64_t TicksFromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // DaysInMonth comes last because it raises its own errors for a bad year or month; the earlier
    // tests keep it from being reached with one. A day of 29 February passes only in a leap year.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        throw ArgumentOutOfRangeError("The year, month and day do not form a valid date.", "day");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeError("The hour, minute and second do not form a valid time of day.", "second");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeError("The millisecond must lie between 0 and 999.", "millisecond");
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// The zone's offset from UTC in seconds at the given Unix time (0 when the
// C library cannot tell, e.g. far outside its calendar).
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one, so concurrent calls
    // do not overwrite each other's result.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Near the ends of the calendar a zone shift can leave the range: 0001-01-01 00:00 UTC in a zone
// five hours behind would be negative and becomes MinTicks.
std::int64_t ClampTicks(std::int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

}  // namespace

// ---- TimeSpan ----------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Sum in milliseconds first: each term fits easily, the total is checked.
    const std::int64_t ms = (static_cast<std::int64_t>(days) * 86'400 + static_cast<std::int64_t>(hours) * 3'600 +
                             static_cast<std::int64_t>(minutes) * 60 + seconds) *
                                1000 +
                            milliseconds;
    std::int64_t ticks = 0;
    // An int of days can reach about 1.9e17 milliseconds, which fits, but 10'000 times that does
    // not. The limit lies near 10.7 million days.
    if (__builtin_mul_overflow(ms, TicksPerMillisecond, &ticks)) ThrowSpanOverflow();
    _ticks = ticks;
}

TimeSpan TimeSpan::FromDays(double value) { return SpanFrom(value, static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return SpanFrom(value, static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanFrom(value, static_cast<double>(TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double value) { return SpanFrom(value, static_cast<double>(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return SpanFrom(value, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Negate() const {
    if (_ticks == INT64_MIN) ThrowSpanOverflow();
    return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::Duration() const { return _ticks < 0 ? Negate() : *this; }

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    // The builtin reports the overflow; a plain signed addition that overflowed would be undefined
    // behaviour.
    std::int64_t r = 0;
    if (__builtin_add_overflow(a._ticks, b._ticks, &r)) ThrowSpanOverflow();
    return TimeSpan(r);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &r)) ThrowSpanOverflow();
    return TimeSpan(r);
}

// ---- DateTime ----------------------------------------------------------------

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    // Throwing from the constructor leaves no object behind, so a DateTime never holds ticks
    // outside the range.
    if (!IsValidTicks(ticks)) ThrowDateRange("ticks");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : _ticks(TicksFromParts(year, month, day, 0, 0, 0, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _ticks(TicksFromParts(year, month, day, hour, minute, second, 0)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : _ticks(TicksFromParts(year, month, day, hour, minute, second, millisecond)), _kind(kind) {}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("The month must lie between 1 and 12.", "month");
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("The year must lie between 1 and 9999.", "year");
    const auto& before = IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    const auto m = static_cast<std::size_t>(month);
    // February of a leap year: 60 - 31 = 29.
    return before[m] - before[m - 1];
}

// Peels off 400-, 100-, 4- and 1-year blocks, leaving n as the zero-based day of the year. Day
// 719'162 gives 4, 3, 17 and 1 with n = 0, so the year is 1600 + 300 + 68 + 1 + 1 = 1970.
DateTime::Civil DateTime::ToCivil() const {
    std::int64_t n = _ticks / TimeSpan::TicksPerDay;
    const std::int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    std::int64_t y100 = n / kDaysPer100Years;
    // Day 146'096 divided by 36'524 is exactly 4; uncapped it would read as 1 January 401 instead
    // of 31 December 400.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const std::int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    std::int64_t y1 = n / kDaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * kDaysPerYear;

    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    const auto& before = IsLeapYear(c.year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    // before[month] is the day index at which the following month starts. In a common year n = 59
    // passes 31 and 59 but not 90, which gives month 3 and day 59 - 59 + 1 = 1.
    int month = 1;
    while (month < 12 && n >= before[static_cast<std::size_t>(month)]) ++month;
    c.month = month;
    c.day = static_cast<int>(n) - before[static_cast<std::size_t>(month - 1)] + 1;
    return c;
}

// Each of these getters repeats the whole conversion, so code that needs several fields calls
// ToCivil once, as AddMonths and ToIsoString do.
int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::DayOfYear() const { return ToCivil().dayOfYear; }

// The enum starts at Sunday = 0, hence the + 1 that makes day 0 a Monday. Day 719'162 gives
// 719'163 % 7 = 4, a Thursday. The return type is qualified because the method hides the enum's
// name inside the class.
Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t r = 0;
    if (__builtin_add_overflow(_ticks, ticks, &r) || !IsValidTicks(r)) ThrowDateRange("value");
    return DateTime(r, _kind);
}

DateTime DateTime::AddMonths(int months) const {
    // Limits the shift to 10'000 years either way, which also keeps the int sum below from
    // overflowing.
    if (months < -120'000 || months > 120'000) ThrowDateRange("months");
    const Civil c = ToCivil();
    // Counts months from year 0 with January as 0. 2024-01-31 plus 1 gives 24'289, so year 2024,
    // month 2, and the day is cut from 31 to 29.
    const int total = c.year * 12 + (c.month - 1) + months;
    const int year = total / 12;
    const int month = total % 12 + 1;
    // A negative total truncates to year 0 or below, so it is rejected before its month is used.
    if (year < 1 || year > 9999) ThrowDateRange("months");
    const int day = Mathf::Min(c.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime operator-(const DateTime& d, TimeSpan s) {
    std::int64_t r = 0;
    // Subtracts directly instead of adding -s, so TimeSpan::MinValue ends in the date range error
    // and not in the span error from Negate.
    if (__builtin_sub_overflow(d._ticks, s.Ticks(), &r) || !DateTime::IsValidTicks(r)) ThrowDateRange("value");
    return DateTime(r, d._kind);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    // Whole seconds serve only to look up the offset; the fraction stays in _ticks and reaches the
    // result.
    const std::int64_t unixSeconds = (_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const std::int64_t offset = LocalOffsetSeconds(unixSeconds) * TimeSpan::TicksPerSecond;
    return DateTime(ClampTicks(_ticks + offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset depends on the UTC instant we are looking for: guess with
    // the local reading, then correct once (enough across a DST change).
    const std::int64_t localUnix = (_ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::int64_t offset = LocalOffsetSeconds(localUnix);
    // Say the zone goes from +1 to +2 hours at 01:00 UTC and the local time is 01:30. The first
    // lookup, at 01:30 UTC, gives +2; the second, at 23:30 the day before, gives +1, and the
    // result is 00:30 UTC.
    offset = LocalOffsetSeconds(localUnix - offset);
    return DateTime(ClampTicks(_ticks - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

bool DateTime::TryFromUnixSeconds(std::int64_t seconds, DateTime& result) {
    // Bounds in seconds first, so the multiplication cannot overflow.
    constexpr std::int64_t minSeconds = (MinTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // On failure result is left untouched.
    if (seconds < minSeconds || seconds > maxSeconds) return false;
    result = DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
    return true;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    DateTime d;
    if (!TryFromUnixSeconds(seconds, d)) ThrowDateRange("seconds");
    return d;
}

std::int64_t DateTime::ToUnixSeconds() const {
    const std::int64_t delta = _ticks - UnixEpochTicks;
    std::int64_t q = delta / TimeSpan::TicksPerSecond;
    const std::int64_t r = delta % TimeSpan::TicksPerSecond;  // same sign as delta
    const std::int64_t half = TimeSpan::TicksPerSecond / 2;
    // An exact half moves only an odd q away from zero: 1.5 s gives 2, 2.5 s stays 2, and the next
    // line turns -1.5 s into -2. Testing != 0 matters because an odd negative q leaves -1.
    if (r > half || (r == half && (q % 2 != 0))) ++q;
    if (r < -half || (r == -half && (q % 2 != 0))) --q;
    return q;
}

std::string DateTime::ToIsoString() const {
    const Civil c = ToCivil();
    // The longest text is 19 characters plus an 8-character fraction, so nothing is cut off and n
    // is the true length.
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(),
                          Second());
    const auto fraction = static_cast<long long>(_ticks % TimeSpan::TicksPerSecond);
    // Padded to seven digits, since the value counts ticks: 1 millisecond is 10'000 ticks and
    // prints as .0010000.
    if (fraction != 0) n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%07lld", fraction);
    std::string s(buf, static_cast<std::size_t>(n));
    if (_kind == DateTimeKind::Utc) s.push_back('Z');
    return s;
}

}  // namespace Engine
