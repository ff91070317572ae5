/*
 * Turns loaded snake tuning into values the movement code can use, and converts a weight into a
 * body length. OnInit first repairs the limits, then scalars and curves, and last samples two
 * curves into tables with one entry per length. GetSnakeLengthFromWeight searches the weight
 * table, so it relies on the order BuildTables enforces. CheckSnakeTuning runs after OnInit,
 * because it compares the view config with the last entry of that table. Repairs are logged
 * through Detail::ReportRepair, and loading goes on with the replaced value.
 */
#include "arena/snake/SnakeConfig.h"

#include <algorithm>
#include <cmath>

#include "arena/snake/SnakeViewConfig.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Arena {

namespace {

constexpr float kPi = 3.1415927f;

// NaN fails no ordinary range test by comparing as too large or too small, so finiteness is
// checked separately throughout.
bool Sound(float v) { return std::isfinite(v); }

// A curve that must stay finite on [0, 1]; a broken one becomes its sampled,
// clamped copy.
void RepairFiniteCurve(const char* asset, const char* field, Engine::AnimationCurve& curve) {
    // Passing false for positive lets zero and negative values through; only the spacing curve has
    // to stay above 0.
    if (Detail::CurveIsSound(curve, 0.0f, 1.0f, Detail::CurveSampleStep, false)) return;
    Detail::ReportRepair(asset, field, "gives a non-finite value on [0, 1]; its finite samples are used");
    curve = Detail::ClampedSampledCurve(curve, 0.0f, 1.0f, Detail::CurveSampleStep, -SnakeConfig::MaxScalar);
}

}  // namespace

namespace Detail {

void ReportRepair(const char* asset, const char* field, const std::string& what) {
    Engine::Log::Error(Engine::Format("[{0}] {1}: {2}", asset, field, what));
}

void RepairScalar(const char* asset, const char* field, float& value, float lo, float hi) {
    if (Sound(value) && value >= lo && value <= hi) return;
    // Only a finite value is clamped to the nearer end; NaN and both infinities become lo. In [0,
    // 1000000] a value of -5 gives 0, 2000000 gives 1000000, and positive infinity gives 0.
    const float repaired = Sound(value) ? Engine::Mathf::Clamp(value, lo, hi) : lo;
    ReportRepair(asset, field, Engine::Format("{0} is outside [{1}, {2}]; {3} is used", value, lo, hi, repaired));
    value = repaired;
}

// Needs a step above 0 and to not below from. Keys are checked as well as samples, because a
// narrow spike at a key can fall between two samples.
bool CurveIsSound(const Engine::AnimationCurve& curve, float from, float to, float step, bool positive) {
    const auto ok = [&](float v) { return Sound(v) && (!positive || v > 0.0f) && std::fabs(v) <= SnakeConfig::MaxScalar; };
    for (const Engine::Keyframe& k : curve.Keys()) {
        // Keys outside the range must be finite too, since they shape the segment that leads into
        // it. The size and sign limits apply only to keys inside.
        if (!Sound(k.time) || !Sound(k.value) || !Sound(k.inTangent) || !Sound(k.outTangent)) return false;
        if (k.time >= from && k.time <= to && !ok(k.value)) return false;
    }
    const int steps = Engine::Mathf::CeilToInt((to - from) / step);
    for (int i = 0; i <= steps; ++i) {
        // The step count is rounded up, so the last sample could pass the end: on [0, 1] with step
        // 0.3 the fourth step would be 1.2 and is cut to 1. The end point is therefore always
        // sampled.
        const float t = Engine::Mathf::Min(to, from + step * static_cast<float>(i));
        if (!ok(curve.Evaluate(t))) return false;
    }
    return true;
}

Engine::AnimationCurve ClampedSampledCurve(const Engine::AnimationCurve& curve, float from, float to, float step,
                                           float floor) {
    std::vector<Engine::Keyframe> keys;
    const int steps = Engine::Mathf::CeilToInt((to - from) / step);
    keys.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float t = Engine::Mathf::Min(to, from + step * static_cast<float>(i));
        float v = curve.Evaluate(t);
        // Non-finite samples are caught here, before the upper cap, so positive infinity ends at
        // the floor and not at MaxScalar.
        if (!Sound(v) || v < floor) v = floor;
        v = Engine::Mathf::Min(v, SnakeConfig::MaxScalar);
        keys.emplace_back(t, v);
    }
    return Engine::AnimationCurve(std::move(keys));  // straight segments between the samples, held at the ends
}

}  // namespace Detail

