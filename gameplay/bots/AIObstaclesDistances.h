#pragma once
// A bot's radar: a ring of angular sectors around the head, each holding the
// free distance to the nearest body, head or wall seen along it. Sectors are
// stamped with a refresh counter shared by every sensor instead of being
// cleared, so a refresh touches only the sectors near obstacles and a
// sector reads as untouched as soon as any sensor has refreshed since.
#include <vector>

#include "engine/core/Vector.h"
#include "gameplay/bots/SnakeCollisionPointsCaster.h"

namespace DataStructures {
class SpatialGrid;
}
namespace Arena {
class IGameWorld;
class ISnake;
class SnakePoint;
enum class GameMapType : int;
}  // namespace Arena

namespace Gameplay {

class AIObstaclesDistances {
public:
    enum class ObstacleType : int { None = 0, SnakeHead = 1, SnakePart = 2, Wall = 3 };

    // The write side of a sector, for the sensor and for tests that need exact values.
    class ICircleSector {
    public:
        virtual ~ICircleSector() = default;
        virtual void _Reset() = 0;
        virtual void _SetIndex(int index) = 0;
        virtual void _SetAngle(float angle) = 0;
        virtual void _SetDistance(float distance) = 0;
        virtual void _SetNormal(float normal) = 0;
        virtual int UsedAtUpdate() const = 0;
        virtual void SetUsedAtUpdate(int value) = 0;
        virtual void SetObstacleType(ObstacleType type) = 0;
        // The stored value, whether or not the sector is current.
        virtual float StoredDistance() const = 0;
        virtual void _SetSnakeParticle(Arena::ISnake* snake, Engine::Vector2 particlePos,
                                       Engine::Vector2 particleDir) = 0;
    };

    class CircleSector final : public ICircleSector {
    public:
        float Angle() const { return _angle; }
        int Index() const { return _index; }
        float Normal() const { return _normal; }
        bool IsInfinityValue() const;
        float Distance() const;
        Arena::ISnake* Snake() const;
        AIObstaclesDistances::ObstacleType ObstacleType() const;
        float GetDistance(float limit) const;
        Engine::Vector2 GetPoint(float distance) const;
        Engine::Vector2 SnakeParticlePos() const { return _snakeParticlePos; }
        Engine::Vector2 SnakeParticleDir() const { return _snakeParticleDir; }

        void _Reset() override;
        void _SetIndex(int index) override { _index = index; }
        void _SetAngle(float angle) override { _angle = angle; }
        void _SetDistance(float distance) override { _distance = distance; }
        void _SetNormal(float normal) override { _normal = normal; }
        int UsedAtUpdate() const override { return _usedAtUpdate; }
        void SetUsedAtUpdate(int value) override { _usedAtUpdate = value; }
        void SetObstacleType(AIObstaclesDistances::ObstacleType type) override { _obstacleType = type; }
        float StoredDistance() const override { return _distance; }
        void _SetSnakeParticle(Arena::ISnake* snake, Engine::Vector2 particlePos,
                               Engine::Vector2 particleDir) override;

    private:
        bool Valid() const;
        int _index = 0;
        float _angle = 0.0f;
        float _distance = 0.0f;
        float _normal = 0.0f;
        int _usedAtUpdate = -1;
        AIObstaclesDistances::ObstacleType _obstacleType = AIObstaclesDistances::ObstacleType::None;
        Engine::Vector2 _snakeParticlePos;
        Engine::Vector2 _snakeParticleDir;
        Arena::ISnake* _snake = nullptr;
    };

    // What a refresh needs of the world: the snakes' grid and the walls.
    struct Surroundings {
        DataStructures::SpatialGrid* snakesGrid = nullptr;
        Arena::GameMapType mapType{};
        Engine::Vector2 fieldCenter;
        float fieldRadius = 0.0f;
        bool hasWalls = false;
    };
    static Surroundings SurroundingsOf(const Arena::IGameWorld& gameWorld);

    explicit AIObstaclesDistances(int numSectors);

    int NumSectors() const { return _numSectors; }
    float SectorSizeRadians() const { return _sectorSizeRadians; }
    static int UpdateIndex() { return _updateIndex; }

