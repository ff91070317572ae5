/*
 * Turns timed spawn requests and direct add calls into pooled items, and carries them through
 * update, drawing and removal. Initialize has to run first, because MakeItem refuses to work
 * without a config and a pool. Queued requests pass from Enqueue through SpawnDue to SpawnEntry,
 * which calls the same Add methods that outside callers use. The Add methods get a model from
 * MakeItem and finish with Place, which puts it in the list and the grid. UpdateFoods drives all
 * of this from one clock, and a model goes back to the pool only through DisposeTarget.
 */
#include "gameplay/food/EatTargetsController.h"

#include <algorithm>
#include <cmath>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/FoodRenderer.h"

namespace Gameplay {

using Framework::Utils::RandomHelper;

namespace {

constexpr const char* kTag = "[EatTargetsController] ";
// Remains queued from a body point face across the body.
constexpr float RemainsRotationOffset = 90.0f;
// Only a starting capacity: the heap grows when more entries wait at once.
constexpr int InitialQueueCapacity = 10;

// Used for log text only; the default case keeps a value outside the named kinds printable.
const char* FoodTypeName(FoodType t) {
    switch (t) {
        case FoodType::Food: return "Food";
        case FoodType::Trace: return "Trace";
        case FoodType::Remains: return "Remains";
        case FoodType::Evader: return "Evader";
        case FoodType::Booster: return "Booster";
        default: return "unknown";
    }
}

}  // namespace

EatTargetsController::EatTargetsController() {
    _foodSpawnQueue.reserve(InitialQueueCapacity);
}

// A copy shares the renderer reference but none of the live state. Queue, items, pool, clock,
// configs and grids start at their defaults, since the models belong to the source's pool, so the
// copy needs its own Initialize.
EatTargetsController::EatTargetsController(const EatTargetsController& other)
    : Engine::Behaviour(other), IEatTargetsController(other), _foodRenderer(other._foodRenderer) {
    _foodSpawnQueue.reserve(InitialQueueCapacity);
}

EatTargetsController::~EatTargetsController() {
    // Items leave the grid before their pool frees them.
    for (EatTargetBase* f : _foods) {
        // The pool is a member and outlives this body, so the models are still valid here. The
        // cell is dereferenced, so the grid must still exist unless CleanUp has already emptied
        // the list.
        if (DataStructures::SpatialGridCell* cell = f->SpatialCell()) cell->Remove(f);
    }
}

// May be called again: the pool is kept, but the live list and the queue are left as they are.
// Queue times are absolute and the clock restarts at 0, so call CleanUp first when starting over.
void EatTargetsController::Initialize(FoodConfig* foodConfig, EatablesConfig* config) {
    _foodConfig = foodConfig;
    _currentEatablesConfig = config;
    _time = 0.0f;
    // A service found in the registry replaces the pointer already held. If none is found, the
    // earlier pointer stays, so setters meant to win must be called after Initialize.
    if (IKraxBeatDetector* beat = ServiceLocator::Resolve<IKraxBeatDetector>()) _beatDetector = beat;
    if (Arena::IGameWorld* world = ServiceLocator::Resolve<Arena::IGameWorld>()) _gameWorld = world;
    if (FoodRenderer* r = _foodRenderer.Get()) r->Initialize(config);
    if (!_foodsPool) {
        _foodsPool = std::make_unique<DataStructures::ObjectsPool<FoodModel>>(InitialModels);
        _foods.reserve(InitialModels);
    }
    // The keys are addresses taken from the previous config, and the counters belong to it too, so
    // both start afresh.
    _spritesRenderOrders.clear();
    AssignRenderOrderBands();
}

// --- draw orders ---------------------------------------------------------------------

const void* EatTargetsController::BandKey(const EatablesConfig::SpriteConfig& spriteConfig) {
    // Variants without a bound sprite (headless runs) each keep a band of their own.
    const Engine::Sprite* s = spriteConfig.sprite.Get();
    // Keys are compared by address. A variant without a sprite is known by its place in the
    // config, so its sprites vector must not reallocate after the bands are assigned.
    return s != nullptr ? static_cast<const void*>(s) : static_cast<const void*>(&spriteConfig);
}

// Lays the bands end to end in the order of Configs() and of the variants in each. The first runs
// from -32768 to -29768 and the second starts at -29767.
void EatTargetsController::AssignRenderOrderBands() {
    if (_currentEatablesConfig == nullptr) return;
    int start = FirstRenderOrder;
    for (EatablesConfig::EntityConfig* config : _currentEatablesConfig->Configs()) {
        for (const EatablesConfig::SpriteConfig& variant : config->sprites) {
            // A sprite shared by two variants keeps the band assigned last.
            _spritesRenderOrders[BandKey(variant)] = {start, start, start + RENDER_ORDER_SLOTS_PER_SPRITE};
            // Both ends of a band are handed out, so it spans 3001 values; without the extra 1,
            // the next min would equal this max. A band replaced through a shared sprite leaves
            // its numbers unused.
            start += RENDER_ORDER_SLOTS_PER_SPRITE + 1;
        }
    }
}

// Advances the band's counter on each call. The counter starts at min and Next() steps first, so
// the first item gets min + 1. A variant without a band gets 0.
int EatTargetsController::GetFoodRenderOrder(const EatablesConfig::SpriteConfig& spriteConfig) {
    const auto it = _spritesRenderOrders.find(BandKey(spriteConfig));
    return it != _spritesRenderOrders.end() ? it->second.Next() : 0;
}

// Looks up by sprite alone, so it cannot reach bands keyed by a variant's address. A null sprite
// gets 0, as null is never a key.
int EatTargetsController::GetFoodRenderOrder(const Engine::Sprite* sprite) {
    const auto it = _spritesRenderOrders.find(sprite);
    return it != _spritesRenderOrders.end() ? it->second.Next() : 0;
}

// Reads the band without advancing it. The pointer holds until Initialize clears the map.
const EatTargetsController::RenderOrderData* EatTargetsController::RenderOrderOf(
    const EatablesConfig::SpriteConfig& spriteConfig) const {
    const auto it = _spritesRenderOrders.find(BandKey(spriteConfig));
    return it != _spritesRenderOrders.end() ? &it->second : nullptr;
}

// --- the queue -----------------------------------------------------------------------

bool EatTargetsController::Later(const QueueEntry& a, const QueueEntry& b) {
    // The standard heap functions keep the greatest element in front, so ordering by "later" puts
    // the earliest entry there. With times 0.25, 0.25 and 0.75, the first arrival of the two at
    // 0.25 comes out first.
    if (a.data.spawnTime != b.data.spawnTime) return a.data.spawnTime > b.data.spawnTime;
    return a.arrival > b.arrival;
}

// Every queued spawn enters here; the spawnTime argument overrides the one inside data.
void EatTargetsController::Enqueue(const EatTargetsSpawnData& data, float spawnTime, bool fromSnakePoint) {
    if (std::isnan(spawnTime)) {
        // It could never come due and would break the queue's order.
        Engine::Log::Warning(Engine::Format("{0}A {1} spawn at no valid time is dropped", kTag, FoodTypeName(data.foodType)));
        return;
    }
    QueueEntry e;
    e.data = data;
    e.data.spawnTime = spawnTime;
    // CleanUp and Initialize do not reset this count, so arrival numbers stay unique and ties
    // always resolve.
    e.arrival = _arrivals++;
    e.fromSnakePoint = fromSnakePoint;
    _foodSpawnQueue.push_back(e);
    std::push_heap(_foodSpawnQueue.begin(), _foodSpawnQueue.end(), &EatTargetsController::Later);
}

// Takes an absolute time on Clock(), unlike the other enqueue calls, which take a delay. It also
// writes that time back into the caller's struct.
void EatTargetsController::EnqueueSpawnData(EatTargetsSpawnData& spawnData, float spawnTime) {
    spawnData.spawnTime = spawnTime;
    Enqueue(spawnData, spawnTime, false);
}

// With a delay of 0 the item appears in the next update that moves the clock. The domain and
// smoothAppear take effect only for plain food; SpawnEntry does not pass them on for remains.
void EatTargetsController::EnqueueFoodForSpawn(float x, float y, float spawnDelay, bool snakeRemains,
                                               EatTargetsDomain* domain, bool smoothAppear) {
    EatTargetsSpawnData d;
    d.foodType = snakeRemains ? FoodType::Remains : FoodType::Food;
    d.smoothAppear = smoothAppear;
    d.posX = x;
    d.posY = y;
    d.domain = domain;
    Enqueue(d, _time + spawnDelay, false);
}

// The entry holds its place in the queue until due, and SpawnEntry then discards it without making
// an item.
void EatTargetsController::EnqueueBoosterForSpawn(float x, float y, float spawnDelay, EatTargetsDomain* domain,
                                                  BoosterType boosterType, bool smoothAppear) {
    EatTargetsSpawnData d;
    d.foodType = FoodType::Booster;
    d.boosterType = boosterType;
    d.smoothAppear = smoothAppear;
    d.posX = x;
    d.posY = y;
    d.domain = domain;
    Enqueue(d, _time + spawnDelay, false);
}

void EatTargetsController::EnqueueFoodEvaderForSpawn(float x, float y, float spawnDelay, bool smoothAppear) {
    EatTargetsSpawnData d;
    d.foodType = FoodType::Evader;
    d.smoothAppear = smoothAppear;
    d.posX = x;
    d.posY = y;
    Enqueue(d, _time + spawnDelay, false);
}

void EatTargetsController::EnqueueSnakeRemains(const Arena::SnakePoint& snakePoint, float x, float y, int pointIndex,
                                               float spawnDelay, float appearDuration, bool hasLight) {
    EatTargetsSpawnData d;
    d.foodType = FoodType::Remains;
    d.posX = x;
    d.posY = y;
    // The point's angle is in radians and the item's rotation in degrees: an angle of pi/2 gives
    // 90 + 90 = 180.
    d.rotation = snakePoint.Angle() * Engine::Mathf::Rad2Deg + RemainsRotationOffset;
    d.appearDuration = appearDuration;
    d.hasLightInRemains = hasLight;
    // The skin's looks are not used: remains take theirs from the remains config.
    d.customSkin = nullptr;
    d.customSkinParticleIndex = pointIndex;
    // The flag is what makes SpawnEntry use the stored rotation and appear duration, since the
    // skin is null here.
    Enqueue(d, _time + spawnDelay, true);
}

// Spawns everything that came due, however long the frame was. The comparison is strict, so an
// entry for 0.5 waits while the clock reads exactly 0.5.
void EatTargetsController::SpawnDue() {
    while (!_foodSpawnQueue.empty() && _foodSpawnQueue.front().data.spawnTime < _time) {
        std::pop_heap(_foodSpawnQueue.begin(), _foodSpawnQueue.end(), &EatTargetsController::Later);
        // pop_heap moves the earliest entry to the back. It is copied and removed before spawning,
        // so the heap is whole again when SpawnEntry runs.
        const QueueEntry entry = _foodSpawnQueue.back();
        _foodSpawnQueue.pop_back();
        SpawnEntry(entry);
    }
}

void EatTargetsController::SpawnEntry(const QueueEntry& entry) {
    const EatTargetsSpawnData& d = entry.data;
    switch (d.foodType) {
        case FoodType::Food:
            // MakeItem clears the domain, so it can only be set once the item exists.
            if (EatTargetBase* f = AddFoodAtPos(d.posX, d.posY, d.smoothAppear)) f->eatTargetsDomain = d.domain;
            break;
        case FoodType::Remains:
            if (d.customSkin != nullptr || entry.fromSnakePoint) {
                AddSnakeRemains(d.customSkin, d.posX, d.posY, d.rotation, 0, d.appearDuration, d.hasLightInRemains);
            } else {
                AddSnakeRemains(d.posX, d.posY);
            }
            break;
        default:
            // Traces are made at once, never queued; boosters and evaders are not made by this game.
            break;
    }
}

// --- making items --------------------------------------------------------------------

FoodModel* EatTargetsController::MakeItem(FoodType type, int variant, float size, float value, bool sizeAndValueGiven) {
    // All checks come before the pool is asked for a model, so a null return leaves no model taken
    // out and unlisted.
    if (_currentEatablesConfig == nullptr || !_foodsPool) {
        Engine::Log::Error(Engine::Format("{0}A {1} item is made before Initialize; nothing is made", kTag, FoodTypeName(type)));
        return nullptr;
    }
    const EatablesConfig::EntityConfig* config = _currentEatablesConfig->GetConfig(type);
    if (config == nullptr) {
        Engine::Log::Error(Engine::Format("{0}No entity config for food type {1}; nothing is made", kTag,
                                          static_cast<int>(type)));
        return nullptr;
    }
    if (config->sprites.empty()) {
        Engine::Log::Error(Engine::Format("{0}The {1} config has no sprite variants; nothing is made", kTag, FoodTypeName(type)));
        return nullptr;
    }
    // A negative variant asks for a random one. Any other value is used as an index unchecked, so
    // the caller must have tested it, as AddCustomFood does.
    if (variant < 0) variant = RandomHelper::Int(static_cast<int>(config->sprites.size()));
    const EatablesConfig::SpriteConfig& sprite = config->sprites[static_cast<std::size_t>(variant)];
    FoodModel* model = _foodsPool->Get();
    model->Reset(_foodConfig, config, GetFoodRenderOrder(sprite));
    // A reused model must not keep the domain of its earlier life; callers that have one set it
    // after this method returns.
    model->eatTargetsDomain = nullptr;
    if (!sizeAndValueGiven) {
        size = config->GetSize(sprite);
        value = config->GetValue(sprite);
    }
    model->SetAs(size, value, variant, type);
    return model;
}

// Call once for each made item: the list entry is what gets it updated and later returned to the
// pool. The visual position is set along with the real one, so a reused model does not start at
// its old spot. Without a grid the item still lives, but no grid lookup can find it.
void EatTargetsController::Place(FoodModel* model, float x, float y, float rotation) {
    model->posX = x;
    model->posY = y;
    model->visualPosX = x;
    model->visualPosY = y;
    model->SetRotation(rotation);
    _foods.push_back(model);
    if (_foodsSpatialGrid != nullptr) _foodsSpatialGrid->Add(model, x, y);
}

EatTargetBase* EatTargetsController::AddFoodAtPos(float x, float y, bool showSmoothly) {
    FoodModel* m = MakeItem(FoodType::Food, -1, 0.0f, 0.0f, false);
    if (m == nullptr) return nullptr;
    if (showSmoothly) {
        m->ShowSmoothly(0.0f);
    } else {
        m->ShowFast();
    }
    // The rotation comes from the variant MakeItem chose, so it can be read only after the item is
    // made.
    const EatablesConfig::EntityConfig* c = m->GetEntityConfig();
    Place(m, x, y, c->GetRotation(c->sprites[static_cast<std::size_t>(m->TextureIndex)]));
    return m;
}

// Works at once, without the queue. The inherited angle is added to the variant's own rotation: 0
// from the config and pi/2 from the point give 90 degrees.
EatTargetBase* EatTargetsController::AddTrace(Arena::SnakePoint* snakePoint, bool inheritPointRotation) {
    if (snakePoint == nullptr) return nullptr;
    FoodModel* m = MakeItem(FoodType::Trace, -1, 0.0f, 0.0f, false);
    if (m == nullptr) return nullptr;
    m->ShowSmoothly(0.0f);
    const EatablesConfig::EntityConfig* c = m->GetEntityConfig();
    float rotation = c->GetRotation(c->sprites[static_cast<std::size_t>(m->TextureIndex)]);
    if (inheritPointRotation) rotation += snakePoint->Angle() * Engine::Mathf::Rad2Deg;
    Place(m, snakePoint->posX, snakePoint->posY, rotation);
    return m;
}

// The given rotation is added to the variant's own, not put in its place.
EatTargetBase* EatTargetsController::AddSnakeRemains(const Arena::ISkinDef* /*skinDef*/, float positionX,
                                                     float positionY, float rotation, int /*pointIndex*/,
                                                     float appearDuration, bool /*hasLightInRemains*/) {
    FoodModel* m = MakeItem(FoodType::Remains, -1, 0.0f, 0.0f, false);
    if (m == nullptr) return nullptr;
    m->ShowSmoothly(appearDuration);
    const EatablesConfig::EntityConfig* c = m->GetEntityConfig();
    Place(m, positionX, positionY, c->GetRotation(c->sprites[static_cast<std::size_t>(m->TextureIndex)]) + rotation);
    return m;
}

EatTargetBase* EatTargetsController::AddSnakeRemains(float posX, float posY) {
    FoodModel* m = MakeItem(FoodType::Remains, -1, 0.0f, 0.0f, false);
    if (m == nullptr) return nullptr;
    m->ShowSmoothly(0.0f);
    const EatablesConfig::EntityConfig* c = m->GetEntityConfig();
    Place(m, posX, posY, c->GetRotation(c->sprites[static_cast<std::size_t>(m->TextureIndex)]));
    return m;
}

// Restores an item with its stored size, value and rotation instead of drawing them from the
// config. The config test comes first because the texture test reads its variants, and only the
// first failing reason is logged.
EatTargetBase* EatTargetsController::AddCustomFood(float size, float value, Engine::Vector2 position, float rotation,
                                                   int textureIndex, FoodType foodType, EatTargetsDomain* domain,
                                                   bool showSmoothly) {
    // Saved worlds come from files: a record that would make a broken item is skipped.
    const EatablesConfig::EntityConfig* config =
        _currentEatablesConfig != nullptr ? _currentEatablesConfig->GetConfig(foodType) : nullptr;
    const char* why = nullptr;
    if (config == nullptr) {
        why = "its type has no entity config";
    } else if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= config->sprites.size()) {
        why = "its texture index is outside the type's variants";
    } else if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(size) ||
               !std::isfinite(value) || !std::isfinite(rotation)) {
        why = "a number of it is not finite";
    } else if (!(size > 0.0f)) {
        why = "its size is not above 0";
    }
    if (why != nullptr) {
        Engine::Log::Warning(Engine::Format("{0}A food record (type {1}, texture {2}) is skipped: {3}", kTag,
                                            static_cast<int>(foodType), textureIndex, why));
        return nullptr;
    }
    // The index is known to be 0 or more here; a negative one would have made MakeItem choose at
    // random.
    FoodModel* m = MakeItem(foodType, textureIndex, size, value, true);
    if (m == nullptr) return nullptr;
    if (showSmoothly) {
        m->ShowSmoothly(0.0f);
    } else {
        m->ShowFast();
    }
    Place(m, position.x, position.y, rotation);
    m->eatTargetsDomain = domain;
    return m;
}

