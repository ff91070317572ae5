/*
 * Supplies the timing and the steering maths for decisions that avoid obstacles. Update counts
 * down, runs Process and sets the next wait. HeadingBestAngle turns the sensor's ring of sectors
 * into open gaps, ranks them and steers into the first one the snake can turn to; other helpers
 * turn away from a point, follow an edge or convert a distance into an angle. The steering helpers
 * use the snake and the sensor without null checks, so both must be set first.
 */
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "arena/data/SnakeAIDebug.h"
#include "arena/data_structures/ObjectsPool.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "engine/core/Algorithms.h"
#include "engine/core/Mathf.h"
#include "framework/math/GeomUtils.h"
#include "gameplay/bots/AIObstaclesDistances.h"

namespace SnakeAI {

using Engine::Vector2;
using Framework::Math::GeomUtils;

namespace {
constexpr float kPi = 3.1415927f;
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// Ranks two gaps, a negative result putting x first. Gaps narrower than minGateAngle go last.
// Otherwise each gets a turn score and a width score, where lower is better, and the criterion
// holding the lowest score decides. With 36 sectors, a gap of length 9 at a tenth of a half turn
// scores 0.1 and 0.75, one of length 27 almost behind scores 0.9 and 0.25; 0.1 is lowest, so the
// turn decides and the first wins.
int AIAvoidObstacleDecisionBase::OpenAngleDefComparer::Compare(const OpenAngleDef& x, const OpenAngleDef& y) const {
    if (sectorAngleSize * static_cast<float>(x.length) < minGateAngle) return 1000;
    if (sectorAngleSize * static_cast<float>(y.length) < minGateAngle) return -1000;
    const float dx = std::fabs(GeomUtils::DeltaAngleRad(x.middleAngle, snakeMoveAngle)) / kPi;
    const float dy = std::fabs(GeomUtils::DeltaAngleRad(y.middleAngle, snakeMoveAngle)) / kPi;
    const float wx = 1.0f - static_cast<float>(x.length) / maxSectors;
    const float wy = 1.0f - static_cast<float>(y.length) / maxSectors;
    if (std::min(dx, dy) < std::min(wx, wy)) return dy < dx ? 1 : -1;
    return wy < wx ? 1 : -1;
}

void AIAvoidObstacleDecisionBase::Update(float deltaTime) {
    if (!Enabled()) return;
    _cooldown -= deltaTime;
    if (_cooldown <= 0.0f) {
        // Cleared before Process, so the flag tells only whether the latest pass had to escape.
        _escaping = false;
        Process();
        Reset();
    }
}

void AIAvoidObstacleDecisionBase::Reset() {
    _cooldown = AIDecisionTime::GetDecisionTime(SnakeAIDebug::UseSemiRandom(), decisionTime);
    // A fast snake covers more ground between checks, so it waits half as long.
    if (snake != nullptr && snake->IsMovingFast()) _cooldown *= 0.5f;
}

bool AIAvoidObstacleDecisionBase::IsDirectionSafe(float direction, float safeDistCheck) const {
    return safeDistCheck <= obstaclesDistances->GetSector(direction).Distance();
}

bool AIAvoidObstacleDecisionBase::IsDirectionSafe(Vector2 targetDirection, float safeDistCheck) const {
    return IsDirectionSafe(GeomUtils::AngleRad(targetDirection.x, targetDirection.y), safeDistCheck);
}

bool AIAvoidObstacleDecisionBase::IsTurnDirectionSafe(float direction, float safeDistCheck) const {
    // The snake sweeps through the angles in between, so the halfway sector must be clear too:
    // turning from 0 to 90 degrees checks 45 and 90.
    const float halfway = GeomUtils::LerpAngleRad(snake->HeadTargetAngle(), direction, 0.5f);
    return IsDirectionSafe(halfway, safeDistCheck) && IsDirectionSafe(direction, safeDistCheck);
}

void AIAvoidObstacleDecisionBase::HeadingBestAngle(float minDistanceToStartAvoid) {
    using Gameplay::AIObstaclesDistances;
    AIObstaclesDistances& sensor = *obstaclesDistances;
    const int n = sensor.NumSectors();
    // Borrowed from a pool and handed back on the last line, so an early return added in between
    // would skip the release.
    std::vector<OpenAngleDef>* groups = DataStructures::ListPool<OpenAngleDef>::Get();
    auto angleOf = [&](int k) { return sensor.GetSectorAt(k).Angle(); };
    auto makeGroup = [&](int s, int e, int length) {
        return OpenAngleDef(s, e, length, GeomUtils::LerpAngleRad(angleOf(s), angleOf(e), 0.5f));
    };

    int runStart = -1;
    int bestSector = 0;
    float bestDistance = -FLT_MAX;
    for (int k = 0; k < n; ++k) {
        const float d = sensor.GetSectorAt(k).Distance();
        // The farthest sector is tracked alongside the gaps as the fallback heading; on a tie the
        // first one stays.
        if (d > bestDistance) {
            bestDistance = d;
            bestSector = k;
        }
        if (d > minDistanceToStartAvoid) {
            if (runStart < 0) runStart = k;
        } else if (runStart >= 0) {
            // The length is end minus start, one less than the number of sectors: 3 to 6 has
            // length 3.
            groups->push_back(makeGroup(runStart, k - 1, k - 1 - runStart));
            runStart = -1;
        }
    }
    // The last run has no blocked sector after it to close it, so it is finished here.
    if (runStart >= 0) {
        if (groups->empty()) {
            groups->push_back(makeGroup(runStart, n - 1, n - 1 - runStart));
        } else if ((*groups)[0].start == 0) {
            // One opening across the seam.
            const int e0 = (*groups)[0].end;
            (*groups)[0] = makeGroup(runStart, e0, e0 - runStart + n);
        } else {
            groups->push_back(makeGroup(runStart, n - 1, n - 1 - runStart));
        }
    }

    // A ring open all round has no seam to measure a middle from: its middle
    // would be sector N/2 whatever the heading, which sends a bot going that
    // way straight on into the wall ahead of it. It heads for the farthest
    // sector instead, as when nothing is open.
    const bool wholeRingOpen = groups->size() == 1 && (*groups)[0].start == 0 && (*groups)[0].end == n - 1;
    if (groups->empty() || wholeRingOpen) {
        SnakeSteerToDirection(angleOf(bestSector));
    } else {
        // Compare reads these fields, so they must be set before the sort.
        _openAngleDefComparer.maxSectors = static_cast<float>(n);
        _openAngleDefComparer.sectorAngleSize = GeomUtils::TWO_PI / static_cast<float>(n);
        _openAngleDefComparer.snakeMoveAngle = snake->HeadTargetAngle();
        // Compare never returns 0, even for identical gaps, so it could not serve std::sort, which
        // needs a strict weak ordering.
        Engine::InsertionSort(groups->begin(), groups->end(), [this](const OpenAngleDef& a, const OpenAngleDef& b) {
            return _openAngleDefComparer.Compare(a, b);
        });
        auto headingOf = [&](const OpenAngleDef& g) {
            // Counts back from the end to the middle sector. A gap from 31 to 1 in a ring of 36
            // has length 6, so 1 - 3 = -2 wraps to 34.
            int k = g.end - g.length / 2;
            if (k < 0) k += n;
            return angleOf(k % n);
        };
        const float safeDist = 3.0f * snake->Radius();
        bool steered = false;
        for (const OpenAngleDef& g : *groups) {
            const float d = headingOf(g);
            if (IsTurnDirectionSafe(d, safeDist)) {
                SnakeSteerToDirection(d);
                steered = true;
                break;
            }
        }
        if (!steered) {
            // No gap had a clear turn, so the best-ranked one is taken anyway.
            SnakeSteerToDirection(headingOf((*groups)[0]));
            DebugLog_Player("Safe angle didn't found! Steer to best sector");
        }
    }
    _escaping = true;
    DataStructures::ListPool<OpenAngleDef>::Release(groups);
}

bool AIAvoidObstacleDecisionBase::GetAvoidPointAngle(Vector2 point, float pointRadius,
                                                     const Framework::RangedFloat& activationRange,
                                                     const Framework::RangedFloat& distanceInfluence,
                                                     float maxTurnAngle, float& steerAngle) const {
    const Arena::SnakePoint& head = snake->Head();
    const Vector2 h = head.HeadMoveDirection();
    const Vector2 toPoint = point - head.Position();
    // The distance between the two rims, not the centres; it is negative when they overlap.
    const float gap = toPoint.Magnitude() - (snake->Radius() + pointRadius);
    if (!activationRange.IsValueInRange(gap)) {
        steerAngle = 0.0f;
        return false;
    }
    // The closer the point, the sharper the turn: a gap a quarter of the way into the influence
    // range gives 0.75 of maxTurnAngle.
    const float turn = (1.0f - Clamp01(distanceInfluence.RemapTo01(gap))) * maxTurnAngle;
    const Vector2 forward = h * 300.0f;
    // The sign of this cross product tells the side. Heading (1, 0) with the point at (5, 2) gives
    // 300 x 2 = 600, so the turn is negative, away from it. A point dead ahead gives 0 and a
    // positive turn.
    const float side = forward.x * toPoint.y - forward.y * toPoint.x;
    steerAngle = side > 0.0f ? -turn : turn;
    return true;
}

bool AIAvoidObstacleDecisionBase::SteerAlongEdge(float headDirection, bool condition, float scanDistFront,
                                                 float scanDistRear, float frontScanAngle, float rearScanAngle,
                                                 float directionSafeDistanceCheck) {
    if (!condition) return false;
    const Vector2 head = snake->Head().Position();
    const float r = snake->Radius();
    const float af = headDirection + frontScanAngle;
    const float ar = headDirection + rearScanAngle;
    const Vector2 f = head + Vector2{std::cos(af), std::sin(af)} * (r + scanDistFront);
    const Vector2 q = head + Vector2{std::cos(ar), std::sin(ar)} * (r + scanDistRear);
    // The line from the rear scan point to the front one is taken as the edge's direction. Heading
    // along 0 with scans at 45 and 135 degrees and equal reach, it points straight ahead.
    const Vector2 along = f - q;
    if (!IsDirectionSafe(along, directionSafeDistanceCheck)) return false;
    SnakeSteerToDirection(along);
    return true;
}

// The angle is maxAvoidAngle at the critical distance or nearer and eases to minAvoidAngle at
// beginAvoidDist. With limits 10 and 30, a distance of 15 is a quarter of the way, so 80 and 0
// degrees give 60. The two distances must differ, as their difference is the divisor.
float AIAvoidObstacleDecisionBase::ConvertSideDistanceToSteerAngle(float currentDistance, float criticalAvoidDist,
                                                                   float beginAvoidDist, float minAvoidAngle,
                                                                   float maxAvoidAngle) {
    return GeomUtils::LerpAngleRad(maxAvoidAngle, minAvoidAngle,
                                   Clamp01((currentDistance - criticalAvoidDist) / (beginAvoidDist - criticalAvoidDist)));
}

}  // namespace SnakeAI
