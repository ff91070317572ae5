/*
 * Declares a scene behaviour that other code drives through IGameWorld: Initialize is a routine,
 * StartPlay is a separate step, and FixedUpdateWorld and UpdateWorld receive the elapsed time. The
 * initialized, playing and game-over flags are kept apart, so a caller can ask about each on its
 * own. Snakes and foods sit in lists of plain pointers, with a spatial grid beside the food list,
 * while the bot brains are owned outright. Several interface calls have no counterpart here and
 * answer null or zero or do nothing, so callers must not rely on them having an effect.
 */
#pragma once
// The older arena world: an endless disc of radius 4000 centred on the
// player, with the older snake model for the player and the bots, the older
// food and bot brains, and a bot table by player length. Food and bots appear
// in a ring around the player and vanish when they fall far behind. Nothing
// in the game registers it as the world service; it is a complete alternative
// world that tests drive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "shared_data/variables/GameVariable.h"

namespace Game::Scripts::Data {
class BotsSpawner;
// Only declared here, yet the world owns one through a unique_ptr, which needs the complete type
// to delete it. The same holds for AiController and is why the destructor is not defined in this
// header.
class GameplayConstants;
}  // namespace Game::Scripts::Data
namespace Gameplay {
class AiController;
class EmojiData;
class FoodOld;
class Ground;
}  // namespace Gameplay
class IScores;

namespace Arena {

class IBotNameGenerator;
class IFoodOld;
class IGameModeSound;
class IHatChallengesManager;
class IMontageBackgroundEffects;
class IMontageEffect;
class IMontageEffectManager;
class IMontageSettings;
class IMontageTextEffects;
class IPlayerProfile;
class IPortalGameData;
class ISkinsDb;
class Snake;
class SnakeRenderer;
class SnakeRenderPoint;

// Integers of the remote configuration (the analytics service answers them).
class IRemoteConfig {
    SA_INTERFACE(IRemoteConfig, "Arena.IRemoteConfig")

public:
    virtual ~IRemoteConfig() = default;
    // The default until the configuration is ready or when the key is missing.
    virtual int GetRemoteIntValue(const std::string& key, int defaultValue) = 0;
};

class GameWorld : public Engine::Behaviour, public IGameWorld {
    SA_COMPONENT(GameWorld, "Arena.GameWorld", Engine::Behaviour, Arena::IGameWorld)

public:
    static constexpr float FieldRadius = 4000.0f;
    static constexpr float FoodGridCell = 150.0f;
    static constexpr int FoodGridSlots = 32;
    static constexpr int BiggerStartLength = 48;
    // One sixth of the 48 used for the bigger start.
    static constexpr int NormalStartLength = 8;
    static constexpr float BiggerStartShield = 3.0f;
    static constexpr float WeakGameSeconds = 30.0f;
    static constexpr float StrongGameSeconds = 420.0f;
    static constexpr int MaxFood = 160;
    static constexpr int InitialFoodCount = 40;
    static constexpr float MinFoodSpawnDist = 80.0f;
    static constexpr float FoodProbability2 = 0.3f;
    static constexpr int FewFoods = 30;
    static constexpr float FirstFoodChance = 0.7f;
    static constexpr float FoodSpawnReach = 1600.0f;
    static constexpr float FoodSpawnPower = 0.3f;
    // Lies 250 beyond FoodSpawnReach (1600). Keep it the larger of the two, or food placed at full
    // reach would already be past the distance at which it is dropped.
    static constexpr float FoodDeadZone = 1850.0f;
    static constexpr float FoodDeadZoneCheckInterval = 0.2f;
    static constexpr float InitialFoodArea = 1200.0f;
    static constexpr float SnakeDeadZone = 2300.0f;
    // Equal to SnakeDeadZone. Raising this alone would put new bots beyond the distance at which
    // snakes are dropped.
    static constexpr float SpawnRingRadius = 2300.0f;
    // Stays 200 inside FieldRadius. A point on the spawn ring can miss this limit: with the player
    // 3000 from the centre, the point straight outwards is at 3000 + 2300 = 5300.
    static constexpr float SpawnFieldLimit = 3800.0f;
    // Bounds the search for a spawn point, since a player near the edge has much of the ring
    // outside the field.
    static constexpr int SpawnAttempts = 7;
    static constexpr float AddSnakeInterval = 1.5f;
    static constexpr float CollisionShare = 0.65f;
    // The "halfway" of ReflectAtEdge: with a heading of 0 degrees and a mirror heading of 90, a
    // share of 0.5 gives 45.
    static constexpr float ReflectionShare = 0.5f;
    static constexpr float GameOverZoomShare = 0.8f;
    static constexpr float ZoomSmoothing = 0.03f;
    static constexpr float ZoomPower = 0.7f;
    // Scales world units down for the crawl distance: 1000 units become 6.5. The game variable is
    // an integer, so the fraction cannot be stored there.
    static constexpr float CrawlDistanceFactor = 0.0065f;
    static constexpr float BackgroundAlpha = 0.8f;
    static constexpr float BotShieldTime = 3.0f;
    static constexpr float RandomHatChance = 0.3f;
    static constexpr float KillEffectReach = 160.0f;
    static constexpr float EatComboVisualChance = 0.8f;
    static constexpr float EatComboVisualScale = 2.0f;
    static constexpr float SecondDeathPartChance = 0.5f;
    static constexpr int DeathPartEvery = 3;
    static constexpr int SnakesCapacity = 6;
    static constexpr int FoodsCapacity = 80;
    static constexpr float NameLabelOffsetX = 5.0f;
    static constexpr float NameLabelOffsetY = 20.0f;
    static constexpr int PlayerSortingOrder = 5;

