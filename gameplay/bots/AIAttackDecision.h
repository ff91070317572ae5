/*
 * Declares the tuning values for an attack and the decision that acts on them. The values are
 * plain data exposed as JSON fields, and the decision reads them as it runs, so a change takes
 * effect the next time each is used. The decision keeps its target, its chase flag and a set of
 * countdowns between updates.
 */
#pragma once
// The attack decision: chase another snake and cut in front of its head,
// boosting in bursts. It runs only between the brain's StartAggression and
// StopAggression, which nothing in the game calls, so in play it stays idle.
#include "engine/core/Vector.h"
#include "engine/io/Json.h"
#include "gameplay/bots/AIDecisionBase.h"

namespace SnakeAI {

enum class AggressionTargetingType : int { Nearest = 0, Leader = 1, Player = 2 };

// Every field starts at 0 or false.
struct AIBoostedAggressionData {
    bool enabled = false;
    int chance = 0;  // percent
    AggressionTargetingType targetingType = AggressionTargetingType::Nearest;
    // Time between steering corrections during a chase; at 0 the snake steers on every update.
    float reactionTime = 0.0f;
    float cooldown = 0.0f;
    // The length of a chase is drawn between these two when it starts.
    float durationMin = 0.0f;
    float durationMax = 0.0f;
    int speedBoostChance = 0;  // percent
    float speedBoostCooldown = 0.0f;
    float speedBoostDurationMin = 0.0f;
    float speedBoostDurationMax = 0.0f;
    bool speedBoostGradualChanceEnabled = false;
    float speedBoostGradualChanceFactor = 0.0f;

    SA_JSON_FIELDS(AIBoostedAggressionData, enabled, chance, targetingType, reactionTime, cooldown, durationMin,
                   durationMax, speedBoostChance, speedBoostCooldown, speedBoostDurationMin, speedBoostDurationMax,
                   speedBoostGradualChanceEnabled, speedBoostGradualChanceFactor)
};

class AIAttackDecision : public AIDecisionBase {
public:
    AIBoostedAggressionData aggressionData;

    bool Enabled() const override { return aggressionData.enabled; }
    void Update(float deltaTime) override;
    // Restarts only the wait before the next draw; the target and the chase flag stay as they are.
    void Reset() override { _cooldown = aggressionData.cooldown; }

    void ResetAttackTarget();
    void OnTargetDeath() { ResetAttackTarget(); }
    bool IsChasing() const { return _isChasing; }
    // Changes the flag alone. If it is set without a target, the next steering step drops back to
    // waiting.
    void SetIsChasing(bool value) { _isChasing = value; }
    Arena::ISnake* Target() const { return _attackTarget; }
    Engine::Vector2 DecidedDirection() const { return _decidedDirection; }
    Engine::Vector2 ChaseVectorAdjustment() const { return _chaseVectorAdjustment; }
    float ChaseDuration() const { return _chaseDuration; }

    void MakeAttackDecision();
    void ExecuteAttackDecision();

private:
    void FindAttackTarget();
    void AttackTarget();
    void UpdateChaseVector();
    void TryToTriggerSpeedBoost();
    bool ShouldTriggerSpeedBoost() const;
    void ForceTriggerSpeedBoost();
    void ResetSpeedBoost();

    // Not owned. Update dereferences it each time, so the snake must stay alive as an object until
    // the target is reset.
    Arena::ISnake* _attackTarget = nullptr;
    Engine::Vector2 _decidedDirection;
    Engine::Vector2 _chaseVectorAdjustment;
    // Countdowns start at 0, so the first chase picks an offset and steers on its first update.
    float _chaseVectorAdjustmentCooldown = 0.0f;
    float _chaseDuration = 0.0f;
    float _speedBoostCooldown = 0.0f;
    float _speedBoostDuration = 0.0f;
    float _reactionTimeCooldown = 0.0f;
    bool _isChasing = false;
};

}  // namespace SnakeAI
