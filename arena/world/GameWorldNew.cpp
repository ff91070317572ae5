/*
 * Runs one arena session: it sets up the food system, grids and mode, creates snakes, ticks them,
 * decides collisions and eating, and takes everything down again. Initialize returns a routine
 * that steps the mode's own set-up; once that has ended and StartPlay has been called, UpdateWorld
 * does work each frame. A frame goes from food to snakes, the game-over check, the camera, the
 * bots and then the shared session values. The snake list, both grids and the player pointer are
 * shared by nearly all steps, so snakes leave the list at fixed places. Outside services are
 * looked up per session and may be absent, which is why they are tested for null before use.
 */
#include "arena/world/GameWorldNew.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "arena/data/GameplayConstants.h"
#include "arena/data/SnakeAIDebug.h"
#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeGenerator.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeStateData.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/snake/GameplaySignals.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/IScores.h"
#include "arena/world/PackedCircle.h"
#include "arena/world/SnakeBotBase.h"
#include "arena/world/IUpdatableSnakeView.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldServices.h"
#include "engine/core/Delegate.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/ScriptHooks.h"
#include "framework/view/CameraEx.h"
#include "framework/view/CameraShaker.h"
#include "framework/view/SpriteExtensions.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/IEatTargetsController.h"
#include "shared_data/variables/SharedVars.h"
#include "shared_data/variables/ShellVariables.h"