SnakeConfig::SnakeConfig() {
    // Both end points map to themselves, 0 to 0 and pi to pi, unless the settings file supplies
    // another curve.
    control2SteeringRemap = Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(kPi, kPi)};
}

// The order matters: BuildTables sizes its tables by maxSnakeLength, so a damaged length has to be
// repaired first.
void SnakeConfig::OnInit() {
    RepairLimits();
    RepairScalars();
    RepairCurves();
    BuildTables();
}

void SnakeConfig::RepairLimits() {
    // The minimum may reach only MaxLengthCeiling - 2, so that a valid maximum still fits above
    // it: 5000 becomes 4094, which leaves 4096 for the maximum.
    if (minSnakeLength < MinLengthFloor || minSnakeLength > MaxLengthCeiling - 2) {
        const int repaired = std::clamp(minSnakeLength, MinLengthFloor, MaxLengthCeiling - 2);
        Detail::ReportRepair(AssetName, "minSnakeLength",
                             Engine::Format("{0} is outside [{1}, {2}]; {3} is used", minSnakeLength, MinLengthFloor,
                                            MaxLengthCeiling - 2, repaired));
        minSnakeLength = repaired;
    }
    // Growth stops at max - 1 points, so max must leave room above min.
    if (maxSnakeLength <= minSnakeLength + 1 || maxSnakeLength > MaxLengthCeiling) {
        // Uses the minimum repaired above, which also guarantees that the lower bound of the clamp
        // does not exceed the upper one. With a minimum of 5, a maximum of 6 becomes 7.
        const int repaired = std::clamp(maxSnakeLength, minSnakeLength + 2, MaxLengthCeiling);
        Detail::ReportRepair(AssetName, "maxSnakeLength",
                             Engine::Format("{0} leaves no room to grow above minSnakeLength {1} or exceeds {2}; {3} is used",
                                            maxSnakeLength, minSnakeLength, MaxLengthCeiling, repaired));
        maxSnakeLength = repaired;
    }
}

void SnakeConfig::RepairScalars() {
    Detail::RepairScalar(AssetName, "startupShieldTime", startupShieldTime, 0.0f, MaxScalar);
    Detail::RepairScalar(AssetName, "defaultEatRadius", defaultEatRadius, -MaxScalar, MaxScalar);
    Detail::RepairScalar(AssetName, "eatRadiusMultiplierRelativeSize", eatRadiusMultiplierRelativeSize, -MaxScalar, MaxScalar);
    Detail::RepairScalar(AssetName, "defaultSpeed", defaultSpeed, 0.0f, MaxScalar);
    // The multiplier is capped at 1000, so even the largest allowed speed times the largest boost
    // is 1e9, well within float range.
    Detail::RepairScalar(AssetName, "boostSpeedMult", boostSpeedMult, 0.0f, MaxScalar / 1000.0f);
    Detail::RepairScalar(AssetName, "arrowKeysRotationSpeed", arrowKeysRotationSpeed, -MaxScalar, MaxScalar);
}

void SnakeConfig::RepairCurves() {
    // The body shift loop subtracts one spacing per shift: a spacing that is
    // not above 0 never ends it.
    if (!Detail::CurveIsSound(travelIntervalForSwap, 0.0f, 1.0f, Detail::CurveSampleStep, true)) {
        Detail::ReportRepair(AssetName, "travelIntervalForSwap",
                             Engine::Format("is not above 0 everywhere on [0, 1]; its samples are clamped to at least {0}",
                                            MinSpacing));
        travelIntervalForSwap =
            Detail::ClampedSampledCurve(travelIntervalForSwap, 0.0f, 1.0f, Detail::CurveSampleStep, MinSpacing);
    }
    RepairFiniteCurve(AssetName, "steeringSensitivityNormalSpeed", steeringSensitivityNormalSpeed);
    RepairFiniteCurve(AssetName, "steeringSensitivityBoost", steeringSensitivityBoost);
}

