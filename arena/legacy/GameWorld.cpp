/*
 * Runs one arena session: it creates the player's snake, the bots and the food, advances them,
 * resolves collisions and eating, and tears everything down again. Initialize builds the session
 * and opens the gate for UpdateWorld, which handles the player first, then the snakes, the food,
 * the end of the game and the bot brains; CleanUp closes the gate. The last known player position
 * is the centre for spawning and for discarding distant food. Food is held both in a list and in a
 * spatial grid, and a bot both in the snake list and by its brain, so creation and removal have to
 * keep each pair in step.
 */
#include "arena/legacy/GameWorld.h"

#include <climits>
#include <cmath>

#include "arena/data/GameplayConstants.h"
#include "arena/legacy/Scores.h"
#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeRenderer.h"
#include "arena/snake/ComboManager.h"
#include "arena/snake/GameplaySignals.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/IScores.h"
#include "arena/world/WorldServices.h"
#include "engine/core/Delegate.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/math/GeomUtils.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/emoji/Emoji.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/legacy/AiController.h"
#include "gameplay/legacy/FoodOld.h"
#include "shared_data/variables/SharedVars.h"
#include "shared_data/variables/ShellVariables.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/skins/SkinDef.h"

namespace Arena {

namespace {

using Engine::Vector2;
using Framework::Math::GeomUtils;
using Framework::ObjectPooling::PoolManager;
using Framework::Utils::RandomHelper;
using Game::Scripts::Data::BotsSpawner;
using Game::Scripts::Data::Consts;
using Game::Scripts::Data::GameplayConstants;
using SharedDataSystem::ShellVariables::Increment;
using SharedVars = SharedDataSystem::Variables::Generated::SharedVars;

// The cast is unchecked. It holds because the two places that fill _snakes, CreatePlayerSnake and
// CreateSnakeAtPos, push nothing but Snake objects.
Snake* AsSnake(ISnake* s) { return static_cast<Snake*>(s); }

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

GameWorld::GameWorld() {
    _snakes.reserve(SnakesCapacity);
    _botsControllers.reserve(SnakesCapacity);
    _foods.reserve(FoodsCapacity);
}

// Copies the templates, scene references and settings but no session state: the copy starts
// without snakes, food or a grid. Reserved capacity does not carry over either, so it is requested
// again.
GameWorld::GameWorld(const GameWorld& other)
    : Engine::Behaviour(other),
      IGameWorld(other),
      snakeTemplate(other.snakeTemplate),
      foodTemplate(other.foodTemplate),
      coinTemplate(other.coinTemplate),
      ground(other.ground),
      snakeRenderer(other.snakeRenderer),
      boundsMesh(other.boundsMesh),
      botsSpawner(other.botsSpawner),
      eatSound(other.eatSound),
      gameVariables(other.gameVariables) {
    _snakes.reserve(SnakesCapacity);
    _botsControllers.reserve(SnakesCapacity);
    _foods.reserve(FoodsCapacity);
}

GameWorld::~GameWorld() = default;

void GameWorld::Awake() {
    _layer = GetSceneObject()->Layer();
    ResolveServices();
    // The world stays inactive until Initialize switches it on.
    GetSceneObject()->SetActive(false);
}

// Called from Awake and again from Initialize, so services registered in between are picked up.
// Users of the optional services test for null; the constants are the exception and are used
// unchecked.
void GameWorld::ResolveServices() {
    _gameplayConstants = ::ServiceLocator::ResolveForBase<GameplayConstants>();
    if (_gameplayConstants == nullptr) {
        // The fallback guarantees that _gameplayConstants is never null after this call. The
        // object is owned here and reused on later calls.
        if (!_ownConstants) _ownConstants = std::make_unique<GameplayConstants>();
        _gameplayConstants = _ownConstants.get();
    }
    _hatChallengesManager = ::ServiceLocator::ResolveAny<IHatChallengesManager>();
    _emojiData = ::ServiceLocator::ResolveAny<Gameplay::EmojiData>();
    _skinsDb = ::ServiceLocator::ResolveAny<ISkinsDb>();
    _scores = ::ServiceLocator::ResolveAny<IScores>();
    _gameSettings = ::ServiceLocator::ResolveAny<IMontageSettings>();
    _kraxManager = ::ServiceLocator::ResolveAny<IMontageEffectManager>();
    _kraxTextEffectManager = ::ServiceLocator::ResolveAny<IMontageTextEffects>();
    _kraxBackgroundEffectManager = ::ServiceLocator::ResolveAny<IMontageBackgroundEffects>();
    _playerData = ::ServiceLocator::ResolveAny<IPlayerProfile>();
    _portal = ::ServiceLocator::ResolveAny<IPortalGameData>();
    _names = ::ServiceLocator::ResolveAny<IBotNameGenerator>();
    _remoteConfig = ::ServiceLocator::ResolveAny<IRemoteConfig>();
}

int GameWorld::TruncateSaturating(float value) { return GameWorldNew::TruncateSaturating(value); }

// A reference that is set to a constant or bound to no variable is left alone, so callers need not
// check whether a counter is connected.
void GameWorld::AddTo(SharedDataSystem::IntVarReference& ref, int n) {
    if (ref.UseConstant() || ref.Variable() == nullptr) return;
    ref.SetValue(ref.Value() + n);
}

void GameWorld::SetTo(SharedDataSystem::IntVarReference& ref, int value) {
    if (ref.UseConstant() || ref.Variable() == nullptr) return;
    ref.SetValue(value);
}

ISnake* GameWorld::PlayerSnake() const { return _playerSnake; }

// Scales world distances to the view: at zoom 0.5 it returns 2, so spawn rings and dead zones
// become twice as wide. The camera's value takes precedence, and without a camera a zoom of zero
// counts as 1.
float GameWorld::InverseZoom() const {
    if (auto* camera = Framework::View::CameraEx::Get()) return camera->InvZoom();
    return _zoom != 0.0f ? 1.0f / _zoom : 1.0f;
}

// _zoom is kept even when there is a camera, because UpdatePlayer and the game-over glide compute
// the next zoom from it.
void GameWorld::SetZoom(float zoom) {
    _zoom = zoom;
    if (auto* camera = Framework::View::CameraEx::Get()) camera->SetZoom(zoom);
}

// The random draw matters just between the two thresholds. A first game, with a previous duration
// of 0, gives true whatever r01 is; a duration above StrongGameSeconds gives false, since that
// test comes last.
bool GameWorld::StupidBotsAfter(float previousGameSeconds, float r01) {
    bool stupid = r01 < 0.5f;
    if (previousGameSeconds <= 0.0f || previousGameSeconds < WeakGameSeconds) stupid = true;
    if (previousGameSeconds > StrongGameSeconds) stupid = false;
    return stupid;
}

void GameWorld::RefreshKraxEffectsState() {
    // With no settings service the effects count as enabled.
    _kraxEnabled = _gameSettings == nullptr || _gameSettings->KraxMontageEnabled();
}

// --- start-up ---

Engine::Routine GameWorld::Initialize(Arena::GameModeType /*gameMode*/, PlayerSnakeStartMode startMode) {
    // The body up to the co_yield runs in one stretch, and its order matters: the grid, the player
    // and the bot difficulty are each needed by the spawning steps further down.
    ResolveServices();
    _showSnakeNames = true;
    GetSceneObject()->SetActive(true);
    if (ground.Get() != nullptr) ground->InitGround();
    if (_gameSettings != nullptr) {
        _gameSettings->OnKraxEffectsStateChanged().Add(Engine::Delegate::Of<&GameWorld::RefreshKraxEffectsState>(this));
    }
    RefreshKraxEffectsState();
    // Covers the square around the round field, centred on the origin. It has to exist before the
    // first food is added: food that is not in the grid cannot be found by CheckSnakeEat.
    _foodSpatialGrid = std::make_unique<DataStructures::SpatialGrid>(-FieldRadius, -FieldRadius, 2.0f * FieldRadius,
                                                                     2.0f * FieldRadius, FoodGridCell, FoodGridCell,
                                                                     FoodGridSlots);
    if (boundsMesh.Get() != nullptr) {
        boundsMesh->GetTransform()->SetLocalScale({2.0f * FieldRadius, 2.0f * FieldRadius, 1.0f});
        boundsMesh->SetActive(true);
    }
    const bool bigger = startMode == PlayerSnakeStartMode::Bigger;
    startPlayerLength = bigger ? BiggerStartLength : NormalStartLength;
    // Comes before food and bots because it sets the position they are spread around, and the
    // length from which the bots' lengths are derived.
    CreatePlayerSnake(static_cast<float>(startPlayerLength), true, {0.0f, 0.0f}, bigger ? BiggerStartShield : 0.0f,
                      nullptr);
    // Uses the survival time that CleanUp stored from the session before. It must be settled
    // before GenerateInitialSnakes, which hands it to each new brain.
    _stupidBots = StupidBotsAfter(_prevGameDuration, RandomHelper::Float(1.0f));
    _maxFood = MaxFood;
    _initialFoodCount = InitialFoodCount;
    _minFoodSpawnDist = MinFoodSpawnDist;
    _foodProbability2 = FoodProbability2;
    GenerateInitialFoods();
    GenerateInitialSnakes();
    // Both subscriptions are undone in CleanUp; a session that skipped that would leave the
    // signals calling into this object.
    FoodComboSignal::Get().Subscribe(Engine::Delegate::Of<&GameWorld::OnFoodCombo>(this), 0);
    KillComboSignal::Get().Subscribe(Engine::Delegate::Of<&GameWorld::OnKillCombo>(this), 0);
    SetZoom(_gameplayConstants->MIN_ZOOM);
    _camPos = {0.0f, 0.0f};
    if (auto* camera = Framework::View::CameraEx::Get()) camera->SetPosition(0.0f, 0.0f);
    _playerMaxScore = 0;
    _playerMaxFoodScore = 0.0f;
    if (_scores != nullptr) _scores->Reset();
    _timeWithoutBoost = 0.0f;
    _boostTime = 0.0f;
    _playerSurviveTime = 0.0f;
    _gameOver = false;
    _gameOverDispatched = false;
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->SetAlpha(BackgroundAlpha);
    // Without a remote config the default of 1 applies, so music is on. A remote value other than
    // 1 turns it off.
    _backMusicEnabled = (_remoteConfig != nullptr ? _remoteConfig->GetRemoteIntValue("backMusic", 1) : 1) == 1;
    _eatFoodAudioEnabled = (_remoteConfig != nullptr ? _remoteConfig->GetRemoteIntValue("eatFoodAudio", 1) : 1) == 1;
    co_yield Engine::Next{};
    // UpdateWorld returns early until this is set, so the first tick cannot run before the routine
    // has been resumed after the yield.
    _initialized = true;
}

void GameWorld::StartPlay() {
    // Relies on the flag read in Initialize. The handle is kept so that UpdatePlayer can stop the
    // music when a boost begins.
    if (_backMusicEnabled && _kraxManager != nullptr) _playerNoBoostKraxEffect = _kraxManager->PlayGameplayBackgroundMusic();
    _isPlaying = true;
}

void GameWorld::SetPlayerAiActivated(bool value) {
    // The wish is remembered even when there is no player controller yet; CreatePlayerSnake then
    // applies it to the one it makes.
    _playerAiActivated = value;
    _playerControllerListed = value && _playerController != nullptr;
}

void GameWorld::SubscribeSnake(Snake& snake) {
    // DestroySnake removes this handler again, so a pooled snake does not carry it into its next
    // life.
    snake.onSnakeLosePart.Add(Engine::Delegate::Of<&GameWorld::OnSnakeLosePart>(this));
}

// On a failed pool or component lookup it returns without setting _playerSnake, and the rest of
// the world copes with a null player.
void GameWorld::CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Vector2 position, float shieldTime,
                                  Packing::PackedCircle* /*placeInsideCircle*/) {
    Engine::SceneObject* object = PoolManager::Instantiate(snakeTemplate.Get(), GetTransform());
    if (object == nullptr) return;
    Snake* snake = object->GetComponent<Snake>();
    if (snake == nullptr) return;
    object->SetName("PlayerSnake");
    object->SetLayer(_layer);
    // The object comes from a pool, so it is reset before its new skin, shield and body are set
    // up.
    snake->ResetSnake();
    Engine::Ref<Shell::SkinDef> skin;
    if (_skinsDb != nullptr) {
        // An unknown skin id, or no player profile, falls back to the first skin in the database.
        skin = _playerData != nullptr ? _skinsDb->GetSkinWithId(_playerData->SkinId()) : Engine::Ref<Shell::SkinDef>();
        if (skin.Get() == nullptr) skin = _skinsDb->GetFirstSkin();
    }
    RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
    runtime->skinDef = skin;
    runtime->hat = _hatChallengesManager != nullptr && _playerData != nullptr
                       ? _hatChallengesManager->GetHat(_playerData->HatId())
                       : nullptr;
    snake->Initialize(shieldTime, runtime);
    snake->makeWithLength(shieldTime, static_cast<int>(playerWeight), position.x, position.y, RandomHelper::AngleRad(),
                          spawnFromSingularity, false, 1.0f);
    snake->SetIsPlayer(true);
    SubscribeSnake(*snake);
    _snakes.push_back(snake);
    if (_playerData != nullptr) snake->SetSnakeName(_playerData->PlayerName());
    if (snake->nameText.Get() != nullptr) snake->nameText->SetActive(false);
    _playerSnake = snake;
    // The controller is made whether or not the AI steers the player. _playerControllerListed
    // decides whether UpdateWorld runs it.
    _playerController = std::make_unique<Gameplay::AiController>(1.0f, 1.0f, 1.0f);
    _playerController->snake = snake;
    _playerController->world = this;
    _playerControllerListed = _playerAiActivated;
    // Seeds the spawn centre, since UpdatePlayer does not refresh it until the first tick.
    _lastPlayerX = snake->Head().posX;
    _lastPlayerY = snake->Head().posY;
}

// Builds the snake completely, then checks whether its body fits. Returns null when the pool fails
// or the place is taken, so the caller has to be ready to try elsewhere.
Snake* GameWorld::CreateSnakeAtPos(Vector2 position, float angle, int length, bool chooseRandomName,
                                   bool activateShield, bool fromSingularity) {
    Engine::SceneObject* object = PoolManager::Instantiate(snakeTemplate.Get(), GetTransform());
    if (object == nullptr) return nullptr;
    Snake* snake = object->GetComponent<Snake>();
    if (snake == nullptr) return nullptr;
    object->SetName("SnakeBot");
    snake->ResetSnake();
    snake->SetIsPlayer(false);
    RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
    if (_skinsDb != nullptr) {
        runtime->skinDef = _skinsDb->GetRandomSkin();
        if (runtime->skinDef.Get() == nullptr) runtime->skinDef = _skinsDb->GetFirstSkin();
    }
    runtime->hat = _hatChallengesManager != nullptr && RandomHelper::Float(1.0f) < RandomHatChance
                       ? _hatChallengesManager->GetRandom()
                       : nullptr;
    snake->Initialize(0.0f, runtime);
    // The angle is the bearing from the player to the spawn point, so taking off PI gives the
    // opposite one. For a spot due east, angle 0, that is -PI, which points west, back at the
    // player.
    snake->makeWithLength(activateShield ? BotShieldTime : 0.0f, length, position.x, position.y,
                          angle - Engine::Mathf::PI, fromSingularity, false, 1.0f);
    // The new snake is not in the list yet and so is not compared with itself. It has no handler
    // and no brain at this stage either, so disposing of it and returning it to the pool is enough
    // to undo the attempt.
    for (ISnake* other : _snakes) {
        if (other->BodyAabb().Intersect(snake->BodyAabb(), Consts::spawnSnakeBoundsCheckExpand)) {
            snake->Dispose();
            PoolManager::Destroy(object);
            return nullptr;
        }
    }
    object->SetLayer(_layer);
    _snakes.push_back(snake);
    if (chooseRandomName) snake->SetSnakeName(_names != nullptr ? _names->GetRandom() : std::string("Bot"));
    if (snake->nameText.Get() != nullptr) snake->nameText->SetActive(_showSnakeNames);
    SubscribeSnake(*snake);
    const BotsSpawner::AiControllerFactors f = BotsSpawner::GetAiController(length, _stupidBots);
    auto brain = std::make_unique<Gameplay::AiController>(f.aggression, f.defence, f.third);
    brain->world = this;
    brain->snake = snake;
    brain->emojiData = _emojiData;
    // Brains are tied to snakes by pointer, not by index: the two lists shrink at different
    // moments and in different ways.
    _botsControllers.push_back(std::move(brain));
    ++_counters.botsSpawned;
    return snake;
}

// Picks a length from the player's size, then tries random spots on a ring around the last player
// position. It may end without creating a bot if each attempt is rejected.
void GameWorld::CreateSnakeAroundPlayer(bool chooseRandomName, bool startupSnakes) {
    const float playerLength = _playerSnake != nullptr ? static_cast<float>(_playerSnake->NumBodyPoints()) : 0.0f;
    int length = botsSpawner != nullptr ? botsSpawner->GetBotLength(playerLength) : BotsSpawner::DefaultBotLength;
    float ring = SpawnRingRadius;
    if (startupSnakes) {
        // Start-up bots come closer and longer. Together with the distance factors below they land
        // between 0.3 * 0.5 = 0.15 and 0.75 * 0.75 = 0.5625 of SpawnRingRadius, before scaling by
        // zoom, and are up to twice the usual length.
        ring = SpawnRingRadius * RandomHelper::Range(0.3f, 0.75f);
        length = static_cast<int>(static_cast<float>(length) * RandomHelper::Range(1.0f, 2.0f));
    }
    // Applies to bots longer than 50 and, by chance, to about one in ten of the others, but never
    // to start-up bots.
    const bool singular = (length > 50 || RandomHelper::Float(1.0f) < 0.1f) && !startupSnakes;
    // Just the smallest bots get a shield: with INITIAL_SNAKE_LEN at 5, lengths up to 6 would
    // qualify.
    const bool shield = length <= _gameplayConstants->INITIAL_SNAKE_LEN + 1;
    for (int attempt = 0; attempt < SpawnAttempts; ++attempt) {
        const float distance = RandomHelper::Range(ring * 0.5f, ring * 0.75f);
        const float angle = RandomHelper::AngleRad();
        const float reach = distance * InverseZoom();
        const Vector2 at{_lastPlayerX + std::cos(angle) * reach, _lastPlayerY + std::sin(angle) * reach};
        // A spot too near or beyond the edge of the field uses up an attempt, so a player close to
        // the border gets fewer successful spawns.
        if (Length(at) >= SpawnFieldLimit) continue;
        if (CreateSnakeAtPos(at, angle, length, chooseRandomName, shield, singular) != nullptr) return;
    }
}

void GameWorld::GenerateInitialSnakes() {
    const int n = RandomHelper::Range(3, Consts::INITIAL_SNAKES_NUM);
    // A call can fail to find room, so the session may start with fewer than n bots.
    for (int i = 0; i < n; ++i) CreateSnakeAroundPlayer(true, true);
}

// --- food ---

Gameplay::FoodOld* GameWorld::SpawnFood() {
    // Shared by the three ways of adding food. The caller sets kind and position afterwards, since
    // the object is reset here, and must also enter it in the list and the grid.
    Engine::SceneObject* object = PoolManager::Instantiate(foodTemplate.Get(), GetTransform());
    if (object == nullptr) return nullptr;
    auto* food = object->GetComponent<Gameplay::FoodOld>();
    if (food == nullptr) return nullptr;
    food->UseConstants(*_gameplayConstants);
    food->SetLayerRecursively(_layer);
    food->reset();
    return food;
}

Gameplay::FoodOld* GameWorld::AddFoodAtPos(float x, float y, bool smooth) {
    Gameplay::FoodOld* food = SpawnFood();
    if (food == nullptr) return nullptr;
    if (smooth) food->showSmoothly();
    food->posX = x;
    food->posY = y;
    // The zero-length update comes after the position is set and before the food becomes visible
    // to the list and the grid.
    food->FoodUpdate(0.0f);
    _foods.push_back(food);
    // The grid ignores points outside its square. Such food has no cell and cannot be eaten, but
    // it is still in _foods and so is still cleaned up.
    if (_foodSpatialGrid) _foodSpatialGrid->Add(food, x, y);
    return food;
}

void GameWorld::AddFoodAroundPlayer(float zoneRadius, float direction) {
    AddFoodAtPos(_lastPlayerX + std::cos(direction) * zoneRadius, _lastPlayerY + std::sin(direction) * zoneRadius,
                 true);
}

void GameWorld::AddTrace(const SnakeRenderPoint& point) {
    Gameplay::FoodOld* food = SpawnFood();
    if (food == nullptr) return;
    food->setAsTrace(point.baseColor);
    food->showSmoothly();
    food->posX = point.pos.x;
    food->posY = point.pos.y;
    food->FoodUpdate(0.0f);
    _foods.push_back(food);
    if (_foodSpatialGrid) _foodSpatialGrid->Add(food, point.pos.x, point.pos.y);
}

void GameWorld::AddDeathPart(float x, float y) {
    Gameplay::FoodOld* food = SpawnFood();
    if (food == nullptr) return;
    food->setAsDeathPart();
    food->posX = x;
    food->posY = y;
    food->FoodUpdate(0.0f);
    // There is no check against _maxFood here, so a large death can push the list over the cap.
    // ProcessFood then adds nothing until the count has dropped below it.
    _foods.push_back(food);
    if (_foodSpatialGrid) _foodSpatialGrid->Add(food, x, y);
}

void GameWorld::GenerateInitialFoods() {
    // Dividing by the zoom widens the area when the view is zoomed out. A zoom of zero counts as
    // 1.
    const float radius = InitialFoodArea / (_zoom != 0.0f ? _zoom : 1.0f);
    for (int i = 0; i < InitialFoodCount; ++i) {
        const Vector2 p = RandomHelper::GetPointInsideCircle(radius);
        AddFoodAtPos(_lastPlayerX + p.x, _lastPlayerY + p.y, false);
    }
}

// Asks the grid for the food around the head and lets the snake decide on each item. The query
// covers the head's cell and its direct neighbours, so food up to one cell size away on either
// axis is sure to be seen.
void GameWorld::CheckSnakeEat(Snake& snake) {
    if (!_foodSpatialGrid || snake.NumBodyPoints() == 0) return;
    // The callback captures nothing. It gets the world as its argument and the eater from this
    // field, so the field must be set before the query.
    _spatialGridFoodInputData.snake = &snake;
    const SnakePoint& head = snake.Head();
    _foodSpatialGrid->RetrieveNeighbourCells<DataStructures::ISpatialGridEntity>(
        head.posX, head.posY, this, [](GameWorld* self, DataStructures::ISpatialGridEntity* entity) {
            GameWorld& world = *self;
            auto* food = dynamic_cast<Gameplay::FoodOld*>(entity);
            Snake* eater = world._spatialGridFoodInputData.snake;
            // Eaten food can stay in the grid until DestroyFood unlinks it, so food that was
            // already eaten is skipped here or it would be counted twice. The cast also gives null
            // for an entity that is not food.
            if (food == nullptr || !food->Alive() || food->Eated() || !eater->checkEatFood(*food)) return;
            food->eat(*eater);
            ++world._counters.foodsEaten;
            // Bots add to foodsEaten and stop here; the statistics, effects, vibration and sound
            // below belong to the player.
            if (eater != world._playerSnake) return;
            Increment(SharedVars::Persistent::CollectedFood);
            Increment(SharedVars::Session::CollectedFood);
            AddTo(world.gameVariables.totalCollectedFood, 1);
            AddTo(world.gameVariables.collectedFoodsPerSession, 1);
            if (food->IsDollar()) {
                Increment(SharedVars::Persistent::CollectedDollars);
                Increment(SharedVars::Session::CollectedDollars);
                AddTo(world.gameVariables.totalCollectedDollars, 1);
            }
            if (world._kraxEnabled && world._kraxTextEffectManager != nullptr) {
                world._kraxTextEffectManager->SpawnEatFood();
            }
            // The player's own combo counter (the snake makes one for itself).
            eater->GetComboManager().EatFood();
            Engine::Haptics::Play(Engine::HapticPreset::Light);
            if (world._eatFoodAudioEnabled && world.eatSound != nullptr) world.eatSound->Play(false);
        });
}

// Expects the caller to take the food out of _foods, or to clear the list afterwards.
void GameWorld::DestroyFood(IFoodOld* food) {
    auto* f = static_cast<Gameplay::FoodOld*>(food);
    // The cell must let go before the object returns to the pool, or a grid query could hand out a
    // pooled or reused item. Food added outside the grid has no cell.
    if (f->SpatialCell() != nullptr) f->SpatialCell()->Remove(f);
    f->SetSpatialCell(nullptr);
    PoolManager::Destroy(f->GetSceneObject());
}

void GameWorld::ProcessFood(float dt) {
    _foodDeadZoneCheckTimer -= dt;
    // The distance check runs at intervals and just marks food as not alive; the loop below does
    // the removal in the same call.
    if (_foodDeadZoneCheckTimer <= 0.0f) {
        _foodDeadZoneCheckTimer = FoodDeadZoneCheckInterval;
        const float zone = FoodDeadZone * InverseZoom();
        for (IFoodOld* food : _foods) {
            // Each axis is tested on its own, so the kept zone is a square around the player, not
            // a circle.
            if (std::fabs(food->RealX() - _lastPlayerX) >= zone || std::fabs(food->RealY() - _lastPlayerY) >= zone) {
                food->SetAlive(false);
            }
        }
    }
    for (int i = static_cast<int>(_foods.size()) - 1; i >= 0; --i) {
        IFoodOld* food = _foods[static_cast<std::size_t>(i)];
        food->FoodUpdate(dt);
        if (!food->Alive()) {
            // Fills the gap with the last item instead of shifting the rest. Walking backwards
            // makes this work: the item moved into slot i has already been updated in this pass.
            _foods[static_cast<std::size_t>(i)] = _foods.back();
            _foods.pop_back();
            DestroyFood(food);
        }
    }
    if (static_cast<int>(_foods.size()) < _maxFood) {
        if (ShouldSpawnFood(static_cast<int>(_foods.size()), _maxFood, _foodProbability2, RandomHelper::Float(1.0f))) {
            // A draw of 0 gives the minimum distance and a draw near 1 gives almost
            // _minFoodSpawnDist + FoodSpawnReach, with the power shaping the spread in between.
            // The result is scaled to the view.
            const float distance =
                (_minFoodSpawnDist + FoodSpawnReach * std::pow(RandomHelper::Float(1.0f), FoodSpawnPower)) *
                InverseZoom();
            const float angle = RandomHelper::AngleRad();
            Gameplay::FoodOld* food = AddFoodAtPos(_lastPlayerX + std::cos(angle) * distance,
                                                   _lastPlayerY + std::sin(angle) * distance, true);
            // Food outside the round field is marked at once, and the removal loop of the next
            // call drops it.
            if (food != nullptr && Length({food->posX, food->posY}) >= FieldRadius) food->SetAlive(false);
        }
    }
}

bool GameWorld::ShouldSpawnFood(int count, int cap, float secondChance, float r) {
    if (count >= cap) return false;
    // One draw serves both tests, so the chances do not add up: while food is scarce the larger of
    // the two applies. With secondChance at 0.2 and count at FewFoods or more, r = 0.15 spawns and
    // r = 0.5 does not.
    return (r < FirstFoodChance && count < FewFoods) || r < secondChance;
}

// --- ticks ---

void GameWorld::ReflectAtEdge(Snake& snake) {
    if (snake.NumBodyPoints() == 0) return;
    SnakePoint& head = snake.Head();
    const Vector2 p{head.posX, head.posY};
    const float d = Length(p);
    // Written as a negation so that a NaN distance also returns here. Past this line d is at least
    // FieldRadius, so the division below does not meet zero.
    if (!(d >= FieldRadius)) return;
    const Vector2 n{p.x / d, p.y / d};
    const Vector2 dir = head.HeadMoveDirection();
    const float dot = dir.x * n.x + dir.y * n.y;
    // Mirrors the direction at the border's normal. Heading straight out with dir (1, 0) and n (1,
    // 0) gives dot 1 and the result (-1, 0), straight back; movement along the border has dot 0
    // and stays as it is.
    const Vector2 mirrored{dir.x - 2.0f * dot * n.x, dir.y - 2.0f * dot * n.y};
    const float target = GeomUtils::AngleRad(mirrored.x, mirrored.y);
    // The head turns just a share of the way towards the mirrored angle in one step, which bends
    // the path instead of flipping it.
    head.SetHeadAngle(GeomUtils::LerpAngleRad(head.Angle(), target, ReflectionShare));
    // Puts the head back onto the border circle, keeping its bearing from the centre.
    head.posX = n.x * FieldRadius;
    head.posY = n.y * FieldRadius;
}

void GameWorld::FixedUpdateWorld(float dt) {
    for (int i = static_cast<int>(_snakes.size()) - 1; i >= 0; --i) {
        Snake& s = *AsSnake(_snakes[static_cast<std::size_t>(i)]);
        // The border is applied before the step, so the snake moves on with the corrected heading
        // and position.
        ReflectAtEdge(s);
        s.SnakeFixedUpdate(dt, 0.0f);
    }
}

void GameWorld::UpdatePlayer(float dt) {
    // The caller has checked that the player exists.
    Snake& p = *_playerSnake;
    if (!_gameOver) {
        if (_scores != nullptr) _scores->SetPlayerSnakeLength(static_cast<float>(p.NumBodyPoints()) + p.foodValue());
        // These two hold the latest length and food value. They outlive the player pointer, so the
        // final score can still be computed once it is null.
        _playerMaxScore = p.NumBodyPoints();
        _playerMaxFoodScore = p.foodValue();
        _playerSurviveTime += dt;
    }
    // Refreshed before anything else in the tick reads it: food, bots and camera are all placed
    // relative to this point.
    _lastPlayerX = p.Head().posX;
    _lastPlayerY = p.Head().posY;
    const bool boosting = p.IsAccelerating();
    if (boosting) {
        _timeWithoutBoost = 0.0f;
        _boostTime += dt;
        // Reacts to the start of a boost, not to its duration: the music is stopped and its handle
        // dropped once, and the boost effect starts in its place.
        if (!_playerLastAcceleration && _kraxManager != nullptr) {
            if (_playerBoostKraxEffect != nullptr) _playerBoostKraxEffect->Stop();
            if (_playerNoBoostKraxEffect != nullptr) _playerNoBoostKraxEffect->Stop();
            _playerNoBoostKraxEffect = nullptr;
            _playerBoostKraxEffect = _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::Boost);
        }
    } else {
        _boostTime = 0.0f;
        // The opposite change. Both boost effects end and the background music starts anew, if it
        // is enabled.
        if (_playerLastAcceleration) {
            if (_playerBoostKraxEffect != nullptr) _playerBoostKraxEffect->Stop();
            if (_playerBoostKraxHipnoEffect != nullptr) _playerBoostKraxHipnoEffect->Stop();
            _playerBoostKraxEffect = nullptr;
            _playerBoostKraxHipnoEffect = nullptr;
            if (_backMusicEnabled && _kraxManager != nullptr) {
                _playerNoBoostKraxEffect = _kraxManager->PlayGameplayBackgroundMusic();
            }
            if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->SetAlpha(BackgroundAlpha);
        }
    }
    // Stored after both comparisons; done earlier, neither change of state would ever be noticed.
    _playerLastAcceleration = boosting;
    // ProcessSnakes checks the player again after the bodies have moved, and food eaten here is
    // passed over then.
    CheckSnakeEat(p);
    // The target slides from MIN_ZOOM to MAX_ZOOM as the body grows.
    const float target = Engine::Mathf::Lerp(_gameplayConstants->MIN_ZOOM, _gameplayConstants->MAX_ZOOM,
                                             std::pow(p.BodyLengthFactor(), ZoomPower));
    // Closes a fixed share of the remaining gap per call. With a share of 0.1, going from 1.0
    // towards 0.6 gives 0.96 first. MAX_ZOOM then acts as the lower limit of the value.
    float zoom = _zoom + (target - _zoom) * ZoomSmoothing;
    zoom = Engine::Mathf::Max(zoom, _gameplayConstants->MAX_ZOOM);
    SetZoom(zoom);
    _camPos = {_lastPlayerX, _lastPlayerY};
    if (auto* camera = Framework::View::CameraEx::Get()) camera->SetPosition(_camPos.x, _camPos.y);
    const int score = Scores::getScore(p.NumBodyPoints(), p.foodValue());
    SharedVars::Session::MaxScore.SetValue(score);
    SetTo(gameVariables.playerLengthScore, score);
    // Does not use a plain cast, because converting a float outside the range of int is undefined
    // in C++.
    const int crawl = TruncateSaturating(p.TotalTraveledDistance() * CrawlDistanceFactor);
    SharedVars::Session::CrawlDistance.SetValue(crawl);
    SetTo(gameVariables.playerCrawlDistance, crawl);
    SetTo(gameVariables.surviveTime, TruncateSaturating(_playerSurviveTime));
}

