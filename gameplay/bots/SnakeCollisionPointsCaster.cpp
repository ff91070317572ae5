/*
 * Finds other snakes' body points around a caster's head and keeps them as pooled records in one
 * of two sorted sets, by distance or by angle. The grid is asked for a square, a filter drops
 * points that do not count, and a delegate trims the square to the circle and fills a record for
 * each point left. The results belong to the caster until DisposeCastResults returns them to the
 * pool, and a new cast throws before that.
 */
#include "gameplay/bots/SnakeCollisionPointsCaster.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "framework/math/GeomUtils.h"

namespace Gameplay {

namespace {
// Held through a pointer so that pooled records stay reachable at exit.
std::vector<CollisionPoint*>& CollisionPointsPool() {
    static auto* pool = new std::vector<CollisionPoint*>();
    return *pool;
}

// NaN on either side gives 0, as if equal, which would upset a sorted set; SnakePointsCastDelegate
// therefore drops non-finite points before they become records.
int Sign(float a, float b) { return a < b ? -1 : (b < a ? 1 : 0); }
}  // namespace

// Overwrites every field but Disposed, which matters because a pooled record still carries its
// last user's values, apart from the cleared snake.
void CollisionPoint::Fill(const Arena::SnakePoint& point, Arena::ISnake* owner, float distanceSqr, float radiusSum_,
                          float angleFromCasterToPoint) {
    _x = point.posX;
    _y = point.posY;
    pointIndex = point.pointIndexInSnake;
    _radius = point.Radius();
    const float a = point.MoveAngle();
    pointDirection = {std::cos(a), std::sin(a)};
    snake = owner;
    rawDistanceSqr = distanceSqr;
    radiusSum = radiusSum_;
    angle = angleFromCasterToPoint;
}

// Disposed stays out because it tells whether this record, not the source, is in the pool.
void CollisionPoint::Copy(const CollisionPoint& src) {
    _x = src._x;
    _y = src._y;
    _radius = src._radius;
    rawDistanceSqr = src.rawDistanceSqr;
    radiusSum = src.radiusSum;
    angle = src.angle;
    pointDirection = src.pointDirection;
    pointIndex = src.pointIndex;
    snake = src.snake;
}

CollisionPoint* CollisionPoint::GetNewCollisionPoint() {
    auto& pool = CollisionPointsPool();
    CollisionPoint* p = nullptr;
    if (pool.empty()) {
        p = new CollisionPoint();
    } else {
        p = pool.back();
        pool.pop_back();
    }
    p->Disposed = false;
    return p;
}

void CollisionPoint::DisposeCollisionPoint(CollisionPoint* p) {
    // The flag makes a second dispose harmless: pushed twice, one record would later be handed to
    // two users.
    if (p == nullptr || p->Disposed) return;
    p->Reset();
    p->Disposed = true;
    CollisionPointsPool().push_back(p);
}

std::size_t CollisionPoint::PoolSize() { return CollisionPointsPool().size(); }

// Nulls sort first. Squared distances order like plain ones, so no root is needed, and two
// different records at the same distance compare as equal.
int CollisionPoint::CompareByDistance::Compare(CollisionPoint* const& a, CollisionPoint* const& b) const {
    if (a == b) return 0;
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    return Sign(a->rawDistanceSqr * 10.0f, b->rawDistanceSqr * 10.0f);
}

int CollisionPoint::CompareByAngle::Compare(CollisionPoint* const& a, CollisionPoint* const& b) const {
    if (a == b) return 0;
    if (a == nullptr) return -1;
    if (b == nullptr) return 1;
    return Sign(a->angle, b->angle);
}

// Without a view, a body of 10 points gives 9 and an empty one gives -1.
int LastDrawnSnakePointIndex(const Arena::ISnake& snake) {
    const Arena::ISnakeView* view = snake.View();
    return view != nullptr ? view->SmoothedLastSnakePointIndex() : snake.NumBodyPoints() - 1;
}

SnakeCollisionPointsCaster::SnakeCollisionPointsCaster()
    : _collisionPointsDistanceSorted(&_byDistance), _collisionPointsAngleSorted(&_byAngle) {}

SnakeCollisionPointsCaster::~SnakeCollisionPointsCaster() { DisposeCastResults(); }

bool SnakeCollisionPointsCaster::RetrieveSnakePointCondition(const Arena::SnakePoint* snakePoint,
                                                             const Arena::ISnake* caster) {
    if (snakePoint == nullptr || snakePoint->OwnerSnake == nullptr) return false;
    const Arena::ISnake& owner = *snakePoint->OwnerSnake;
    // The last drawn point itself is left out: with last index 9, points 0 to 8 pass. The caster's
    // own body never counts.
    return snakePoint->pointIndexInSnake <= LastDrawnSnakePointIndex(owner) - 1 && !snakePoint->spawning &&
           !snakePoint->dying && &owner != caster;
}

void SnakeCollisionPointsCaster::SnakePointsCastDelegate(SpatialGridRetrieveInput& input,
                                                         const Arena::SnakePoint* point) {
    if (point == nullptr || point->OwnerSnake == nullptr || point->OwnerSnake->IsDead()) return;
    const float moveAngle = point->MoveAngle();
    // Checked before a record is taken, so a bad point costs nothing from the pool and is only
    // counted.
    if (!std::isfinite(point->posX) || !std::isfinite(point->posY) || !std::isfinite(moveAngle)) {
        ++_numSkippedNonFinite;
        return;
    }
    const float dx = point->posX - input.casterSnakeHeadPositionPos.x;
    const float dy = point->posY - input.casterSnakeHeadPositionPos.y;
    const float q = dx * dx + dy * dy;
    // The edge counts as inside: with the head at (0, 0) and radius 5, a point at (3, 4) gives 25
    // <= 25 and is kept.
    if (!(q <= input.radiusSqr)) return;
    float angle = std::atan2(dy, dx);
    // atan2 returns negative angles below the x axis; a point straight down at -pi/2 becomes
    // 3pi/2, so sorting by angle runs once round the circle.
    if (angle < 0.0f) angle += Framework::Math::GeomUtils::TWO_PI;
    CollisionPoint* record = CollisionPoint::GetNewCollisionPoint();
    record->Fill(*point, point->OwnerSnake, q, point->Radius() + input.casterSnakeRadius, angle);
    // A record the set refuses is held by nobody else, so it goes straight back to the pool.
    if (!_lastUsedSet->Add(record)) CollisionPoint::DisposeCollisionPoint(record);
}

void SnakeCollisionPointsCaster::Cast(DataStructures::SpatialGrid* grid, Arena::ISnake* caster, float radius,
                                      PointsSet& set) {
    // Only the last used set is remembered for release, so a second cast on top of held results
    // could strand the first set's records.
    if (!_resultsDisposed) throw std::logic_error("Previous results is not disposed");
    _numSkippedNonFinite = 0;
    if (grid == nullptr || caster == nullptr) return;
    // From here the results count as held, even if nothing is found or the head is not finite, so
    // the caller must still dispose them.
    _resultsDisposed = false;
    const Engine::Vector2 head = caster->Head().Position();
    _retrieveInput.casterSnakeRadius = caster->Radius();
    _retrieveInput.casterSnakeHeadPositionPos = head;
    _retrieveInput.radiusSqr = radius * radius;
    _snakeCaster = caster;
    _lastUsedSet = &set;
    // A head off the numbers has no box to ask the grid about.
    if (!std::isfinite(head.x) || !std::isfinite(head.y) || !std::isfinite(radius)) return;
    // The box encloses the circle, so its corners can yield points beyond the radius; the
    // delegate's distance test removes them.
    grid->RetrieveInOut<Arena::SnakePoint>(
        head.x - radius, head.y - radius, head.x + radius, head.y + radius,
        [this](Arena::SnakePoint* p) { return RetrieveSnakePointCondition(p, _snakeCaster); }, _retrieveInput,
        [this](SpatialGridRetrieveInput& in, Arena::SnakePoint* p) { SnakePointsCastDelegate(in, p); });
}

void SnakeCollisionPointsCaster::CastCircleAndSortByDistance(DataStructures::SpatialGrid* grid,
                                                             Arena::ISnake* caster, float radius) {
    Cast(grid, caster, radius, _collisionPointsDistanceSorted);
}

void SnakeCollisionPointsCaster::CastCircleAndSortByAngle(DataStructures::SpatialGrid* grid, Arena::ISnake* caster,
                                                          float radius) {
    Cast(grid, caster, radius, _collisionPointsAngleSorted);
}

// Sizes the vector to the set before copying. The pointers are the set's own records, so they must
// not be used after DisposeCastResults.
int SnakeCollisionPointsCaster::CopyOut(const PointsSet& set, std::vector<CollisionPoint*>& out) const {
    out.resize(static_cast<std::size_t>(set.Count()));
    set.CopyTo(out);
    return set.Count();
}

int SnakeCollisionPointsCaster::CastCircleAndSortByDistance(DataStructures::SpatialGrid* grid,
                                                            Arena::ISnake* caster, float radius,
                                                            std::vector<CollisionPoint*>& outSortedResults) {
    // Cast makes the same check, but a null grid returns before reaching it; here held results
    // throw either way.
    if (!_resultsDisposed) throw std::logic_error("Previous results is not disposed");
    // The vector is left untouched, so go by the returned count and not by its size.
    if (grid == nullptr) return 0;
    Cast(grid, caster, radius, _collisionPointsDistanceSorted);
    return CopyOut(_collisionPointsDistanceSorted, outSortedResults);
}

int SnakeCollisionPointsCaster::CastCircleAndSortByAngle(DataStructures::SpatialGrid* grid, Arena::ISnake* caster,
                                                         float radius,
                                                         std::vector<CollisionPoint*>& outSortedResults) {
    if (!_resultsDisposed) throw std::logic_error("Previous results is not disposed");
    if (grid == nullptr) return 0;
    Cast(grid, caster, radius, _collisionPointsAngleSorted);
    return CopyOut(_collisionPointsAngleSorted, outSortedResults);
}

void SnakeCollisionPointsCaster::DisposeCastResults() {
    if (_lastUsedSet != nullptr) {
        // Each record goes back to the pool as the set is emptied. With no cast held the pointer
        // is null and this step is skipped, so calling again is fine.
        _lastUsedSet->Clear([](CollisionPoint* const& p) { CollisionPoint::DisposeCollisionPoint(p); });
    }
    _lastUsedSet = nullptr;
    _snakeCaster = nullptr;
    _resultsDisposed = true;
}

}  // namespace Gameplay
