#pragma once
// The food system: owns every live eatable of the arena. It keeps the spawn
// queue in time order, makes eatables from a model pool when they are due,
// files them in the food grid, updates them every frame with the beat pulse
// and the game mode's hooks, removes the dead ones with a swap, and hands the
// visible ones to the food renderer. It also hands out draw orders so that
// the items of one sprite draw in one contiguous band.
//
// Nothing here allocates per frame once the pools are warm: models, queue
// entries and views are all reused.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "arena/data_structures/ObjectsPool.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/FoodModel.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {
class IGameWorld;
}
namespace Engine {
class Sprite;
}

namespace Gameplay {

class FoodRenderer;

// Where the camera looks; the controller asks the main camera unless a test gives another.
class IFoodVisibleArea {
public:
    virtual ~IFoodVisibleArea() = default;
    // False without a camera: nothing is drawn then.
    virtual bool GetVisibleRect(Engine::Rect& rect) = 0;
};

class EatTargetsController : public Engine::Behaviour, public IEatTargetsController {
    SA_COMPONENT(EatTargetsController, "Gameplay.EatTargetsController", Engine::Behaviour, IEatTargetsController)

public:
    static constexpr int ExecutionOrder = 0;
    static constexpr int RENDER_ORDER_SLOTS_PER_SPRITE = 3000;
    static constexpr int FirstRenderOrder = -32768;
    static constexpr int InitialModels = 100;
    static constexpr float BeatPulseShare = 0.1f;

    // A band of draw orders: min + 1 ... max, then min, min + 1, ... in a cycle.
    struct RenderOrderData {
        int current = 0;
        int min = 0;
        int max = 0;
        int Next() {
            ++current;
            if (current > max) current = min;
            return current;
        }
    };

    EatTargetsController();
    EatTargetsController(const EatTargetsController& other);
    ~EatTargetsController() override;

    // IEatTargetsController
    void Initialize(FoodConfig* foodConfig, EatablesConfig* config) override;
    void CleanUp() override;
    void UpdateFoods(float dt, bool render, Arena::GameModeBase* currentGameMode) override;
    void SetFoodsSpatialGrid(DataStructures::SpatialGrid* grid) override { _foodsSpatialGrid = grid; }
    void SetSnakesSpatialGrid(DataStructures::SpatialGrid* grid) override { _snakesSpatialGrid = grid; }
    const std::vector<EatTargetBase*>& Foods() const override { return _foods; }
    int FoodsCount() const override { return static_cast<int>(_foods.size()); }
    float Clock() const override { return _time; }
    void EnqueueSpawnData(EatTargetsSpawnData& spawnData, float spawnTime) override;
    void EnqueueFoodForSpawn(float x, float y, float spawnDelay, bool snakeRemains, EatTargetsDomain* domain,
                             bool smoothAppear) override;
    // Restore path: skips, with a warning, a record whose kind has no config,
    // whose variant is outside the kind's variants, whose numbers are not
    // finite or whose size is not above 0; none is returned then.
    EatTargetBase* AddCustomFood(float size, float value, Engine::Vector2 position, float rotation, int textureIndex,
                                 FoodType foodType, EatTargetsDomain* domain, bool showSmoothly) override;
    EatTargetBase* AddTrace(Arena::SnakePoint* snakePoint, bool inheritPointRotation) override;
    float GetAllFoodsValue() const override;
    void ForgetEater(Arena::ISnake* eater) override;

    void EnqueueBoosterForSpawn(float x, float y, float spawnDelay, EatTargetsDomain* domain, BoosterType boosterType,
                                bool smoothAppear);
    void EnqueueFoodEvaderForSpawn(float x, float y, float spawnDelay, bool smoothAppear);
    void EnqueueSnakeRemains(const Arena::SnakePoint& snakePoint, float x, float y, int pointIndex, float spawnDelay,
                             float appearDuration, bool hasLight);
    EatTargetBase* AddFoodAtPos(float x, float y, bool showSmoothly);
    EatTargetBase* AddSnakeRemains(const Arena::ISkinDef* skinDef, float positionX, float positionY, float rotation,
                                   int pointIndex, float appearDuration, bool hasLightInRemains);
    EatTargetBase* AddSnakeRemains(float posX, float posY);
    // A FoodModel goes back to the model pool; anything else is dropped.
    void DisposeTarget(EatTargetBase* target);

    int GetFoodRenderOrder(const EatablesConfig::SpriteConfig& spriteConfig);
    int GetFoodRenderOrder(const Engine::Sprite* sprite);
    // The band of a variant (tests and tools); none before Initialize.
    const RenderOrderData* RenderOrderOf(const EatablesConfig::SpriteConfig& spriteConfig) const;

    int QueueCount() const { return static_cast<int>(_foodSpawnQueue.size()); }
    DataStructures::SpatialGrid* FoodsSpatialGrid() const { return _foodsSpatialGrid; }
    FoodRenderer* GetFoodRenderer() const { return _foodRenderer.Get(); }
    FoodConfig* GetFoodConfig() const { return _foodConfig; }
    EatablesConfig* GetEatablesConfig() const { return _currentEatablesConfig; }

    // Set by the builder (the view pools live there).
    Engine::Ref<FoodRenderer> _foodRenderer;
    // Test seams; Initialize resolves the registry's ones when these are unset.
    void SetBeatDetector(IKraxBeatDetector* detector) { _beatDetector = detector; }
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }
    void SetVisibleArea(IFoodVisibleArea* area) { _visibleArea = area; }

private:
    // A queued spawn with its arrival number: due entries pop in time order,
    // arrivals in order among equal times.
    struct QueueEntry {
        EatTargetsSpawnData data;
        std::uint64_t arrival = 0;
        // Queued from a body point: spawns with the entry's rotation and appear duration.
        bool fromSnakePoint = false;
    };
    static bool Later(const QueueEntry& a, const QueueEntry& b);

    void Enqueue(const EatTargetsSpawnData& data, float spawnTime, bool fromSnakePoint);
    void SpawnDue();
    void SpawnEntry(const QueueEntry& entry);
    // Steps 1 to 3 of making an item: variant, pooled model, reset and SetAs.
    FoodModel* MakeItem(FoodType type, int variant, float size, float value, bool sizeAndValueGiven);
    void Place(FoodModel* model, float x, float y, float rotation);
    void AssignRenderOrderBands();
    static const void* BandKey(const EatablesConfig::SpriteConfig& spriteConfig);
    bool VisibleRect(Engine::Rect& rect);

    FoodConfig* _foodConfig = nullptr;
    EatablesConfig* _currentEatablesConfig = nullptr;
    DataStructures::SpatialGrid* _foodsSpatialGrid = nullptr;
    DataStructures::SpatialGrid* _snakesSpatialGrid = nullptr;
    std::vector<QueueEntry> _foodSpawnQueue;  // a min-heap by (spawnTime, arrival)
    std::uint64_t _arrivals = 0;
    std::vector<EatTargetBase*> _foods;
    std::map<const void*, RenderOrderData> _spritesRenderOrders;
    std::unique_ptr<DataStructures::ObjectsPool<FoodModel>> _foodsPool;
    float _time = 0.0f;
    IKraxBeatDetector* _beatDetector = nullptr;
    Arena::IGameWorld* _gameWorld = nullptr;
    IFoodVisibleArea* _visibleArea = nullptr;
};

}  // namespace Gameplay