void GameWorld::UpdateWorld(float dt) {
    if (!_initialized) return;
    // Counted up before UpdatePlayer, which sets it back to zero during a boost, so the value
    // published below is 0 for as long as the boost lasts.
    _timeWithoutBoost += dt;
    if (_playerSnake != nullptr) UpdatePlayer(dt);
    SetTo(gameVariables.timeWithoutBoost, TruncateSaturating(_timeWithoutBoost));
    SetTo(gameVariables.boostTime, TruncateSaturating(_boostTime));
    if (_kraxManager != nullptr) _kraxManager->UpdateManager(dt);
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->UpdateManager(dt);
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->UpdateManager(dt);
    if (ground.Get() != nullptr) ground->UpdateOffset(_camPos.x, _camPos.y, true);
    // Snakes go before food, so food eaten or dropped by a death in this tick is already part of
    // the food pass that follows.
    ProcessSnakes(dt);
    ProcessFood(dt);
    if (_gameOver) {
        // The dead snake itself stays in _snakes until its death has run its course; just the
        // player role ends here. From now on steering and combo handlers find no player.
        _playerSnake = nullptr;
        _playerController.reset();
        _playerControllerListed = false;
        // The share is capped at 1 so that a long frame cannot overshoot: dt 0.016 closes 1.6
        // percent of the gap, while dt 2 lands exactly on the final zoom.
        SetZoom(_zoom + (_gameOverFinalZoom - _zoom) * Engine::Mathf::Min(1.0f, dt));
        if (_playerBoostKraxEffect != nullptr) {
            _playerBoostKraxEffect->Stop();
            _playerBoostKraxEffect = nullptr;
        }
        // This branch is entered on each tick after the game has ended, but the signal must go out
        // once.
        if (!_gameOverDispatched) {
            _gameOverDispatched = true;
            if (_kraxEnabled) Engine::Haptics::Play(Engine::HapticPreset::Heavy);
            // Set before the signal fires, so that its listeners can already read the final score.
            GameSessionParams::SetSessionScore(Scores::getScore(_playerMaxScore, _playerMaxFoodScore));
            ++_counters.gameOverSignals;
            GameOverSignal::Get().Fire();
        }
    }
    for (int i = static_cast<int>(_botsControllers.size()) - 1; i >= 0; --i) {
        Gameplay::AiController& brain = *_botsControllers[static_cast<std::size_t>(i)];
        // Walking backwards keeps the remaining indices valid after an erase. Brains of snakes
        // that are dead but not yet destroyed go here too.
        if (brain.snake == nullptr || brain.snake->IsDead()) {
            _botsControllers.erase(_botsControllers.begin() + i);
        } else {
            brain.Update(dt);
        }
    }
    if (_playerControllerListed && _playerController != nullptr && _playerSnake != nullptr) _playerController->Update(dt);
}

