/*
 * Holds the tuning constants, the per-bot state and the update steps of the controller. The owner
 * sets snake, world and emojiData, then calls Update with the elapsed seconds. The steps pass
 * results through members: the pooled points go from FillCollisionPoints to CheckCollisions, and
 * the search record goes from FindBestFood to the choice of a food boost. Snake, world and food
 * are plain pointers that the controller does not delete.
 */
#pragma once
// The bot brain of the older world: steers an older snake by writing its
// target angle, dodges nearby bodies and heads with side rules, picks food by
// value, and boosts on timers. Its difficulty is three numbers in [0, 1]:
// aggression, defence and intellect (-1: drawn at random).
#include <vector>

#include "arena/data_structures/AABB.h"
#include "arena/data_structures/ObjectsPool.h"
#include "engine/core/Vector.h"

namespace Arena {
class IFoodOld;
class IGameWorld;
class Snake;
}  // namespace Arena

namespace Gameplay {

class EmojiData;

class AiController {
public:
    static constexpr float ArcSize = 0.3926991f;  // pi / 8: 16 arcs
    static constexpr int NumArcs = 16;
    static constexpr float FoodAccelSize = 40.0f;
    static constexpr float FoodAccelAngle = 1.0471976f;
    static constexpr float FoodSearchInterval = 0.2f;
    static constexpr float FoodRoundSize = 5.0f;
    static constexpr float FoodRoundAngle = 0.3926991f;
    static constexpr float FoodSmallSize = 10.0f;
    static constexpr float RearHeadDir = 1.5707964f;
    static constexpr float DodgeAngle = 0.7853982f;  // pi / 4
    // Only gives the heading line a direction; the side test looks at the sign, so the length does
    // not decide it.
    static constexpr float HeadingLength = 300.0f;
    static constexpr int CollisionPointsPoolSize = 32;
    static constexpr int PointsStep = 4;
    // With a step of 4, points 0 and 4 are the ones counted as head.
    static constexpr int HeadPointIndexLimit = 5;
    static constexpr float MinFoodSize = 15.0f;
    static constexpr float FoodBoostValue = 0.8f;
    static constexpr float FoodBoostPause = 25.0f;
    static constexpr float RandomFactorMax = 1.05f;

    struct CollisionPoint {
        float x = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
        float distance = 0.0f;
        float angle = 0.0f;
        bool isHead = false;
        Arena::Snake* snake = nullptr;
        // Clears only the snake pointer and the head flag; the numbers stay until copy overwrites
        // the whole record on reuse.
        void reset() {
            snake = nullptr;
            isHead = false;
        }
        void copy(const CollisionPoint& src) { *this = src; }
    };

    // Working record of a food search, handed to the grid's callback. Reset must run before a
    // search: with the initial distance of 0 no food would count as nearer. It leaves headPos and
    // intellect alone, so FindBestFood fills them itself.
    struct RetrieveFoodData {
        Engine::Vector2 headPos;
        float bestFoodDistance = 0.0f;
        float bestFoodValue = 0.0f;
        Arena::IFoodOld* closestBestFood = nullptr;
        float intellect = 0.0f;
        void Reset();
    };

    AiController(float aggresion, float defence, float intellect);
    // A copy would hold pointers to the same pooled points as the original.
    AiController(const AiController&) = delete;
    AiController& operator=(const AiController&) = delete;

    // Update does nothing while this is null, but CheckCollisions and the dodge steps use it
    // directly and need it set.
    Arena::Snake* snake = nullptr;
    // Null gives no collision points and no food.
    Arena::IGameWorld* world = nullptr;
    EmojiData* emojiData = nullptr;

    void setBotDifficulty(float aggression, float defence, float intellect);
    void Update(float dt);
    void DrawGizmos() const;

    float Aggression() const { return _aggression; }
    float Defence() const { return _defense; }
    float Intellect() const { return _intellect; }
    float RearHeadAngle() const { return _rearHeadAngle; }
    float DetectObstaclesRadiusMultiplier() const { return _detectObstaclesRadiusMultiplier; }
    float TimedBoostingInterval() const { return _timedBoostingInterval; }
    float BotHeadMultiplierOnMaxSpeed() const { return _botHeadMultiplierOnMaxSpeed; }
    float FoodBoostingTimeout() const { return _foodBoostingTimeout; }
    float LastEmojiTime() const { return _lastEmojiTime; }
    bool Boosting() const { return _boosting; }
    bool TimedBoost() const { return _timedBoost; }
    bool FoodBoost() const { return _foodBoost; }
    Arena::IFoodOld* ClosestFood() const { return _closestFood; }
    // Valid until the next fill, which returns the points to the pool.
    const std::vector<CollisionPoint*>& CollisionPoints() const { return _collisionPoints; }

    // The detection radius and the head-to-head one, for the current boost amount.
    float DefenceRadius() const;
    float HeadToHeadDefenceRadius() const;
    // One of the 16 arcs of the angle; out-of-range angles saturate at the ends.
    static int getAngleIndex(float angle);
    // > 0 when p lies left of the line a -> b, < 0 right of it.
    static float pointOrient(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 p);
    static float distToFoodSqr(Engine::Vector2 head, const Arena::IFoodOld& food);

    // The steps of an update, for tests.
    void FillCollisionPoints();
    // Returns true when it steered, which keeps that update from looking for food. It reads the
    // list left by the last FillCollisionPoints.
    bool CheckCollisions();
    Arena::IFoodOld* FindBestFood();
    void avoidCollisionPoint(const CollisionPoint& point);
    void avoidHeadPoint(Engine::Vector2 head);
    void startTimedBoost(float scale);
    void makeFoodBoost();

private:
    Engine::Vector2 DrawnHead() const;
    void UpdateBoostTimers(float dt);
    void SpawnRandomEmoji(float dt);
    static int CompareDistance(const CollisionPoint* a, const CollisionPoint* b);

    float _aggression = 0.0f;
    float _defense = 0.0f;
    float _intellect = 0.0f;
    float _detectObstaclesRadiusMultiplier = 0.0f;
    float _botHeadMultiplierOnMaxSpeed = 0.0f;
    float _rearHeadAngle = 0.0f;
    float _timedBoostingInterval = 0.0f;
    float _lastEmojiTime = 0.0f;
    DataStructures::ObjectsPool<CollisionPoint> _collisionPointsPool{CollisionPointsPoolSize};
    std::vector<CollisionPoint*> _collisionPoints;
    DataStructures::AABB _headAabbToDetectAvoidencePoints;
    // Set in Update from the speed factor; DefenceRadius called on its own uses the value of the
    // last update.
    float _speedMult = 1.0f;
    float _lookForFoodTimer = 0.0f;
    bool _lookForFood = false;
    Arena::IFoodOld* _closestFood = nullptr;
    // Timeouts count down to the next allowed boost, timers to the end of the running one.
    float _timedBoostingTimeout = 0.0f;
    float _timedBoostingTimer = 0.0f;
    bool _timedBoost = false;
    float _foodBoostingTimeout = 0.0f;
    float _foodBoostingTimer = 0.0f;
    bool _foodBoost = false;
    bool _boosting = false;
    RetrieveFoodData _retrieveFoodData;
};

}  // namespace Gameplay
