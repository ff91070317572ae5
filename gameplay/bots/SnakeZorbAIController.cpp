#include "gameplay/bots/SnakeZorbAIController.h"

#include <algorithm>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "framework/math/GeomUtils.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/food/EatablesConfig.h"

namespace SnakeAI {

using Framework::Math::GeomUtils;

const AIProfileData& AIProfileData::DefaultEasy() {
    static const AIProfileData* profile = [] {
        auto* p = new AIProfileData();
        p->description = "Easy";
        p->escapeTimings = AIDecisionTime{0.22f, 0.35f, {0.22f, 0.28f, 0.35f}};
        p->eatTimings = AIDecisionTime{0.45f, 0.7f, {0.45f, 0.55f, 0.7f}};
        p->eatData = AIEatData{250.0f, false};
        p->escapeDecision = std::make_shared<AIAvoidObstaclesEasyDataAsset>();
        return p;
    }();
    return *profile;
}

SnakeZorbAIController::SnakeZorbAIController() : _obstaclesDistances(NumSensorSectors) {
    _eatablesConfig = ::ServiceLocator::Resolve<Gameplay::EatablesConfig>();
    ApplyProfile(AIProfileData::DefaultEasy());
}

void SnakeZorbAIController::SetDifficultyProfile(AIProfileData* profile) {
    SnakeBotBase::SetDifficultyProfile(profile);
    ApplyProfile(profile != nullptr && profile->escapeDecision != nullptr ? *profile : AIProfileData::DefaultEasy());
}

void SnakeZorbAIController::ApplyProfile(const AIProfileData& profile) {
    _allDecisionControllers.clear();
    _avoidObstaclesDecision = profile.escapeDecision->CreateDecision();
    _avoidObstaclesDecision->decisionTime = profile.escapeTimings;
    _avoidObstaclesDecision->obstaclesDistances = &_obstaclesDistances;
    _eatDecision.obstaclesDistances = &_obstaclesDistances;
    _allDecisionControllers.push_back(&_eatDecision);
    _allDecisionControllers.push_back(_avoidObstaclesDecision.get());
    _eatDecision.decisionTime = profile.eatTimings;
    _eatDecision.eatData = profile.eatData;
    _eatDecision.eatablesConfig = _eatablesConfig;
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
    bool refreshed = false;
    if (_avoidObstaclesDecision->WillExecuted(dt)) {
        FillObstaclesData();
        refreshed = true;
    }
    _avoidObstaclesDecision->Update(dt);
    if (!_avoidObstaclesDecision->Escaping()) {
        if (_eatDecision.WillExecuted(dt) && !refreshed) FillObstaclesData();
        _eatDecision.Update(dt);
    }
    if (_accelerationEnabled) _snake->Accelerate();
    const float a = _snake->Head().Angle();
    _snake->Steering(GeomUtils::LerpAngleRad(a, _targetAngle, SteeringSmooth()));
}

}  // namespace SnakeAI
