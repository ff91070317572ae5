#pragma once
// The rule book of a game: the arena's size and shape, its two spatial grids,
// the creation of snakes and bot brains, the layout and respawn of food, what
// a dead snake leaves behind, the camera, and when the game is over. The live
// world consults it through the virtual operations below (in slot order) and
// reuses it for every session. TestGameMode is the one concrete mode.
//
// Per session the world calls: ResolveServices, EnableInputs, the two grid
// factories, Initialize (stepped once per frame until it ends), then every
// frame the update hooks, and CleanUp at the end.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"
#include "framework/utils/RangedValues.h"
#include "gameplay/food/EatTargets.h"

namespace Engine {
class RefRemapper;
class Transform;
}
namespace Framework::View {
class CameraEx;
}
namespace SnakeAI {
class SnakeBotBase;
}
namespace Game::Scripts::Data {
class BotInfo;
}
namespace Gameplay {
class FoodConfig;
class EatablesConfig;
class IEatTargetsController;
}  // namespace Gameplay

namespace Arena {

class IGameWorld;
class ISnake;
class WorldStateData;
class SnakeConfig;
class SnakeViewConfig;
class IGameModeSound;
class IGameInputActions;
class IBotNameGenerator;
class ISkinsDb;
class IHatChallengesManager;

using Game::Scripts::Data::BotInfo;

enum class GameMapType : int { Round = 0, Square = 1 };

class GameModeBase {
public:
    enum class FoodDistributionMode : int { Simple = 0, Domains = 1 };

    struct FoodDistributionSimpleSettings {
        int maxFoods = 1000;
        float percentOfMaxFoodsAtStart = 0.75f;
        Framework::RangedInt maxFoodRespawnPerTick{1, 3};
    };

    struct FoodDistributionDomainsSettings {
        // Delay before an eaten food of a domain comes back, in seconds.
        Framework::RangedFloat foodRespawnDelay{5.0f, 20.0f};
        // Side of a square food cell in world units.
        int foodCellSize = 500;
        int numFoodsPerCell = 8;
        Framework::RangedInt numDomainsPerCell{2, 3};
        // Width and height of a domain rectangle.
        Engine::Vector2 foodDomainSize{130.0f, 60.0f};
    };

    // Spatial grid cells: food 80 x 80 holding 32 by default, snakes 100 x 100 holding 128.
    static constexpr float FoodGridCellSize = 80.0f;
    static constexpr int FoodGridCellCapacity = 32;
    static constexpr float SnakesGridCellSize = 100.0f;
    static constexpr int SnakesGridCellCapacity = 128;

    GameModeBase();
    virtual ~GameModeBase();
    GameModeBase(const GameModeBase&) = delete;
    GameModeBase& operator=(const GameModeBase&) = delete;

    // 1-21: the mode's switches and the arena's shape.
    virtual int CountdownBeforeStart() const { return 0; }
    virtual bool GenerateRandomLeaderboard() const { return true; }
    virtual float CustomSkinProbability() const { return 0.2f; }
    // Half the side of the square arena (the radius of a round one).
    virtual float FieldRadius() const = 0;
    // What the bots' wall sensing reads.
    virtual float FieldRadiusForBots() const { return FieldRadius(); }
    virtual Engine::Vector2 FieldCenterForBots() const { return FieldCenter(); }
    virtual Engine::Vector2 FieldCenter() const { return {0.0f, 0.0f}; }
    virtual bool MinimapVisible() const { return true; }
    virtual bool ShowLeaderboard() const { return true; }
    virtual bool ShowTotalPlayersCountLabel() const { return true; }
    virtual bool ShowNumKills() const { return true; }
    virtual bool ShowKillsEvents() const { return true; }
    virtual bool ShowLongestCrown() const { return true; }
    virtual bool ShowLongestSideScreenMarker() const { return false; }
    virtual bool SpawnSnakeRemains() const { return true; }
    virtual bool PlayWithChallenges() const { return true; }
    virtual bool CanRevive() const { return false; }
    virtual bool ShowBigScoreText() const { return true; }
    virtual bool SpawnCoinWithSnakeRemains() const { return false; }
    virtual Arena::GameMapType GameMapType() const { return GameMapType::Square; }
    virtual bool HeadToHeadMayKillBothSnakes() const { return false; }