// Compares the mover's head with every second point of the other snake. For five points that is 0,
// 2 and 4.
bool GameWorld::HeadHits(const Snake& mover, const Snake& other, bool moverIsPlayer) {
    if (mover.numRenderPoints() == 0) return false;
    const SnakeRenderPoint& head = mover.renderHead();
    for (int j = 0; j < other.numRenderPoints(); j += 2) {
        // The player is not killed by touching the other snake's point 0. A bot gets no such
        // exception, so when point 0 of each meets, it is the bot that dies.
        if (j == 0 && moverIsPlayer) continue;
        const SnakeRenderPoint& p = other.RenderPoints()[static_cast<std::size_t>(j)];
        if (head.collisionWithPart(p)) return true;
    }
    return false;
}

bool GameWorld::BoxVisible(const Snake& snake, float expand) const {
    auto* camera = Framework::View::CameraEx::Get();
    if (camera == nullptr) {
        // No camera: the view is the dead-zone square around the player.
        const DataStructures::AABB& b = const_cast<Snake&>(snake).BodyAabb();
        // The expansion counts twice, once for the box and once for the view. With expand 10 and
        // the camera at 0, a snake whose left side is at 19 is still visible, as 19 - 10 is not
        // above 10, and at 21 it is not.
        return !(b.Right + expand < _camPos.x - expand || b.Left - expand > _camPos.x + expand ||
                 b.Top + expand < _camPos.y - expand || b.Bottom - expand > _camPos.y + expand);
    }
    const DataStructures::AABB& b = const_cast<Snake&>(snake).BodyAabb();
    return camera->OrthographicIsRectangleVisible(b.Left, b.Bottom, b.Right, b.Top, expand);
}

