#pragma once
// Steers a bot toward food: prefers food worth more than any ordinary food
// can be, and food within 45 degrees of the heading; checks on the obstacle
// sensor that the way is free, and may boost toward a rich spot.
#include <cfloat>

#include "engine/core/Vector.h"
#include "gameplay/bots/AIDecisionBase.h"

namespace DataStructures {
class SpatialGrid;
}
namespace Gameplay {
class AIObstaclesDistances;
class EatablesConfig;
class FoodModel;
}  // namespace Gameplay

namespace SnakeAI {

struct AIEatData {
    float searchFoodRadius = 350.0f;
    bool canAccelerateToFood = true;

    SA_JSON_FIELDS(AIEatData, searchFoodRadius, canAccelerateToFood)
};

class AIEatDecision : public AIDecisionBase {
public:
    struct RetrieveFoodData {
        Gameplay::AIObstaclesDistances* obstaclesDistances = nullptr;
        Engine::Vector2 headPos;
        float snakeRadius = 0.0f;
        Engine::Vector2 snakeDirection;
        float closestFoodDist = FLT_MAX;
        Gameplay::FoodModel* closestFood = nullptr;
        float directInViewClosestFoodDist = FLT_MAX;
        Gameplay::FoodModel* directInViewClosestFood = nullptr;
        int numVisibleBestFoods = 0;
        float bestFoodDistance = FLT_MAX;
        Gameplay::FoodModel* closestBestFood = nullptr;
        float directInViewBestFoodDistance = FLT_MAX;
        Gameplay::FoodModel* directInViewBestFood = nullptr;
        void Reset();
    };

    AIDecisionTime decisionTime;
    AIEatData eatData;
    Gameplay::EatablesConfig* eatablesConfig = nullptr;
    Gameplay::AIObstaclesDistances* obstaclesDistances = nullptr;
    // The food grid to scan; the world's when left unset.
    DataStructures::SpatialGrid* foodGrid = nullptr;

    bool Enabled() const override { return snake != nullptr; }
    bool WillExecuted(float deltaTime) const { return Enabled() && _cooldown - deltaTime <= 0.0f; }
    void Update(float deltaTime) override;
    void Reset() override;
    bool IsDirectionToPointSafe(Engine::Vector2 food) const;
    void DoEatAction();
    const RetrieveFoodData& LastScan() const { return _retrieveFoodData; }

private:
    void RetrieveFoodHandler(RetrieveFoodData& data, Gameplay::FoodModel* food) const;

    float _thresholdValueForBestFood = 0.0f;
    RetrieveFoodData _retrieveFoodData;
};

}  // namespace SnakeAI