    // 22-30: the session and its objects.
    virtual Engine::Routine Initialize(float startPlayerWeight) = 0;
    virtual void CleanUp() {}
    virtual WorldStateData* GetWorldStateData() { return nullptr; }
    virtual void SaveState() {}
    // Shared, so that a mode can hand out a brain whose type the world does not include.
    virtual std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(ISnake* snake, BotInfo* botInfo) = 0;
    // Both grids cover the square from (-R, -R) with side 2R, R = FieldRadius.
    virtual std::unique_ptr<DataStructures::SpatialGrid> CreateFoodsSpatialGrid();
    virtual std::unique_ptr<DataStructures::SpatialGrid> CreateSnakesSpatialGrid();
    virtual ISnake* CreateSnake(Engine::Transform* parent) = 0;
    // Queues one food.
    virtual void GenerateFoodTarget(Engine::Vector2 foodRandomPoint, Gameplay::EatTargetsDomain* eatTargetsDomain,
                                    float spawnDelay, bool smoothAppear) = 0;

    // 31-52: the per-frame hooks and helpers.
    // After game over, eases the zoom towards the game-over target.
    virtual void ProcessCamera(Framework::View::CameraEx* camera, float dt);
    virtual void OnGameOver();
    // The mode keeps every bot info it makes, so bots can return with theirs in later games.
    virtual BotInfo* GenerateNewBotInfo(float hatProbability);
    virtual void PreUpdateSnakes(float /*dt*/) {}
    virtual void UpdateBot(ISnake* /*playerSnake*/, SnakeAI::SnakeBotBase* /*bot*/, float /*dt*/) {}
    virtual void UpdateSnake(ISnake* /*snake*/, float /*dt*/, bool /*renderMode*/) {}
    virtual void PostUpdateSnakes(float /*dt*/) {}
    virtual void SnakeDie(ISnake* /*snake*/) { ++_snakesDeathPerSession; }
    virtual void GenerateSnakeRemains(ISnake* snake);
    virtual void PreUpdateFoods(float /*dt*/) {}
    virtual void UpdateFood(Gameplay::EatTargetBase* /*food*/, bool /*playerAlive*/,
                            Engine::Vector2 /*playerHeadPoint*/, float /*dt*/) {}
    // The simple distribution's respawn.
    virtual void PostUpdateFoods(float dt);
    virtual Engine::Routine GenerateInitialFoodDomains(float fieldRadius);
    virtual Engine::Routine GenerateInitialFoodSimple(float fieldRadius);
    virtual Engine::Vector2 GetSimpleDistributionNewFoodPosition(float fieldRadius);
    // Both ends of each axis included on a square map; uniform in the disc on a round one.
    virtual Engine::Vector2 GetRandomPointInField(float fieldSize);
    virtual void DrawGizmos() {}
    // True once the player's snake exists and is dead.
    virtual bool CheckGameOverConditions();
    virtual void EnableInputs();
    // True for the last part.
    virtual bool SpawnCoinOrFoodWhenSnakeDeath(int snakePartIndex, int snakeNumParts) {
        return snakePartIndex + 1 == snakeNumParts;
    }
    virtual int GetPlayerRank();
    virtual float GetTotalMass() { return 0.0f; }

    // Resolves the skins, hats, input actions and bot names from the service registry.
    void ResolveServices();
    // Shows the border of the map's shape, scaled to (2R, 2R, 1), and hides the other.
    void ShowBounds();
    void HideBounds();
    // The domain routine in the Domains distribution, else the simple one.
    Engine::Routine GenerateInitialFood(float fieldRadius);
    // Every entry min, then the rest of total in random lumps to random entries.
    // No entries (numDomains below 1): nothing is written.
    static void RandomDistributeFoodsCountPerDomain(std::span<int> result, int numDomains, int minFoodsInDomain,
                                                   int totalFoods);
    // Checks the distribution settings once after they are loaded: a cell size
    // of 0 or less means no cells, fewer than 1 domain per cell means none;
    // each is logged as an error and clamped. Odd but workable values are
    // logged as warnings and kept.
    void CheckDistributionSettings();

