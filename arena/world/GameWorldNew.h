#pragma once
// The live arena of one play session: the snakes and their bot brains, the
// spatial grid of body points, the food system, the scores table and the game
// mode that populates the arena. The play state reaches it only through
// IGameWorld: Initialize (a routine stepped per frame), StartPlay, then both
// ticks every frame, and CleanUp at the end.
//
// A frame: FixedUpdateWorld moves every snake (last to first); UpdateWorld
// then runs the food, the snake pass (collisions, eating, removal of finished
// dead snakes with a swap), the game-over check, the camera, the bot brains
// and the session values, the montage managers and the floor. Nothing
// allocates in the ticks once the lists have grown to their size.
//
// The montage managers, the montage switch, the player profile and the web
// portal's game data are found in the service registry when a game starts
// (WorldServices.h); any that is missing is skipped. The floor and the
// leader's crown are handed in by whoever builds the world.
//
// The world is a scene component made from its object template by the play
// scene's binder (GameWorldServicesBinder), which registers it as IGameWorld.
// It owns its game mode, whose settings the template carries; the food
// system is an editor-set reference. It parents every snake to its own
// object, which is switched off while no game is set up.
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/world/IGameWorld.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Framework::View {
class CameraEx;
}
namespace Engine {
class SpriteRenderer;
class Transform;
}
namespace SnakeAI {
class SnakeBotBase;
}
namespace Framework::View {
class CameraShaker;
}
namespace Gameplay {
class EatTargetBase;
class EatTargetsController;
class GroundNew;
}

namespace Arena {

class IBotNameGenerator;
class IMontageBackgroundEffects;
class IMontageEffect;
class IMontageEffectManager;
class IMontageSettings;
class IMontageTextEffects;
class IPlayerProfile;
class IPortalGameData;
class RuntimeSnakeSkin;
class SnakePoint;
class TestGameMode;

// The session record the shell reads when a game ends.
struct GameSessionParams {
    static inline int skin = 0;
    static inline int score = 0;
    static void SetSessionScore(int value) { score = value; }
};

class GameWorldNew : public Engine::Behaviour, public IGameWorld {
    SA_COMPONENT(GameWorldNew, "Arena.GameWorldNew", Engine::Behaviour, IGameWorld)

public:
    // What a run counted; the headless simulation prints it.
    struct Counters {
        int playerKills = 0;
        int deaths = 0;
        int foodsEaten = 0;
        int gameOvers = 0;
    };

    struct SpatialGridFoodInputData {
        ISnake* snake = nullptr;
        float snakeEatRadius = 0.0f;
    };

    // The debug switches the tick reads.
    struct DebugSwitches {
        bool enableCollisions = true;
        bool playerInvincible = false;
        bool enablePlayerAiAtStart = false;
    };

    // Its own test game mode with the default settings; no food system yet.
    GameWorldNew();
    // A template's copy: the game mode's settings and the editor-set
    // references, no session.
    GameWorldNew(const GameWorldNew& other);
    ~GameWorldNew() override;
    GameWorldNew& operator=(const GameWorldNew&) = delete;

    // The game mode with all its settings (set on the template before it is copied).
    TestGameMode& TestMode() const { return *_mode; }
    // The food system (editor-set; a template's own child is re-pointed into the copy).
    Engine::Ref<Gameplay::EatTargetsController> eatTargetsController;
    // Another food system than the editor's (tests); it outlives the world's sessions.
    void SetEatTargetsController(Gameplay::IEatTargetsController* foods) { _foods = foods; }
    // The scores table; none: the one registered in the service registry, if any.
    void SetScores(IScores* scores) { _scoresGiven = scores; }
    // The camera shaker found in the service registry when the world was made.
    Framework::View::CameraShaker* CameraShakerAtCreation() const;

