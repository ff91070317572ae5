/*
 * Turns nearby body points and the field's walls into one free distance per sector. A refresh
 * casts a circle around the head, copies the nearest point, advances the shared counter, projects
 * each body point onto the sectors it may cover, and adds the walls last; a later write wins only
 * when it is nearer. Distances run from the edge of the caster's body, not its centre. Because the
 * counter is shared, a sensor's sectors have to be read before another sensor refreshes.
 */
#include "gameplay/bots/AIObstaclesDistances.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/math/GeomUtils.h"
#include "framework/math/Intersections2D.h"
#include "framework/math/VectorExtensions.h"

namespace Gameplay {

using Engine::Vector2;
using Framework::Math::GeomUtils;
using Framework::Math::Intersections2D;
using Framework::Math::VectorExtensions;

namespace {
// Just short of a quarter turn (about 1.571): a ray turned further from a straight wall's
// direction would run along the wall or away from it.
constexpr float kWallDispersion = 1.5f;
constexpr float kRoundWallDispersion = 1.1780972f;  // 3 pi / 8
constexpr float kPi = 3.1415927f;

float AngleOf(Vector2 v) { return GeomUtils::AngleRad(v.x, v.y); }

// A scope guard: the caster's results go back to their pool however the refresh ends.
struct ReleaseCastResults {
    SnakeCollisionPointsCaster& caster;
    ~ReleaseCastResults() { caster.DisposeCastResults(); }
};
}  // namespace

// --- sectors ---------------------------------------------------------------

bool AIObstaclesDistances::CircleSector::Valid() const { return _usedAtUpdate == AIObstaclesDistances::UpdateIndex(); }
bool AIObstaclesDistances::CircleSector::IsInfinityValue() const { return !Valid(); }
// A stale sector reads as open space here and in the getters around it, while the normal and the
// particle getters return their stored values unchecked, so test IsInfinityValue() before using
// those.
float AIObstaclesDistances::CircleSector::Distance() const { return Valid() ? _distance : FLT_MAX; }
Arena::ISnake* AIObstaclesDistances::CircleSector::Snake() const { return Valid() ? _snake : nullptr; }
AIObstaclesDistances::ObstacleType AIObstaclesDistances::CircleSector::ObstacleType() const {
    return Valid() ? _obstacleType : AIObstaclesDistances::ObstacleType::None;
}
float AIObstaclesDistances::CircleSector::GetDistance(float limit) const {
    return Valid() ? std::min(_distance, limit) : limit;
}
// The result is an offset from the head, not a world position: angle 0 and distance 10 give (10,
// 0).
Vector2 AIObstaclesDistances::CircleSector::GetPoint(float distance) const {
    return {std::cos(_angle) * distance, std::sin(_angle) * distance};
}
void AIObstaclesDistances::CircleSector::_Reset() {
    _distance = FLT_MAX;
    _obstacleType = AIObstaclesDistances::ObstacleType::None;
}
void AIObstaclesDistances::CircleSector::_SetSnakeParticle(Arena::ISnake* snake, Vector2 particlePos,
                                                           Vector2 particleDir) {
    _snake = snake;
    _snakeParticlePos = particlePos;
    _snakeParticleDir = particleDir;
}

// --- sensor ----------------------------------------------------------------

AIObstaclesDistances::AIObstaclesDistances(int numSectors) : _numSectors(numSectors) {
    if (numSectors <= 0) throw std::invalid_argument("A sensor needs at least one sector");
    // Sector k is centred on k times this size, so with 8 sectors sector 2 looks along 90 degrees
    // and covers about 22.5 degrees to either side.
    _sectorSizeRadians = GeomUtils::TWO_PI / static_cast<float>(numSectors);
    _sectors.resize(static_cast<std::size_t>(numSectors));
    for (int k = 0; k < numSectors; ++k) {
        CircleSector& s = _sectors[static_cast<std::size_t>(k)];
        s._SetIndex(k);
        s._SetAngle(static_cast<float>(k) * _sectorSizeRadians);
        s._Reset();
    }
}

AIObstaclesDistances::Surroundings AIObstaclesDistances::SurroundingsOf(const Arena::IGameWorld& gameWorld) {
    Surroundings s;
    s.snakesGrid = gameWorld.SnakesSpatialGrid();
    if (const Arena::GameModeBase* mode = gameWorld.GameMode()) {
        s.hasWalls = true;
        s.mapType = mode->GameMapType();
        s.fieldCenter = mode->FieldCenterForBots();
        s.fieldRadius = mode->FieldRadiusForBots();
    }
    return s;
}

// Wraps the angle into one turn, then takes the nearest sector centre. With 8 sectors, -45 degrees
// becomes 315 and gives 7, while 350 degrees scales to 7.78, rounds to 8 and wraps to 0.
int AIObstaclesDistances::GetSectorIndexByAngle(float angle) const {
    float rest = std::fmod(angle, GeomUtils::TWO_PI);
    if (rest < 0.0f) rest += GeomUtils::TWO_PI;
    const float scaled = rest * (1.0f / _sectorSizeRadians);
    const float rounded = std::nearbyint(scaled);  // the default mode: halves to the even one
    // Written as a negated comparison so that NaN, which is also what fmod makes of an infinite
    // angle, fails it and throws before the cast to int.
    if (!(rounded <= static_cast<float>(_numSectors))) throw std::out_of_range("");
    const int index = static_cast<int>(rounded);
    return index == _numSectors ? 0 : index;
}

// Gives the first sector and the number of steps after it, so a visitor sees count + 1 sectors.
// With 8 sectors, 315 to 45 degrees gives 7 and 1; the end is lifted to 9, count is 2, and the
// visit runs 7, 0, 1. Keep ranges within half a turn: a step count above half the ring is replaced
// by the count the other way round.
void AIObstaclesDistances::SectorRange(float startAngle, float endAngle, int& start, int& count) const {
    const int s = GetSectorIndexByAngle(startAngle);
    int e = GetSectorIndexByAngle(endAngle);
    const int h = _numSectors >> 1;
    if (s - e > h) e += _numSectors;
    int c = e - s;
    if (c > h) c = e - _numSectors - s;
    start = s;
    count = std::abs(c);
}

// Stale sectors count as FLT_MAX, so the result is FLT_MAX when nothing was seen in the whole
// range.
float AIObstaclesDistances::GetClosestDistanceInSectors(float middleAngle, float angleDispersion) const {
    int s = 0;
    int count = 0;
    SectorRange(middleAngle - angleDispersion, middleAngle + angleDispersion, s, count);
    float best = FLT_MAX;
    for (int i = 0; i <= count; ++i) {
        best = std::min(best, _sectors[static_cast<std::size_t>((s + i) % _numSectors)].Distance());
    }
    return best;
}

// Finds the point on the body's edge that faces the head, by stepping one radius sideways from the
// body's axis. pointDirection must have unit length, or the step is not one radius. A body point
// at the origin moving along x with radius 10 gives (0, 10) for a head at (0, 50). The sign of
// side tells which flank was taken, and a head exactly on the axis gets the negative one.
Vector2 AIObstaclesDistances::CalculateSnakePointOuterPoint(Vector2 headPos, Vector2 pointDirection,
                                                            Vector2 pointPosition, float pointRadius, float& side) {
    const Vector2 n = VectorExtensions::Right(pointDirection);
    side = Vector2::Dot(headPos - pointPosition, n);
    return side > 0.0f ? pointPosition + n * pointRadius : pointPosition - n * pointRadius;
}

Vector2 AIObstaclesDistances::CalculateSnakePointOuterPoint(Vector2 headPos, const Arena::SnakePoint& point,
                                                            float& side) {
    const float a = point.MoveAngle();
    return CalculateSnakePointOuterPoint(headPos, {std::cos(a), std::sin(a)}, point.Position(), point.Radius(), side);
}

Vector2 AIObstaclesDistances::CalculateSnakePointOuterPoint(Vector2 headPos, const CollisionPoint& point,
                                                            float& side) {
    return CalculateSnakePointOuterPoint(headPos, point.pointDirection, point.Position(), point._radius, side);
}

// The first touch in a refresh wipes the old distance, later touches keep it. Without this, a
// short distance left from an earlier refresh would beat the new ones, and after it
// StoredDistance() can be compared directly.
void AIObstaclesDistances::Stamp(CircleSector& sector) const {
    if (sector.UsedAtUpdate() != _updateIndex) {
        sector.SetUsedAtUpdate(_updateIndex);
        sector._Reset();
    }
}

void AIObstaclesDistances::CalculateDistances(const Arena::IGameWorld& gameWorld, Arena::ISnake& snakeCaster,
                                              float scanDistance, float wallScanDistance) {
    CalculateDistances(SurroundingsOf(gameWorld), snakeCaster, scanDistance, wallScanDistance);
}

void AIObstaclesDistances::CalculateDistances(const Surroundings& surroundings, Arena::ISnake& snakeCaster,
                                              float scanDistance, float wallScanDistance) {
    // Declared before the results are used, so they are released only on leaving the function,
    // after the last walk over them.
    ReleaseCastResults release{_collisionPointsCaster};
    _collisionPointsCaster.CastCircleAndSortByDistance(surroundings.snakesGrid, &snakeCaster, scanDistance);
    if (_collisionPointsCaster.NumSkippedNonFinite() > 0) {
        Engine::Log::Warning(Engine::Format("[AIObstaclesDistances] {0} body points with a position or angle off the "
                                            "numbers are left out of this refresh",
                                            _collisionPointsCaster.NumSkippedNonFinite()));
    }
    const auto& points = _collisionPointsCaster.DistanceSortedResultPoints();
    if (points.Count() == 0) {
        _closestSnakeCollisionPoint = nullptr;
    } else {
        // The walk is in distance order, and returning false ends it at the first node, the
        // nearest point. It is copied because the cast results are released on return while the
        // pointer to the copy stays available to callers. With no points the pointer is null and
        // the position keeps its earlier value, so check the pointer first.
        points.InOrderTreeWalk([&](const auto* node) {
            _closestSnakeCollisionPointCopy.Copy(*node->Item);
            return false;
        });
        _closestSnakeCollisionPoint = &_closestSnakeCollisionPointCopy;
        _closestSnakePartPosition = _closestSnakeCollisionPointCopy.Position();
    }
    const Vector2 head = snakeCaster.Head().Position();
    const float rho = snakeCaster.Radius();
    _numOverlaps = 0;
    _numWallOverlaps = 0;
    _wallsOverlaps = Engine::Vector4{};
    // Makes the sectors of all sensors stale at once; it has to come before the first Stamp of
    // this refresh.
    ++_updateIndex;
    points.InOrderTreeWalk([&](const auto* node) {
        ProcessBodyPoint(*node->Item, head, rho, scanDistance);
        ++_numOverlaps;
        return true;
    });
    if (surroundings.hasWalls) {
        if (surroundings.mapType == Arena::GameMapType::Round) {
            RoundWalls(surroundings, head, rho, wallScanDistance);
        } else {
            SquareWalls(surroundings, head, rho, wallScanDistance);
        }
    }
}

// The caller owns the points and need only keep them alive during the call, as the nearest is
// copied. The front element is taken as the nearest without a check, so the order matters.
void AIObstaclesDistances::CalculateDistancesFromPoints(const std::vector<const CollisionPoint*>& distanceSorted,
                                                        Arena::ISnake& snakeCaster, float scanDistance) {
    _closestSnakeCollisionPoint = nullptr;
    if (!distanceSorted.empty()) {
        _closestSnakeCollisionPointCopy.Copy(*distanceSorted.front());
        _closestSnakeCollisionPoint = &_closestSnakeCollisionPointCopy;
        _closestSnakePartPosition = _closestSnakeCollisionPointCopy.Position();
    }
    const Vector2 head = snakeCaster.Head().Position();
    const float rho = snakeCaster.Radius();
    _numOverlaps = 0;
    _numWallOverlaps = 0;
    _wallsOverlaps = Engine::Vector4{};
    ++_updateIndex;
    for (const CollisionPoint* point : distanceSorted) {
        ProcessBodyPoint(*point, head, rho, scanDistance);
        ++_numOverlaps;
    }
}

// Treats a body point as a circle plus, where a following point exists, the straight edge a-b
// between the two outer points facing the head. It first estimates the range of angles these
// cover, then tests a ray for each sector in that range.
void AIObstaclesDistances::ProcessBodyPoint(const CollisionPoint& point, Vector2 head, float rho, float scanDistance) {
    float sigma = 0.0f;
    const Vector2 a = CalculateSnakePointOuterPoint(head, point, sigma);
    const Vector2 p = point.Position();
    const Arena::ISnake* owner = point.snake;
    const int k = point.pointIndex;
    bool segment = false;
    Vector2 b;
    float phiS = 0.0f;
    if (owner != nullptr && k < LastDrawnSnakePointIndex(*owner) - 1 && k + 1 < owner->NumBodyPoints()) {
        const Arena::SnakePoint* next = owner->Body()[static_cast<std::size_t>(k + 1)];
        if (next != nullptr) {
            float side2 = 0.0f;
            b = CalculateSnakePointOuterPoint(head, *next, side2);
            if (std::isfinite(b.x) && std::isfinite(b.y)) {
                segment = true;
                // Half-angle for the side on which the edge runs on to the next point.
                phiS = std::atan2((a - b).Magnitude(), (b - head).Magnitude());
            }
        }
    }
    // Half-angle covered by the circle: radius 20 at distance 20 gives 45 degrees. It stays within
    // a quarter turn even at distance zero.
    const float phiC = std::atan2(point._radius, std::sqrt(point.rawDistanceSqr));
    const float theta = point.angle;
    float from = theta - phiC;
    float to = theta + phiC;
    if (segment) {
        // Tells on which side of the line to this point the next outer point lies; only that end
        // of the range takes the edge's angle, the other keeps the circle's.
        const Vector2 across = VectorExtensions::Right((p - head).Normalized());
        if (Vector2::Dot(across, b - head) > 0.0f) {
            from = theta - phiS;
        } else {
            to = theta + phiS;
        }
    }
    const auto type = k == 0 ? ObstacleType::SnakeHead : ObstacleType::SnakePart;
    ForEachSectorInRange(from, to, [&](CircleSector& sector) {
        const Vector2 u{std::cos(sector.Angle()), std::sin(sector.Angle())};
        const Vector2 e = head + u * scanDistance;
        Vector2 hit;
        float d = 0.0f;
        float normal = 0.0f;
        bool crossed = false;
        // The edge is tried before the circle, so gaps between neighbouring circles don't read as
        // free. The normal is turned by the sign of sigma to point to the flank the head is on.
        if (segment && Intersections2D::SegmentVsLine(a, b, head, e, hit)) {
            d = std::max(0.0f, Vector2::Dot(u, hit - head) - rho);
            normal = sigma > 0.0f ? AngleOf(VectorExtensions::Right(a - b)) : AngleOf(VectorExtensions::Right(b - a));
            crossed = true;
        } else if (Intersections2D::SegmentVsCircle(head, e, p, point._radius, hit)) {
            // Not clamped, unlike the edge case: a circle overlapping the caster can give a
            // negative distance.
            d = Vector2::Dot(u, hit - head) - rho;
            normal = AngleOf(hit - p);
            crossed = true;
        }
        // Sectors whose ray misses are not stamped and go on reading as free. The negated test
        // drops a NaN distance too.
        if (!crossed || !(d <= scanDistance)) return;
        Stamp(sector);
        // Points arrive by distance to their centres, which need not be the order along a single
        // ray, so the comparison is still needed. On a tie the earlier point stays.
        if (d < sector.StoredDistance()) {
            sector._SetDistance(d);
            sector._SetNormal(normal);
            sector.SetObstacleType(type);
            sector._SetSnakeParticle(point.snake, p, point.pointDirection);
        }
    });
}

// Casts a ray per sector against one straight wall, given by two points that fix its line. In an
// empty sector, a wall 60 from the head's centre and a radius of 10 store 50. Sectors are stamped
// before the test, so one whose ray misses counts as current but keeps FLT_MAX and type None.
void AIObstaclesDistances::FillCircleSide(Vector2 head, float rho, float wallScanDistance, Vector2 lineA,
                                          Vector2 lineB, float middleAngle) {
    ForEachSectorInRange(middleAngle - kWallDispersion, middleAngle + kWallDispersion, [&](CircleSector& sector) {
        Stamp(sector);
        const float limit = std::min(wallScanDistance, sector.Distance());
        const Vector2 u{std::cos(sector.Angle()), std::sin(sector.Angle())};
        Vector2 hit;
        if (!Intersections2D::SegmentVsLine(head, head + u * limit, lineA, lineB, hit)) return;
        const float d = std::max(std::min(sector.StoredDistance(), (hit - head).Magnitude()) - rho, 0.0f);
        if (d < sector.Distance()) {
            sector._SetDistance(d);
            // Points from the wall back into the field. The angle is not wrapped: the wall at 3 pi
            // / 2 stores 5 pi / 2.
            sector._SetNormal(middleAngle + kPi);
            sector.SetObstacleType(ObstacleType::Wall);
        }
    });
}

void AIObstaclesDistances::SquareWalls(const Surroundings& s, Vector2 head, float rho, float w) {
    const Vector2 c = s.fieldCenter;
    const float r = s.fieldRadius;
    // Half-size of the inner box in which no wall is within reach: field radius 1000, body radius
    // 10 and scan 100 give 890. A head inside it returns early, leaving the overlaps at the zeros
    // set by the caller.
    const float half = r - rho - w;
    Engine::Vector4 overlap;
    if (Intersections2D::IsCircleInsideAABB(head, rho, c, {half, half}, overlap)) return;
    // The components x, y, z and w stand for the walls at low x, low y, high x and high y. Near a
    // corner two of them are positive and both walls are cast.
    if (overlap.x > 0.0f) {
        FillCircleSide(head, rho, w, {c.x - r, c.y}, {c.x - r, c.y + 1000.0f}, kPi);
        ++_numWallOverlaps;
    }
    if (overlap.y > 0.0f) {
        FillCircleSide(head, rho, w, {c.x, c.y - r}, {c.x + 1000.0f, c.y - r}, 3.0f * kPi / 2.0f);
        ++_numWallOverlaps;
    }
    if (overlap.z > 0.0f) {
        FillCircleSide(head, rho, w, {c.x + r, c.y}, {c.x + r, c.y + 1000.0f}, 0.0f);
        ++_numWallOverlaps;
    }
    if (overlap.w > 0.0f) {
        FillCircleSide(head, rho, w, {c.x, c.y + r}, {c.x + 1000.0f, c.y + r}, kPi / 2.0f);
        ++_numWallOverlaps;
    }
    _wallsOverlaps = overlap;
}

void AIObstaclesDistances::RoundWalls(const Surroundings& s, Vector2 head, float rho, float w) {
    const Vector2 o = head - s.fieldCenter;
    const float m = o.Magnitude();
    if (!(m > 0.0f)) return;  // at the very centre no wall is near
    const Vector2 unit = o / m;
    // Negative once the wall is within w of the body's edge. With field radius 1000, body radius
    // 10, scan 100 and the head 950 from the centre, f is -60.
    const float f = s.fieldRadius - rho - w - m;
    if (!(f < 0.0f)) return;
    Engine::Vector4 overlap;
    // Splits the depth -f over the axes, in the same component order as the square field and
    // without negative values: depth 60 along (0.6, 0.8) gives z = 36 and w = 48.
    if (unit.x < 0.0f) {
        overlap.x = f * unit.x;
        ++_numWallOverlaps;
    }
    if (unit.y < 0.0f) {
        overlap.y = f * unit.y;
        ++_numWallOverlaps;
    }
    if (unit.x > 0.0f) {
        overlap.z = -f * unit.x;
        ++_numWallOverlaps;
    }
    if (unit.y > 0.0f) {
        overlap.w = -f * unit.y;
        ++_numWallOverlaps;
    }
    const float alpha = AngleOf(unit);
    // The gap straight outward, 40 in the example above, or 0 when the body reaches past the wall.
    // The whole arc shares it, so sectors away from alpha read no more than their real distance to
    // the wall.
    const float gap = std::max(f + w, 0.0f);
    ForEachSectorInRange(alpha - kRoundWallDispersion, alpha + kRoundWallDispersion, [&](CircleSector& sector) {
        Stamp(sector);
        if (gap < sector.Distance()) {
            sector._SetDistance(gap);
            sector._SetNormal(alpha + kPi);
            sector.SetObstacleType(ObstacleType::Wall);
        }
    });
    _wallsOverlaps = overlap;
}

}  // namespace Gameplay