// Called while the victim is still alive, before KillSnake. It uses _playerSnake unchecked, which
// holds because the caller has just matched the other snake against it.
void GameWorld::PlayerKilledSomeone(Snake& victim) {
    Increment(SharedVars::Session::KilledEnemies);
    Increment(SharedVars::Persistent::KilledEnemies);
    AddTo(gameVariables.totalKilledEnemies, 1);
    AddTo(gameVariables.killedEnemiesPerSession, 1);
    PlayKillSomeoneEffect(*_playerSnake);
    _playerSnake->KillSomeone(&victim);
    Engine::Haptics::Play(Engine::HapticPreset::Medium);
    ++_counters.playerKills;
}

void GameWorld::ProcessSnakes(float dt) {
    // All bodies move before the first collision test, so the outcome does not depend on comparing
    // moved snakes with unmoved ones.
    for (int i = static_cast<int>(_snakes.size()) - 1; i >= 0; --i) AsSnake(_snakes[static_cast<std::size_t>(i)])->SnakeUpdate(dt);
    SnakeRenderer* renderer = snakeRenderer.Get();
    if (renderer != nullptr) renderer->PreRender();
    auto* camera = Framework::View::CameraEx::Get();
    for (int i = static_cast<int>(_snakes.size()) - 1; i >= 0; --i) {
        // Skips an index that no longer exists, should the list have become shorter during the
        // pass.
        if (i >= static_cast<int>(_snakes.size())) continue;
        Snake& s = *AsSnake(_snakes[static_cast<std::size_t>(i)]);
        if (s.IsDead()) {
            // Death has two stages. A dead snake is still drawn and keeps its place in the list,
            // and is destroyed once its death is final.
            if (s.IsDeadFinally()) {
                // The last snake takes the slot and has already been handled in this pass. s stays
                // valid, as it refers to the snake itself and not to the slot.
                _snakes[static_cast<std::size_t>(i)] = _snakes.back();
                _snakes.pop_back();
                DestroySnake(s);
            } else if (renderer != nullptr) {
                renderer->RenderAsSimple(s, camera, _gameOver);
            }
            continue;
        }
        if (s.numRenderPoints() > 0) {
            const SnakeRenderPoint& first = s.renderHead();
            s.RefreshNameLabelPosition(first.pos.x + NameLabelOffsetX, first.pos.y + NameLabelOffsetY);
        }
        bool died = false;
        // A shield works both ways: its bearer cannot die here, and the test below also skips it
        // as an obstacle.
        if (!s.ShieldActive() && s.numRenderPoints() > 0) {
            const SnakeRenderPoint& head = s.renderHead();
            for (ISnake* o : _snakes) {
                Snake& other = *AsSnake(o);
                if (&other == &s || other.IsDead() || other.ShieldActive()) continue;
                // A cheap test first: the point-by-point comparison runs only if the head, widened
                // by its radius, touches the other body's box.
                if (!other.BodyAabb().IsPointInside(head.pos.x, head.pos.y, s.Radius())) continue;
                if (!HeadHits(s, other, &s == _playerSnake)) continue;
                if (&s == _playerSnake) {
                    GameOver();
                } else if (&other == _playerSnake) {
                    PlayerKilledSomeone(s);
                }
                // Killing marks the snake but leaves it in _snakes, so the list being walked here
                // does not change. The first hit is enough, since a snake dies once.
                KillSnake(s, true);
                died = true;
                break;
            }
        }
        // A snake that died in this tick neither eats nor gets drawn as a living one.
        if (died) continue;
        CheckSnakeEat(s);
        if (renderer != nullptr) {
            const Shell::SkinDef* def = s.SkinDefinition();
            if (def != nullptr && def->textured) {
                renderer->RenderAsMesh(s, camera, &s == _playerSnake);
            } else {
                renderer->RenderAsSimple(s, camera, &s == _playerSnake);
            }
        }
        if (&s != _playerSnake && !BoxVisible(s, SnakeDeadZone * InverseZoom())) {
            // Bots far out of view die through Kill directly, without the KillSnake detour, so
            // they leave no food behind. The player is exempt.
            s.Kill();
            ++_counters.botsDied;
        } else if (&s == _playerSnake && renderer != nullptr && _scores != nullptr && _scores->PlayerRank() == 1) {
            renderer->RenderCrown(s);
        }
    }
    if (renderer != nullptr) renderer->postRender();
    _addSnakeTimer -= dt;
    const float playerLength = _playerSnake != nullptr ? static_cast<float>(_playerSnake->NumBodyPoints()) : 0.0f;
    const int maxBots = botsSpawner != nullptr ? botsSpawner->GetMaximumBots(playerLength) : BotsSpawner::DefaultMaximumBots;
    // The list also holds the player and dying snakes. With maxBots 10, ten entries including a
    // living player still allow one more bot, and eleven do not.
    if (static_cast<int>(_snakes.size()) <= maxBots && _addSnakeTimer <= 0.0f) {
        // The timer restarts even when no free spot is found, so the next attempt waits a full
        // interval. Spawning happens after the loop because it appends to _snakes.
        _addSnakeTimer = AddSnakeInterval;
        CreateSnakeAroundPlayer(true, false);
    }
}

