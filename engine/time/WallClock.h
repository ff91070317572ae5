#pragma once
// Wall-clock reads (UTC and local) go through one injectable clock, so tests
// can set the date and the daily timers of the game can be driven by frames.
#include <cstdint>

namespace Engine {

// A calendar reading (proleptic Gregorian).
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const CivilTime&) const = default;
};

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual std::int64_t UtcUnixMilliseconds() const = 0;
    // Local time minus UTC, in seconds (east positive).
    virtual std::int32_t LocalOffsetSeconds() const = 0;
    // Called once per frame with the raw frame delta.
    virtual void OnFrame(float /*dt*/) {}
};

class SystemWallClock final : public IWallClock {
public:
    std::int64_t UtcUnixMilliseconds() const override;
    std::int32_t LocalOffsetSeconds() const override;
};

// A clock for tests and repeatable runs: set, advanced, or following the frames.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(std::int64_t utcUnixMilliseconds = 1'700'000'000'000, std::int32_t localOffsetSeconds = 0)
        : _utcMs(utcUnixMilliseconds), _offset(localOffsetSeconds) {}

    std::int64_t UtcUnixMilliseconds() const override { return _utcMs; }
    std::int32_t LocalOffsetSeconds() const override { return _offset; }
    void OnFrame(float dt) override;

    void Set(std::int64_t utcUnixMilliseconds) { _utcMs = utcUnixMilliseconds; }
    void SetUtc(const CivilTime& utc);
    void SetLocalOffset(std::int32_t seconds) { _offset = seconds; }
    void AdvanceMilliseconds(std::int64_t ms) { _utcMs += ms; }
    void AdvanceSeconds(double seconds);
    // When on, each frame advances the clock by its raw delta.
    void SetFollowFrames(bool follow) { _follow = follow; }

private:
    std::int64_t _utcMs;
    std::int32_t _offset;
    bool _follow = false;
    double _fraction = 0.0;  // sub-millisecond rest of followed frames
};

namespace WallClock {
// The clock in use; the system clock unless one is injected.
IWallClock& Current();
// Not owned; null restores the system clock.
void Set(IWallClock* clock);

std::int64_t UtcUnixMilliseconds();
std::int64_t UtcUnixSeconds();
std::int64_t LocalUnixSeconds();
// Whole seconds since 0001-01-01 00:00 UTC.
std::int64_t UtcSecondsSinceYearOne();
CivilTime UtcNow();
CivilTime LocalNow();

CivilTime CivilFromUnixMilliseconds(std::int64_t unixMs);
std::int64_t UnixMillisecondsFromCivil(const CivilTime& t);
// Days since 1970-01-01 of a date.
std::int64_t DaysFromCivil(int year, int month, int day);

constexpr std::int64_t kUnixEpochSecondsSinceYearOne = 62'135'596'800;
}  // namespace WallClock

// A millisecond stopwatch on the real-time clock of the frame.
class Stopwatch {
public:
    void Start();
    void Stop();
    void Reset();
    void Restart();
    bool IsRunning() const { return _running; }
    std::int64_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;

private:
    double _startedAt = 0.0;
    double _accumulated = 0.0;
    bool _running = false;
};

}  // namespace Engine
