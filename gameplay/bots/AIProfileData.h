#pragma once
// The tuning of one bot difficulty, a settings asset read from
// "settings/<Name>.json": the decisions' timings, the eat and attack tuning
// and the avoidance style, named in the file by its type. A file that
// cannot drive a bot is refused when it is read, with an error naming it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"
#include "gameplay/bots/AIAttackDecision.h"
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"
#include "gameplay/bots/AIDecisionBase.h"
#include "gameplay/bots/AIEatDecision.h"

namespace SnakeAI {

enum class AIAvoidObstaclesMode : int { Basic = 0, Medium = 1, Hard = 2 };

// An older all-in-one avoidance tuning that the profiles still carry; no decision reads it.
struct AIAvoidObstaclesData {
    AIAvoidObstaclesMode mode = AIAvoidObstaclesMode::Basic;
    float wallAvoidDistance = 100.0f;
    float basicScanDistance = 150.0f;
    float basicMinSideDistanceForCorrection = 100.0f;
    int advancedScanDistance = 0;
    float advancedAntiCirclingProbability = 0.7f;
    float distanceRequiredForBoost = 50.0f;
    float criticalDistanceToReverse = 30.0f;
    float scanDistance = 50.0f;
    float frontScanDist = 100.0f;
    float criticalFrontScanDist = 50.0f;
    float speedScanDistMultiplier = 1.5f;
    float distToSnakeScanRange = 60.0f;
    Framework::RangedFloat snakeDistToStartSliding{30.0f, 50.0f};
    Framework::RangedFloat headAvoidDistance{10.0f, 40.0f};
    Framework::RangedInt ticksBeforeBoost{5};
    Framework::RangedInt maxCyclingBoostTicks{5};
    bool avoidHead = true;
    bool hardModeCycling = true;

    SA_JSON_FIELDS(AIAvoidObstaclesData, mode, wallAvoidDistance, basicScanDistance,
                   basicMinSideDistanceForCorrection, advancedScanDistance, advancedAntiCirclingProbability,
                   distanceRequiredForBoost, criticalDistanceToReverse, scanDistance, frontScanDist,
                   criticalFrontScanDist, speedScanDistMultiplier, distToSnakeScanRange, snakeDistToStartSliding,
                   headAvoidDistance, ticksBeforeBoost, maxCyclingBoostTicks, avoidHead, hardModeCycling)
};

class AIProfileData : public Engine::SettingsAsset {
    SA_SETTINGS(AIProfileData, "SnakeAI.AIProfileData", Engine::SettingsAsset)

public:
    // The shipped profiles, by asset name.
    static constexpr const char* EasyAssetName = "AIProfileEasy";
    static constexpr const char* MediumAssetName = "AIProfileMedium";
    static constexpr const char* HardAssetName = "AIProfileHard";

    AIProfileData() = default;
    AIProfileData(const AIProfileData& other) = default;

    std::string description;
    AIDecisionTime eatTimings;
    AIDecisionTime escapeTimings;
    AIEatData eatData;
    AIAvoidObstaclesData escapeData;
    AIBoostedAggressionData boostedAggressionData;
    std::shared_ptr<AIEscapeDecisionDataBase> escapeDecision;

    // Why the profile cannot drive a bot (no avoidance style, a negative or
    // reversed timing, a tuning the sensor cannot serve), or empty.
    std::string Problem() const;
    // The brain takes a profile only when it is usable; otherwise the easy one.
    bool Usable() const { return !_refused && escapeDecision != nullptr; }
    bool Refused() const { return _refused; }

    // Reads a profile over its defaults; false, with the reason naming the
    // file, when the file is corrupt or the profile cannot drive a bot (it is
    // then marked refused).
    static bool Read(AIProfileData& profile, std::string_view text, const std::string& file, std::string& error);
    // The settings store's reader: Read, logging a refusal as an error.
    static void ReadSettings(AIProfileData& profile, std::string_view text, const std::string& file);

    // The built-in easy profile, the fallback of bots without a usable one
    // (plain values: the brain needs no engine object for it).
    static AIDecisionTime EasyEatTimings() { return AIDecisionTime{0.45f, 0.7f, {0.45f, 0.55f, 0.7f}}; }
    static AIDecisionTime EasyEscapeTimings() { return AIDecisionTime{0.22f, 0.35f, {0.22f, 0.28f, 0.35f}}; }
    static AIEatData EasyEatData() { return AIEatData{250.0f, false}; }
    static void SetEasyDefaults(AIProfileData& profile);

    SA_JSON_FIELDS(AIProfileData, description, eatTimings, escapeTimings, eatData, escapeData, boostedAggressionData,
                   escapeDecision)

private:
    bool _refused = false;
};

}  // namespace SnakeAI