namespace Arena {

using Framework::Utils::RandomHelper;
using GameplayConstantsT = Game::Scripts::Data::GameplayConstants;
using SharedDataSystem::ShellVariables::Increment;
using SharedVars = SharedDataSystem::Variables::Generated::SharedVars;

namespace {

// Starting room for the lists and not a limit: the vectors grow past these sizes when more snakes
// or points turn up.
constexpr std::size_t SnakesCapacity = 6;
constexpr std::size_t PointsBufferCapacity = 32;
constexpr float CrawlDistanceFactor = 0.0065f;
// Far outside the arena: where the crown waits until a leader is found.
constexpr float CrownParking = 1000000.0f;
// The least time between two food combo shows, measured on the scaled game clock.
constexpr float FoodComboKraxPause = 15.0f;

// The registered constants, else the shipped values.
float MinZoom() {
    // Looked up on each call, so constants registered after the world was created still count.
    const GameplayConstantsT* c = ::ServiceLocator::ResolveForBase<GameplayConstantsT>();
    return c != nullptr ? c->MIN_ZOOM : 2.2f;
}
int StartBiggerWeight() {
    const GameplayConstantsT* c = ::ServiceLocator::ResolveForBase<GameplayConstantsT>();
    return c != nullptr ? c->startBiggerWeightValue : 400;
}

float Distance(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Both constructors create a mode, so the methods below can use _mode without a null check from
// the start.
GameWorldNew::GameWorldNew() : _mode(std::make_unique<TestGameMode>()) {
    _botsControllers.reserve(SnakesCapacity);
    _snakes.reserve(SnakesCapacity);
    _snakePointsBuffer.reserve(PointsBufferCapacity);
}

// Copies settings and references but no running session: the snakes, bots, grids and resolved
// services of the other world stay with it. The copy gets a mode of its own and takes over just
// the settings, so the two worlds never share a mode.
GameWorldNew::GameWorldNew(const GameWorldNew& other)
    : Behaviour(other),
      IGameWorld(other),
      eatTargetsController(other.eatTargetsController),
      CountdownPause(other.CountdownPause),
      animateBackgroundWhenKill(other.animateBackgroundWhenKill),
      _mode(std::make_unique<TestGameMode>()),
      _foods(other._foods),
      _scoresGiven(other._scoresGiven),
      _ground(other._ground),
      _leaderCrown(other._leaderCrown) {
    _mode->CopySettingsFrom(*other._mode);
    // The editor's food system is taken at creation, after the copy's references are re-pointed.
    if (other.eatTargetsController.Get() != nullptr) _foods = nullptr;
    _botsControllers.reserve(SnakesCapacity);
    _snakes.reserve(SnakesCapacity);
    _snakePointsBuffer.reserve(PointsBufferCapacity);
}

// Everything the world holds on to outside itself was let go of in clean-up or OnDestroy.
GameWorldNew::~GameWorldNew() = default;

// Takes what is fixed for the object's life: its transform, its layer and the camera shaker. A
// food system set before this point wins over the one from the editor. The flag records which of
// the two is in use, because an editor-set one can disappear with its scene object.
void GameWorldNew::Awake() {
    _worldTransform = GetTransform();
    if (_foods == nullptr && eatTargetsController.Get() != nullptr) {
        _foods = eatTargetsController.Get();
        _foodsFromEditor = true;
    }
    ShowCrown(false);
    if (Engine::SceneObject* object = GetSceneObject()) _layer = object->Layer();
    _cameraShaker = Engine::Ref<Framework::View::CameraShaker>(
        ::ServiceLocator::ResolveForBase<Framework::View::CameraShaker>());
    // Off until a game is set up; a first wake-up that Initialize itself caused leaves it on.
    if (!_activating) SetObjectActive(false);
}

void GameWorldNew::OnDestroy() {
    // The montage managers may be gone by now; their effects die with them.
    _kraxManager = nullptr;
    _kraxTextEffectManager = nullptr;
    _kraxBackgroundEffectManager = nullptr;
    _isPlaying = false;
    DisposeAll(true);
}

void GameWorldNew::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    // The mode is owned by the world and is not visited by the base class, so its references have
    // to be passed on here to be re-pointed along with the world's.
    _mode->VisitRefs(remapper);
}

Framework::View::CameraShaker* GameWorldNew::CameraShakerAtCreation() const { return _cameraShaker.Get(); }

Gameplay::IEatTargetsController* GameWorldNew::Foods() const {
    // The editor-set food system reads as gone once its object is destroyed.
    if (_foodsFromEditor && eatTargetsController.Get() == nullptr) return nullptr;
    return _foods;
}

void GameWorldNew::SetObjectActive(bool active) {
    Engine::SceneObject* object = GetSceneObject();
    // An object already in the wanted state is left alone, so no needless activation change is
    // sent out.
    if (object == nullptr || object->ActiveSelf() == active) return;
    // SetActive(true) can run Awake before it returns. Awake reads this flag and, finding it set,
    // does not switch the object off again in the middle of Initialize.
    _activating = active;
    object->SetActive(active);
    _activating = false;
}

void GameWorldNew::SetGround(Gameplay::GroundNew* ground) { _ground = Engine::Ref<Gameplay::GroundNew>(ground); }

Arena::GameModeBase* GameWorldNew::GameMode() const { return _mode.get(); }

int GameWorldNew::SessionDuration() const { return TruncateSaturating(Engine::Time::ScaledTime()); }

// Converting a float outside the int range is undefined in C++, so the ends are caught first. As a
// float, 2147483647 is rounded up to 2147483648, the first value that does not fit, hence the >=.
// Examples: 3e9 gives INT_MAX, -2.7 gives -2 and NaN gives 0.
int GameWorldNew::TruncateSaturating(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// --- session life ---

Engine::Routine GameWorldNew::Initialize(Arena::GameModeType gameMode, PlayerSnakeStartMode playerSnakeStartMode) {
    // A running game is not restarted: the caller gets an empty routine and nothing changes.
    // CleanUp has to come first.
    if (_isPlaying) return {};
    // Leftovers of a session abandoned before play started go first.
    if (_initializing || _isInitialized) DisposeAll();
    // Checked before anything is activated or subscribed, so a refused set-up leaves nothing new
    // to undo. The world stays uninitialized, and UpdateWorld then returns at once.
    if (Foods() == nullptr) {
        Engine::LogTag{"[GameWorldNew] "}.Error("No food system is set; the game cannot be set up");
        return {};
    }

    _gameOver = false;
    // Has to come before snakes are created: the first activation may run Awake, which fetches the
    // transform and layer given to every snake.
    SetObjectActive(true);
    _gameModeType = gameMode;
    // Services come first because Subscribe and the refresh after it both use _gameSettings. The
    // refresh reads the current setting once, since the subscription reports later changes and not
    // the present state.
    ResolveServices();
    if (Gameplay::GroundNew* ground = _ground.Get()) ground->InitGround();
    Subscribe();
    RefreshKraxEffectsState();
    _mode->ResolveServices();
    _playerMaxWeightScore = 0.0f;
    if (_scores != nullptr) _scores->Reset();
    // The eatables are prepared before the food system receives them in the next call.
    if (Gameplay::EatablesConfig* eatables = _mode->GetEatablesConfig()) eatables->Initialize();
    _foods->Initialize(_mode->GetFoodConfig(), _mode->GetEatablesConfig());
    _mode->EnableInputs();
    _mode->SetGameWorld(this);
    // The world owns both grids and the food system just borrows them. They must exist before the
    // mode's set-up starts, since creating a snake puts its points into the snake grid.
    _snakesSpatialGrid = _mode->CreateSnakesSpatialGrid();
    _foodsSpatialGrid = _mode->CreateFoodsSpatialGrid();
    _foods->SetFoodsSpatialGrid(_foodsSpatialGrid.get());
    _foods->SetSnakesSpatialGrid(_snakesSpatialGrid.get());
    if (Engine::SpriteRenderer* crown = _leaderCrown.Get()) {
        ShowCrown(_mode->ShowLongestCrown());
        if (_mode->ShowLongestCrown()) {
            if (Engine::Transform* t = crown->GetTransform()) {
                t->SetPosition(Engine::Vector3(CrownParking, CrownParking, 0.0f));
            }
        }
    }
    if (Framework::View::CameraEx* camera = Framework::View::CameraEx::Get()) {
        camera->SetZoom(MinZoom());
        camera->SetPosition(0.0f, 0.0f);
    }
    SharedVars::Session::TimeWithoutBoost.SetValue(0);
    _timeWithoutBoost = 0.0f;
    SharedVars::Session::TimeUsingBoost.SetValue(0);
    _boostTime = 0.0f;
    SharedVars::Session::SurviveTime.SetValue(0);
    _playerSurviveTime = 0.0f;
    _numSnakesDeaths = 0;
    _snakeIndexCounter = 0;
    _fixedTime = 0.0f;
    _playerLastAcceleration = false;
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->SetAlpha(0.8f);
    _debug.enableCollisions = SnakeAI::SnakeAIDebug::EnableCollisions();
    // Either source can switch invincibility on. A script switch that was never set counts as off.
    _debug.playerInvincible = SnakeAI::SnakeAIDebug::PlayerInvincible() ||
                              Framework::Utils::ScriptHooks::Switch(Framework::Utils::ScriptHooks::kPlayerInvincible).value_or(false);
    _debug.enablePlayerAiAtStart = SnakeAI::SnakeAIDebug::EnablePlayerAiAtStart();

    // Normal keeps 0. Revive continues with the stored session score, and Bigger takes the
    // configured weight, which is 400 when no constants are registered.
    float playerWeight = 0.0f;
    switch (playerSnakeStartMode) {
        case PlayerSnakeStartMode::Revive: playerWeight = static_cast<float>(GameSessionParams::score); break;
        case PlayerSnakeStartMode::Bigger: playerWeight = static_cast<float>(StartBiggerWeight()); break;
        case PlayerSnakeStartMode::Normal: break;
    }

    // The routine is kept in a member so that DisposeAll can drop it half way. If the mode
    // finishes in the first step, the world is ready when this call returns and the caller gets an
    // empty routine.
    _modeRoutine = _mode->Initialize(playerWeight);
    _initializing = true;
    // The first step runs inside this call.
    if (!_modeRoutine.MoveNext()) {
        _initializing = false;
        _isInitialized = true;
        return {};
    }
    // The world is passed as a parameter and not captured: parameters are kept in the coroutine's
    // frame, while captures would die with the temporary lambda at the end of this statement. The
    // frame holds a plain pointer, so the routine must not be stepped after the world is
    // destroyed.
    return [](GameWorldNew* world) -> Engine::Routine {
        for (;;) {
            // Clean-up clears the flag and empties _modeRoutine. Without this test the next step
            // would find the empty routine finished and mark a world that was taken down as
            // initialized.
            if (!world->_initializing) co_return;  // cleaned up meanwhile
            if (!world->_modeRoutine.MoveNext()) {
                world->_initializing = false;
                world->_isInitialized = true;
                co_return;
            }
            co_yield Engine::Next{};
        }
    }(this);
}

// A second call does nothing, so the signal goes out once per session. The flag is set before the
// signal, so listeners already see a world in play.
void GameWorldNew::StartPlay() {
    if (_isPlaying) return;
    StartBackgroundMusic();
    _isPlaying = true;
    StartPlayGameSessionSignal::Get().Fire();
}

void GameWorldNew::CleanUp() {
    if (!_isPlaying && !_initializing && !_isInitialized) return;
    // Remembered before the flags are cleared, because the later steps need to know whether play
    // had started.
    const bool played = _isPlaying;
    Unsubscribe();
    _isPlaying = false;
    _isInitialized = false;
    _initializing = false;
    // The shaker found in Awake may be gone or may have been registered later, so the registry is
    // asked again before giving up.
    Framework::View::CameraShaker* shaker = _cameraShaker.Get();
    if (shaker == nullptr) shaker = ::ServiceLocator::ResolveForBase<Framework::View::CameraShaker>();
    if (shaker != nullptr) shaker->Stop();
    // A game abandoned before play counts no plays and keeps the held snapshot.
    if (played) _mode->CleanUp();
    // Saved after the mode's clean-up, which counts the play on the profile.
    if (played && _playerData != nullptr) _playerData->Save();
    DisposeAll();
    SetObjectActive(false);
}

// Takes the session down from any state, including a half-finished set-up, and can be repeated:
// lists are emptied, pointers cleared, and Unsubscribe does nothing the second time. It leaves the
// object's active state alone; CleanUp sees to that.
void GameWorldNew::DisposeAll(bool destroying) {
    Unsubscribe();
    _initializing = false;
    _isInitialized = false;
    _modeRoutine = Engine::Routine();
    Gameplay::IEatTargetsController* foods = Foods();
    if (foods != nullptr) foods->CleanUp();
    _playerSnake = nullptr;
    _leaderSnake = nullptr;
    for (ISnake* snake : _snakes) {
        // The food system must drop its reference to the snake before the snake is disposed of, or
        // it would go on pointing at a snake no longer in play.
        if (foods != nullptr) foods->ForgetEater(snake);
        const Engine::SceneObject* object = snake->SceneObject();
        // While the world itself is being destroyed, snakes whose scene object is missing or
        // already marked for destruction are left to the scene. The others are still disposed of
        // here.
        if (destroying && (object == nullptr || object->IsDestroyPending())) continue;
        snake->Dispose();
    }
    _snakes.clear();
    for (auto& bot : _botsControllers) bot->Dispose();
    _botsControllers.clear();
    // With the player's AI on, the same controller is also in the list above and gets Dispose
    // twice, so Dispose has to accept a repeated call.
    if (_playerBotController) _playerBotController->Dispose();
    _playerBotController.reset();
    _playerAiActivated = false;
    // The food system borrows the grids, so it is detached before they are freed a few lines
    // below.
    if (foods != nullptr) {
        foods->SetFoodsSpatialGrid(nullptr);
        foods->SetSnakesSpatialGrid(nullptr);
    }
    _snakesSpatialGrid.reset();
    _foodsSpatialGrid.reset();
    // Detaches the mode just when it points to this world, so a mode that was given to another
    // world keeps that link.
    if (_mode->GameWorld() == this) _mode->SetGameWorld(nullptr);
    ShowCrown(false);
    // The managers stop every running effect, the music included.
    if (_kraxManager != nullptr) _kraxManager->ClearAll();
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->ClearAll();
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->CleanUp();
    // ClearAll has ended these effects. Clearing the pointers keeps a later StopBoostMusic or
    // StopBackgroundMusic from calling Stop on effects that the managers have taken back.
    _playerBoostKraxEffect = nullptr;
    _playerNoBoostKraxEffect = nullptr;
    _playerBoostKraxHipnoEffect = nullptr;
}

// Runs at each Initialize, so services registered since the last session are picked up. A missing
// one gives null and the feature behind it is skipped. A score keeper handed to the world directly
// wins over the registered one.
void GameWorldNew::ResolveServices() {
    _kraxManager = ::ServiceLocator::ResolveAny<IMontageEffectManager>();
    _kraxTextEffectManager = ::ServiceLocator::ResolveAny<IMontageTextEffects>();
    _kraxBackgroundEffectManager = ::ServiceLocator::ResolveAny<IMontageBackgroundEffects>();
    _gameSettings = ::ServiceLocator::ResolveAny<IMontageSettings>();
    _playerData = ::ServiceLocator::ResolveAny<IPlayerProfile>();
    _portalGameData = ::ServiceLocator::ResolveAny<IPortalGameData>();
    _botNames = ::ServiceLocator::ResolveAny<IBotNameGenerator>();
    _scores = _scoresGiven != nullptr ? _scoresGiven : ::ServiceLocator::ResolveAny<IScores>();
}

void GameWorldNew::Subscribe() {
    // The flag keeps a repeated call from adding the handlers twice, which would run the effects
    // twice for every combo.
    if (_subscribed) return;
    _subscribed = true;
    if (_gameSettings != nullptr) {
        _gameSettings->OnKraxEffectsStateChanged().Add(Engine::Delegate::Of<&GameWorldNew::RefreshKraxEffectsState>(this));
    }
    FoodComboSignal::Get().Subscribe(Engine::Delegate::Of<&GameWorldNew::OnFoodCombo>(this), 0);
    KillComboSignal::Get().Subscribe(Engine::Delegate::Of<&GameWorldNew::OnKillCombo>(this), 0);
}

void GameWorldNew::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    FoodComboSignal::Get().Unsubscribe(Engine::Delegate::Of<&GameWorldNew::OnFoodCombo>(this));
    KillComboSignal::Get().Unsubscribe(Engine::Delegate::Of<&GameWorldNew::OnKillCombo>(this));
    // Must reach the same settings object that Subscribe used. This holds because Initialize takes
    // down an earlier session before it resolves the services again.
    if (_gameSettings != nullptr) {
        _gameSettings->OnKraxEffectsStateChanged().Remove(
            Engine::Delegate::Of<&GameWorldNew::RefreshKraxEffectsState>(this));
    }
}

void GameWorldNew::RefreshKraxEffectsState() {
    // Without a settings service the last known value stays in force.
    if (_gameSettings != nullptr) _kraxEnabled = _gameSettings->KraxMontageEnabled();
}

void GameWorldNew::SetLeaderCrown(Engine::SpriteRenderer* crown) {
    _leaderCrown = Engine::Ref<Engine::SpriteRenderer>(crown);
    ShowCrown(false);
}

void GameWorldNew::ShowCrown(bool show) {
    Engine::SpriteRenderer* crown = _leaderCrown.Get();
    if (crown == nullptr) return;
    if (Engine::SceneObject* object = crown->GetSceneObject()) object->SetActive(show);
}

// Stores the setting and makes the bot list agree with it: the player's controller is in the list
// exactly while its AI is on. The list is compared even when the value has not changed, because
// SetPlayerBotController relies on that to place a new controller. With no controller yet, just
// the setting is kept.
void GameWorldNew::SetPlayerAiActivated(bool value) {
    if (value != _playerAiActivated) _playerAiActivated = value;
    if (!_playerBotController) return;
    auto it = std::find(_botsControllers.begin(), _botsControllers.end(), _playerBotController);
    if (_playerAiActivated && it == _botsControllers.end()) {
        _botsControllers.push_back(_playerBotController);
    } else if (!_playerAiActivated && it != _botsControllers.end()) {
        _botsControllers.erase(it);
    }
}

void GameWorldNew::HideSnakeNames() {
    // Remembered for snakes created later, whose views get it in InitSnake. The loop deals with
    // those already in the arena.
    _showSnakeNames = false;
    for (ISnake* snake : _snakes) {
        if (auto* view = dynamic_cast<IUpdatableSnakeView*>(snake->View())) view->SetNameShown(false);
    }
}

void GameWorldNew::SetPlayerBotController(std::shared_ptr<SnakeAI::SnakeBotBase> controller) {
    if (controller == _playerBotController) return;
    if (_playerBotController) {
        // The old controller leaves the bot list before it is replaced. Afterwards nothing would
        // identify it as the player's, and it would go on being updated next to the new one.
        auto it = std::find(_botsControllers.begin(), _botsControllers.end(), _playerBotController);
        if (it != _botsControllers.end()) _botsControllers.erase(it);
    }
    _playerBotController = std::move(controller);
    // Passing the current value changes no setting; it enters the new controller into the bot list
    // if the player's AI is on.
    SetPlayerAiActivated(_playerAiActivated);
}

// --- snake creation ---

void GameWorldNew::InitSnake(ISnake* snake, bool isPlayer, const char* objectName, const std::string& snakeName,
                             Game::Scripts::Data::BotInfo* botInfo, RuntimeSnakeSkin* skin, float shieldTime) {
    // The common last part of every creation path. The body must already be laid out, because the
    // weight is worked out from it here. A caller that wants another weight has to set it after
    // this call, or it would be overwritten.
    snake->SetBotInfo(botInfo);
    snake->SetSpatialGrid(_snakesSpatialGrid.get());
    if (Engine::SceneObject* object = snake->SceneObject()) {
        object->SetName(objectName);
        object->SetLayer(_layer);
    }
    snake->Initialize(shieldTime, skin);
    snake->SetSnakeName(snakeName);
    snake->CalculateWeightBasedOnSize();
    if (auto* view = dynamic_cast<IUpdatableSnakeView*>(snake->View())) {
        // The counter rises with every snake, so a later one is given a higher sorting order than
        // those before it.
        view->SetSortingOrder(_snakeIndexCounter);
        // A pooled snake keeps the setting of its last use otherwise.
        view->SetNameShown(_showSnakeNames);
    }
    snake->SetIsPlayer(isPlayer);
    _snakes.push_back(snake);
    if (_scores != nullptr) _scores->AddSnake(snake, isPlayer);
}

void GameWorldNew::InitSnakeAIController(ISnake* snake, std::shared_ptr<SnakeAI::SnakeBotBase> controller) {
    // A mode may create no controller, and the snake then simply has no brain.
    if (!controller) return;
    controller->SetSnake(snake);
    controller->Initialize();
    // The player's controller stays out of the list here, since SetPlayerAiActivated decides
    // whether it is updated. For this comparison to work, _playerBotController must be assigned
    // before the call.
    if (controller != _playerBotController) _botsControllers.push_back(std::move(controller));
}

// Lays out the body, dresses and registers the snake and then gives it a controller, which stays
// idle unless the player's AI is on. Without the two configurations, or if the mode makes no
// snake, it returns early and the world goes on with no new player.
void GameWorldNew::CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Engine::Vector2 position,
                                     float shieldTime, Packing::PackedCircle* placeInsideCircle) {
    SnakeConfig* config = _mode->GetSnakeConfig();
    SnakeViewConfig* viewConfig = _mode->GetSnakeViewConfig();
    if (config == nullptr || viewConfig == nullptr) return;
    ++_snakeIndexCounter;
    ISnake* snake = _mode->CreateSnake(_worldTransform);
    if (snake == nullptr) return;
    _playerSnake = snake;
    const int length = config->GetSnakeLengthFromWeight(playerWeight);
    if (placeInsideCircle != nullptr) {
        SnakeGenerator::MakeCurved(_snakesSpatialGrid.get(), *config, *viewConfig, *snake, *placeInsideCircle, length);
    } else {
        // A random heading anywhere in the full circle: 6.2831855 is two pi in radians.
        const float angle = RandomHelper::Float(6.2831855f);
        SnakeGenerator::MakeStraightLine(_snakesSpatialGrid.get(), *config, *viewConfig, *snake, position, angle,
                                         length, spawnFromSingularity ? 0 : config->minSnakeLength);
    }
    RuntimeSnakeSkin* skin = RuntimeSnakeSkin::pool().Get();
    DressPlayer(skin);
    InitSnake(snake, true, "PlayerSnake", PlayerName(), nullptr, skin, shieldTime);
    // Has to follow InitSnake, which sets a weight derived from the body's size. The body was
    // built from a length, so that weight need not equal the one asked for.
    snake->SetWeight(playerWeight);
    _playerBotController = _mode->CreateSnakeAIController(snake, nullptr);
    if (_playerBotController) _playerBotController->SetDifficulty(-1.0f, -1.0f, -1.0f);
    InitSnakeAIController(snake, _playerBotController);
    SetPlayerAiActivated(_debug.enablePlayerAiAtStart);
}

// Creates a bot snake, either curved into a circle or straight from a position. The order matters:
// the bot record must carry the final weight and length before the skin, the snake and the
// controller receive it. Returns null if a configuration is missing or the mode makes no snake.
ISnake* GameWorldNew::CreateSnakeAtPos(Engine::Vector2 pos, float angle, int length, bool chooseRandomName,
                                       bool spawnFromSingularity, float shieldTime,
                                       Game::Scripts::Data::BotInfo* botInfo,
                                       Packing::PackedCircle* placeInsideCircle) {
    SnakeConfig* config = _mode->GetSnakeConfig();
    SnakeViewConfig* viewConfig = _mode->GetSnakeViewConfig();
    if (config == nullptr || viewConfig == nullptr) return nullptr;
    ++_snakeIndexCounter;
    ISnake* snake = _mode->CreateSnake(_worldTransform);
    if (snake == nullptr) return nullptr;
    if (placeInsideCircle != nullptr) {
        SnakeGenerator::MakeCurved(_snakesSpatialGrid.get(), *config, *viewConfig, *snake, *placeInsideCircle, length);
    } else {
        SnakeGenerator::MakeStraightLine(_snakesSpatialGrid.get(), *config, *viewConfig, *snake, pos, angle, length,
                                         spawnFromSingularity ? 0 : 60);
    }
    if (botInfo == nullptr) botInfo = _mode->GenerateNewBotInfo(0.25f);
    // InitSnake works the weight out again later, but the record needs it now, as it is handed on
    // before that.
    snake->CalculateWeightBasedOnSize();
    botInfo->weight = snake->WeightScore();
    botInfo->length = length;
    // A random name from the shell's name lists; without them the bot keeps its own.
    const std::string name = chooseRandomName && _botNames != nullptr ? _botNames->GetRandom() : botInfo->name;
    RuntimeSnakeSkin* skin = RuntimeSnakeSkin::pool().Get();
    skin->CopyFromBotInfo(*botInfo);
    InitSnake(snake, false, "SnakeBot", name, botInfo, skin, shieldTime);
    InitSnakeAIController(snake, _mode->CreateSnakeAIController(snake, botInfo));
    return snake;
}

// Rebuilds a snake from a saved state, with the same steps as for a new one but with the body, the
// weight and, if stored, the bot record taken from the state. No shield is given. Returns null if
// a configuration or the grid is missing, or the body cannot be rebuilt.
ISnake* GameWorldNew::CreateSnakeFromStateSnapshot(SnakeStateData& state) {
    SnakeConfig* config = _mode->GetSnakeConfig();
    SnakeViewConfig* viewConfig = _mode->GetSnakeViewConfig();
    if (config == nullptr || viewConfig == nullptr || !_snakesSpatialGrid) return nullptr;
    ++_snakeIndexCounter;
    ISnake* snake = _mode->CreateSnake(_worldTransform);
    if (snake == nullptr) return nullptr;
    if (!SnakeGenerator::MakeFromStateSnapshot(_snakesSpatialGrid.get(), *config, *viewConfig, *snake, state)) {
        // The snake is in neither the list nor the scores at this point, so disposing of it is all
        // there is to undo.
        snake->Dispose();
        return nullptr;
    }
    RuntimeSnakeSkin* skin = RuntimeSnakeSkin::pool().Get();
    if (state.isPlayer) {
        _playerSnake = snake;
        DressPlayer(skin);
        InitSnake(snake, true, "PlayerSnake", PlayerName(), nullptr, skin, 0.0f);
        // The saved weight replaces the one InitSnake derived from the body's size.
        snake->SetWeight(state.weight);
        _playerBotController = _mode->CreateSnakeAIController(snake, nullptr);
        if (_playerBotController) _playerBotController->SetDifficulty(-1.0f, -1.0f, -1.0f);
        // The two calls pass through the opposite setting and end on the wanted one, so the
        // controller is in the bot list exactly when the AI is to start switched on.
        SetPlayerAiActivated(!_debug.enablePlayerAiAtStart);
        SetPlayerAiActivated(_debug.enablePlayerAiAtStart);
        // Must happen before the next frame: UpdateAI drops any listed controller that has no
        // snake.
        InitSnakeAIController(snake, _playerBotController);
        // A brain added by the switch before its snake was known gets it now.
        return snake;
    }
    Game::Scripts::Data::BotInfo* botInfo = _mode->GenerateNewBotInfo(0.25f);
    // Overwrites the new record in place, so the pointer handed on below is still the one that
    // came from the mode.
    if (state.botInfo.has_value()) *botInfo = *state.botInfo;
    skin->CopyFromBotInfo(*botInfo);
    InitSnake(snake, false, "SnakeBot", botInfo->name, botInfo, skin, 0.0f);
    snake->SetWeight(state.weight);
    InitSnakeAIController(snake, _mode->CreateSnakeAIController(snake, botInfo));
    return snake;
}

// The profile's skin, else the catalogue's first; the profile's hat, else none.
void GameWorldNew::DressPlayer(RuntimeSnakeSkin* skin) const {
    // Without a catalogue the skin keeps the definition it came with. With one, an unknown id or a
    // missing profile leads to the first skin.
    if (ISkinsDb* skins = ::ServiceLocator::ResolveAny<ISkinsDb>()) {
        Engine::Ref<Shell::SkinDef> chosen;
        if (_playerData != nullptr) chosen = skins->GetSkinWithId(_playerData->SkinId());
        skin->skinDef = chosen ? chosen : skins->GetFirstSkin();
    }
    IHatChallengesManager* hats = ::ServiceLocator::ResolveAny<IHatChallengesManager>();
    // Assigned in every case, null included, because the skin comes from a pool and may still
    // carry the hat of its last use.
    skin->hat = _playerData != nullptr && hats != nullptr ? hats->GetHat(_playerData->HatId()) : nullptr;
}

std::string GameWorldNew::PlayerName() const {
    return _playerData != nullptr ? _playerData->PlayerName() : std::string("Player");
}

// --- steering ---

// The player's input steers only while its own brain does not.
void GameWorldNew::PlayerSnakeSteering(float dir) {
    if (_playerSnake != nullptr && !_playerAiActivated) _playerSnake->Steering(dir);
}

void GameWorldNew::PlayerSnakeRotateBy(float byAngleRad) {
    if (_playerSnake != nullptr && !_playerAiActivated) _playerSnake->SteerBy(byAngleRad);
}

// --- ticks ---

void GameWorldNew::FixedUpdateWorld(float dt) {
    if (!_isPlaying) return;
    // A pause sets the step to zero but does not skip the tick, so the snakes are still called
    // while no time passes.
    if (_mode->Paused()) dt = 0.0f;
    _fixedTime += dt;
    // Comes after the clock has been advanced: the countdown holds the snakes still, but fixed
    // time goes on.
    if (CountdownPause) return;
    for (std::size_t i = _snakes.size(); i-- > 0;) _snakes[i]->SnakeFixedUpdate(dt, _fixedTime);
}

void GameWorldNew::UpdateWorld(float dt) {
    // Both flags are needed: StartPlay may come while the mode's set-up is still being stepped,
    // and the grids and snakes are ready for frames only once it has ended.
    if (!_isInitialized || !_isPlaying) return;
    if (_mode->Paused()) dt = 0.0f;
    _timeWithoutBoost += dt;
    if (_playerSnake != nullptr && !_playerSnake->IsDead()) {
        if (!_gameOver) {
            if (_scores != nullptr) _scores->SetPlayerSnakeLength(_playerSnake->WeightScore());
            _playerMaxWeightScore = std::max(_playerMaxWeightScore, _playerSnake->WeightScore());
            _playerSurviveTime += dt;
        }
        // Called just for a living player, because UpdateMusic uses _playerSnake without a null
        // check.
        UpdateMusic(dt);
    }
    _foods->UpdateFoods(dt, true, _mode.get());
    ProcessSnakes(dt, true);
    // Tested after the snakes were processed, so a death in this frame is noticed in this frame.
    // The flag makes the game end once per session.
    if (!_gameOver && _mode->CheckGameOverConditions()) OnGameOver();
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    _mode->ProcessCamera(camera, dt);
    if (_gameOver && camera != nullptr) {
        const float zoom = camera->Zoom();
        // Closes part of the remaining gap each frame, on top of what ProcessCamera set. With zoom
        // 2.0, target 1.6 and dt 0.016 the share is 0.012, so the zoom becomes 1.9952. The clamp
        // makes a very long frame land on the target instead of shooting past it.
        camera->SetZoom(zoom + (_gameOverFinalZoom - zoom) * Engine::Mathf::Clamp01(dt * 0.75f));
    }
    UpdateAI(dt);
    UpdateSessionValues();
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->UpdateManager(dt);
    if (_kraxManager != nullptr) _kraxManager->UpdateManager(dt);
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->UpdateManager(dt);
    if (Gameplay::GroundNew* ground = _ground.Get(); ground != nullptr && camera != nullptr) {
        // Read after the mode and the zoom have finished with the camera, so the ground follows
        // this frame's position and does not lag one frame behind.
        const Engine::Vector3 at = camera->Position();
        ground->UpdateOffset(at.x, at.y, true);
    }
}

void GameWorldNew::UpdateSessionValues() {
    // After the game is over there is no player, and these three values stay as last written for
    // whoever shows the results.
    if (_playerSnake != nullptr) {
        SharedVars::Session::MaxScore.SetValue(TruncateSaturating(_playerSnake->WeightScore()));
        SharedVars::Session::CrawlDistance.SetValue(
            TruncateSaturating(_playerSnake->TotalTraveledDistance() * CrawlDistanceFactor));
        SharedVars::Session::SurviveTime.SetValue(TruncateSaturating(_playerSurviveTime));
    }
    SharedVars::Session::TimeWithoutBoost.SetValue(TruncateSaturating(_timeWithoutBoost));
    SharedVars::Session::TimeUsingBoost.SetValue(TruncateSaturating(_boostTime));
}

// The boost music plays while the player boosts, the background music otherwise.
// A manager may have played nothing, so every held effect may be none.
void GameWorldNew::UpdateMusic(float dt) {
    // Both timers measure the current stretch and not a total: boosting clears the time without
    // boost, and letting go clears the boost time. After two seconds of boost, _boostTime goes
    // from 2 back to 0.
    if (_playerSnake->IsAccelerating()) {
        _timeWithoutBoost = 0.0f;
        _boostTime += dt;
        // Music changes only on the first frame of a boost. Without the remembered state the
        // effect would be started again on every frame.
        if (!_playerLastAcceleration) {
            _playerLastAcceleration = true;
            StopBackgroundMusic();
            StopBoostMusic();
            if (_kraxManager != nullptr) {
                _playerBoostKraxEffect = _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::Boost);
            }
        }
        return;
    }
    _boostTime = 0.0f;
    if (_playerLastAcceleration) {
        _playerLastAcceleration = false;
        StopBoostMusic();
        if (_playerBoostKraxHipnoEffect != nullptr) _playerBoostKraxHipnoEffect->Stop();
        _playerBoostKraxHipnoEffect = nullptr;
        StartBackgroundMusic();
    }
}