// Cuts all ties to the snake before it goes back to the pool. It does not touch _snakes: the
// caller must have taken the snake out already.
void GameWorld::DestroySnake(Snake& snake) {
    for (std::size_t b = 0; b < _botsControllers.size(); ++b) {
        // The brain holds a plain pointer to the snake, so it has to go first.
        if (_botsControllers[b]->snake == &snake) {
            _botsControllers.erase(_botsControllers.begin() + static_cast<std::ptrdiff_t>(b));
            break;
        }
    }
    if (&snake == _playerSnake) {
        _playerSnake = nullptr;
        _playerController.reset();
        _playerControllerListed = false;
    }
    // Unhooked before Dispose, so a part lost while disposing cannot spawn trace food.
    snake.onSnakeLosePart.Remove(Engine::Delegate::Of<&GameWorld::OnSnakeLosePart>(this));
    snake.Dispose();
    PoolManager::Destroy(snake.GetSceneObject());
}

// --- kills and effects ---

void GameWorld::GameOver() {
    // Later calls must do nothing: _zoom is already gliding towards the final value by then, and a
    // second multiplication would push the target further. UpdateWorld does the rest of the work.
    if (_gameOver) return;
    _gameOver = true;
    _gameOverFinalZoom = _zoom * GameOverZoomShare;
}

