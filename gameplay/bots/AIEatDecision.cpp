/*
 * Steers the snake toward food whenever its cooldown runs out. A firing clears the boost, gathers
 * candidates from the food grid into _retrieveFoodData through RetrieveFoodHandler, picks one
 * target and checks the obstacle sensor before steering. Candidates are split by value and by
 * whether they lie within 45 degrees of the movement direction.
 */
#include "gameplay/bots/AIEatDecision.h"

#include <cmath>

#include "arena/data/SnakeAIDebug.h"
#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "framework/math/GeomUtils.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/FoodModel.h"

namespace SnakeAI {

using Engine::Vector2;
using Framework::Math::GeomUtils;

namespace {
constexpr float kRad2Deg = 57.29578f;

// Unsigned angle between two vectors, degrees; 0 when either is (nearly) zero.
float AngleBetweenDeg(Vector2 a, Vector2 b) {
    // Both squared lengths are multiplied before the single square root; the test also keeps the
    // division away from zero.
    const float denom = a.SqrMagnitude() * b.SqrMagnitude();
    if (denom < 1e-15f) return 0.0f;
    float c = Vector2::Dot(a, b) / std::sqrt(denom);
    // Rounding can push the cosine just past 1, where acos would return NaN.
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * kRad2Deg;
}
}  // namespace

// Clears only the results of a search; the head position, direction and radius are filled in by
// DoEatAction. FLT_MAX lets the first candidate win any distance test.
void AIEatDecision::RetrieveFoodData::Reset() {
    closestFoodDist = FLT_MAX;
    closestFood = nullptr;
    directInViewClosestFoodDist = FLT_MAX;
    directInViewClosestFood = nullptr;
    numVisibleBestFoods = 0;
    bestFoodDistance = FLT_MAX;
    closestBestFood = nullptr;
    directInViewBestFoodDistance = FLT_MAX;
    directInViewBestFood = nullptr;
}

void AIEatDecision::Update(float deltaTime) {
    if (!Enabled()) return;
    _cooldown -= deltaTime;
    if (_cooldown <= 0.0f) {
        DoEatAction();
        // The cooldown is redrawn even when DoEatAction gave up early, and any overshoot below
        // zero is dropped.
        Reset();
    }
}

void AIEatDecision::Reset() { _cooldown = AIDecisionTime::GetDecisionTime(SnakeAIDebug::UseSemiRandom(), decisionTime); }

bool AIEatDecision::IsDirectionToPointSafe(Vector2 food) const {
    const Vector2 v = food - snake->Head().Position();
    // Food at distance 100 with a snake radius of 10 needs the sector's obstacle to be farther
    // than 90.
    return obstaclesDistances->GetSector(GeomUtils::AngleRad(v.x, v.y)).Distance() > v.Magnitude() - snake->Radius();
}

void AIEatDecision::RetrieveFoodHandler(RetrieveFoodData& data, Gameplay::FoodModel* food) const {
    if (food == nullptr || !food->alive || !food->Eatable() || food->Eaten()) return;
    const Vector2 v = food->Position() - data.headPos;
    // Distances are kept squared throughout the search, which orders them the same way without a
    // root.
    const float q = v.SqrMagnitude();
    const bool inView = AngleBetweenDeg(v, data.snakeDirection) <= 45.0f;
    if (inView && q < data.directInViewClosestFoodDist) {
        data.directInViewClosestFoodDist = q;
        data.directInViewClosestFood = food;
    }
    if (q < data.closestFoodDist) {
        data.closestFoodDist = q;
        data.closestFood = food;
    }
    if (food->value > _thresholdValueForBestFood) {
        // A replacement must be both at least as valuable and nearer, so a richer food farther
        // away does not displace the one held, and the outcome can depend on the visiting order.
        if ((data.closestBestFood == nullptr || food->value >= data.closestBestFood->value) &&
            q < data.bestFoodDistance) {
            data.bestFoodDistance = q;
            data.closestBestFood = food;
        }
        if (inView && (data.directInViewBestFood == nullptr || food->value >= data.directInViewBestFood->value)) {
            // Counts foods in view that match or beat the value held at that moment, even if they
            // are farther off and do not replace it.
            ++data.numVisibleBestFoods;
            if (q < data.directInViewBestFoodDistance) {
                data.directInViewBestFoodDistance = q;
                data.directInViewBestFood = food;
            }
        }
    }
}

void AIEatDecision::DoEatAction() {
    // Boost has to be earned again at each firing; the early returns below leave it off.
    if (controller != nullptr) controller->SetAccelerationEnabled(false);
    const Arena::SnakePoint& head = snake->Head();
    const Vector2 h = head.Position();
    const float r = snake->Radius();
    const float s = eatData.searchFoodRadius;
    RetrieveFoodData& data = _retrieveFoodData;
    data.obstaclesDistances = obstaclesDistances;
    data.headPos = h;
    data.snakeRadius = r;
    data.snakeDirection = head.HeadMoveDirection();
    data.Reset();
    // Only food worth more than the configured maximum counts as best; without a config nothing
    // can exceed FLT_MAX.
    _thresholdValueForBestFood =
        eatablesConfig != nullptr ? eatablesConfig->FoodConfig().value.Max() : FLT_MAX;

    DataStructures::SpatialGrid* grid = foodGrid;
    if (grid == nullptr && _gameWorld != nullptr) grid = _gameWorld->FoodSpatialGrid();
    if (grid == nullptr) return;
    // Half the side of a square, not a radius: with 10 and 100 it is 110, and food in a corner can
    // be about 155 away.
    const float box = r + s;
    grid->RetrieveInOut<Gameplay::FoodModel>(h.x - box, h.y - box, h.x + box, h.y + box, data,
                                              [this](RetrieveFoodData& d, Gameplay::FoodModel* f) {
                                                  RetrieveFoodHandler(d, f);
                                              });

    const bool best = data.closestBestFood != nullptr || data.directInViewBestFood != nullptr;
    Gameplay::FoodModel* target = nullptr;
    if (best) {
        // Best food wins over ordinary food even when it lies out of view; within each group, food
        // in view wins over nearer food elsewhere.
        target = data.directInViewBestFood != nullptr ? data.directInViewBestFood : data.closestBestFood;
    } else {
        target = data.directInViewClosestFood != nullptr ? data.directInViewClosestFood : data.closestFood;
    }
    if (target == nullptr) return;
    const Vector2 toTarget = target->Position() - h;
    // Needs open space beyond half the search radius toward the target, however near the food is.
    // A refused target is not replaced by the next candidate.
    if (!(obstaclesDistances->GetSector(GeomUtils::AngleRad(toTarget.x, toTarget.y)).Distance() > s * 0.5f)) return;
    if (best && eatData.canAccelerateToFood && data.numVisibleBestFoods >= 2 &&
        AngleBetweenDeg(toTarget, data.snakeDirection) <= 45.0f && controller != nullptr) {
        controller->SetAccelerationEnabled(true);
    }
    if (IsDirectionToPointSafe(target->Position())) SnakeSteerToPoint(target->Position());
}

}  // namespace SnakeAI