void GameWorldNew::StartBackgroundMusic() {
    // The earlier track is stopped first, so a repeated call replaces the music and does not play
    // two tracks over each other.
    StopBackgroundMusic();
    if (_kraxManager != nullptr) _playerNoBoostKraxEffect = _kraxManager->PlayGameplayBackgroundMusic();
}

void GameWorldNew::StopBoostMusic() {
    if (_playerBoostKraxEffect != nullptr) _playerBoostKraxEffect->Stop();
    _playerBoostKraxEffect = nullptr;
}

void GameWorldNew::StopBackgroundMusic() {
    if (_playerNoBoostKraxEffect != nullptr) _playerNoBoostKraxEffect->Stop();
    _playerNoBoostKraxEffect = nullptr;
}

// Updates all snakes first and then handles death, collisions, eating and views one snake at a
// time. With a single pass, a hit would depend on whether the other snake had already been updated
// in this frame.
void GameWorldNew::ProcessSnakes(float dt, bool renderMode) {
    _mode->PreUpdateSnakes(dt);
    for (std::size_t i = _snakes.size(); i-- > 0;) _snakes[i]->SnakeUpdate(dt);
    _leaderSnake = nullptr;
    const bool enableCollisions = _debug.enableCollisions;
    const bool headToHead = _mode->HeadToHeadMayKillBothSnakes() || _headToHeadOverride;

    for (std::size_t i = _snakes.size(); i-- > 0;) {
        ISnake* snake = _snakes[i];
        if (snake->IsDead()) {
            // A dead snake stays in the list, and its view goes on being drawn, until its death
            // has fully played out. It is removed only then.
            if (snake->IsDeadFinally()) {
                _mode->SnakeDie(snake);
                if (snake == _playerSnake) _playerSnake = nullptr;
                // The world's own player pointer and the food system's reference are cleared
                // before Dispose, so neither is left pointing at a disposed snake.
                _foods->ForgetEater(snake);
                snake->Dispose();
                // The last snake fills the gap, which avoids shifting the list. Since the loop
                // runs backwards, that snake has already been handled in this frame: with five
                // snakes and i = 2, snake 4 moves to slot 2 and the loop goes on at 1.
                if (i + 1 != _snakes.size()) _snakes[i] = _snakes.back();
                _snakes.pop_back();
            } else if (renderMode) {
                if (auto* view = dynamic_cast<IUpdatableSnakeView*>(snake->View())) view->UpdateView(dt);
            }
            continue;
        }
        bool killed = false;
        // Such a snake cannot die by its own move in this frame, but it still eats. A snake
        // without points has no head to test.
        const bool skip = snake->ShieldActive() || snake->NumBodyPoints() == 0 ||
                          (snake == _playerSnake && _debug.playerInvincible);
        if (!skip) killed = CollisionTest(snake, enableCollisions, headToHead, renderMode);
        // A snake that died in the collision test must not pick up food in the same frame.
        if (!killed) CheckSnakeEat(snake);
        if (renderMode) {
            if (auto* view = dynamic_cast<IUpdatableSnakeView*>(snake->View())) view->UpdateView(dt);
            if (_scores != nullptr && _scores->IsSnakeLeader(snake) && _mode->ShowLongestCrown()) {
                _leaderSnake = snake;
                if (Engine::SpriteRenderer* crown = _leaderCrown.Get()) {
                    const Engine::Vector2 head = snake->HeadPoint().Position();
                    if (Engine::Transform* t = crown->GetTransform()) {
                        t->SetPosition(Engine::Vector3(head.x, head.y, 0.0f));
                    }
                    // The crown is scaled to the leader's size while keeping its proportions, so
                    // it grows with the snake.
                    SpriteRendererExtensions::SetWidthSaveAspect(*crown, snake->Size());
                }
            }
        }
        _mode->UpdateSnake(snake, dt, renderMode);
    }
    _mode->PostUpdateSnakes(dt);
}

