#pragma once
// The food system as the arena world and the game mode reach it: the spawn
// queue, the live foods and their clock. The food system's controller
// component implements it; tests use a recording double.
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"
#include "gameplay/food/EatTargets.h"

namespace Arena {
class GameModeBase;
class ISnake;
class SnakePoint;
}  // namespace Arena

namespace Gameplay {

class FoodConfig;
class EatablesConfig;

class IEatTargetsController {
    SA_INTERFACE(IEatTargetsController, "Gameplay.IEatTargetsController")

public:
    virtual ~IEatTargetsController() = default;

    virtual void Initialize(FoodConfig* foodConfig, EatablesConfig* config) = 0;
    // Empties the spawn queue, disposes every food, clears the drawing and disposes the food grid.
    virtual void CleanUp() = 0;
    // Advances the clock, spawns the due requests, then runs the mode's food hooks
    // (PreUpdateFoods, UpdateFood per food from last to first, PostUpdateFoods).
    virtual void UpdateFoods(float dt, bool render, Arena::GameModeBase* mode) = 0;

    virtual void SetFoodsSpatialGrid(DataStructures::SpatialGrid* grid) = 0;
    virtual void SetSnakesSpatialGrid(DataStructures::SpatialGrid* grid) = 0;

    virtual const std::vector<EatTargetBase*>& Foods() const = 0;
    virtual int FoodsCount() const = 0;
    // Seconds of food time; spawn requests are due against it.
    virtual float Clock() const = 0;

    // Inserts the request before the first queued one with a later time, else at the end.
    virtual void EnqueueSpawnData(EatTargetsSpawnData& data, float spawnTime) = 0;
    // A request of type Food (Remains when snakeRemains) due at the clock + spawnDelay.
    virtual void EnqueueFoodForSpawn(float x, float y, float spawnDelay, bool snakeRemains, EatTargetsDomain* domain,
                                     bool smoothAppear) = 0;
    // A food placed at once.
    virtual EatTargetBase* AddCustomFood(float size, float value, Engine::Vector2 position, float rotation,
                                         int textureIndex, FoodType foodType, EatTargetsDomain* domain,
                                         bool showSmoothly) = 0;
    virtual EatTargetBase* AddTrace(Arena::SnakePoint* point, bool inheritPointRotation) = 0;
    // The sum of the live foods' values.
    virtual float GetAllFoodsValue() const = 0;
    // The eater is going: items flying into its mouth die at once, before the
    // head point they follow goes back to its pool. The world calls it before
    // disposing a snake.
    virtual void ForgetEater(Arena::ISnake* eater) = 0;
};

}  // namespace Gameplay