    void CalculateDistances(const Arena::IGameWorld& gameWorld, Arena::ISnake& snakeCaster, float scanDistance,
                            float wallScanDistance);
    void CalculateDistances(const Surroundings& surroundings, Arena::ISnake& snakeCaster, float scanDistance,
                            float wallScanDistance);

    // A refresh from body points gathered without the grid, nearest first
    // (no walls): the same sectors as CalculateDistances for the same points.
    void CalculateDistancesFromPoints(const std::vector<const CollisionPoint*>& distanceSorted,
                                      Arena::ISnake& snakeCaster, float scanDistance);

    // Halves round to the even index; N maps to 0; a non-finite angle throws.
    int GetSectorIndexByAngle(float angle) const;
    CircleSector& GetSector(float angleRad) { return _sectors[static_cast<std::size_t>(GetSectorIndexByAngle(angleRad))]; }
    const CircleSector& GetSector(float angleRad) const {
        return _sectors[static_cast<std::size_t>(GetSectorIndexByAngle(angleRad))];
    }
    CircleSector& GetSectorAt(int index) { return _sectors[static_cast<std::size_t>(index)]; }
    const CircleSector& GetSectorAt(int index) const { return _sectors[static_cast<std::size_t>(index)]; }
    float GetClosestDistanceInSectors(float middleAngle, float angleDispersion) const;

    // The sectors from startAngle to endAngle, both ends included, across the seam.
    template <typename Visit>
    void ForEachSectorInRange(float startAngle, float endAngle, Visit&& visit) {
        int s = 0;
        int count = 0;
        SectorRange(startAngle, endAngle, s, count);
        for (int i = 0; i <= count; ++i) visit(_sectors[static_cast<std::size_t>((s + i) % _numSectors)]);
    }
    void SectorRange(float startAngle, float endAngle, int& start, int& count) const;

    static Engine::Vector2 CalculateSnakePointOuterPoint(Engine::Vector2 headPos, Engine::Vector2 pointDirection,
                                                         Engine::Vector2 pointPosition, float pointRadius,
                                                         float& side);
    static Engine::Vector2 CalculateSnakePointOuterPoint(Engine::Vector2 headPos, const Arena::SnakePoint& point,
                                                         float& side);
    static Engine::Vector2 CalculateSnakePointOuterPoint(Engine::Vector2 headPos, const CollisionPoint& point,
                                                         float& side);

    const CollisionPoint* ClosestSnakeCollisionPoint() const { return _closestSnakeCollisionPoint; }
    Engine::Vector2 ClosestSnakePartPosition() const { return _closestSnakePartPosition; }
    Engine::Vector4 WallsOverlaps() const { return _wallsOverlaps; }
    int NumOverlaps() const { return _numOverlaps; }
    int NumWallOverlaps() const { return _numWallOverlaps; }
    const SnakeCollisionPointsCaster& Caster() const { return _collisionPointsCaster; }

private:
    void ProcessBodyPoint(const CollisionPoint& point, Engine::Vector2 head, float casterRadius, float scanDistance);
    void FillCircleSide(Engine::Vector2 head, float casterRadius, float wallScanDistance, Engine::Vector2 lineA,
                        Engine::Vector2 lineB, float middleAngle);
    void SquareWalls(const Surroundings& s, Engine::Vector2 head, float casterRadius, float wallScanDistance);
    void RoundWalls(const Surroundings& s, Engine::Vector2 head, float casterRadius, float wallScanDistance);
    void Stamp(CircleSector& sector) const;

    static inline int _updateIndex = -1;
    std::vector<CircleSector> _sectors;
    float _sectorSizeRadians = 0.0f;
    int _numSectors = 0;
    SnakeCollisionPointsCaster _collisionPointsCaster;
    CollisionPoint _closestSnakeCollisionPointCopy;
    const CollisionPoint* _closestSnakeCollisionPoint = nullptr;
    Engine::Vector2 _closestSnakePartPosition;
    Engine::Vector4 _wallsOverlaps;
    int _numOverlaps = 0;
    int _numWallOverlaps = 0;
};

}  // namespace Gameplay
