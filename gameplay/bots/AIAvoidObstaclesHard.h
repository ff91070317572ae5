#pragma once
// The stronger avoidance style: besides heading for open space and dodging
// heads it breaks out when one snake (or a crowd) closes a ring around it,
// keeps a lane beside another body and, when a much smaller snake is close,
// boosts in short cycles and runs along that snake's body to wrap it up.
#include <array>
#include <utility>

#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"

namespace Gameplay {
class CollisionPoint;
}

namespace SnakeAI {

// Angles in degrees.
class AIAvoidObstaclesHardData : public AIEscapeDecisionDataBase {
    SA_TYPE(AIAvoidObstaclesHardData, "SnakeAI.AIAvoidObstaclesHardData", AIEscapeDecisionDataBase)

public:
    std::unique_ptr<AIAvoidObstacleDecisionBase> CreateDecision() const override;
    // The front cone reads the sensor's range rule, which holds up to half a turn:
    // a dispersion over 90 degrees (or a negative or non-finite one) is refused.
    std::string Problem() const override;

    bool avoidHead = true;
    bool enCircleEnabled = true;
    float enCircleDistance = 100.0f;
    float enCircleThreshold = 0.5625f;
    float enCircleAllThreshold = 0.5625f;
    float enCircleDistanceMult = 20.0f;
    float frontAngleDispersion = 15.0f;
    float frontScanAngle = 45.0f;
    float sideScanAngle = 90.0f;
    float rearScanAngle = 135.0f;
    float frontScanDist = 100.0f;
    float criticalFrontScanDist = 50.0f;
    float speedScanDistMultiplier = 1.5f;
    float distToSnakeScanRange = 60.0f;
    Framework::RangedFloat snakeDistToStartSliding{30.0f, 50.0f};
    Framework::RangedFloat headAvoidDistance{10.0f, 40.0f};
    bool cyclingEnabled = true;
    float snakeSizeFactorToStartCycling = 0.25f;
    Framework::RangedInt ticksBeforeBoost{5};
    Framework::RangedInt maxCyclingBoostTicks{5};

    SA_JSON_FIELDS(AIAvoidObstaclesHardData, avoidHead, enCircleEnabled, enCircleDistance, enCircleThreshold,
                   enCircleAllThreshold, enCircleDistanceMult, frontAngleDispersion, frontScanAngle, sideScanAngle,
                   rearScanAngle, frontScanDist, criticalFrontScanDist, speedScanDistMultiplier,
                   distToSnakeScanRange, snakeDistToStartSliding, headAvoidDistance, cyclingEnabled,
                   snakeSizeFactorToStartCycling, ticksBeforeBoost, maxCyclingBoostTicks)
};

class AIAvoidObstaclesHard : public AIAvoidObstacleDecisionBase {
public:
    // Sectors filled per snake at the last encirclement check; at most one entry per sector.
    static constexpr int MaxEncircleEntries = 256;

    AIAvoidObstaclesHard() = default;
    explicit AIAvoidObstaclesHard(const AIAvoidObstaclesHardData& data) : _data(data) {}

    float ScanDistMultiplier() const override;
    float ScanDist() const override { return _data.frontScanDist; }
    const AIAvoidObstaclesHardData& Data() const { return _data; }

    // Switches the boost on unless the wait after the last hunting boost still runs.
    void ActivateBoost();
    int TicksBeforeAllowBoost() const { return _ticksBeforeAllowBoost; }
    int ContinuousBoostTicksCount() const { return _continuousBoostTicksCount; }
    // Sectors the given snake filled at the last encirclement check.
    int EncircleCount(const Arena::ISnake* snake) const;

protected:
    void Process() override;

private:
    void Logic();
    bool Taxiing(float a, float safe, float value, const Framework::RangedFloat& activation,
                 const Framework::RangedFloat& turns, const Framework::RangedFloat& band);
    bool TaxiingBestDirection(float a, float safe, float left, float right, const Framework::RangedFloat& activation,
                              const Framework::RangedFloat& leftTurns, const Framework::RangedFloat& rightTurns,
                              const Framework::RangedFloat& band);
    bool CheckEncircle();
    bool AvoidHeadHard(const Gameplay::CollisionPoint& p, float a, float k, float safe);
    bool MoveAlongSnake(float frontAngle, float sideAngle, float rearAngle, float reach, float safe, float sign);
    bool MoveAlongSensorNormal(float safe, float normal, float sign);

    AIAvoidObstaclesHardData _data;
    // A flat list reused at every check: no nodes, and the order is that of the sectors.
    std::array<std::pair<const Arena::ISnake*, int>, MaxEncircleEntries> _encircleSnakeCounter{};
    int _numEncircleEntries = 0;
    int _ticksBeforeAllowBoost = 0;
    int _continuousBoostTicksCount = 0;
};

}  // namespace SnakeAI