void SnakeConfig::BuildTables() {
    // The index is the length itself, so maxSnakeLength needs its own entry: 350 gives 351
    // entries, 0 to 350.
    const std::size_t n = static_cast<std::size_t>(maxSnakeLength) + 1;
    snakeLengthToWeight.assign(n, 0.0f);
    snakeReduceSizeSpeed.assign(n, 0.0f);
    bool weightRepaired = false;
    bool burnRepaired = false;
    for (std::size_t i = 0; i < n; ++i) {
        const float at = static_cast<float>(i);
        float weight = snakeLengthToWeightCurve.Evaluate(at);
        // The binary search and the growth check need a finite, non-decreasing table.
        const float previous = i == 0 ? 0.0f : snakeLengthToWeight[i - 1];
        // Compares with the entry already repaired, so one dip cannot lower what follows: 10, 20,
        // 15, 30 becomes 10, 20, 20, 30. The first entry only has to be finite, and becomes 0 if
        // it is not.
        if (!Sound(weight) || (i > 0 && weight < previous)) {
            weight = previous;
            weightRepaired = true;
        }
        snakeLengthToWeight[i] = weight;

        // A zero burn rate makes the point-loss progress 0/0.
        float burn = snakeReduceSizeSpeedCurve.Evaluate(at);
        if (!Sound(burn) || burn <= 0.0f || burn > MaxScalar) {
            // Only a finite rate that is too high is capped at MaxScalar; zero, negative and
            // non-finite rates become MinBurnRate.
            burn = Sound(burn) && burn > MaxScalar ? MaxScalar : MinBurnRate;
            burnRepaired = true;
        }
        snakeReduceSizeSpeed[i] = burn;
    }
    // Reported after the loop, so a curve with many bad entries logs one error and not hundreds.
    if (weightRepaired) {
        Detail::ReportRepair(AssetName, "snakeLengthToWeightCurve",
                             "gives a non-finite entry or one below the entry before; the entry before is carried");
    }
    if (burnRepaired) {
        Detail::ReportRepair(AssetName, "snakeReduceSizeSpeedCurve",
                             Engine::Format("gives an entry that is not above 0; {0} is used there", MinBurnRate));
    }
}

int SnakeConfig::GetSnakeLengthFromWeight(float weight) const {
    // An empty table or a NaN weight keeps -1, which the final clamp turns into minSnakeLength.
    int found = -1;
    if (!snakeLengthToWeight.empty() && !std::isnan(weight)) {
        // Binary search: an exact hit gives its index, a miss the last entry below.
        int lo = 0;
        int hi = static_cast<int>(snakeLengthToWeight.size()) - 1;
        // Marks that no exact hit was found. It cannot be -1, because that is a real result for a
        // weight below the first entry.
        found = -2;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            const float v = snakeLengthToWeight[static_cast<std::size_t>(mid)];
            // Carried entries can repeat, and the first one the search meets wins: in 10, 20, 20,
            // 20 a weight of 20 gives index 1, not 3.
            if (v == weight) {
                found = mid;
                break;
            }
            if (v < weight) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // When the search ends, lo is the first entry above the weight. In 0, 10, 20, 30 a weight
        // of 25 ends with lo = 3, so the result is 2.
        if (found == -2) found = lo - 1;
    }
    return std::clamp(found, minSnakeLength, maxSnakeLength);
}

bool CheckSnakeTuning(const SnakeConfig& config, SnakeViewConfig& viewConfig) {
    // Without a built table there is nothing to compare with, so the view config stays as it is.
    if (config.snakeLengthToWeight.empty()) return true;
    const float last = config.snakeLengthToWeight.back();
    // A NaN fails this comparison and so goes on to be repaired.
    if (viewConfig.maxWeightForMaxRenderSize > last) return true;
    // (weight - last) / (max - last) would divide by zero or flip its sign.
    const float repaired = last + Engine::Mathf::Max(1.0f, std::fabs(last));
    Detail::ReportRepair(SnakeViewConfig::AssetName, "maxWeightForMaxRenderSize",
                         Engine::Format("{0} is not above the last weight entry {1} of SnakeConfig; {2} is used",
                                        viewConfig.maxWeightForMaxRenderSize, last, repaired));
    viewConfig.maxWeightForMaxRenderSize = repaired;
    return false;
}

}  // namespace Arena
