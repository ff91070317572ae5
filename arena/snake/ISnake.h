/*
 * Declares how a snake is set up, driven and observed, together with the countdown used for its
 * boosters. The snake tests show the order of a life: ResetSnake, both configs, EarlyInitialize, a
 * body laid out by SnakeGenerator, SetSpatialGrid, Initialize, then ticks, and Dispose at the end.
 * Within a frame Steering and Accelerate come first, then SnakeFixedUpdate, then SnakeUpdate.
 * Weight and body length are tied by a table in SnakeConfig, but one can run ahead of the other
 * until later ticks catch up. Lost points, burnt weight and weight changes are announced through
 * events, so observers need not poll.
 */
#pragma once
// A snake as the world, the bots, the food, the views and the snapshot see
// it: body points head first, weight (also the score), steering, boost and
// death. SnakeFast is the live implementation. The operations are declared in
// the interface's slot order.
#include <string>
#include <vector>

#include "arena/data_structures/AABB.h"
#include "arena/data_structures/IPoint.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine
namespace DataStructures {
class SpatialGrid;
}
namespace Game::Scripts::Data {
class BotInfo;
}

namespace Arena {

// The types declared ahead here are used below only through pointers and references, so this
// header needs no definitions. A caller that touches their members includes their headers itself.
class ComboManager;
class IEatTarget;
class ISnakeView;
class RuntimeSnakeSkin;
class SnakeConfig;
class SnakePoint;
class SnakeViewConfig;

// BoostersCount is not a booster: it is one past the last value, so an array of that size can be
// indexed by type. A new booster goes before it and raises it by one.
enum class BoosterType : int { Magnet = 0, X5Score = 1, Zoom = 2, Speed = 3, Coin = 4, BoostersCount = 5 };

// Timer of one booster.
class BoosterState {
public:
    bool active = false;
    float timer = 0.0f;  // seconds left
    float duration = 0.0f;

    // Share of the time still left: after Activate(10) and 4 seconds of updates it is 6 / 10 =
    // 0.6. Valid only once Activate has run with a duration above 0, since before that both fields
    // are 0 and the division gives NaN.
    float Progress() const { return timer / duration; }
    // Restarts the countdown and does not extend it: with 3 seconds left, Activate(10) leaves 10
    // seconds, not 13.
    void Activate(float seconds) {
        active = true;
        timer = seconds;
        duration = seconds;
    }
    // Only while active; off once the timer is at or below 0.
    void Update(float dt) {
        if (!active) return;
        // The timer is not clamped at 0: with 0.01 left and a dt of 0.02 it ends at -0.01, and
        // Progress then reads slightly below 0.
        timer -= dt;
        if (timer <= 0.0f) active = false;
    }
    // Off; the timer keeps its value.
    void Reset() { active = false; }
};

// The number at the end of each line is the slot, 0 to 74. An operation inserted in the middle
// shifts the numbers of those after it, so they have to be renumbered along with it.
class ISnake {
public:
    // (snake, point about to be dropped by boosting)
    using LoseParticleEvent = Engine::Event<ISnake*, SnakePoint*>;
    // (snake, drop point, weight burnt: one whole unit)
    using LoseWeightEvent = Engine::Event<ISnake*, SnakePoint*, float>;
    // (snake, weight, gained by eating)
    using WeightChangedEvent = Engine::Event<ISnake*, float, bool>;

    // Virtual, so deleting a snake through an ISnake pointer runs the destructor of the
    // implementation.
    virtual ~ISnake() = default;