void GameWorld::KillSnake(Snake& snake, bool addBodyParts) {
    // Without this check a second kill would drop the body as food again.
    if (snake.IsDead()) return;
    snake.Kill();
    if (addBodyParts) AddSnakeDeadBodyParts(snake);
}

void GameWorld::AddSnakeDeadBodyParts(Snake& snake) {
    // Goes from the last point towards the head, so the tail end always leaves a part. Were
    // DeathPartEvery 3, ten points would give parts at 9, 6, 3 and 0, each with a chance of a
    // second one on the same spot.
    for (int i = snake.numRenderPoints() - 1; i >= 0; i -= DeathPartEvery) {
        const SnakeRenderPoint& p = snake.RenderPoints()[static_cast<std::size_t>(i)];
        AddDeathPart(p.pos.x, p.pos.y);
        if (RandomHelper::Float(1.0f) < SecondDeathPartChance) AddDeathPart(p.pos.x, p.pos.y);
    }
}

void GameWorld::PlayKillSomeoneEffect(Snake& snake) {
    if (!_kraxEnabled) return;
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->SpawnKilledSomeone();
    if (_kraxManager != nullptr && snake.NumBodyPoints() > 0) {
        const Vector2 offset = RandomHelper::Direction(KillEffectReach);
        _kraxManager->PlayRandomEffect(IMontageEffectManager::RandomEffect::KillSomeone, snake.Head().posX + offset.x,
                                       snake.Head().posY + offset.y);
    }
    if (_animateBackgroundWhenKill && ground.Get() != nullptr) {
        if (auto* animator = ground.Get()->GetSceneObject()->GetComponent<Gameplay::GroundAnimator>()) animator->PlayerKraxEffect1();
    }
}

