/*
 * Steers one bot snake by letting avoidance, eating and attack decisions write a shared heading
 * and boost flag, which Update then applies to the snake. Avoidance comes first, eating runs only
 * when it is not escaping, and a chase suspends both. Avoidance and eating read the same obstacle
 * sensor, which is filled just before a decision that is due. The profile builds the decisions and
 * SetSnake binds them, so both must come before Update.
 */
#include "gameplay/bots/SnakeZorbAIController.h"

#include <algorithm>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "framework/math/GeomUtils.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/emoji/Emoji.h"
#include "gameplay/food/EatablesConfig.h"

namespace SnakeAI {

using Framework::Math::GeomUtils;
using Framework::Utils::RandomHelper;

namespace {
// Rolled once per update, not per second: on average 250 updates pass after the wait runs out,
// about 4 seconds at 60 updates a second.
constexpr float kEmojiChancePerUpdate = 0.004f;
}  // namespace

SnakeZorbAIController::SnakeZorbAIController() : _obstaclesDistances(NumSensorSectors) {
    _lastEmojiTime = static_cast<float>(RandomHelper::Range(1, 7));
    // Resolved before the easy profile is applied, since ApplyProfile hands this pointer to the
    // eat decision.
    _eatablesConfig = ::ServiceLocator::Resolve<Gameplay::EatablesConfig>();
    _emojiData = ::ServiceLocator::Resolve<Gameplay::EmojiData>();
    ApplyEasyProfile();
}

void SnakeZorbAIController::SetDifficultyProfile(AIProfileData* profile) {
    SnakeBotBase::SetDifficultyProfile(profile);
    if (profile != nullptr && profile->Usable()) {
        ApplyProfile(profile->eatTimings, profile->escapeTimings, profile->eatData, profile->boostedAggressionData,
                     *profile->escapeDecision);
    } else {
        ApplyEasyProfile();
    }
}

void SnakeZorbAIController::ApplyEasyProfile() {
    static const AIAvoidObstaclesEasyData easyStyle;
    ApplyProfile(AIProfileData::EasyEatTimings(), AIProfileData::EasyEscapeTimings(), AIProfileData::EasyEatData(),
                 AIBoostedAggressionData{}, easyStyle);
}

void SnakeZorbAIController::ApplyProfile(const AIDecisionTime& eatTimings, const AIDecisionTime& escapeTimings,
                                         const AIEatData& eatData, const AIBoostedAggressionData& aggression,
                                         const AIEscapeDecisionDataBase& style) {
    // The list holds raw pointers, and the next assignment destroys the old avoidance decision, so
    // the list is emptied first. The new decision gets its snake, controller and world only in
    // SetSnake.
    _allDecisionControllers.clear();
    _avoidObstaclesDecision = style.CreateDecision();
    _avoidObstaclesDecision->decisionTime = escapeTimings;
    _avoidObstaclesDecision->obstaclesDistances = &_obstaclesDistances;
    _eatDecision.obstaclesDistances = &_obstaclesDistances;
    _allDecisionControllers.push_back(&_eatDecision);
    _allDecisionControllers.push_back(&_attackDecision);
    _allDecisionControllers.push_back(_avoidObstaclesDecision.get());
    _eatDecision.decisionTime = eatTimings;
    _eatDecision.eatData = eatData;
    _eatDecision.eatablesConfig = _eatablesConfig;
    _attackDecision.aggressionData = aggression;
}

void SnakeZorbAIController::StartAggression() {
    if (!_attackDecision.Enabled()) return;
    _shouldAttack = true;
    _attackDecision.Reset();
}

void SnakeZorbAIController::StopAggression() {
    _shouldAttack = false;
    // With the flag off the attack gets no more updates, yet Update still holds back avoidance and
    // eating while it is chasing, so the target is dropped here.
    _attackDecision.ResetAttackTarget();
}

void SnakeZorbAIController::SpawnRandomEmoji(float dt) {
    if (_snake->IsDead()) return;
    const Arena::ISnakeView* view = _snake->View();
    if (view == nullptr || !view->IsInView()) return;
    // The wait runs down only while the snake is alive and in view.
    _lastEmojiTime -= dt;
    if (_lastEmojiTime > 0.0f) return;
    if (!(RandomHelper::Float(1.0f) < kEmojiChancePerUpdate)) return;
    _lastEmojiTime = static_cast<float>(RandomHelper::Range(5, 25));
    // Only enabled emojis are drawn; with none, nothing is shown and the wait starts again.
    Gameplay::SpawnRandomEnabledEmoji(_emojiData, _snake);
}

void SnakeZorbAIController::SetSnake(Arena::ISnake* snake) {
    SnakeBotBase::SetSnake(snake);
    if (_world == nullptr) _world = ::ServiceLocator::Resolve<Arena::IGameWorld>();
    for (AIDecisionBase* d : _allDecisionControllers) {
        d->snake = snake;
        d->controller = this;
        d->_gameWorld = _world;
        d->Initialize();
    }
    if (snake == nullptr) return;
    // Starts from the current heading, so the first update does not turn toward an old target.
    _targetAngle = snake->Head().Angle();
    for (AIDecisionBase* d : _allDecisionControllers) d->Reset();
}

void SnakeZorbAIController::Dispose() {
    for (AIDecisionBase* d : _allDecisionControllers) d->snake = nullptr;
    SnakeBotBase::Dispose();
}

void SnakeZorbAIController::SnakeSteerToDirection(float angle, bool /*drawGizmos*/) { _targetAngle = angle; }

void SnakeZorbAIController::FillObstaclesData() {
    const float r = _snake->Radius();
    // One scan must serve both decisions, so the longer reach wins: food radius 50 against 2 * 20
    // = 40, with snake radius 5, scans to 55.
    const float d = std::max(_eatDecision.eatData.searchFoodRadius,
                             _avoidObstaclesDecision->ScanDistMultiplier() * _avoidObstaclesDecision->ScanDist());
    if (_world != nullptr) {
        _obstaclesDistances.CalculateDistances(*_world, *_snake, r + d, r + d);
    } else {
        _obstaclesDistances.CalculateDistances(Gameplay::AIObstaclesDistances::Surroundings{}, *_snake, r + d, r + d);
    }
    ++_numSensorRefreshes;
}

void SnakeZorbAIController::Update(float dt) {
    if (_snake == nullptr || _snake->IsDead()) return;
    // While chasing, the attack alone sets the heading.
    if (!_attackDecision.IsChasing()) {
        bool refreshed = false;
        // Asked before Update with the same dt, so the sensor is fresh when the decision fires.
        if (_avoidObstaclesDecision->WillExecuted(dt)) {
            FillObstaclesData();
            refreshed = true;
        }
        _avoidObstaclesDecision->Update(dt);
        if (!_avoidObstaclesDecision->Escaping()) {
            // Checked only after avoidance has run, as that may have just started an escape. The
            // flag saves a second scan when both are due.
            if (_eatDecision.WillExecuted(dt) && !refreshed) FillObstaclesData();
            _eatDecision.Update(dt);
        }
    }
    SpawnRandomEmoji(dt);
    // Runs after the others, so a heading it sets replaces theirs within the same update.
    if (_shouldAttack) _attackDecision.Update(dt);
    if (_accelerationEnabled) _snake->Accelerate();
    const float a = _snake->Head().Angle();
    // The fraction applies per update: from head angle 0 with target 1 the snake is steered to
    // 0.3, and the rest is closed over later updates.
    _snake->Steering(GeomUtils::LerpAngleRad(a, _targetAngle, SteeringSmooth()));
}

}  // namespace SnakeAI
