/*
 * Chooses at most one evasive move per Process call, trying the cases in a fixed order. An
 * obstacle ahead sends the snake to the best open direction and ends the call. Otherwise a nearby
 * snake head is dodged by its predicted position, and if that does not apply or is not safe, a
 * body close to one side makes the snake bend to the other. Distances come from the shared
 * obstacle sensor, thresholds from the decision's own copy of the tuning data.
 */
#include "gameplay/bots/AiAvoidObstacleEasy.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "framework/math/GeomUtils.h"
#include "gameplay/bots/AIObstaclesDistances.h"

namespace SnakeAI {

using Engine::Vector2;
using Framework::Math::GeomUtils;

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

SA_JSON_POLYMORPHIC(AIAvoidObstaclesEasyData);

// The decision copies this data, so later edits to the data object do not reach decisions already
// created.
std::unique_ptr<AIAvoidObstacleDecisionBase> AIAvoidObstaclesEasyData::CreateDecision() const {
    return std::make_unique<AiAvoidObstacleEasy>(*this);
}

float AiAvoidObstacleEasy::ScanDistMultiplier() const {
    return snake != nullptr && snake->IsMovingFast() ? _data.speedScanDistMultiplier : 1.0f;
}

void AiAvoidObstacleEasy::Process() {
    const Gameplay::AIObstaclesDistances& sensor = *obstaclesDistances;
    const float a = snake->Head().Angle();
    const float k = ScanDistMultiplier();
    // With the default tuning this is 50 units, or 1.5 * 50 = 75 while moving fast. The factor k
    // stretches the front and head-avoid distances, but not the side distances or
    // distToSnakeScanRange.
    const float safe = k * _data.criticalFrontScanDist;

    const float front = sensor.GetClosestDistanceInSectors(a, 0.2617994f);
    const float fl = sensor.GetSector(a + _data.frontSensorAngle * kDeg).GetDistance(k * _data.frontScanDist);
    const float fr = sensor.GetSector(a - _data.frontSensorAngle * kDeg).GetDistance(k * _data.frontScanDist);
    const float slideMax = _data.snakeDistToStartSliding.Max();
    const float sl = sensor.GetSector(a + _data.sideSensorAngle * kDeg).GetDistance(slideMax);
    const float sr = sensor.GetSector(a - _data.sideSensorAngle * kDeg).GetDistance(slideMax);

    if (front < k * _data.frontScanDist) {
        DebugLog_Player("Front obstacle detected");
        HeadingBestAngle(safe);
        if (fl < safe && fr < safe) {
            DebugLog_Player("Heading best angle");
            HeadingBestAngle(safe);
        }
        return;
    }

    const Gameplay::CollisionPoint* p = sensor.ClosestSnakeCollisionPoint();
    if (p != nullptr && p->IsHead() && _data.avoidHead) {
        const Vector2 head = snake->Head().Position();
        // Measured between the rims, not the centres: heads 70 units apart with radii of 10 each
        // leave a gap of 50, inside the default range of 60.
        const float gap = (p->Position() - head).Magnitude() - (p->_radius + snake->Radius());
        if (gap < _data.distToSnakeScanRange) {
            const Vector2 predicted = p->Position() + p->pointDirection * (2.0f * p->_radius);
            const Framework::RangedFloat activation(0.0f, k * _data.headAvoidDistance.Max());
            const Framework::RangedFloat influence(_data.headAvoidDistance.FirstValue() * k,
                                                   _data.headAvoidDistance.SecondValue() * k);
            float t = 0.0f;
            if (GetAvoidPointAngle(predicted, p->_radius, activation, influence, kPi / 4.0f, t)) {
                DebugLog_Player("Try avoid closest snake head with predicted position");
                const float d = a + t;
                if (IsDirectionSafe(d, safe)) {
                    DebugLog_Player("Avoid direction is safe, avoid head");
                    SetEscaping(true);
                    SnakeSteerToDirection(d);
                    return;
                }
            }
        }
    }

    const float slideMin = _data.snakeDistToStartSliding.Min();
    // The turn falls linearly from 45 degrees at a distance of 5 or less to none at slideMin. With
    // slideMin 30, a reading of 17.5 gives (17.5 - 5) / 25 = 0.5, so 22.5 degrees.
    auto slideTurn = [&](float side) { return GeomUtils::LerpAngleRad(kPi / 4.0f, 0.0f, Clamp01((side - 5.0f) / (slideMin - 5.0f))); };
    // Both comparisons are strict, so equal readings on the two sides start no slide.
    if (sl < sr && sl < slideMin) {
        DebugLog_Player("Try slide on the left side");
        const float d = a - slideTurn(sl);
        SetEscaping(true);
        if (IsDirectionSafe(d, safe)) {
            SnakeSteerToDirection(d);
        } else {
            DebugLog_Player("Not safe");
        }
        return;
    }
    if (sr < sl && sr < slideMin) {
        DebugLog_Player("Try slide on the right side");
        const float d = a + slideTurn(sr);
        SetEscaping(true);
        if (IsDirectionSafe(d, safe)) {
            SnakeSteerToDirection(d);
        } else {
            DebugLog_Player("Not safe");
        }
    }
}

}  // namespace SnakeAI