bool GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(const SnakePoint* point) {
    const ISnake* owner = point->OwnerSnake;
    // Points being born or dying and snakes that are dead or shielded are no obstacle. A shield
    // therefore works both ways: its owner is not tested for hits, and others pass through its
    // body.
    if (owner == nullptr || point->dying || point->spawning || owner->IsDead() || owner->ShieldActive()) return false;
    const ISnakeView* view = owner->View();
    const int drawn = view != nullptr ? view->SmoothedLastSnakePointIndex() : owner->NumBodyPoints();
    // Leaves out the end of the tail: with 10 drawn points, indices 0 to 8 can be hit, and with 1
    // none can. Going by the drawn length keeps a mover from dying on a part that is not visible.
    return point->pointIndexInSnake + 2 <= drawn;
}

bool GameWorldNew::CollisionTest(ISnake* mover, bool enableCollisions, bool headToHead, bool renderMode) {
    // Returns true just when the mover itself died, which is what ProcessSnakes uses to skip
    // eating. A hit that kills the other snake returns false.
    const float r = mover->Radius();
    const DataStructures::IPoint& headPoint = mover->HeadPoint();
    const Engine::Vector2 head = headPoint.Position();
    // The buffer is a member that keeps its memory between calls, so it has to be emptied before
    // each search.
    _snakePointsBuffer.clear();
    _snakesSpatialGrid->Retrieve<SnakePoint>(
        head.x - r, head.y - r, head.x + r, head.y + r,
        [](SnakePoint* p) { return SnakeToSnakeCollisionSpatialGridRetrieveCondition(p); }, _snakePointsBuffer);
    for (SnakePoint* p : _snakePointsBuffer) {
        ISnake* other = p->OwnerSnake;
        // Snakes may cross their own body, so the mover's own points are passed over.
        if (other == mover || other == nullptr || other->IsDead()) continue;
        // The grid returns candidates from a square around the head; this is the exact test
        // against the body part.
        if (!SnakePoint::CollisionWithPart(head, r, *p)) continue;
        if (!enableCollisions) continue;
        const bool isHead = p->pointIndexInSnake == 0;
        if (headToHead) {
            // Running into a body kills the mover, whatever the weights. Just a meeting of two
            // heads is weighed further below.
            if (!isHead) {
                KillSnake(mover, other, false, renderMode, true);
                return true;
            }
            const SnakePoint& mh = mover->Head();
            const SnakePoint& oh = other->Head();
            const Engine::Vector2 d1 = mh.HeadMoveDirection();
            const Engine::Vector2 d2 = oh.HeadMoveDirection();
            // The dot product of the two headings: positive when the snakes move roughly the same
            // way, negative when they come at each other, zero when they cross at a right angle.
            const float c = d1.x * d2.x + d1.y * d2.y;
            if (c > 0.0f) {
                Engine::Vector2 n = d1 + d2;
                const float len = std::sqrt(n.x * n.x + n.y * n.y);
                if (len > 0.0f) n = Engine::Vector2(n.x / len, n.y / len);
                const Engine::Vector2 m((mh.posX + oh.posX) * 0.5f, (mh.posY + oh.posY) * 0.5f);
                // Measures how far each head lies along the shared direction, counted from the
                // midpoint between them. Both heading right, with the mover at x = 0 and the other
                // at x = 10, gives -5 and 5: the mover is behind, ran into the other, and dies. On
                // a tie the other snake dies.
                const float moverAlong = n.x * (mh.posX - m.x) + n.y * (mh.posY - m.y);
                const float otherAlong = n.x * (oh.posX - m.x) + n.y * (oh.posY - m.y);
                if (moverAlong < otherAlong) {
                    KillSnake(mover, other, false, renderMode, true);
                    return true;
                }
                KillSnake(other, mover, false, renderMode, true);
                return false;
            }
            if (c < 0.0f) {
                // Head on, the heavier snake survives: a mover of 300 against 200 lives. With
                // equal weights the mover dies, since the comparison is strict.
                if (mover->WeightScore() > other->WeightScore()) {
                    KillSnake(other, mover, false, renderMode, true);
                    return false;
                }
                KillSnake(mover, other, false, renderMode, true);
                return true;
            }
            // At a right angle both die. The second call works although its killer is already
            // dead, because KillSnake turns away dead victims and does not ask about the killer.
            KillSnake(mover, other, false, renderMode, true);
            KillSnake(other, mover, false, renderMode, true);
            return true;
        }
        // The player survives touching a bot's head; everyone else dies on any hit.
        if (mover == _playerSnake && isHead) continue;
        KillSnake(mover, other, false, renderMode, true);
        return true;
    }
    return false;
}

