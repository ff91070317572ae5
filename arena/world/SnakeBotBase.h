#pragma once
// A bot brain: steers one snake every frame. The arena makes one for every
// bot and one for the player (used only when the player's autopilot is on).
// Brains come from the factory registered in the service registry; without
// one the arena uses the wanderer below.
#include <memory>

#include "engine/core/TypeInfo.h"

namespace Arena {
class ISnake;
}

namespace SnakeAI {

class AIProfileData;

class SnakeBotBase {
public:
    virtual ~SnakeBotBase() = default;

    // Reaction, accuracy and aggression; -1 keeps the profile's values.
    virtual void SetDifficulty(float reaction, float accuracy, float aggression) {
        _reaction = reaction;
        _accuracy = accuracy;
        _aggression = aggression;
    }
    virtual void SetDifficultyProfile(AIProfileData* profile) { _profile = profile; }
    virtual void SetSnake(Arena::ISnake* snake) { _snake = snake; }
    Arena::ISnake* Snake() const { return _snake; }
    // Once its snake is set, before its first update.
    virtual void Initialize() {}
    AIProfileData* DifficultyProfile() const { return _profile; }

    virtual void Update(float dt) = 0;
    // The snake is gone; the brain forgets it.
    virtual void Dispose() { _snake = nullptr; }

protected:
    Arena::ISnake* _snake = nullptr;
    AIProfileData* _profile = nullptr;
    float _reaction = -1.0f;
    float _accuracy = -1.0f;
    float _aggression = -1.0f;
};

// Makes bot brains; the bots folder registers its own.
class ISnakeBotFactory {
    SA_INTERFACE(ISnakeBotFactory, "SnakeAI.ISnakeBotFactory")

public:
    virtual ~ISnakeBotFactory() = default;
    virtual std::shared_ptr<SnakeBotBase> CreateBot() = 0;
};

// A simple seeded brain: turns inwards near the walls, picks a new heading
// every 1 to 3 seconds and boosts now and then. Draws from the game's seeded
// random generator, so a seeded run repeats.
class WandererBot : public SnakeBotBase {
public:
    // Within this many units of a wall the wanderer heads back to the centre.
    static constexpr float WallMargin = 600.0f;

    explicit WandererBot(float fieldRadius) : _fieldRadius(fieldRadius) {}
    void Update(float dt) override;

private:
    float _fieldRadius;
    float _heading = 0.0f;
    float _timeToTurn = 0.0f;
    float _boostLeft = 0.0f;
};

}  // namespace SnakeAI
