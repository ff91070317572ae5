/*
 * Alternates between waiting and chasing. While waiting, a cooldown runs down to a random draw
 * that may pick a target; while chasing, separate countdowns shift the aim, steer, end the chase
 * and switch the speed boost. Update chooses the branch from _isChasing, and ResetAttackTarget is
 * the way back to waiting. Without a snake nothing runs.
 */
#include "gameplay/bots/AIAttackDecision.h"

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "framework/utils/RandomHelper.h"

namespace SnakeAI {

using Framework::Utils::RandomHelper;

void AIAttackDecision::Update(float deltaTime) {
    if (snake == nullptr) return;
    // Checked first, so that a dead target drops the chase before any steering uses it.
    if (_attackTarget != nullptr && _attackTarget->IsDead()) OnTargetDeath();
    if (!_isChasing) {
        _cooldown -= deltaTime;
        if (_cooldown <= 0.0f) MakeAttackDecision();
        return;
    }
    // A chase of the leader lasts only while the target still leads.
    if (aggressionData.targetingType == AggressionTargetingType::Leader &&
        (_gameWorld == nullptr || _attackTarget != _gameWorld->LeaderSnake())) {
        ResetAttackTarget();
    }
    _chaseVectorAdjustmentCooldown -= deltaTime;
    if (_chaseVectorAdjustmentCooldown <= 0.0f) {
        // Runs ahead of the steering step, so a new offset counts in the same update.
        UpdateChaseVector();
        _chaseVectorAdjustmentCooldown = 1.0f;
    }
    _reactionTimeCooldown -= deltaTime;
    if (_reactionTimeCooldown <= 0.0f) {
        AttackTarget();
        _reactionTimeCooldown = aggressionData.reactionTime;
    }
    _chaseDuration -= deltaTime;
    if (_chaseDuration <= 0.0f) ResetAttackTarget();
    _speedBoostCooldown -= deltaTime;
    if (_speedBoostCooldown > 0.0f) return;
    _speedBoostDuration -= deltaTime;
    // When a burst runs out, the draw either starts another at once or turns acceleration off and
    // begins the cooldown.
    if (_speedBoostDuration <= 0.0f) TryToTriggerSpeedBoost();
}

void AIAttackDecision::ResetAttackTarget() {
    _attackTarget = nullptr;
    _isChasing = false;
    Reset();
}

void AIAttackDecision::MakeAttackDecision() {
    // The draw is on a scale of 100, so a chance of 30 wins when the number falls below 30.
    if (RandomHelper::Float(100.0f) < static_cast<float>(aggressionData.chance)) ExecuteAttackDecision();
    // The cooldown restarts whether the draw won or lost; otherwise a loss would be drawn again on
    // the next update.
    Reset();
}

void AIAttackDecision::ExecuteAttackDecision() {
    _isChasing = false;
    FindAttackTarget();
    if (_attackTarget == nullptr) return;
    _isChasing = true;
    // Seeded like every other draw, so a seeded run repeats.
    _chaseDuration = RandomHelper::RangeFull(aggressionData.durationMin, aggressionData.durationMax);
}

void AIAttackDecision::FindAttackTarget() {
    _attackTarget = nullptr;
    if (_gameWorld == nullptr) return;
    switch (aggressionData.targetingType) {
        case AggressionTargetingType::Player:
            _attackTarget = _gameWorld->PlayerSnake();
            break;
        case AggressionTargetingType::Leader:
            _attackTarget = _gameWorld->LeaderSnake();
            break;
        case AggressionTargetingType::Nearest:
            _attackTarget = _gameWorld->GetNearestSnake(snake->Head().Position(), snake);
            break;
    }
}

void AIAttackDecision::AttackTarget() {
    // Reached when the leader check in Update has just dropped the target in the same pass.
    if (_attackTarget == nullptr) {
        ResetAttackTarget();
        return;
    }
    // Aims ahead of the target's head. With the target at (100, 0) moving along (1, 0) and both
    // radii 10, the lead is 2 x 20 = 40, so the aim is (140, 0) plus the offset.
    const Arena::SnakePoint& targetHead = _attackTarget->Head();
    const Engine::Vector2 aim = targetHead.Position() +
                                targetHead.HeadMoveDirection() * (2.0f * (_attackTarget->Radius() + snake->Radius())) +
                                _chaseVectorAdjustment;
    _decidedDirection = aim - snake->Head().Position();
    SnakeSteerToDirection(_decidedDirection);
}

void AIAttackDecision::UpdateChaseVector() {
    const float x = RandomHelper::Sign() * 20.0f;
    const float y = RandomHelper::Sign() * 20.0f;
    _chaseVectorAdjustment = {x, y};
}

void AIAttackDecision::TryToTriggerSpeedBoost() {
    if (ShouldTriggerSpeedBoost()) {
        ForceTriggerSpeedBoost();
    } else {
        ResetSpeedBoost();
    }
}

bool AIAttackDecision::ShouldTriggerSpeedBoost() const {
    // The two settings use different scales: a factor of 0.3 has the same odds as a chance of 30.
    if (aggressionData.speedBoostGradualChanceEnabled) {
        return RandomHelper::Float(1.0f) < aggressionData.speedBoostGradualChanceFactor;
    }
    return RandomHelper::Float(100.0f) < static_cast<float>(aggressionData.speedBoostChance);
}

void AIAttackDecision::ForceTriggerSpeedBoost() {
    _speedBoostDuration =
        RandomHelper::RangeFull(aggressionData.speedBoostDurationMin, aggressionData.speedBoostDurationMax);
    if (controller != nullptr) controller->SetAccelerationEnabled(true);
}

void AIAttackDecision::ResetSpeedBoost() {
    _speedBoostCooldown = aggressionData.speedBoostCooldown;
    if (controller != nullptr) controller->SetAccelerationEnabled(false);
}

}  // namespace SnakeAI