void GameWorld::OnFoodCombo(int /*count*/) {
    // The signal is global and can fire when there is no player any more.
    if (_playerSnake == nullptr || !_kraxEnabled) return;
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->PlayRandomEffect();
    if (_kraxManager == nullptr) return;
    _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::EatComboSounds);
    if (RandomHelper::Float(1.0f) < EatComboVisualChance && _playerSnake->NumBodyPoints() > 0) {
        IMontageEffect* e = _kraxManager->PlayRandomEffect(IMontageEffectManager::RandomEffect::EatComboVisual,
                                                           _playerSnake->Head().posX, _playerSnake->Head().posY);
        if (e != nullptr) e->SetScale(EatComboVisualScale);
    }
}

void GameWorld::OnKillCombo(int /*count*/) {
    if (_kraxEnabled) {
        if (_kraxManager != nullptr) _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::KillComboSounds);
        if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->PlayRandomKillComboEffect();
    }
    // Reported whether or not the visual effects are enabled.
    if (_portal != nullptr) _portal->KillCombo();
}

// A lost body part turns into food on the same spot and in the point's colour.
void GameWorld::OnSnakeLosePart(const SnakeRenderPoint& point) { AddTrace(point); }

void GameWorld::PlayerSnakeSteering(float dir) {
    if (_playerSnake != nullptr) _playerSnake->Steering(dir);
}