void GameWorldNew::CheckSnakeEat(ISnake* snake) {
    // Eating is done from a grid callback: the square around the head finds the candidates, and
    // SnakeToFoodCallback makes the exact decision for each.
    if (!_foodsSpatialGrid) return;
    const float e = snake->EatRadius();
    _snakeToFoodRetrieveInputData.snake = snake;
    _snakeToFoodRetrieveInputData.snakeEatRadius = e;
    const Engine::Vector2 head = snake->HeadPoint().Position();
    _foodsSpatialGrid->Retrieve<Gameplay::EatTargetBase>(
        head.x - e, head.y - e, head.x + e, head.y + e, _snakeToFoodRetrieveInputData,
        [this](const SpatialGridFoodInputData& input, Gameplay::EatTargetBase* food) {
            SnakeToFoodCallback(input, food);
        });
}

void GameWorldNew::SnakeToFoodCallback(const SpatialGridFoodInputData& input, Gameplay::EatTargetBase* food) {
    // Another snake handled earlier in the same frame may have taken this food already, and it
    // must not be eaten twice.
    if (!food->alive || !food->Eatable() || food->Eaten()) return;
    if (!input.snake->CheckEatFood(*food, input.snakeEatRadius)) return;
    food->Eat(input.snake, &input.snake->HeadPoint());
    input.snake->Eat(*food);
    // Counts food eaten by any snake, while the shared values below are for the player alone.
    // Remains raise both the food and the dollar values.
    ++_counters.foodsEaten;
    if (input.snake == _playerSnake) {
        Increment(SharedVars::Persistent::CollectedFood);
        Increment(SharedVars::Session::CollectedFood);
        if (food->FoodType() == Gameplay::FoodType::Remains) {
            Increment(SharedVars::Persistent::CollectedDollars);
            Increment(SharedVars::Session::CollectedDollars);
        }
        if (_kraxEnabled && _kraxTextEffectManager != nullptr) _kraxTextEffectManager->SpawnEatFood();
        Engine::Haptics::Play(Engine::HapticPreset::Light);
    }
}