    // IGameWorld
    Engine::Routine Initialize(Arena::GameModeType gameMode, PlayerSnakeStartMode playerSnakeStartMode) override;
    void StartPlay() override;
    void CleanUp() override;
    ISnake* PlayerSnake() const override { return _playerSnake; }
    ISnake* LeaderSnake() const override { return _leaderSnake; }
    bool IsGameOver() const override { return _gameOver; }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsPlaying() const override { return _isPlaying; }
    const std::vector<ISnake*>& Snakes() const override { return _snakes; }
    DataStructures::SpatialGrid* SnakesSpatialGrid() const override { return _snakesSpatialGrid.get(); }
    DataStructures::SpatialGrid* FoodSpatialGrid() const override { return _foodsSpatialGrid.get(); }
    Gameplay::IEatTargetsController* EatTargetsController() const override { return Foods(); }
    IScores* ScoresData() const override { return _scores; }
    bool KraxEnabled() const override { return _kraxEnabled; }
    ::KraxManager* KraxManager() const override { return nullptr; }
    Arena::GameModeBase* GameMode() const override;
    Arena::GameModeType GameModeType() const override { return _gameModeType; }
    int SessionDuration() const override;
    bool PlayerAiActivated() const override { return _playerAiActivated; }
    void SetPlayerAiActivated(bool value) override;
    void CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Engine::Vector2 position, float shieldTime,
                           Packing::PackedCircle* placeInsideCircle) override;
    ISnake* CreateSnakeAtPos(Engine::Vector2 pos, float angle, int length, bool chooseRandomName,
                             bool spawnFromSingularity, float shieldTime, Game::Scripts::Data::BotInfo* botInfo,
                             Packing::PackedCircle* placeInsideCircle) override;
    ISnake* CreateSnakeFromStateSnapshot(SnakeStateData& snakeStateData) override;
    void KillSnake(ISnake* victim, ISnake* killer, bool spawnKnockoutEffect, bool inRenderMode,
                   bool spawnRemains) override;
    void PlayerSnakeSteering(float dir) override;
    void PlayerSnakeRotateBy(float byAngleRad) override;
    void FixedUpdateWorld(float dt) override;
    void UpdateWorld(float dt) override;
    ISnake* GetNearestSnake(Engine::Vector2 fromPoint, ISnake* excludeSnake) const override;

    // The collision filter: an owned, settled point of a live, unshielded
    // snake, at least two points inside the owner's drawn length.
    static bool SnakeToSnakeCollisionSpatialGridRetrieveCondition(const SnakePoint* point);
    void SnakeToFoodCallback(const SpatialGridFoodInputData& input, Gameplay::EatTargetBase* food);

    SnakeAI::SnakeBotBase* PlayerBotController() const { return _playerBotController.get(); }
    // Replaces the player's brain; with the autopilot on, the new brain takes
    // the old one's place in the updated list.
    void SetPlayerBotController(std::shared_ptr<SnakeAI::SnakeBotBase> controller);
    // The new world never locks the player's movement.
    bool PlayerMovementEnabled() const { return true; }
    // Hides the name labels of every snake in the arena and of every snake
    // made later, for the rest of the world's life.
    void HideSnakeNames();
    bool ShowSnakeNames() const { return _showSnakeNames; }
    const std::vector<std::shared_ptr<SnakeAI::SnakeBotBase>>& BotsControllers() const { return _botsControllers; }
    const Counters& GetCounters() const { return _counters; }
    DebugSwitches& Debug() { return _debug; }
    bool CountdownPause = false;
    float PlayerMaxWeightScore() const { return _playerMaxWeightScore; }
    float PlayerSurviveTime() const { return _playerSurviveTime; }
    float TimeWithoutBoost() const { return _timeWithoutBoost; }
    float BoostTime() const { return _boostTime; }
    float FixedTime() const { return _fixedTime; }
    int NumSnakesDeaths() const { return _numSnakesDeaths; }
    float GameOverFinalZoom() const { return _gameOverFinalZoom; }
    // The arena floor, scrolled with the camera every frame; none in headless runs.
    void SetGround(Gameplay::GroundNew* ground);
    Gameplay::GroundNew* Ground() const { return _ground.Get(); }
    // The crown drawn over the leader's head; it is hidden until a game shows it.
    void SetLeaderCrown(Engine::SpriteRenderer* crown);
    // The montage switch of the game settings, read again whenever it changes.
    void RefreshKraxEffectsState();
    void OnFoodCombo(int comboCount);
    void OnKillCombo(int comboCount);
    // A player kill also animates the floor.
    bool animateBackgroundWhenKill = true;
    // Stopped and dropped with the boost music when the player stops boosting.
    void SetPlayerBoostHipnoEffect(IMontageEffect* effect) { _playerBoostKraxHipnoEffect = effect; }
    IMontageEffect* PlayerBoostMusic() const { return _playerBoostKraxEffect; }
    IMontageEffect* BackgroundMusic() const { return _playerNoBoostKraxEffect; }
    // Whether the head-to-head pass treats a head hit on both sides; only tests turn it on.
    void SetHeadToHeadOverride(bool value) { _headToHeadOverride = value; }

