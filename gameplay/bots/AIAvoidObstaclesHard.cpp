/*
 * Picks at most one steering manoeuvre per firing and meters the boost afterwards. Process runs
 * Logic, a chain of manoeuvres in order of urgency: dodge a head, turn from something in front,
 * break a ring, keep a lane beside a body, follow a body. The first one that reports success ends
 * the chain, so the order of the tests is the priority. They read the same obstacle sensor, and
 * the lane, head and body moves write the heading and the Escaping flag only after IsDirectionSafe
 * agrees. Two counters, stepped once per firing, alternate boosting with waiting.
 */
#include "gameplay/bots/AIAvoidObstaclesHard.h"

#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "gameplay/bots/AIObstaclesDistances.h"

namespace SnakeAI {

using Engine::Vector2;
using Framework::RangedFloat;
using Gameplay::AIObstaclesDistances;

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;
// The obstacle's normal turned by 91.8 degrees: just along the body, slightly away from it.
constexpr float kAlongNormalTurn = 1.6022123f;
// Clearance that a heading needs before a head dodge, a lane correction or a run along a body may
// use it; unlike the front limit it does not grow with speed.
constexpr float kLaneSafeDistance = 50.0f;
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

SA_JSON_POLYMORPHIC(AIAvoidObstaclesHardData);

std::unique_ptr<AIAvoidObstacleDecisionBase> AIAvoidObstaclesHardData::CreateDecision() const {
    return std::make_unique<AIAvoidObstaclesHard>(*this);
}

std::string AIAvoidObstaclesHardData::Problem() const {
    // The range test is negated as a whole so that NaN, which fails both comparisons, is refused
    // too; testing for below 0 or above 90 would let it through.
    if (!(frontAngleDispersion >= 0.0f && frontAngleDispersion <= 90.0f)) {
        return "frontAngleDispersion must lie within 0 to 90 degrees";
    }
    return {};
}

float AIAvoidObstaclesHard::ScanDistMultiplier() const {
    return snake != nullptr && snake->IsMovingFast() ? _data.speedScanDistMultiplier : 1.0f;
}

void AIAvoidObstaclesHard::ActivateBoost() {
    if (_ticksBeforeAllowBoost <= 0) controller->SetAccelerationEnabled(true);
}

// Searches only the filled part of the list, since entries past _numEncircleEntries are leftovers
// of earlier checks. A snake that filled no sector gives 0.
int AIAvoidObstaclesHard::EncircleCount(const Arena::ISnake* s) const {
    for (int i = 0; i < _numEncircleEntries; ++i) {
        if (_encircleSnakeCounter[static_cast<std::size_t>(i)].first == s) {
            return _encircleSnakeCounter[static_cast<std::size_t>(i)].second;
        }
    }
    return 0;
}

// Logic has to run first, because the bookkeeping judges the boost state it leaves behind. With
// both draws at 5, a boost started from a full count is cut at its fifth firing, and five firings
// without boost then bring the wait back to 0. A boost that is on while the wait still runs, such
// as one CheckEncircle copied from another snake, is cut in the same firing and the wait is drawn
// anew.
void AIAvoidObstaclesHard::Process() {
    Logic();
    // The hunting boost runs in cycles counted in firings.
    if (controller->AccelerationEnabled()) {
        _continuousBoostTicksCount -= 1;
        if (_continuousBoostTicksCount < 1 || _ticksBeforeAllowBoost >= 1) {
            controller->SetAccelerationEnabled(false);
            _ticksBeforeAllowBoost = _data.ticksBeforeBoost.GetRandom();
        }
    } else {
        // Each firing without boost refills the count, so the next boost starts with a full run.
        // The wait may sink below zero, which the tests for <= 0 and >= 1 allow for.
        _continuousBoostTicksCount = _data.maxCyclingBoostTicks.GetRandom();
        _ticksBeforeAllowBoost -= 1;
    }
}

void AIAvoidObstaclesHard::Logic() {
    const AIObstaclesDistances& sensor = *obstaclesDistances;
    const Arena::SnakePoint& head = snake->Head();
    const float a = head.Angle();
    const float k = ScanDistMultiplier();

    const float frontLeft = a + _data.frontScanAngle * kDeg;
    const float frontRight = a - _data.frontScanAngle * kDeg;
    const float sideLeft = a + _data.sideScanAngle * kDeg;
    const float sideRight = a - _data.sideScanAngle * kDeg;
    const float rearLeft = a + _data.rearScanAngle * kDeg;
    const float rearRight = a - _data.rearScanAngle * kDeg;

    // Only the front distances scale with speed; the side readings below use the plain snake scan
    // range.
    const float front = sensor.GetClosestDistanceInSectors(a, _data.frontAngleDispersion * kDeg);
    const float limit = k * _data.frontScanDist;
    const float fl = sensor.GetSector(frontLeft).GetDistance(limit);
    const float fr = sensor.GetSector(frontRight).GetDistance(limit);
    const float sl = sensor.GetSector(sideLeft).GetDistance(_data.distToSnakeScanRange);
    const float sr = sensor.GetSector(sideRight).GetDistance(_data.distToSnakeScanRange);

    const Gameplay::CollisionPoint* p = sensor.ClosestSnakeCollisionPoint();
    const Vector2 headPos = head.Position();
    bool preyNearby = false;
    // Prey is a snake whose size factor lies under a fraction of this one's: at 0.25, a factor of
    // 4 hunts only those below 1.
    if (p != nullptr && p->snake != nullptr &&
        p->snake->BodySizeFactor() < snake->BodySizeFactor() * _data.snakeSizeFactorToStartCycling) {
        // Gap between the outlines, not the centres: centres 90 apart with radii 12 and 20 leave
        // 58, which is inside a range of 60. Overlapping circles give a negative gap.
        const float gap = (p->Position() - headPos).Magnitude() - (p->_radius + snake->Radius());
        preyNearby = gap < _data.distToSnakeScanRange;
    }

    // A dodge that finds no safe heading returns false, and the remaining tests still get their
    // turn.
    if (p != nullptr && p->IsHead() && _data.avoidHead && AvoidHeadHard(*p, a, k, kLaneSafeDistance)) return;

    if (front < limit) {
        DebugLog_Player("Front obstacle detected");
        // The firing ends here even though HeadingBestAngle reports no result, so no lane or body
        // move can overwrite its choice. At a factor of 1.5 the limits are 150 for noticing and 75
        // for this call.
        HeadingBestAngle(k * _data.criticalFrontScanDist);
        return;
    }

    if (_data.enCircleEnabled && CheckEncircle()) return;

    // Requested before the lane tests because they may return early; the boost then holds while a
    // lane is corrected. Process counts this firing as the first of the cycle.
    if (preyNearby && _data.cyclingEnabled && _ticksBeforeAllowBoost <= 0) controller->SetAccelerationEnabled(true);

    const RangedFloat& slide = _data.snakeDistToStartSliding;
    // A left reading gets negative turns and a right one positive, which steers away from the side
    // that was measured, as left lies at the heading plus the scan angle.
    if (TaxiingBestDirection(a, kLaneSafeDistance, sl, sr, RangedFloat(0.0f, slide.Min()),
                             RangedFloat(0.0f, -kPi / 4.0f), RangedFloat(0.0f, kPi / 4.0f),
                             RangedFloat(5.0f, slide.Min()))) {
        DebugLog_Player("don't move too close to the snake body");
        return;
    }

    if (preyNearby && sensor.GetSector(sideLeft).ObstacleType() != AIObstaclesDistances::ObstacleType::Wall &&
        sensor.GetSector(sideRight).ObstacleType() != AIObstaclesDistances::ObstacleType::Wall &&
        TaxiingBestDirection(a, kLaneSafeDistance, sl, sr, RangedFloat(_data.distToSnakeScanRange, slide.Max()),
                             RangedFloat(0.0f, kPi / 4.0f), RangedFloat(0.0f, -kPi / 4.0f),
                             RangedFloat(slide.Max(), _data.distToSnakeScanRange))) {
        DebugLog_Player("don't move too far from snake body");
        return;
    }

    // The same correction for the two slanted front sensors, with turns that reach 90 degrees
    // instead of 45.
    if (TaxiingBestDirection(a, kLaneSafeDistance, fl, fr, RangedFloat(0.0f, slide.Min()),
                             RangedFloat(0.0f, -kPi / 2.0f), RangedFloat(0.0f, kPi / 2.0f),
                             RangedFloat(10.0f, slide.Min()))) {
        DebugLog_Player("taxiing check front sensor");
        return;
    }

    if (preyNearby && _data.cyclingEnabled) {
        DebugLog_Player("try move along snake body");
        // The right side is tried only when no sensor on the left gave a safe heading; the sign
        // mirrors the turn of the normal between the two.
        if (!MoveAlongSnake(frontLeft, sideLeft, rearLeft, slide.Max(), kLaneSafeDistance, 1.0f)) {
            MoveAlongSnake(frontRight, sideRight, rearRight, slide.Max(), kLaneSafeDistance, -1.0f);
        }
    }
}

// Turns a distance reading into a heading offset. The reading must lie strictly inside activation;
// its clamped place in band then picks the turn. With band 5 to 30 and turns 0 to -45 degrees, a
// reading of 17.5 is halfway and gives -22.5. Nothing is written before the heading proves safe,
// so the caller can try the other side after a false.
bool AIAvoidObstaclesHard::Taxiing(float a, float safe, float value, const RangedFloat& activation,
                                   const RangedFloat& turns, const RangedFloat& band) {
    if (!activation.IsValueInRangeExceptBounds(value)) return false;
    const float d = a + turns.Lerp(Clamp01(band.RemapTo01(value)));
    if (!IsDirectionSafe(d, safe)) return false;
    SetEscaping(true);
    SnakeSteerToDirection(d);
    return true;
}

// Tries the side with the smaller reading first, and the right one on a tie. The other side is
// asked only if the first did not steer.
bool AIAvoidObstaclesHard::TaxiingBestDirection(float a, float safe, float left, float right,
                                                const RangedFloat& activation, const RangedFloat& leftTurns,
                                                const RangedFloat& rightTurns, const RangedFloat& band) {
    if (left < right) {
        return Taxiing(a, safe, left, activation, leftTurns, band) ||
               Taxiing(a, safe, right, activation, rightTurns, band);
    }
    return Taxiing(a, safe, right, activation, rightTurns, band) ||
           Taxiing(a, safe, left, activation, leftTurns, band);
}

// Counts how many sectors each snake fills, then tests for a ring made by one snake before a crowd
// made by several. The list restarts at every call, but a firing that Logic ends earlier leaves
// the previous counts in place.
bool AIAvoidObstaclesHard::CheckEncircle() {
    const AIObstaclesDistances& sensor = *obstaclesDistances;
    const int n = sensor.NumSectors();
    _numEncircleEntries = 0;
    const Arena::ISnake* bestSnake = nullptr;
    int best = 0;
    int close = 0;
    const float closeDistance = snake->Radius() * _data.enCircleDistanceMult;
    for (int i = 0; i < n; ++i) {
        const AIObstaclesDistances::CircleSector& sector = sensor.GetSectorAt(i);
        const AIObstaclesDistances::ObstacleType type = sector.ObstacleType();  // None unless current
        if (type != AIObstaclesDistances::ObstacleType::SnakeHead &&
            type != AIObstaclesDistances::ObstacleType::SnakePart) {
            continue;
        }
        const Arena::ISnake* owner = sector.Snake();
        int count = 0;
        int e = 0;
        while (e < _numEncircleEntries && _encircleSnakeCounter[static_cast<std::size_t>(e)].first != owner) ++e;
        if (e == _numEncircleEntries) {
            if (e == MaxEncircleEntries) continue;  // more sectors than entries: cannot happen with 64
            _encircleSnakeCounter[static_cast<std::size_t>(e)] = {owner, 0};
            ++_numEncircleEntries;
        }
        count = ++_encircleSnakeCounter[static_cast<std::size_t>(e)].second;
        // Strictly greater, so on a tie the snake that reached the count first keeps the lead.
        if (count > best) {
            best = count;
            bestSnake = owner;
        }
        if (sector.Distance() < closeDistance) ++close;
    }
    // The share must be exceeded, not just met: with 64 sectors and 0.5625 the limit is 36, so 37
    // are needed.
    if (bestSnake != nullptr && static_cast<float>(best) > _data.enCircleThreshold * static_cast<float>(n)) {
        DebugLog_Player("try encircle");
        HeadingBestAngle(_data.enCircleDistance);
        // Match the ringing snake's speed, unless it closes the whole ring.
        if (best != n) controller->SetAccelerationEnabled(bestSnake->IsAccelerating());
        return true;
    }
    // Here the owner does not matter, only nearness: sectors closer than the snake's radius times
    // enCircleDistanceMult count, so several snakes can close the ring together.
    if (static_cast<float>(close) > _data.enCircleAllThreshold * static_cast<float>(n)) {
        DebugLog_Player("try encircle all");
        HeadingBestAngle(_data.enCircleDistance);
        controller->SetAccelerationEnabled(false);
        return true;
    }
    return false;
}

bool AIAvoidObstaclesHard::AvoidHeadHard(const Gameplay::CollisionPoint& p, float a, float k, float safe) {
    const Vector2 headPos = snake->Head().Position();
    const float gap = (p.Position() - headPos).Magnitude() - (p._radius + snake->Radius());
    if (!(gap < _data.distToSnakeScanRange)) return false;
    // Aims the dodge at where the head is going: a head of radius 10 is led by 20, or by 40 while
    // its snake boosts. The gap test above still uses the present position.
    float lead = 2.0f * p._radius;
    if (p.snake != nullptr && p.snake->IsAccelerating()) lead *= 2.0f;
    const Vector2 predicted = p.Position() + p.pointDirection * lead;
    const RangedFloat activation(0.0f, k * _data.headAvoidDistance.Max());
    float t = 0.0f;
    if (!GetAvoidPointAngle(predicted, p._radius, activation, _data.headAvoidDistance * k, kPi / 4.0f, t)) {
        return false;
    }
    DebugLog_Player("Try avoid closest snake head with predicted position");
    const float d = a + t;
    if (!IsDirectionSafe(d, safe)) return false;
    DebugLog_Player("Avoid direction is safe, avoid head");
    SetEscaping(true);
    SnakeSteerToDirection(d);
    return true;
}

// Asks the sensors from front to rear and takes the first finite reading under reach whose heading
// along the normal is safe. An unsafe one does not end the search.
bool AIAvoidObstaclesHard::MoveAlongSnake(float frontAngle, float sideAngle, float rearAngle, float reach,
                                          float safe, float sign) {
    for (const float angle : {frontAngle, sideAngle, rearAngle}) {
        const AIObstaclesDistances::CircleSector& sector = obstaclesDistances->GetSector(angle);
        if (!sector.IsInfinityValue() && sector.Distance() < reach &&
            MoveAlongSensorNormal(safe, sector.Normal(), sign)) {
            return true;
        }
    }
    return false;
}

bool AIAvoidObstaclesHard::MoveAlongSensorNormal(float safe, float normal, float sign) {
    const float turned = normal + sign * kAlongNormalTurn;
    const Vector2 v{std::cos(turned), std::sin(turned)};
    if (!IsDirectionSafe(v, safe)) return false;
    SnakeSteerToDirection(v);
    DebugLog_Player("move along snake body");
    SetEscaping(true);
    return true;
}

}  // namespace SnakeAI
