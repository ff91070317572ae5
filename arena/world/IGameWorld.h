#pragma once
// The arena world as the play state, the game mode, the snapshot and the bot
// brains see it. They resolve it from the service registry, where the game
// world's scene binder registers it; nothing else reaches the world.
//
// A routine returned by Initialize is stepped once per frame by the caller
// until it ends; nothing in the arena ticks on engine callbacks of its own.
#include <memory>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"

namespace DataStructures {
class SpatialGrid;
}
namespace Packing {
class PackedCircle;
}
namespace Gameplay {
class IEatTargetsController;
}
namespace Game::Scripts::Data {
class BotInfo;
}
class IScores;
class KraxManager;

namespace Arena {

class ISnake;
class SnakeStateData;
class GameModeBase;

enum class GameModeType : int { OldMOde = 0, NewMode = 1 };

enum class PlayerSnakeStartMode : int { Normal = 0, Bigger = 1, Revive = 2 };

class IGameWorld {
    SA_INTERFACE(IGameWorld, "Arena.IGameWorld")

public:
    virtual ~IGameWorld() = default;

    virtual Engine::Routine Initialize(Arena::GameModeType gameMode, PlayerSnakeStartMode playerSnakeStartMode) = 0;
    virtual void StartPlay() = 0;
    virtual void CleanUp() = 0;
    virtual ISnake* PlayerSnake() const = 0;
    virtual ISnake* LeaderSnake() const = 0;
    virtual bool IsGameOver() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual const std::vector<ISnake*>& Snakes() const = 0;
    virtual DataStructures::SpatialGrid* SnakesSpatialGrid() const = 0;
    virtual DataStructures::SpatialGrid* FoodSpatialGrid() const = 0;
    virtual Gameplay::IEatTargetsController* EatTargetsController() const = 0;
    virtual IScores* ScoresData() const = 0;
    virtual bool KraxEnabled() const = 0;
    virtual ::KraxManager* KraxManager() const = 0;
    virtual Arena::GameModeBase* GameMode() const = 0;
    virtual Arena::GameModeType GameModeType() const = 0;
    virtual int SessionDuration() const = 0;
    virtual bool PlayerAiActivated() const = 0;
    virtual void SetPlayerAiActivated(bool value) = 0;
    virtual void CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Engine::Vector2 position,
                                   float shieldTime, Packing::PackedCircle* placeInsideCircle) = 0;
    virtual ISnake* CreateSnakeAtPos(Engine::Vector2 pos, float angle, int length, bool chooseRandomName,
                                     bool spawnFromSingularity, float shieldTime, Game::Scripts::Data::BotInfo* botInfo,
                                     Packing::PackedCircle* placeInsideCircle) = 0;
    virtual ISnake* CreateSnakeFromStateSnapshot(SnakeStateData& snakeStateData) = 0;
    virtual void KillSnake(ISnake* victim, ISnake* killer, bool spawnKnockoutEffect, bool inRenderMode,
                           bool spawnRemains) = 0;
    virtual void PlayerSnakeSteering(float dir) = 0;
    virtual void PlayerSnakeRotateBy(float byAngleRad) = 0;
    virtual void FixedUpdateWorld(float dt) = 0;
    virtual void UpdateWorld(float dt) = 0;
    virtual ISnake* GetNearestSnake(Engine::Vector2 fromPoint, ISnake* excludeSnake) const = 0;
};

}  // namespace Arena