    virtual bool IsPlayer() const = 0;                                        // 0
    virtual void SetIsPlayer(bool value) = 0;                                 // 1
    virtual void SetSnakeName(const std::string& name) = 0;                   // 2 (refreshes the name label)
    virtual const std::string& SnakeName() const = 0;                         // 3
    virtual int SnakeRank() const = 0;                                        // 4
    virtual void SetSnakeRank(int rank) = 0;                                  // 5
    virtual float WeightScore() const = 0;                                    // 6
    virtual ISnakeView* View() const = 0;                                     // 7
    virtual RuntimeSnakeSkin* Skin() const = 0;                               // 8
    virtual void SetSkin(RuntimeSnakeSkin* skin) = 0;                         // 9
    virtual void SetSnakeConfig(SnakeConfig* config) = 0;                     // 10
    virtual SnakeConfig* GetSnakeConfig() const = 0;                          // 11
    virtual SnakeViewConfig* GetSnakeViewConfig() const = 0;                  // 12
    virtual void SetSnakeViewConfig(SnakeViewConfig* config) = 0;             // 13
    // The method is const but the point it returns is not, so a caller can move the head through
    // it.
    virtual SnakePoint& Head() const = 0;                                     // 14
    virtual const DataStructures::IPoint& HeadPoint() const = 0;              // 15
    virtual float HeadTargetAngle() const = 0;                                // 16
    virtual float TotalTraveledDistance() const = 0;                          // 17
    virtual Engine::SceneObject* SceneObject() const = 0;                     // 18
    virtual Engine::Transform* Transform() const = 0;                         // 19
    // Hands out a mutable box by reference, so changes made by the caller reach the snake's own
    // bounds.
    virtual DataStructures::AABB& BodyAabb() = 0;                             // 20
    virtual bool InView() const = 0;                                          // 21
    // Called after the body is laid out and before Initialize in the tests' setup order.
    virtual void SetSpatialGrid(DataStructures::SpatialGrid* grid) = 0;       // 22
    virtual float Radius() const = 0;                                         // 23
    virtual void SetRadius(float radius) = 0;                                 // 24
    virtual float Size() const = 0;                                           // 25
    virtual float EatRadius() const = 0;                                      // 26
    virtual void SetRadiusMultiplier(float value) = 0;                        // 27
    // One more than the length passed to the generator: with the shipped tuning length 44 gives 45
    // points.
    virtual int NumBodyPoints() const = 0;                                    // 28
    // The list itself is read-only to callers, but the points it refers to can still be changed.
    // Don't hold an iterator over a tick, because growth and boosting change the number of points.
    virtual const std::vector<SnakePoint*>& Body() const = 0;                 // 29
    virtual SnakePoint& Tail() const = 0;                                     // 30
    virtual float HeadTraveledForNextSwap() const = 0;                        // 31
    virtual void SetHeadTraveledForNextSwap(float distance) = 0;              // 32
    virtual float HeadTraveledForNextSwapFactor() const = 0;                  // 33
    virtual float BodySizeFactor() const = 0;                                 // 34
    virtual float ReduceSizeFactor() const = 0;                               // 35
    virtual Game::Scripts::Data::BotInfo* GetBotInfo() const = 0;             // 36
    virtual void SetBotInfo(Game::Scripts::Data::BotInfo* info) = 0;          // 37
    virtual bool IsDead() const = 0;                                          // 38
    virtual bool IsDeadFinally() const = 0;                                   // 39
    virtual float DeathTimeFactor() const = 0;                                // 40
    virtual bool Invincible() const = 0;                                      // 41
    virtual bool ShieldActive() const = 0;                                    // 42
    virtual float ShieldTimer() const = 0;                                    // 43
    virtual float ShieldTimeNormalized() const = 0;                           // 44
    virtual bool IsAccelerating() const = 0;                                  // 45
    virtual bool IsMovingFast() const = 0;                                    // 46
    virtual float SpeedFactor() const = 0;                                    // 47
    virtual ComboManager& GetComboManager() = 0;                              // 48
    virtual void AddOnLoseParticle(LoseParticleEvent::Listener listener) = 0;    // 49
    // Removal takes the listener itself, not a handle, so whoever subscribes must keep what it
    // passed in to be able to unsubscribe.
    virtual void RemoveOnLoseParticle(const LoseParticleEvent::Listener& l) = 0;  // 50
    virtual void AddOnLoseWeight(LoseWeightEvent::Listener listener) = 0;        // 51
    virtual void RemoveOnLoseWeight(const LoseWeightEvent::Listener& l) = 0;      // 52
    virtual void AddOnWeightChanged(WeightChangedEvent::Listener listener) = 0;   // 53
    virtual void RemoveOnWeightChanged(const WeightChangedEvent::Listener& l) = 0;  // 54
    virtual void EarlyInitialize() = 0;                                       // 55
    // The skin may be null and the shield time 0, as in the tests, which run snakes without any
    // visuals.
    virtual void Initialize(float shieldTime, RuntimeSnakeSkin* skin) = 0;    // 56
    virtual void Dispose() = 0;                                               // 57
    virtual void Kill() = 0;                                                  // 58
    virtual void KillSomeone(ISnake* victim) = 0;                             // 59
    // Comes first in the setup sequence, for a new snake as well as for one reused after Dispose.
    virtual void ResetSnake() = 0;                                            // 60
    // Replaces the weight with the one the body implies. With the shipped tuning a starting weight
    // of 500 picks length 44, and this call then sets the weight to 439.
    virtual void CalculateWeightBasedOnSize() = 0;                            // 61
    virtual void CalculateSizeBasedOnWeight() = 0;                            // 62
    // The body does not have to match at once: a player with 45 points given weight 500 reaches 50
    // points over the following fixed ticks.
    virtual void SetWeight(float weight) = 0;                                 // 63
    virtual BoosterState* GetBoosterState(BoosterType type) = 0;              // 64
    // Takes no duration, so the implementation has to choose the seconds it runs for.
    virtual void ActivateBooster(BoosterType type) = 0;                       // 65
    virtual void AddNPoints(int numPoints) = 0;                               // 66
    virtual void AddTailPoint(SnakePoint* point) = 0;                         // 67
    virtual float Eat(const IEatTarget& food) = 0;                            // 68
    // The reach is a parameter, so a caller can test with a radius other than EatRadius().
    virtual bool CheckEatFood(const IEatTarget& food, float eatRadius) const = 0;  // 69
    virtual void Accelerate() = 0;                                            // 70
    virtual void Steering(float dir) = 0;                                     // 71
    virtual void SteerBy(float byAngle) = 0;                                  // 72
    // Body growth happens in this step: the sizing test runs it alone, without SnakeUpdate, and
    // the player still gains its points.
    virtual void SnakeFixedUpdate(float dt, float time) = 0;                  // 73
    virtual void SnakeUpdate(float dt) = 0;                                   // 74
};

}  // namespace Arena
