#pragma once
// Lays out the body points of a fresh snake before its first tick: in a
// straight line, along a random smooth curve inside a packing circle, or as a
// world snapshot recorded it. Points come from the shared point pool and are
// appended with ISnake::AddTailPoint; the body box is rebuilt here. Scratch
// buffers are static and keep their capacity, so warm layouts allocate nothing.
#include <vector>

#include "engine/core/Vector.h"

namespace DataStructures {
class SpatialGrid;
}

namespace Arena {

class ISnake;
class SnakeConfig;
class SnakeStateData;
class SnakeViewConfig;

class SnakeGenerator {
public:
    // Intermediate points of the random path are laid this far apart.
    static constexpr float PathStride = 300.0f;

    // What the curved layout reads of its packing circle.
    class IPlaceInside {
    public:
        virtual Engine::Vector2 GetRandomPointInside(float boundaryInset) const = 0;

    protected:
        ~IPlaceInside() = default;
    };

    // numPoints + 1 points from startPoint backwards along -angle: the first on
    // the head, then numNormalPoints - 1 one spacing apart, the rest stacked
    // and spawning.
    static void MakeStraightLine(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                                 SnakeViewConfig& snakeViewConfig, ISnake& snake, Engine::Vector2 startPoint,
                                 float angle, int numPoints, int numNormalPoints);

    // Along a random path inside the circle (anything with GetRandomPointInside(inset)).
    template <typename Circle>
    static void MakeCurved(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                           SnakeViewConfig& snakeViewConfig, ISnake& snake, const Circle& placeInside,
                           int needPointsCount) {
        struct Place final : IPlaceInside {
            explicit Place(const Circle& c) : circle(c) {}
            Engine::Vector2 GetRandomPointInside(float inset) const override { return circle.GetRandomPointInside(inset); }
            const Circle& circle;
        } place(placeInside);
        MakeCurvedInside(snakeSpatialGrid, snakeConfig, snakeViewConfig, snake, place, needPointsCount);
    }
    static void MakeCurvedInside(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                                 SnakeViewConfig& snakeViewConfig, ISnake& snake, const IPlaceInside& placeInside,
                                 int needPointsCount);
    // The second half of MakeCurved: resamples the path every spacing and lays
    // min(samples, maxSnakeLength, n) points plus the head along it; nothing
    // with fewer than 2 samples. Returns whether points were laid.
    static bool LayAlongPath(SnakeConfig& snakeConfig, SnakeViewConfig& snakeViewConfig, ISnake& snake,
                             const std::vector<Engine::Vector2>& path, int n);

    // Throws std::invalid_argument naming "snakeSpatialGrid" without a grid.
    // Refuses (false, one error) a record without body parts or with
    // non-finite numbers; pads a short record with its last part; clamps the
    // head's distance since the last shift into [0, spacing).
    static bool MakeFromStateSnapshot(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                                      SnakeViewConfig& snakeViewConfig, ISnake& snake,
                                      const SnakeStateData& snakeStateData);

    static void CorrectPointsCount(int minSnakeLength, int maxSnakeLength, int& numPoints, int& numNormalPoints);

    // The random path of the last curved layout (for tests).
    static const std::vector<Engine::Vector2>& LastPath() { return VectorsBuffer(); }

private:
    static std::vector<Engine::Vector2>& VectorsBuffer();
    static std::vector<Engine::Vector2>& VectorsBuffer2();
};

}  // namespace Arena