void GameWorld::PlayerSnakeRotateBy(float byAngleRad) {
    if (_playerSnake != nullptr) _playerSnake->SteerBy(byAngleRad);
}

// --- clean-up ---

void GameWorld::CleanUp() {
    // Food goes first, while the grid cells are still there to be unlinked from. The list is
    // cleared further down, so its pointers must not be used in between.
    for (IFoodOld* food : _foods) DestroyFood(food);
    // Read by the next Initialize to choose how clever the bots will be.
    _prevGameDuration = _playerSurviveTime;
    if (_playerData != nullptr) _playerData->Save();
    FoodComboSignal::Get().Unsubscribe(Engine::Delegate::Of<&GameWorld::OnFoodCombo>(this));
    KillComboSignal::Get().Unsubscribe(Engine::Delegate::Of<&GameWorld::OnKillCombo>(this));
    if (_gameSettings != nullptr) {
        _gameSettings->OnKraxEffectsStateChanged().Remove(
            Engine::Delegate::Of<&GameWorld::RefreshKraxEffectsState>(this));
    }
    _foods.clear();
    if (_foodSpatialGrid) _foodSpatialGrid->Dispose();
    _foodSpatialGrid.reset();
    _playerSnake = nullptr;
    _playerController.reset();
    _playerControllerListed = false;
    _botsControllers.clear();
    std::vector<ISnake*> snakes;
    // The snakes are moved to a local list first, so DestroySnake works on snakes that the world
    // no longer lists, as it requires.
    snakes.swap(_snakes);
    for (ISnake* s : snakes) DestroySnake(*AsSnake(s));
    _snakes.clear();
    // The swap gave the reserved storage away with the local list, so it is reserved again for the
    // next session.
    _snakes.reserve(SnakesCapacity);
    _initialized = false;
    _isPlaying = false;
    // The handles are dropped together with the manager's effects, so that a boost in the next
    // session cannot stop an effect from this one.
    _playerBoostKraxEffect = nullptr;
    _playerNoBoostKraxEffect = nullptr;
    _playerBoostKraxHipnoEffect = nullptr;
    if (_kraxManager != nullptr) _kraxManager->ClearAll();
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->CleanUp();
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->ClearAll();
    GetSceneObject()->SetActive(false);
}

}  // namespace Arena