    // The counters the world keeps in game variables (editor references; any left empty is skipped).
    struct GameVariables {
        SharedDataSystem::IntVarReference totalCollectedFood, collectedFoodsPerSession, totalCollectedDollars,
            totalKilledEnemies, killedEnemiesPerSession, timeWithoutBoost, boostTime, playerLengthScore,
            playerCrawlDistance, surviveTime;
    };

    // Holds a plain pointer without owning the snake. The world keeps one instance as a member, so
    // the pointer is valid only as long as the snake it was last set to.
    struct SpatialGridFoodInputData {
        Snake* snake = nullptr;
    };

    // What a run counted; tests read it.
    struct Counters {
        // A count and not a flag, so a test can tell one signal from a repeated one.
        int gameOverSignals = 0;
        int playerKills = 0;
        int foodsEaten = 0;
        int botsSpawned = 0;
        int botsDied = 0;
    };

    GameWorld();
    // Has to be written by hand: the unique_ptr members would make a generated copy constructor
    // deleted. A new member is therefore not copied unless this constructor handles it. Copy
    // assignment is not declared, so it stays deleted.
    GameWorld(const GameWorld& other);
    ~GameWorld() override;

    // --- settings ---
    Engine::Ref<Engine::SceneObject> snakeTemplate;
    Engine::Ref<Engine::SceneObject> foodTemplate;
    Engine::Ref<Engine::SceneObject> coinTemplate;
    Engine::Ref<Gameplay::Ground> ground;
    Engine::Ref<SnakeRenderer> snakeRenderer;
    Engine::Ref<Engine::SceneObject> boundsMesh;
    // Kept by reference: the bot table asset (none: no rows, the table's fallbacks).
    Game::Scripts::Data::BotsSpawner* botsSpawner = nullptr;
    IGameModeSound* eatSound = nullptr;
    GameVariables gameVariables;

    // --- IGameWorld ---
    Engine::Routine Initialize(Arena::GameModeType gameMode, PlayerSnakeStartMode startMode) override;
    // Separate from Initialize, so a world can be initialized and not yet playing; check IsPlaying
    // and IsInitialized separately.
    void StartPlay() override;
    void CleanUp() override;
    ISnake* PlayerSnake() const override;
    ISnake* LeaderSnake() const override { return nullptr; }
    bool IsGameOver() const override { return _gameOver; }
    bool IsInitialized() const override { return _initialized; }
    bool IsPlaying() const override { return _isPlaying; }
    const std::vector<ISnake*>& Snakes() const override { return _snakes; }
    // Null here although the food grid below exists, so code that looks up snakes by area must
    // walk Snakes() instead.
    DataStructures::SpatialGrid* SnakesSpatialGrid() const override { return nullptr; }
    // Lends the grid without giving up ownership. The result is null while no grid exists and
    // dangles once the grid is replaced.
    DataStructures::SpatialGrid* FoodSpatialGrid() const override { return _foodSpatialGrid.get(); }
    Gameplay::IEatTargetsController* EatTargetsController() const override { return nullptr; }
    IScores* ScoresData() const override { return _scores; }
    // Can be true while KraxManager() still answers null, so a caller must test the manager itself
    // and not infer it from this flag.
    bool KraxEnabled() const override { return _kraxEnabled; }
    ::KraxManager* KraxManager() const override { return nullptr; }
    GameModeBase* GameMode() const override { return nullptr; }
    // Fixed, whichever mode was passed to Initialize.
    Arena::GameModeType GameModeType() const override { return Arena::GameModeType::OldMOde; }
    int SessionDuration() const override { return 0; }
    bool PlayerAiActivated() const override { return _playerAiActivated; }
    void SetPlayerAiActivated(bool value) override;
    void CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Engine::Vector2 position, float shieldTime,
                           Packing::PackedCircle* placeInsideCircle) override;
    // The interface's eight-argument form creates nothing. The six-argument overload further down,
    // which returns the concrete Snake, is the one this world uses, and the argument count decides
    // which is called.
    ISnake* CreateSnakeAtPos(Engine::Vector2, float, int, bool, bool, float, Game::Scripts::Data::BotInfo*,
                             Packing::PackedCircle*) override {
        return nullptr;
    }
    ISnake* CreateSnakeFromStateSnapshot(SnakeStateData&) override { return nullptr; }
    // Empty, so a kill requested through IGameWorld leaves the snake alive. The overload taking a
    // Snake reference and addBodyParts is the working one.
    void KillSnake(ISnake*, ISnake*, bool, bool, bool) override {}
    void PlayerSnakeSteering(float dir) override;
    void PlayerSnakeRotateBy(float byAngleRad) override;
    void FixedUpdateWorld(float dt) override;
    void UpdateWorld(float dt) override;
    ISnake* GetNearestSnake(Engine::Vector2, ISnake*) const override { return nullptr; }

