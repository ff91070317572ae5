/*
 * Converts one millisecond count since 1970 into seconds and calendar fields, and back. The
 * wall-clock reads go through Current, so injecting a clock changes the source for all of them.
 * Stopwatch is separate: it measures on the frame loop's real-time clock and stands still between
 * frames.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/time/Time.h"

namespace Engine {

std::int64_t SystemWallClock::UtcUnixMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t SystemWallClock::LocalOffsetSeconds() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The offset is the one in force right now, daylight saving included. If the conversion fails,
    // local time reads as UTC.
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

void FakeWallClock::OnFrame(float dt) {
    if (_follow) AdvanceSeconds(static_cast<double>(dt));
}

void FakeWallClock::SetUtc(const CivilTime& utc) { _utcMs = WallClock::UnixMillisecondsFromCivil(utc); }

void FakeWallClock::AdvanceSeconds(double seconds) {
    if (!std::isfinite(seconds)) return;
    // The part below a millisecond is carried over: three advances of 0.4 ms add one whole
    // millisecond and keep 0.2. Flooring keeps the rest within 0 to 1 for negative steps too.
    _fraction += seconds * 1000.0;
    const double whole = std::floor(_fraction);
    _fraction -= whole;
    _utcMs += static_cast<std::int64_t>(whole);
}

namespace WallClock {

namespace {
SystemWallClock g_system;
IWallClock* g_current = nullptr;

// Integer division truncates toward zero, so -1 / 1000 would give 0. The correction makes it -1,
// which places moments before 1970 in the right second and day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

IWallClock& Current() { return g_current != nullptr ? *g_current : g_system; }
void Set(IWallClock* clock) { g_current = clock; }

std::int64_t UtcUnixMilliseconds() { return Current().UtcUnixMilliseconds(); }
std::int64_t UtcUnixSeconds() { return FloorDiv(UtcUnixMilliseconds(), 1000); }
std::int64_t LocalUnixSeconds() { return UtcUnixSeconds() + Current().LocalOffsetSeconds(); }
std::int64_t UtcSecondsSinceYearOne() { return UtcUnixSeconds() + kUnixEpochSecondsSinceYearOne; }
CivilTime UtcNow() { return CivilFromUnixMilliseconds(UtcUnixMilliseconds()); }
CivilTime LocalNow() {
    return CivilFromUnixMilliseconds(UtcUnixMilliseconds() + std::int64_t{Current().LocalOffsetSeconds()} * 1000);
}

// Days/civil conversions after H. Hinnant's public-domain date algorithms.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day comes last. For 2000-02-29, y is 1999, era 4,
    // yoe 399, doy 365 and doe 146096, which gives day 11016. The month must be 1 to 12; it is not
    // checked.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilTime CivilFromUnixMilliseconds(std::int64_t unixMs) {
    const std::int64_t days = FloorDiv(unixMs, 86'400'000);
    std::int64_t rest = unixMs - days * 86'400'000;
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The corrections take the leap days out before dividing by 365. For doe 146096 this is 145999
    // / 365, or 399, where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t UnixMillisecondsFromCivil(const CivilTime& t) {
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return ((days * 24 + t.hour) * 60 + t.minute) * 60'000 + std::int64_t{t.second} * 1000 + t.millisecond;
}

}  // namespace WallClock

void Stopwatch::Start() {
    // A second Start keeps the first starting point, so time already running is not lost.
    if (_running) return;
    _startedAt = Time::RealTimeSinceStartAsDouble();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    // Spans add up over repeated Start and Stop pairs until Reset.
    _accumulated += Time::RealTimeSinceStartAsDouble() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _accumulated = 0.0;
    _running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const {
    return _accumulated + (_running ? Time::RealTimeSinceStartAsDouble() - _startedAt : 0.0);
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    return static_cast<std::int64_t>(std::floor(ElapsedSeconds() * 1000.0));
}

}  // namespace Engine