void GameWorldNew::KillSnake(ISnake* victim, ISnake* killer, bool /*spawnKnockoutEffect*/, bool inRenderMode,
                             bool spawnRemains) {
    // A victim counts once: later hits on a dead snake change no counter and send no signal. The
    // killer may be null.
    if (victim == nullptr || victim->IsDead()) return;
    const bool killerIsPlayer = killer != nullptr && killer == _playerSnake;
    // The killer is told while the victim is still alive, so it can read the victim's state before
    // Kill changes it.
    if (killer != nullptr) killer->KillSomeone(victim);
    victim->Kill();
    ++_numSnakesDeaths;
    ++_counters.deaths;
    // Sent after the counter went up, so the number passed includes this death: the first one
    // arrives as 1.
    SnakeKillSnakeSignal::Get().Fire(killer, victim, _numSnakesDeaths);
    // Kills between bots still raise the death count above but give the player no score, effect or
    // vibration.
    if (killerIsPlayer && inRenderMode && victim != _playerSnake) {
        Increment(SharedVars::Session::KilledEnemies);
        Increment(SharedVars::Persistent::KilledEnemies);
        ++_counters.playerKills;
        PlayKillSomeoneEffect(victim);
        Engine::Haptics::Play(Engine::HapticPreset::Medium);
    }
    if (_mode->SpawnSnakeRemains() && spawnRemains) _mode->GenerateSnakeRemains(victim);
}