// --- removal -------------------------------------------------------------------------

void EatTargetsController::DisposeTarget(EatTargetBase* target) {
    // Touches neither the list nor the grid, so the caller must take the item out of both, or the
    // pool could hand out a model that is still listed.
    if (auto* model = dynamic_cast<FoodModel*>(target)) {
        if (_foodsPool) _foodsPool->Dispose(model);
    }
}

void EatTargetsController::ForgetEater(Arena::ISnake* eater) {
    // Items can be in flight with a null eater, so a null argument must not be allowed to match
    // them.
    if (eater == nullptr) return;
    for (EatTargetBase* f : _foods) {
        if (f->Eater() == eater) f->ForgetTarget();
    }
}

// Empties the world but keeps the pool, clock, configs and draw order bands. Items leave their
// cells before the grid is disposed, and the list is cleared before anything can take a model from
// the pool again.
void EatTargetsController::CleanUp() {
    _foodSpawnQueue.clear();
    for (EatTargetBase* f : _foods) {
        if (DataStructures::SpatialGridCell* cell = f->SpatialCell()) cell->Remove(f);
        // A pooled model must not carry a pointer into a grid that is about to be disposed.
        f->SetSpatialCell(nullptr);
        DisposeTarget(f);
    }
    _foods.clear();
    if (FoodRenderer* r = _foodRenderer.Get()) r->Clear();
    if (_foodsSpatialGrid != nullptr) _foodsSpatialGrid->Dispose();
}

