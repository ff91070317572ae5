#pragma once
// The pieces every decision of a bot brain shares: its snake, the brain it
// steers, its cooldown and the timing record its profile gives it.
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/io/Json.h"

namespace Arena {
class IGameWorld;
class ISnake;
}  // namespace Arena

namespace SnakeAI {

// How long a decision waits before it fires again.
struct AIDecisionTime {
    float decisionCooldownMin = 0.0f;
    float decisionCooldownMax = 0.0f;
    std::vector<float> semiRandomDecisionValues;

    // Semi-random: one of the listed values (the min-max range when the list
    // is empty); otherwise uniform in [min, max]. Draws through RandomHelper.
    static float GetDecisionTime(bool semiRandom, const AIDecisionTime& decisionTime);

    SA_JSON_FIELDS(AIDecisionTime, decisionCooldownMin, decisionCooldownMax, semiRandomDecisionValues)
};

// What a decision needs of its brain: the heading it turns the snake toward
// and the boost request it repeats every update.
class IBotSteering {
public:
    virtual ~IBotSteering() = default;
    virtual void SnakeSteerToDirection(float angle, bool drawGizmos) = 0;
    virtual float TargetAngle() const = 0;
    virtual void SetAccelerationEnabled(bool value) = 0;
    virtual bool AccelerationEnabled() const = 0;
};

class AIDecisionBase {
public:
    static constexpr float GIZMOS_DIRECTION_ARROW_LENGTH = 100.0f;

    virtual ~AIDecisionBase() = default;

    // Resolves the world service when the brain did not hand one over.
    virtual void Initialize();
    virtual void Update(float deltaTime) = 0;
    virtual void Reset() = 0;
    virtual bool Enabled() const = 0;

    void SnakeSteerToDirection(float direction);
    void SnakeSteerToDirection(Engine::Vector2 direction);
    void SnakeSteerToPoint(Engine::Vector2 target);
    // Only for the player's snake, whose brain plays in debug runs.
    void DebugLog_Player(std::string_view text) const;

    float Cooldown() const { return _cooldown; }
    // The decision fires at its next update (benches: every brain at once).
    void FireAtNextUpdate() { _cooldown = 0.0f; }

    Arena::ISnake* snake = nullptr;
    IBotSteering* controller = nullptr;
    Arena::IGameWorld* _gameWorld = nullptr;

protected:
    float _cooldown = 0.0f;
};

}  // namespace SnakeAI