void GameWorldNew::PlayKillSomeoneEffect(ISnake* victim) {
    if (!_kraxEnabled) return;
    if (_kraxTextEffectManager != nullptr) _kraxTextEffectManager->SpawnKilledSomeone();
    // The effect is placed near the victim's head, so a snake without points gets none.
    if (_kraxManager != nullptr && victim->NumBodyPoints() > 0) {
        const Engine::Vector2 at = victim->HeadPoint().Position() + RandomHelper::Direction(160.0f);
        _kraxManager->PlayRandomEffect(IMontageEffectManager::RandomEffect::KillSomeone, at.x, at.y);
    }
    if (Gameplay::GroundNew* ground = _ground.Get(); animateBackgroundWhenKill && ground != nullptr) {
        ground->PlayerKilledSomeone();
    }
}

void GameWorldNew::OnFoodCombo(int comboCount) {
    // Combos below three and combos after the player is gone get no show.
    if (comboCount < 3 || _playerSnake == nullptr || !_kraxEnabled) return;
    const float now = Engine::Time::ScaledTime();
    if (now <= _foodComboKraxInterval) return;
    // The next show needs a clock strictly past this value: after one at 40, a combo at 55 is
    // still too early. It is set even if no manager is there to play anything.
    _foodComboKraxInterval = now + FoodComboKraxPause;
    if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->PlayRandomEffect();
    if (_kraxManager == nullptr) return;
    _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::EatComboSounds);
    // The visual comes with about half of the shows; the sounds come with each.
    if (RandomHelper::Float(1.0f) < 0.5f && _playerSnake->NumBodyPoints() > 0) {
        const Engine::Vector2 head = _playerSnake->HeadPoint().Position();
        IMontageEffect* effect =
            _kraxManager->PlayRandomEffect(IMontageEffectManager::RandomEffect::EatComboVisual, head.x, head.y);
        if (effect != nullptr) effect->SetScale(2.0f);
    }
}

