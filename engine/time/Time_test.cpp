/*
 * Checks the frame clocks, fixed steps, wall clock and stopwatch by stepping a Runtime with chosen
 * deltas rather than waiting for time to pass. The clocks are global, so the tests count on
 * starting from reset values. One final read of the system clock is the exception to the scripted
 * input.
 */
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/testing/EngineTest.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"

namespace Engine {
namespace {

class TimeTest : public Testing::EngineTest {
protected:
    // GoogleTest builds a new fixture object for each test, so no Runtime is shared between them.
    Runtime runtime;
};

TEST_F(TimeTest, BeforeTheFirstFrameDeltasReadTheFixedDelta) {
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    Time::SetFixedDeltaTime(0.02f);
    EXPECT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_EQ(Time::SmoothedDeltaTime(), 0.02f);
}

struct FixedCase {
    float dt;
    float scale;
    int frames;
    int stepsPerFrame;
};

class FixedStepTest : public TimeTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsPerFrameFollowTheScaledDelta) {
    const FixedCase c = GetParam();
    Time::SetTimeScale(c.scale);
    for (int f = 1; f <= c.frames; ++f) {
        const double before = Time::FixedTimeAsDouble();
        runtime.Step(c.dt);
        // The step count is inferred from how far the fixed clock moved. Dividing sums of floats
        // rarely gives a whole number, hence the tolerance.
        const double steps = (Time::FixedTimeAsDouble() - before) / static_cast<double>(Time::FixedDeltaTime());
        ASSERT_NEAR(steps, c.stepsPerFrame, 1e-6) << "frame " << f;
    }
    EXPECT_EQ(Time::FrameCount(), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f / 60.0f, 1.0f, 5000, 1},  // exactly one, indefinitely
                                           FixedCase{1.0f / 30.0f, 1.0f, 200, 2},
                                           FixedCase{1.0f / 60.0f, 2.0f, 200, 2},
                                           FixedCase{1.0f / 60.0f, 0.0f, 50, 0},  // none at scale 0
                                           FixedCase{0.5f, 1.0f, 50, 6},          // capped to 0.1 s
                                           FixedCase{1.0f / 120.0f, 1.0f, 1, 0}));

TEST_F(TimeTest, DeltasAreCappedScaledAtFrameStartAndRealTimeIsNot) {
    Time::SetTimeScale(0.5f);
    runtime.Step(0.25f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::ScaledTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::RealTimeSinceStart(), 0.25f);
    // The smoothed delta starts at 1/60 and moves a fifth of the way to 0.05, which gives about
    // 0.0233.
    EXPECT_FLOAT_EQ(Time::SmoothedDeltaTime(), 1.0f / 60.0f + 0.2f * (0.05f - 1.0f / 60.0f));
    // Setting real time changes the base only: the next raw delta is added on top, uncapped, so 10
    // becomes 10.5.
    Time::SetRealTimeSinceStart(10.0);
    runtime.Step(0.5f);
    EXPECT_FLOAT_EQ(Time::RealTimeSinceStart(), 10.5f);
}

TEST_F(TimeTest, TimeScaleIsClampedAndNaNRefused) {
    Time::SetTimeScale(250.0f);
    EXPECT_EQ(Time::TimeScale(), 100.0f);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(0.75f);
    // The throw comes before the assignment, so a refused value must leave the earlier 0.75 in
    // place.
    EXPECT_THROW(Time::SetTimeScale(std::nanf("")), ArgumentOutOfRangeError);
    EXPECT_EQ(Time::TimeScale(), 0.75f);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(runtime.Step(-1.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(runtime.Step(std::nanf("")), ArgumentOutOfRangeError);
    // Rejected deltas must not count as frames.
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(TimeTest, ResetStaticsMakesTheClocksFresh) {
    Time::SetTimeScale(3.0f);
    runtime.Step(0.05f);
    runtime.ResetStatics();
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::ScaledTimeAsDouble(), 0.0);
}

struct CivilCase {
    std::int64_t unixMs;
    CivilTime civil;
};

TEST(WallClockTest, CivilConversionsRoundTrip) {
    // The rows cover the epoch, a leap day in a year divisible by 400, a value with milliseconds,
    // the last millisecond before 1970 and the first day of year 1. The negative rows fail if any
    // division truncates instead of flooring.
    const CivilCase cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0}},
        {951782400000, {2000, 2, 29, 0, 0, 0, 0}},
        {1700000000123, {2023, 11, 14, 22, 13, 20, 123}},
        {-1, {1969, 12, 31, 23, 59, 59, 999}},
        {-62135596800000, {1, 1, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WallClock::CivilFromUnixMilliseconds(c.unixMs), c.civil) << c.unixMs;
        EXPECT_EQ(WallClock::UnixMillisecondsFromCivil(c.civil), c.unixMs) << c.unixMs;
    }
}

TEST_F(TimeTest, FakeWallClockIsSetAdvancedAndFollowsFrames) {
    FakeWallClock fake(0, 3600);
    WallClock::Set(&fake);
    EXPECT_EQ(WallClock::UtcUnixSeconds(), 0);
    EXPECT_EQ(WallClock::LocalUnixSeconds(), 3600);
    // An offset of 3600 s puts local time at 01:00 when UTC is at the epoch.
    EXPECT_EQ(WallClock::LocalNow().hour, 1);
    EXPECT_EQ(WallClock::UtcSecondsSinceYearOne(), WallClock::kUnixEpochSecondsSinceYearOne);
    fake.AdvanceSeconds(1.5);
    EXPECT_EQ(WallClock::UtcUnixMilliseconds(), 1500);
    runtime.Step(0.25f);  // not following yet
    EXPECT_EQ(WallClock::UtcUnixMilliseconds(), 1500);
    fake.SetFollowFrames(true);
    // Four raw deltas of 0.25 s add 1000 ms to the 1500 already there. Capped deltas of 0.1 s
    // would add only 400.
    for (int i = 0; i < 4; ++i) runtime.Step(0.25f);
    EXPECT_EQ(WallClock::UtcUnixMilliseconds(), 2500);
    // The clock is not owned and fake is a local, so it must be withdrawn before this scope ends.
    WallClock::Set(nullptr);
    EXPECT_GT(WallClock::UtcUnixSeconds(), 1'600'000'000);
}

TEST_F(TimeTest, StopwatchRunsOnRealTime) {
    Stopwatch sw;
    sw.Start();
    runtime.Step(0.25f);
    runtime.Step(0.5f);  // real time is uncapped
    EXPECT_EQ(sw.ElapsedMilliseconds(), 750);
    sw.Stop();
    // A frame after Stop must leave the reading unchanged.
    runtime.Step(0.25f);
    EXPECT_EQ(sw.ElapsedMilliseconds(), 750);
}

}  // namespace
}  // namespace Engine