    // --- the older world's own operations ---
    void HideSnakeNames() { _showSnakeNames = false; }
    void RefreshKraxEffectsState();
    Gameplay::FoodOld* AddFoodAtPos(float x, float y, bool smooth);
    void AddFoodAroundPlayer(float zoneRadius, float direction);
    void AddTrace(const SnakeRenderPoint& point);
    void AddDeathPart(float x, float y);
    void GenerateInitialSnakes();
    void GenerateInitialFoods();
    void CreateSnakeAroundPlayer(bool chooseRandomName, bool startupSnakes);
    Snake* CreateSnakeAtPos(Engine::Vector2 position, float angle, int length, bool chooseRandomName,
                            bool activateShield, bool fromSingularity);
    void CheckSnakeEat(Snake& snake);
    void ProcessSnakes(float dt);
    void ProcessFood(float dt);
    void GameOver();
    void KillSnake(Snake& snake, bool addBodyParts);
    void AddSnakeDeadBodyParts(Snake& snake);
    void PlayKillSomeoneEffect(Snake& snake);

    // Weak bots for a previous game of this many seconds (<= 0: none); r01 is the coin.
    static bool StupidBotsAfter(float previousGameSeconds, float r01);
    // A head at or beyond the field's edge is put back on it, heading turned halfway to the mirror.
    static void ReflectAtEdge(Snake& snake);
    // The mover's head hits the other's checked points (0, 2, 4 ...); a head hit does not count for the player.
    static bool HeadHits(const Snake& mover, const Snake& other, bool moverIsPlayer);
    // A new food for `count` foods under the cap, with r a random value in [0, 1).
    static bool ShouldSpawnFood(int count, int cap, float secondChance, float r);

    // The same player as PlayerSnake(), but as the concrete type, so no cast is needed. Null while
    // there is no player.
    Snake* Player() const { return _playerSnake; }
    const std::vector<IFoodOld*>& Foods() const { return _foods; }
    // Callers can inspect the brains but cannot take them over, because the vector is const and
    // its elements are unique_ptrs.
    const std::vector<std::unique_ptr<Gameplay::AiController>>& BotBrains() const { return _botsControllers; }
    bool StupidBots() const { return _stupidBots; }
    float Zoom() const { return _zoom; }
    float PrevGameDuration() const { return _prevGameDuration; }
    // Supplies the previous game's length that StupidBotsAfter judges, so it has to be set before
    // that decision is made.
    void SetPrevGameDuration(float seconds) { _prevGameDuration = seconds; }
    Engine::Vector2 CameraPosition() const { return _camPos; }
    const Counters& RunCounters() const { return _counters; }
    int MaxFoodCount() const { return _maxFood; }

protected:
    void Awake() override;

private:
    void ResolveServices();
    // Needs a zoom other than zero, which is why _zoom starts at 1.
    float InverseZoom() const;
    void SetZoom(float zoom);
    bool BoxVisible(const Snake& snake, float expand) const;
    void OnSnakeLosePart(const SnakeRenderPoint& point);
    void OnFoodCombo(int count);
    void OnKillCombo(int count);
    void SubscribeSnake(Snake& snake);
    // Treat the reference as dead after this call, along with any copy of the pointer kept
    // elsewhere.
    void DestroySnake(Snake& snake);
    void DestroyFood(IFoodOld* food);
    Gameplay::FoodOld* SpawnFood();
    void UpdatePlayer(float dt);
    void PlayerKilledSomeone(Snake& victim);
    static void AddTo(SharedDataSystem::IntVarReference& ref, int n);
    static void SetTo(SharedDataSystem::IntVarReference& ref, int value);
    // Casting a float outside the range of int is undefined in C++, so a value such as 3e9 has to
    // be bounded before it is converted.
    static int TruncateSaturating(float value);

