#pragma once
// The avoidance decision of a bot brain: its firing schedule, the Escaping
// flag that tells the brain to skip eating, and the steering tools both
// avoidance styles share (best open heading, direction safety, point dodge).
#include <memory>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"
#include "framework/utils/RangedValues.h"
#include "gameplay/bots/AIDecisionBase.h"

namespace Gameplay {
class AIObstaclesDistances;
}

namespace SnakeAI {

class AIAvoidObstacleDecisionBase : public AIDecisionBase {
public:
    struct OpenAngleDef {
        int start = 0;
        int end = 0;
        int length = 0;
        float middleAngle = 0.0f;
        OpenAngleDef() = default;
        OpenAngleDef(int start_, int end_, int length_, float middleAngle_)
            : start(start_), end(end_), length(length_), middleAngle(middleAngle_) {}
    };

    // Narrow gates last, then the smaller turn or the wider opening. It never
    // answers equal and its criteria can disagree, so it is no strict weak
    // order: only the engine's insertion sort may order with it.
    class OpenAngleDefComparer {
    public:
        float minGateAngle = 0.34906584f;  // 20 degrees
        float maxSectors = 0.0f;
        float snakeMoveAngle = 0.0f;
        float sectorAngleSize = 0.0f;
        int Compare(const OpenAngleDef& x, const OpenAngleDef& y) const;
    };

    AIDecisionTime decisionTime;
    Gameplay::AIObstaclesDistances* obstaclesDistances = nullptr;

    bool Enabled() const override { return snake != nullptr; }
    void Update(float deltaTime) override;
    void Reset() override;
    virtual float ScanDistMultiplier() const = 0;
    virtual float ScanDist() const = 0;

    bool WillExecuted(float deltaTime) const { return Enabled() && _cooldown - deltaTime <= 0.0f; }
    bool Escaping() const { return _escaping; }
    void SetEscaping(bool value) { _escaping = value; }

    bool IsDirectionSafe(float direction, float safeDistCheck) const;
    bool IsDirectionSafe(Engine::Vector2 targetDirection, float safeDistCheck) const;
    // Safe at the halfway heading of the turn from the current heading target, and at the end.
    bool IsTurnDirectionSafe(float direction, float safeDistCheck) const;
    void HeadingBestAngle(float minDistanceToStartAvoid);
    bool GetAvoidPointAngle(Engine::Vector2 point, float pointRadius, const Framework::RangedFloat& activationRange,
                            const Framework::RangedFloat& distanceInfluence, float maxTurnAngle,
                            float& steerAngle) const;
    bool SteerAlongEdge(float headDirection, bool condition, float scanDistFront, float scanDistRear,
                        float frontScanAngle, float rearScanAngle, float directionSafeDistanceCheck);
    static float ConvertSideDistanceToSteerAngle(float currentDistance, float criticalAvoidDist, float beginAvoidDist,
                                                 float minAvoidAngle, float maxAvoidAngle);

protected:
    virtual void Process() = 0;
    OpenAngleDefComparer _openAngleDefComparer;

private:
    bool _escaping = false;
};

// The tuning of an avoidance style; a profile names one by its type and it
// makes the style's decision, bound to a copy of itself.
class AIEscapeDecisionDataBase : public Engine::Typed {
    SA_TYPE(AIEscapeDecisionDataBase, "SnakeAI.AIEscapeDecisionDataBase", Engine::Typed)

public:
    ~AIEscapeDecisionDataBase() override = default;
    virtual std::unique_ptr<AIAvoidObstacleDecisionBase> CreateDecision() const = 0;
    // Why this tuning cannot drive a bot, or empty.
    virtual std::string Problem() const { return {}; }
};

}  // namespace SnakeAI