    bool Paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    int SnakeDeathPerSession() const { return _snakesDeathPerSession; }
    IGameWorld* GameWorld() const { return _gameWorld; }
    void SetGameWorld(IGameWorld* world) { _gameWorld = world; }
    SnakeConfig* GetSnakeConfig() const { return _snakeConfig; }
    SnakeViewConfig* GetSnakeViewConfig() const { return _snakeViewConfig; }
    Gameplay::FoodConfig* GetFoodConfig() const { return _foodConfig; }
    Gameplay::EatablesConfig* GetEatablesConfig() const { return _eatablesConfig; }
    float GameOverTargetZoom() const { return _gameOverTargetZoom; }

    // The cells of the domain distribution; none in the simple one. They live
    // from game to game; a snapshot restore may replace them.
    Gameplay::EatTargetsCells* FoodCells() const { return _foodCells.get(); }
    void SetFoodCells(std::unique_ptr<Gameplay::EatTargetsCells> cells) { _foodCells = std::move(cells); }

    // The editor-set values of another mode (a template's copy); no run-time state.
    void CopySettingsFrom(const GameModeBase& other);
    // Re-points the editor-set references of a copied template.
    void VisitRefs(Engine::RefRemapper& remapper);
    // Editor-set values (the world's template sets them).
    void SetConfigs(SnakeConfig* snakeConfig, SnakeViewConfig* snakeViewConfig, Gameplay::FoodConfig* foodConfig,
                    Gameplay::EatablesConfig* eatablesConfig);
    void SetBoundsMeshes(Engine::Transform* circleBounds, Engine::Transform* rectBounds);
    FoodDistributionSimpleSettings& FoodDistributionSimple() { return _foodDistributionSimpleSettings; }
    FoodDistributionDomainsSettings& FoodDistributionDomains() { return _foodDistributionDimainsSettings; }

    FoodDistributionMode foodDistributionMode = FoodDistributionMode::Simple;
    // A bot's maximum play time, and the number of sessions it may take part in.
    Framework::RangedFloat botAliveTime{60.0f, 400.0f};
    Framework::RangedInt botMaxPlays{1, 4};
    // Played once while the initial food is laid out; may be none.
    IGameModeSound* spawnPlayerAudioEvent = nullptr;

protected:
    Gameplay::IEatTargetsController* FoodController() const;

    SnakeConfig* _snakeConfig = nullptr;
    SnakeViewConfig* _snakeViewConfig = nullptr;
    Gameplay::FoodConfig* _foodConfig = nullptr;
    Gameplay::EatablesConfig* _eatablesConfig = nullptr;
    Engine::Ref<Engine::Transform> _circleBoundsMeshTransform;
    Engine::Ref<Engine::Transform> _rectBoundsMeshTransform;
    FoodDistributionSimpleSettings _foodDistributionSimpleSettings;
    FoodDistributionDomainsSettings _foodDistributionDimainsSettings;
    std::unique_ptr<Gameplay::EatTargetsCells> _foodCells;
    ISkinsDb* _skinsDb = nullptr;
    IHatChallengesManager* _hatChallengesManager = nullptr;
    IGameInputActions* _gameInput = nullptr;
    // The mode's own instance, when a maker is registered.
    std::unique_ptr<IGameInputActions> _ownGameInput;
    IBotNameGenerator* _botNames = nullptr;
    std::vector<std::unique_ptr<BotInfo>> _botInfos;
    int _snakesDeathPerSession = 0;
    float _gameOverTargetZoom = 0.0f;
    bool _paused = false;
    IGameWorld* _gameWorld = nullptr;

private:
    void PlaySpawnSoundOnce(bool& soundPlayed);
    Engine::Routine RespawnFoodCells();
    Engine::Routine GenerateFoodCells(float fieldRadius);
    int _botNumber = 0;
    bool _settingsChecked = false;
};

}  // namespace Arena
