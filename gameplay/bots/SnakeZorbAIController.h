#pragma once
// The bot brain: one obstacle sensor, an avoidance and an eat decision.
// Each update it refreshes the sensor only when a decision is about to fire
// (once when both are due), lets the decisions set a heading and a boost
// request, then boosts and turns the snake 0.3 of the way toward the heading.
#include <memory>
#include <string>
#include <vector>

#include "arena/world/SnakeBotBase.h"
#include "gameplay/bots/AIAttackDecision.h"
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"
#include "gameplay/bots/AIAvoidObstaclesHard.h"
#include "gameplay/bots/AIDecisionBase.h"
#include "gameplay/bots/AIEatDecision.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/AIProfileData.h"
#include "gameplay/bots/AiAvoidObstacleEasy.h"

namespace Arena {
class IGameWorld;
}
namespace Gameplay {
class EatablesConfig;
class EmojiData;
}

namespace SnakeAI {

class SnakeZorbAIController final : public SnakeBotBase, public IBotSteering {
public:
    static constexpr float GIZMOS_DIRECTION_ARROW_LENGTH = 100.0f;
    static constexpr int NumSensorSectors = 64;

    SnakeZorbAIController();

    // Applies the profile (none, or one that is not usable: the easy fallback); call before SetSnake.
    void SetDifficultyProfile(AIProfileData* profile) override;
    // Binds the decisions to the snake and arms their first cooldowns.
    void SetSnake(Arena::ISnake* snake) override;
    void Update(float dt) override;
    void Dispose() override;

    float SteeringSmooth() const { return 0.3f; }
    void SnakeSteerToDirection(float angle, bool drawGizmos) override;
    float TargetAngle() const override { return _targetAngle; }
    void SetAccelerationEnabled(bool value) override { _accelerationEnabled = value; }
    bool AccelerationEnabled() const override { return _accelerationEnabled; }

    // The attack runs only between these two calls, and only when the profile enables it.
    void StartAggression();
    void StopAggression();
    bool ShouldAttack() const { return _shouldAttack; }
    bool IsChasing() const { return _attackDecision.IsChasing(); }
    bool IsEscaping() const { return _avoidObstaclesDecision != nullptr && _avoidObstaclesDecision->Escaping(); }
    // The world to sense; the registered world service when left unset.
    void SetWorld(Arena::IGameWorld* world) { _world = world; }
    // The food settings; the registered service when left unset.
    void SetEatablesConfig(Gameplay::EatablesConfig* config) {
        _eatablesConfig = config;
        _eatDecision.eatablesConfig = config;
    }
    // The emojis a bot may show; the registered service when left unset.
    void SetEmojiData(Gameplay::EmojiData* data) { _emojiData = data; }
    int NumSensorRefreshes() const { return _numSensorRefreshes; }
    // Avoidance and eating fire at the next update: the worst frame of a bench.
    void ArmDecisionsNow() {
        _eatDecision.FireAtNextUpdate();
        if (_avoidObstaclesDecision != nullptr) _avoidObstaclesDecision->FireAtNextUpdate();
    }
    float LastEmojiTime() const { return _lastEmojiTime; }

    AIEatDecision& EatDecision() { return _eatDecision; }
    AIAttackDecision& AttackDecision() { return _attackDecision; }
    AIAvoidObstacleDecisionBase* AvoidDecision() { return _avoidObstaclesDecision.get(); }
    Gameplay::AIObstaclesDistances& Sensor() { return _obstaclesDistances; }

private:
    void ApplyProfile(const AIDecisionTime& eatTimings, const AIDecisionTime& escapeTimings, const AIEatData& eatData,
                      const AIBoostedAggressionData& aggression, const AIEscapeDecisionDataBase& style);
    void ApplyEasyProfile();
    void FillObstaclesData();
    // Now and then a random enabled emoji over a bot that is on screen.
    void SpawnRandomEmoji(float dt);

    AIEatDecision _eatDecision;
    AIAttackDecision _attackDecision;
    std::unique_ptr<AIAvoidObstacleDecisionBase> _avoidObstaclesDecision;
    Gameplay::AIObstaclesDistances _obstaclesDistances;
    std::vector<AIDecisionBase*> _allDecisionControllers;
    Arena::IGameWorld* _world = nullptr;
    Gameplay::EatablesConfig* _eatablesConfig = nullptr;
    Gameplay::EmojiData* _emojiData = nullptr;
    float _lastEmojiTime = 0.0f;
    float _targetAngle = 0.0f;
    bool _shouldAttack = false;
    bool _accelerationEnabled = false;
    int _numSensorRefreshes = 0;
};

// The bots folder's brains for the arena; each senses the given world.
// Registered under its own type: the mode resolves it as the factory interface's subclass.
class SnakeZorbBotFactory final : public Engine::Typed, public ISnakeBotFactory {
    SA_TYPE(SnakeZorbBotFactory, "SnakeAI.SnakeZorbBotFactory", Engine::Typed, ISnakeBotFactory)

public:
    SnakeZorbBotFactory() = default;
    explicit SnakeZorbBotFactory(Arena::IGameWorld* world_) : world(world_) {}
    std::shared_ptr<SnakeBotBase> CreateBot() override {
        auto brain = std::make_shared<SnakeZorbAIController>();
        brain->SetWorld(world);
        if (eatablesConfig != nullptr) brain->SetEatablesConfig(eatablesConfig);
        if (emojiData != nullptr) brain->SetEmojiData(emojiData);
        return brain;
    }
    Arena::IGameWorld* world = nullptr;
    Gameplay::EatablesConfig* eatablesConfig = nullptr;
    Gameplay::EmojiData* emojiData = nullptr;
};

}  // namespace SnakeAI
