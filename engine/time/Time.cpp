/*
 * Keeps the scaled, unscaled, real and fixed clocks in one global record. BeginFrame advances the
 * first three, and repeated calls to NextFixedStep then let the fixed clock catch up with the
 * scaled one. While inFixed is set, the scaled time and delta getters answer from the fixed clock
 * instead.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"

namespace Engine {

namespace {

// The running totals are doubles so that small deltas still add up accurately after hours; these
// initial values are also what Reset restores.
struct Clocks {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    double fixedTime = 0.0;
    float delta = 1.0f / 60.0f;
    float unscaledDelta = 1.0f / 60.0f;
    float fixedDelta = 1.0f / 60.0f;
    float timeScale = 1.0f;
    float smoothed = 1.0f / 60.0f;
    std::int64_t frameCount = 0;
    bool inFixed = false;
};

Clocks g_clocks;

}  // namespace

float Time::ScaledTime() { return static_cast<float>(ScaledTimeAsDouble()); }
double Time::ScaledTimeAsDouble() { return g_clocks.inFixed ? g_clocks.fixedTime : g_clocks.time; }
float Time::DeltaTime() { return g_clocks.inFixed ? g_clocks.fixedDelta : g_clocks.delta; }
float Time::UnscaledTime() { return static_cast<float>(g_clocks.unscaledTime); }
double Time::UnscaledTimeAsDouble() { return g_clocks.unscaledTime; }
float Time::UnscaledDeltaTime() { return g_clocks.unscaledDelta; }
float Time::RealTimeSinceStart() { return static_cast<float>(g_clocks.realTime); }
double Time::RealTimeSinceStartAsDouble() { return g_clocks.realTime; }
float Time::FixedTime() { return static_cast<float>(g_clocks.fixedTime); }
double Time::FixedTimeAsDouble() { return g_clocks.fixedTime; }
float Time::FixedDeltaTime() { return g_clocks.fixedDelta; }
float Time::TimeScale() { return g_clocks.timeScale; }
std::int64_t Time::FrameCount() { return g_clocks.frameCount; }
float Time::SmoothedDeltaTime() { return g_clocks.smoothed; }
bool Time::InFixedStep() { return g_clocks.inFixed; }

void Time::SetFixedDeltaTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        throw ArgumentOutOfRangeError("Fixed delta time must be a positive finite number", "seconds");
    }
    const bool untouchedDeltas = g_clocks.frameCount == 0;
    g_clocks.fixedDelta = std::max(seconds, kMinFixedDelta);
    if (untouchedDeltas) {
        // Before the first frame the deltas read the fixed delta.
        g_clocks.delta = g_clocks.unscaledDelta = g_clocks.smoothed = g_clocks.fixedDelta;
    }
}

void Time::SetTimeScale(float scale) {
    // NaN has to be refused before the clamp, whose comparisons would let it through. Infinity is
    // accepted and becomes 100.
    if (std::isnan(scale)) throw ArgumentOutOfRangeError("Time scale must be a number", "scale");
    g_clocks.timeScale = std::clamp(scale, 0.0f, kMaxTimeScale);
}

void Time::Reset() { g_clocks = Clocks{}; }

void Time::BeginFrame(float dt) {
    Clocks& c = g_clocks;
    ++c.frameCount;
    // With dt 0.25 and scale 0.5, the unscaled clock gains 0.1, the scaled one 0.05 and real time
    // the full 0.25.
    const float unscaled = std::min(dt, kMaxDelta);
    const float scaled = unscaled * c.timeScale;
    c.unscaledDelta = unscaled;
    c.delta = scaled;
    c.unscaledTime += static_cast<double>(unscaled);
    c.time += static_cast<double>(scaled);
    c.realTime += static_cast<double>(dt);
    c.smoothed += 0.2f * (scaled - c.smoothed);
}

bool Time::NextFixedStep() {
    Clocks& c = g_clocks;
    // The slack absorbs rounding. Six float steps of 1/60 exceed a capped 0.1 s frame by about
    // 4e-9, and without it the sixth step would slip to the next frame.
    if (c.fixedTime + static_cast<double>(c.fixedDelta) > c.time + kFixedStepSlack) return false;
    c.fixedTime += static_cast<double>(c.fixedDelta);
    return true;
}

void Time::SetInFixedStep(bool inFixed) { g_clocks.inFixed = inFixed; }

void Time::SetRealTimeSinceStart(double seconds) {
    g_clocks.realTime = seconds;
}

}  // namespace Engine
