#pragma once
// Which body points of other snakes lie within a radius of a snake's head?
// The answer is a set of pooled records, ordered by distance or by angle,
// held until the asker releases them. Nothing is allocated once the record,
// node and stack pools have grown.
#include <cstddef>

#include "arena/data_structures/SortedSetCached.h"
#include "engine/core/Vector.h"

namespace DataStructures {
class SpatialGrid;
}
namespace Arena {
class ISnake;
class SnakePoint;
}  // namespace Arena

namespace Gameplay {

// One body point as seen from the caster's head; lives in a shared pool.
class CollisionPoint {
public:
    bool Disposed = false;
    float _x = 0.0f;
    float _y = 0.0f;
    float _radius = 0.0f;
    float rawDistanceSqr = 0.0f;
    float radiusSum = 0.0f;
    float angle = 0.0f;  // [0, 2pi) from the caster's head to the centre
    Engine::Vector2 pointDirection{1.0f, 0.0f};
    int pointIndex = 0;
    Arena::ISnake* snake = nullptr;

    Engine::Vector2 Position() const { return {_x, _y}; }
    float Radius() const { return _radius; }
    bool IsHead() const { return pointIndex == 0; }

    void Reset() { snake = nullptr; }
    void Fill(const Arena::SnakePoint& point, Arena::ISnake* owner, float distanceSqr, float radiusSum_,
              float angleFromCasterToPoint);
    // Every field but Disposed.
    void Copy(const CollisionPoint& src);

    static CollisionPoint* GetNewCollisionPoint();
    static void DisposeCollisionPoint(CollisionPoint* p);
    static std::size_t PoolSize();

    class CompareByDistance final : public DataStructures::IComparer<CollisionPoint*> {
    public:
        int Compare(CollisionPoint* const& a, CollisionPoint* const& b) const override;
    };
    class CompareByAngle final : public DataStructures::IComparer<CollisionPoint*> {
    public:
        int Compare(CollisionPoint* const& a, CollisionPoint* const& b) const override;
    };
};

// The last point that counts as drawn: the view's smoothed tail, or the whole
// body for a snake without a view (the headless world).
int LastDrawnSnakePointIndex(const Arena::ISnake& snake);

class SnakeCollisionPointsCaster {
public:
    struct SpatialGridRetrieveInput {
        float casterSnakeRadius = 0.0f;
        Engine::Vector2 casterSnakeHeadPositionPos;
        float radiusSqr = 0.0f;
    };
    using PointsSet = DataStructures::SortedSetCached<CollisionPoint*>;

    SnakeCollisionPointsCaster();
    ~SnakeCollisionPointsCaster();
    SnakeCollisionPointsCaster(const SnakeCollisionPointsCaster&) = delete;
    SnakeCollisionPointsCaster& operator=(const SnakeCollisionPointsCaster&) = delete;

    // Raise "Previous results is not disposed" while results are held; a
    // missing grid does nothing.
    void CastCircleAndSortByDistance(DataStructures::SpatialGrid* snakesSpatialGrid, Arena::ISnake* snakeCaster,
                                     float radius);
    void CastCircleAndSortByAngle(DataStructures::SpatialGrid* snakesSpatialGrid, Arena::ISnake* snakeCaster,
                                  float radius);
    int CastCircleAndSortByDistance(DataStructures::SpatialGrid* snakesSpatialGrid, Arena::ISnake* snakeCaster,
                                    float radius, std::vector<CollisionPoint*>& outSortedResults);
    int CastCircleAndSortByAngle(DataStructures::SpatialGrid* snakesSpatialGrid, Arena::ISnake* snakeCaster,
                                 float radius, std::vector<CollisionPoint*>& outSortedResults);
    void DisposeCastResults();

    const PointsSet& DistanceSortedResultPoints() const { return _collisionPointsDistanceSorted; }
    const PointsSet& AngleSortedResultPoints() const { return _collisionPointsAngleSorted; }
    bool ResultsHeld() const { return !_resultsDisposed; }
    // Points of the last cast left out because their position or angle was not finite.
    int NumSkippedNonFinite() const { return _numSkippedNonFinite; }

    static bool RetrieveSnakePointCondition(const Arena::SnakePoint* snakePoint, const Arena::ISnake* caster);

private:
    void Cast(DataStructures::SpatialGrid* grid, Arena::ISnake* caster, float radius, PointsSet& set);
    int CopyOut(const PointsSet& set, std::vector<CollisionPoint*>& out) const;
    void SnakePointsCastDelegate(SpatialGridRetrieveInput& input, const Arena::SnakePoint* point);

    CollisionPoint::CompareByDistance _byDistance;
    CollisionPoint::CompareByAngle _byAngle;
    PointsSet _collisionPointsDistanceSorted;
    PointsSet _collisionPointsAngleSorted;
    SpatialGridRetrieveInput _retrieveInput;
    Arena::ISnake* _snakeCaster = nullptr;
    bool _resultsDisposed = true;
    PointsSet* _lastUsedSet = nullptr;
    int _numSkippedNonFinite = 0;
};

}  // namespace Gameplay
