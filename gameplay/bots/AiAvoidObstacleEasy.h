#pragma once
// The simpler avoidance style: with something ahead it heads for the best
// open direction; otherwise it dodges a nearby head or slides away from a
// body running alongside.
#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"

namespace SnakeAI {

class AIAvoidObstaclesEasyData : public AIEscapeDecisionDataBase {
    SA_TYPE(AIAvoidObstaclesEasyData, "SnakeAI.AIAvoidObstaclesEasyData", AIEscapeDecisionDataBase)

public:
    std::unique_ptr<AIAvoidObstacleDecisionBase> CreateDecision() const override;

    bool avoidHead = true;
    float frontScanDist = 100.0f;
    float criticalFrontScanDist = 50.0f;
    float frontSensorAngle = 40.0f;  // degrees
    float sideSensorAngle = 70.0f;   // degrees
    float rearSensorAngle = 110.0f;  // degrees; kept with the tuning, not read
    float speedScanDistMultiplier = 1.5f;
    float distToSnakeScanRange = 60.0f;
    Framework::RangedFloat snakeDistToStartSliding{30.0f, 50.0f};
    Framework::RangedFloat headAvoidDistance{10.0f, 40.0f};

    SA_JSON_FIELDS(AIAvoidObstaclesEasyData, avoidHead, frontScanDist, criticalFrontScanDist, frontSensorAngle,
                   sideSensorAngle, rearSensorAngle, speedScanDistMultiplier, distToSnakeScanRange,
                   snakeDistToStartSliding, headAvoidDistance)
};

class AiAvoidObstacleEasy : public AIAvoidObstacleDecisionBase {
public:
    AiAvoidObstacleEasy() = default;
    explicit AiAvoidObstacleEasy(const AIAvoidObstaclesEasyData& data) : _data(data) {}

    float ScanDistMultiplier() const override;
    float ScanDist() const override { return _data.frontScanDist; }
    const AIAvoidObstaclesEasyData& Data() const { return _data; }

protected:
    void Process() override;

private:
    AIAvoidObstaclesEasyData _data;
};

}  // namespace SnakeAI
