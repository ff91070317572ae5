#pragma once
// Tuning of every live snake: length limits, speeds, steering, eat radius,
// spawn shield, body spacing, and the two tables that tie a snake's length to
// its weight and to how fast a boost burns weight. Read from
// "assets/settings/SnakeConfig.json"; a field the file lacks keeps the default
// below. OnInit builds the tables from their curves (entry i = curve(i) for
// i = 0 .. maxSnakeLength) and repairs tuning that would stall or poison the
// body loop, logging one error per repaired field.
#include <string>
#include <vector>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"

namespace Arena {

class SnakeViewConfig;

class SnakeConfig : public Framework::ResetableSettingsAsset {
    SA_SETTINGS(SnakeConfig, "Arena.SnakeConfig", Framework::ResetableSettingsAsset)

public:
    static constexpr const char* AssetName = "SnakeConfig";
    // Repairs put degenerate values at these floors.
    static constexpr float MinSpacing = 0.01f;
    static constexpr float MinBurnRate = 0.01f;
    static constexpr int MinLengthFloor = 3;  // the player's head bend reads points 0..2
    // Well beyond any arena snake; keeps a damaged file from sizing the tables by billions.
    static constexpr int MaxLengthCeiling = 4096;
    // Scalars beyond this are taken as damage (a speed of 1e30 overflows a tick).
    static constexpr float MaxScalar = 1.0e6f;

    SnakeConfig();
    SnakeConfig(const SnakeConfig&) = default;

    void OnInit() override;

    // Position of the last table entry not above the weight (an exact hit
    // gives its own index, a weight below the first entry -1), then clamped
    // into [minSnakeLength, maxSnakeLength].
    int GetSnakeLengthFromWeight(float weight) const;
    float GetSnakePartsDistanceApprox(float snakeSizeFactor) const { return travelIntervalForSwap.Evaluate(snakeSizeFactor); }

    int minSnakeLength = 5;
    int maxSnakeLength = 350;
    float startupShieldTime = 3.0f;
    float loseWeightSignalSendTime = 0.8f;
    float defaultEatRadius = 25.0f;
    float eatRadiusMultiplierRelativeSize = 1.5f;
    Engine::AnimationCurve travelIntervalForSwap{Engine::Keyframe(0.0f, 10.0f)};
    float defaultSpeed = 160.0f;
    float boostSpeedMult = 3.0f;
    float arrowKeysRotationSpeed = 1.0f;
    Engine::AnimationCurve steeringSensitivityNormalSpeed;
    Engine::AnimationCurve steeringSensitivityBoost;
    Engine::AnimationCurve steeringSensitivityLimitFactor;
    Engine::AnimationCurve steeringOnNormalSpeed;
    Engine::AnimationCurve steeringOnMaxSpeed;
    Engine::AnimationCurve steering2OnNormalSpeed;
    Engine::AnimationCurve steering2OnMaxSpeed;
    float shrinkFactor = 0.8f;
    bool secondControlMode = false;
    Engine::AnimationCurve control2SteeringRemap;
    Engine::AnimationCurve snakeLengthToWeightCurve;
    Engine::AnimationCurve snakeReduceSizeSpeedCurve;
    // Built by OnInit, maxSnakeLength + 1 entries each.
    std::vector<float> snakeReduceSizeSpeed;
    std::vector<float> snakeLengthToWeight;  // non-decreasing after OnInit

    SA_JSON_FIELDS(SnakeConfig, minSnakeLength, maxSnakeLength, startupShieldTime, loseWeightSignalSendTime,
                   defaultEatRadius, eatRadiusMultiplierRelativeSize, travelIntervalForSwap, defaultSpeed,
                   boostSpeedMult, arrowKeysRotationSpeed, steeringSensitivityNormalSpeed, steeringSensitivityBoost,
                   steeringSensitivityLimitFactor, steeringOnNormalSpeed, steeringOnMaxSpeed, steering2OnNormalSpeed,
                   steering2OnMaxSpeed, shrinkFactor, secondControlMode, control2SteeringRemap,
                   snakeLengthToWeightCurve, snakeReduceSizeSpeedCurve)

private:
    void RepairLimits();
    void RepairScalars();
    void RepairCurves();
    void BuildTables();
};

// Checks what only the two configs together decide (the weight beyond the
// table that reaches the largest body) and repairs the view config, logging
// one error. Returns false when something was repaired.
bool CheckSnakeTuning(const SnakeConfig& config, SnakeViewConfig& viewConfig);

namespace Detail {
// Curves are checked at their keys and at every step of this on their range.
inline constexpr float CurveSampleStep = 0.01f;
// One error line for a repaired field: "[<Asset>] <field>: <what>; <repair>".
void ReportRepair(const char* asset, const char* field, const std::string& what);
// A scalar outside [lo, hi] or non-finite is set back into the range, with one error.
void RepairScalar(const char* asset, const char* field, float& value, float lo, float hi);
// True when the curve is finite and (when positive is set) above zero at
// every key on [from, to] and at every step of `step` there.
bool CurveIsSound(const Engine::AnimationCurve& curve, float from, float to, float step, bool positive);
// The curve sampled on [from, to] at `step`, each sample clamped to at least
// `floor` (non-finite ones set to it), as straight segments.
Engine::AnimationCurve ClampedSampledCurve(const Engine::AnimationCurve& curve, float from, float to, float step,
                                           float floor);
}  // namespace Detail

}  // namespace Arena