    // Float to int towards zero, saturating at the int range; NaN gives 0.
    static int TruncateSaturating(float value);

protected:
    // Creation: its own transform parents the snakes, the crown hides, the
    // layer is noted, the camera shaker resolved, and its object switched off.
    void Awake() override;
    // A world destroyed mid-game lets go of its snakes, brains, food and subscriptions.
    void OnDestroy() override;
    void VisitRefs(Engine::RefRemapper& remapper) override;

private:
    void InitSnake(ISnake* snake, bool isPlayer, const char* objectName, const std::string& snakeName,
                   Game::Scripts::Data::BotInfo* botInfo, RuntimeSnakeSkin* skin, float shieldTime);
    void InitSnakeAIController(ISnake* snake, std::shared_ptr<SnakeAI::SnakeBotBase> controller);
    void ProcessSnakes(float dt, bool renderMode);
    // True when the mover was killed.
    bool CollisionTest(ISnake* mover, bool enableCollisions, bool headToHead, bool renderMode);
    void CheckSnakeEat(ISnake* snake);
    void OnGameOver();
    void UpdateAI(float dt);
    void UpdateSessionValues();
    void UpdateMusic(float dt);
    void StartBackgroundMusic();
    void StopBoostMusic();
    void StopBackgroundMusic();
    void PlayKillSomeoneEffect(ISnake* victim);
    void ResolveServices();
    void DressPlayer(RuntimeSnakeSkin* skin) const;
    std::string PlayerName() const;
    void Subscribe();
    void Unsubscribe();
    void ShowCrown(bool show);
    // Destroying: snakes already going with the world's object are only forgotten.
    void DisposeAll(bool destroying = false);
    Gameplay::IEatTargetsController* Foods() const;
    void SetObjectActive(bool active);
    static int SaturatingInt(float value) { return TruncateSaturating(value); }

    std::unique_ptr<TestGameMode> _mode;
    Gameplay::IEatTargetsController* _foods = nullptr;
    IScores* _scores = nullptr;
    IScores* _scoresGiven = nullptr;
    Engine::Transform* _worldTransform = nullptr;
    int _layer = 0;
    bool _activating = false;
    bool _foodsFromEditor = false;
    Engine::Ref<Framework::View::CameraShaker> _cameraShaker;
    std::vector<std::shared_ptr<SnakeAI::SnakeBotBase>> _botsControllers;
    std::vector<ISnake*> _snakes;
    std::unique_ptr<DataStructures::SpatialGrid> _snakesSpatialGrid;
    std::unique_ptr<DataStructures::SpatialGrid> _foodsSpatialGrid;
    std::vector<SnakePoint*> _snakePointsBuffer;
    SpatialGridFoodInputData _snakeToFoodRetrieveInputData;
    std::shared_ptr<SnakeAI::SnakeBotBase> _playerBotController;
    ISnake* _playerSnake = nullptr;
    ISnake* _leaderSnake = nullptr;
    Arena::GameModeType _gameModeType = GameModeType::NewMode;
    Engine::Routine _modeRoutine;
    bool _initializing = false;
    bool _isInitialized = false;
    bool _gameOver = false;
    bool _isPlaying = false;
    bool _playerAiActivated = false;
    bool _playerLastAcceleration = false;
    bool _kraxEnabled = true;
    bool _headToHeadOverride = false;
    bool _showSnakeNames = true;
    float _fixedTime = 0.0f;
    int _snakeIndexCounter = 0;
    float _timeWithoutBoost = 0.0f;
    float _boostTime = 0.0f;
    float _playerMaxWeightScore = 0.0f;
    float _playerSurviveTime = 0.0f;
    float _gameOverFinalZoom = 0.0f;
    int _numSnakesDeaths = 0;
    Counters _counters;
    DebugSwitches _debug;
    bool _subscribed = false;
    float _foodComboKraxInterval = 0.0f;
    Engine::Ref<Gameplay::GroundNew> _ground;
    Engine::Ref<Engine::SpriteRenderer> _leaderCrown;
    IMontageEffectManager* _kraxManager = nullptr;
    IMontageTextEffects* _kraxTextEffectManager = nullptr;
    IMontageBackgroundEffects* _kraxBackgroundEffectManager = nullptr;
    IMontageSettings* _gameSettings = nullptr;
    IPlayerProfile* _playerData = nullptr;
    IPortalGameData* _portalGameData = nullptr;
    IBotNameGenerator* _botNames = nullptr;
    IMontageEffect* _playerBoostKraxEffect = nullptr;
    IMontageEffect* _playerNoBoostKraxEffect = nullptr;
    IMontageEffect* _playerBoostKraxHipnoEffect = nullptr;
};

}  // namespace Arena