void GameWorldNew::OnKillCombo(int /*comboCount*/) {
    if (_kraxEnabled) {
        if (_kraxManager != nullptr) _kraxManager->PlayEffectCenter(IMontageEffectManager::CenterEffect::KillComboSounds);
        if (_kraxBackgroundEffectManager != nullptr) _kraxBackgroundEffectManager->PlayRandomKillComboEffect();
    }
    // Outside the effects test on purpose: the portal hears of the combo even when the effects are
    // switched off.
    if (_portalGameData != nullptr) _portalGameData->KillCombo();
}

void GameWorldNew::OnGameOver() {
    StopBoostMusic();
    StopBackgroundMusic();
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    // The target for the slow zoom in UpdateWorld: from a zoom of 2.2 it heads for 1.76. It is
    // fixed once here, because working it out from the current zoom each frame would never let it
    // settle.
    _gameOverFinalZoom = camera != nullptr ? camera->Zoom() * 0.8f : 0.0f;
    if (_kraxEnabled) Engine::Haptics::Play(Engine::HapticPreset::Heavy);
    // The score is the highest weight reached and not the weight at death, with the fraction cut
    // off: 512.9 is stored as 512.
    GameSessionParams::SetSessionScore(TruncateSaturating(_playerMaxWeightScore));
    ++_counters.gameOvers;
    // Listeners still find the player snake and see _gameOver unset, as both change on the next
    // lines. The snake itself stays in the list until ProcessSnakes removes it after its death has
    // played out.
    GameOverSignal::Get().Fire();
    _playerSnake = nullptr;
    _gameOver = true;
    _mode->OnGameOver();
}

void GameWorldNew::UpdateAI(float dt) {
    // Backwards, so that erasing an entry moves just those already updated. A controller is
    // dropped here once its snake is dead, before the snake itself leaves the world. The player's
    // own controller takes part while its AI is on.
    for (std::size_t i = _botsControllers.size(); i-- > 0;) {
        SnakeAI::SnakeBotBase* bot = _botsControllers[i].get();
        ISnake* snake = bot->Snake();
        if (snake == nullptr || snake->IsDead()) {
            bot->Dispose();
            _botsControllers.erase(_botsControllers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bot->Update(dt);
        // The player snake is null after the game is over while the bots play on, so the mode has
        // to accept null here.
        _mode->UpdateBot(_playerSnake, bot, dt);
    }
}

// Looks at living snakes that have a head and returns null if there are none. Passing null as
// excludeSnake leaves nobody out.
ISnake* GameWorldNew::GetNearestSnake(Engine::Vector2 fromPoint, ISnake* excludeSnake) const {
    ISnake* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = _snakes.size(); i-- > 0;) {
        ISnake* s = _snakes[i];
        if (s == excludeSnake || s->IsDead() || s->NumBodyPoints() == 0) continue;
        const float d = Distance(s->HeadPoint().Position(), fromPoint);
        // Strictly nearer is needed to replace the best one, so of two snakes at equal distance
        // the one later in the list wins, as the search runs backwards.
        if (best == nullptr || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Arena