// Summed afresh on each call. Items being eaten count while they are still listed; queued spawns
// do not.
float EatTargetsController::GetAllFoodsValue() const {
    float sum = 0.0f;
    for (const EatTargetBase* f : _foods) sum += f->value;
    return sum;
}

// --- the frame -----------------------------------------------------------------------

bool EatTargetsController::VisibleRect(Engine::Rect& rect) {
    // A supplied area takes precedence over the camera, even when it reports that nothing is
    // visible.
    if (_visibleArea != nullptr) return _visibleArea->GetVisibleRect(rect);
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    if (camera == nullptr) return false;
    rect = camera->VisibleRect();
    return true;
}

// The order matters: clock, spawns, the mode's pre hook, items, the post hook. Items spawned or
// added by the pre hook are therefore updated in the same frame.
void EatTargetsController::UpdateFoods(float dt, bool render, Arena::GameModeBase* currentGameMode) {
    _time += dt;
    Engine::Rect rect;
    // Without a camera nothing is drawn and no visibility is computed.
    if (render && !VisibleRect(rect)) render = false;

    float beat = 0.0f;
    // One value serves every item in the frame: a detector reading of 2.0 becomes 0.2. If any
    // condition fails, items receive 0, which also ends an earlier pulse.
    if (dt > 0.0f && render && _beatDetector != nullptr && _gameWorld != nullptr && _gameWorld->KraxEnabled()) {
        beat = _beatDetector->GetAnyBeatValue() * BeatPulseShare;
    }

    SpawnDue();

    FoodRenderer* renderer = render ? _foodRenderer.Get() : nullptr;
    if (renderer != nullptr) renderer->PreRender();
    if (currentGameMode != nullptr) currentGameMode->PreUpdateFoods(dt);

    Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    // The origin is only a filler without a player; the hook gets a separate flag to tell the two
    // apart.
    const Engine::Vector2 head = player != nullptr ? player->HeadPoint().Position() : Engine::Vector2{0.0f, 0.0f};
    // Runs backwards so that swap removal is sound: the item moved into the hole has already been
    // visited. If the second of 1, 2, 3 dies, 3 takes its slot and the loop goes on to 1. Items a
    // hook adds meanwhile land behind the index and wait for the next frame.
    for (int i = static_cast<int>(_foods.size()) - 1; i >= 0; --i) {
        EatTargetBase* item = _foods[static_cast<std::size_t>(i)];
        if (render) item->CalculateVisibility(rect);
        item->SetMusicBeatValue(beat);
        item->Update(dt);
        // Runs before the alive test, so an item the mode kills is removed in this frame and not
        // drawn.
        if (currentGameMode != nullptr) currentGameMode->UpdateFood(item, player != nullptr, head, dt);
        if (!item->alive) {
            _foods[static_cast<std::size_t>(i)] = _foods.back();
            _foods.pop_back();
            // The item leaves its cell and forgets it before going back to the pool, which may
            // hand the same model out again at once.
            if (DataStructures::SpatialGridCell* cell = item->SpatialCell()) cell->Remove(item);
            item->SetSpatialCell(nullptr);
            DisposeTarget(item);
        } else if (renderer != nullptr && item->visible) {
            renderer->Render(item);
        }
    }

    if (currentGameMode != nullptr) currentGameMode->PostUpdateFoods(dt);
    if (renderer != nullptr) renderer->PostRender();
}

}  // namespace Gameplay