    // The pointer the constants are read through. It does not own them and may refer to
    // _ownConstants, so resetting that one can leave this dangling.
    const Game::Scripts::Data::GameplayConstants* _gameplayConstants = nullptr;
    std::unique_ptr<Game::Scripts::Data::GameplayConstants> _ownConstants;
    IScores* _scores = nullptr;
    IMontageSettings* _gameSettings = nullptr;
    IMontageEffectManager* _kraxManager = nullptr;
    IMontageTextEffects* _kraxTextEffectManager = nullptr;
    IMontageBackgroundEffects* _kraxBackgroundEffectManager = nullptr;
    IPlayerProfile* _playerData = nullptr;
    IPortalGameData* _portal = nullptr;
    ISkinsDb* _skinsDb = nullptr;
    IHatChallengesManager* _hatChallengesManager = nullptr;
    IBotNameGenerator* _names = nullptr;
    IRemoteConfig* _remoteConfig = nullptr;
    Gameplay::EmojiData* _emojiData = nullptr;
    bool _showSnakeNames = true;
    std::unique_ptr<DataStructures::SpatialGrid> _foodSpatialGrid;
    float _foodDeadZoneCheckTimer = 0.0f;
    float _addSnakeTimer = 0.0f;
    // Snakes() hands out a reference to this very vector. Adding or erasing while a caller
    // iterates over it invalidates the caller's iterators, and erasing an entry does not delete
    // the snake.
    std::vector<ISnake*> _snakes;
    std::vector<std::unique_ptr<Gameplay::AiController>> _botsControllers;
    bool _stupidBots = false;
    bool _playerLastAcceleration = false;
    Snake* _playerSnake = nullptr;
    float _lastPlayerX = 0.0f;
    float _lastPlayerY = 0.0f;
    bool _initialized = false;
    bool _isPlaying = false;
    bool _gameOver = false;
    // Kept as a float although the game variable is an integer: steps of 0.02 s truncated one by
    // one would each add 0, while the running sum reaches 1 after 50 steps.
    float _timeWithoutBoost = 0.0f;
    float _boostTime = 0.0f;
    // Kept apart from _gameOver, because the run being over and its signal having been sent are
    // two different facts.
    bool _gameOverDispatched = false;
    int _playerMaxScore = 0;
    float _playerMaxFoodScore = 0.0f;
    float _playerSurviveTime = 0.0f;
    // Means no previous game. StupidBotsAfter treats values of 0 or less as giving no weak bots,
    // so -1 needs no special case.
    float _prevGameDuration = -1.0f;
    // The working cap, which defaults to 0 and not to MaxFood. MaxFoodCount() reports this value,
    // so it says nothing useful until the cap has been set.
    int _maxFood = 0;
    int _initialFoodCount = 0;
    float _minFoodSpawnDist = 0.0f;
    float _foodProbability2 = 0.0f;
    // Plain pointers: a food destroyed while still listed here would be handed out dangling by
    // Foods().
    std::vector<IFoodOld*> _foods;
    float _gameOverFinalZoom = 1.0f;
    bool _playerAiActivated = false;
    // Held apart from _botsControllers, so the player's brain is not destroyed by clearing the
    // bots' list.
    std::unique_ptr<Gameplay::AiController> _playerController;
    bool _playerControllerListed = false;
    int startPlayerLength = 0;
    IMontageEffect* _playerBoostKraxEffect = nullptr;
    IMontageEffect* _playerNoBoostKraxEffect = nullptr;
    IMontageEffect* _playerBoostKraxHipnoEffect = nullptr;
    SpatialGridFoodInputData _spatialGridFoodInputData;
    Engine::Vector2 _camPos{0.0f, 0.0f};
    float _zoom = 1.0f;
    int _layer = 0;
    bool _kraxEnabled = true;
    bool _animateBackgroundWhenKill = true;
    bool _backMusicEnabled = true;
    bool _eatFoodAudioEnabled = true;
    Counters _counters;
};

}  // namespace Arena
