#pragma once
// The frame clocks. Runtime::Step advances them; everything else reads them.
// Inside the fixed stage DeltaTime and ScaledTime read the fixed values, so
// code shared between Update and FixedUpdate sees the step it runs in.
#include <cstdint>

namespace Engine {

class Runtime;

class Time {
public:
    Time() = delete;

    // Scaled clock and delta (seconds). Before the first frame the deltas read
    // the fixed delta.
    static float ScaledTime();
    static double ScaledTimeAsDouble();
    static float DeltaTime();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float UnscaledDeltaTime();
    // Uncapped real time: the sum of the raw frame deltas from a base that a
    // test or the host may set.
    static float RealTimeSinceStart();
    static double RealTimeSinceStartAsDouble();
    static float FixedTime();
    static double FixedTimeAsDouble();
    static float FixedDeltaTime();
    // Must be finite and positive; values below 0.0001 s are raised to it.
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    // Clamped to [0, 100]; NaN is refused with an ArgumentOutOfRangeError.
    static void SetTimeScale(float scale);
    // 0 before the first frame, +1 at the start of each frame.
    static std::int64_t FrameCount();
    // s += 0.2 (d - s) over the scaled delta.
    static float SmoothedDeltaTime();
    static bool InFixedStep();
    static void SetRealTimeSinceStart(double seconds);

    // The largest unscaled delta of one frame.
    static constexpr float kMaxDelta = 0.1f;
    static constexpr float kMinFixedDelta = 0.0001f;
    static constexpr float kMaxTimeScale = 100.0f;
    static constexpr double kFixedStepSlack = 1e-6;

private:
    friend class Runtime;
    friend class TimeTestAccess;

    static void Reset();
    static void BeginFrame(float dt);
    // Advances the fixed clock by one step when one is due; false when none is.
    static bool NextFixedStep();
    static void SetInFixedStep(bool inFixed);
};

}  // namespace Engine
