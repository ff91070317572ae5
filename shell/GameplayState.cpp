/*
 * Runs a play session from world set-up to the menu or popup that follows it. StartGame resolves
 * the services, steps the world's initialisation and sets _gameStarted, which releases the enter
 * animations and the per-frame updates. A frame passes input to the world, ticks it, then the HUD,
 * and counts offline time. The world's game-over signal leads through a meme and an advert to a
 * revive offer or the game-over menu; a long offline spell or an application pause goes to that
 * menu directly. _gameOver and _offlineEnded keep these endings from overlapping.
 */
#include "shell/GameplayState.h"

#include <cfloat>
#include <charconv>
#include <string>
#include <vector>
#include <cmath>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/ISnake.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/GameWorldSignals.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/memes/MemeScreens.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/runtime/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/QualityAdaptionBase.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/ScriptHooks.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/controls/PlayerControlsReader.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialPlatforms.h"
#include "sdk/zentiq/InternetChecker.h"
#include "shared_data/variables/ShellVariables.h"
#include "shell/AdManager.h"
#include "shell/GameDataModule.h"
#include "shell/GameOverMenu.h"
#include "shell/GameplayEnterAnimation.h"
#include "shell/GameplayServices.h"
#include "shell/RevivePopup.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/GameSettings.h"
#include "shell/profile/PlayerData.h"
#include "states/GameStateManager.h"

namespace Shell {

namespace {

const Engine::LogTag kLog{"[GameplayState] "};

// Can be null, so callers test it before sending a hook.
GameDataModule* GameModule() { return SNLibrary::SN::Module<GameDataModule>(); }

}  // namespace

GameplayState::GameplayState() = default;

// Copies the configured references and the meme list. Session state and the subscription are left
// out, so a copy does not take itself for subscribed on the strength of the other object.
GameplayState::GameplayState(const GameplayState& other)
    : GameStateBase(other),
      hud(other.hud),
      qualityAdoption(other.qualityAdoption),
      enterAnimation(other.enterAnimation),
      gameOverMemesParent(other.gameOverMemesParent),
      _gameOverMemesTemplates(other._gameOverMemesTemplates) {}

// The signals hold delegates bound to this object, so they must be removed before it goes. After a
// normal OnCleanUp this finds nothing left to do.
GameplayState::~GameplayState() { Unsubscribe(); }

// StartGame runs as a routine of the state that was shown; if the handle has no state, nothing is
// started.
bool GameplayState::PlayGame(Arena::PlayerSnakeStartMode mode) {
    return BuildStateData()->ShowTyped([mode](const StateInputData::Handle& handle) {
        if (GameplayState* state = handle.State()) state->StartRoutine(state->StartGame(mode));
    });
}

// Polled by GameplayEnterAnimation while loading; it is false until StartGame has resolved the
// world.
bool GameplayState::GameWorldInitialized() const { return _gameWorld != nullptr && _gameWorld->IsInitialized(); }

// --- initialisation ---

void GameplayState::OnPreInit() { _gameInput = std::make_unique<Gameplay::GameInput>(); }

void GameplayState::OnInit() {
    _showingGameOverMeme = false;
    _adsReviveOrGameoverStarted = false;
    _offlineEnded = false;
    _forcedKill = false;
    _noInetTimeout = kNoInetCheckDelay;
    // Keeps a repeated OnInit from adding the same delegates twice.
    if (!_subscribed) {
        _subscribed = true;
        Arena::GameOverSignal::Get().Subscribe(Engine::Delegate::Of<&GameplayState::OnGameOver>(this));
        Engine::Application::PauseChanged().Add(Engine::Delegate::Of<&GameplayState::OnApplicationPauseChanged>(this));
    }
    Gameplay::GameInput::PlayerActions player = _gameInput->Player();
    player.Enable();
    // The platform is looked at once, here. StateForcedUpdate then reads movement and boost
    // through the two pointers without knowing which actions they stand for.
    if (SNLibrary::SN::Platform() == &SNLibrary::PokiSocialPlatform::StaticType()) {
        _boostInputAction = &player.PokiBoost();
        _movementInputAction = &player.PokiMovement();
        player.Movement().Disable();
        player.PokiBoost().Enable();
        player.PokiMovement().Enable();
    } else {
        _boostInputAction = &player.Boost();
        _movementInputAction = &player.Movement();
        player.Movement().Enable();
        player.PokiBoost().Disable();
        player.PokiMovement().Disable();
    }
    if (Framework::Quality::QualityAdaptionBase* quality = qualityAdoption.Get()) quality->EnableAutomaticAdaption(true);
    _gameOver = false;
    _noInetDtAccum = 0.0f;
}

Engine::Routine GameplayState::StartGame(Arena::PlayerSnakeStartMode mode) {
    _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    _gameplayConstants = ::ServiceLocator::ResolveAny<Game::Scripts::Data::GameplayConstants>();
    _gameSettings = ::ServiceLocator::ResolveAny<GameSettings>();
    _levelChallenges = ::ServiceLocator::ResolveAny<ChallengesManager>();
    _challengesManager = ::ServiceLocator::ResolveAny<ILevelChallengesPlay>();
    // _gameStarted stays false on this path, so the per-frame updates keep returning at once.
    if (_gameWorld == nullptr) {
        kLog.Error("No game world is registered; the game cannot start");
        co_return;
    }
    // The world runs its first step inside the call; each later step gets a frame of its own.
    Engine::Routine initialization = _gameWorld->Initialize(Arena::GameModeType::NewMode, mode);
    co_yield Engine::Next{};
    while (initialization.MoveNext()) co_yield Engine::Next{};

    GameDataModule* module = GameModule();
    if (mode == Arena::PlayerSnakeStartMode::Bigger && module != nullptr) module->Track_Event("PlayBigger");
    // Counts revives in a row: two Revive starts after a normal one give 1 and then 2, and a start
    // in another mode goes back to 0. OnInit leaves the count alone; OnInterstitialDone compares
    // it with the limit.
    _reviveCount = mode == Arena::PlayerSnakeStartMode::Revive ? _reviveCount + 1 : 0;
    if (module != nullptr) module->Track_GamelpayStart();
    _playDuration = 0.0f;
    // At most one of the two is called. _levelChallenges holds the ChallengesManager, and
    // _challengesManager holds the interface that stands in for it.
    if (_levelChallenges != nullptr) {
        _levelChallenges->StartPlay();
    } else if (_challengesManager != nullptr) {
        _challengesManager->StartPlay();
    }
    // Set last, because the enter wait and the frame updates take it as the sign that the world
    // and the services are in place.
    _gameStarted = true;
}

// Rebuilds the list on each call and returns a pointer to the member, so the contents a caller
// sees last until the next call.
const Framework::States::Animations::StateAnimationList* GameplayState::DynamicEnterAnimations() {
    _enterAnimations.clear();
    if (GameplayEnterAnimation* animation = enterAnimation.Get()) {
        // The component belongs to the scene; the list only borrows it.
        _enterAnimations.push_back(
            std::shared_ptr<Framework::States::Animations::IStateAnimation>(std::shared_ptr<void>(), animation));
    }
    // Made once and used again on later calls. Its condition captures this, so the wait must not
    // outlive the state.
    if (!_waitStarted) {
        _waitStarted = std::make_shared<Framework::States::Animations::WaitUntilAnimation>(
            [this] { return _gameStarted; }, true);
    }
    _enterAnimations.push_back(_waitStarted);
    return &_enterAnimations;
}

void GameplayState::OnEnterAnimationsFinished() {
    GameStateBase::OnEnterAnimationsFinished();
    // Comes before Initialize, which expects the HUD's object to be active.
    SetHudVisible(true);
    if (IGameplayHud* h = Hud()) h->Initialize();
    if (_gameWorld != nullptr) _gameWorld->StartPlay();
    SharedDataSystem::ShellVariables::OnEnterAnimationsFinished();
    if (_gameSettings != nullptr) {
        // Cleared once play really begins, so a session left during loading does not use up the
        // first play.
        _gameSettings->Data().firstPlay = false;
        _gameSettings->Save();
    }
}

// --- every frame ---

void GameplayState::StateUpdate() {
    if (!_gameStarted) return;
    // The world is ticked first, so a game over raised in this frame can already count in the
    // check below.
    StateForcedUpdate();
    const float dt = Engine::Time::DeltaTime();
    // Uses the plain frame time, so neither the meme's slow-down nor simulated lag changes the
    // reported duration.
    _playDuration += dt;
    // Two timers run one after the other: the pause falls in StateForcedUpdate, and the timeout
    // starts falling here once the pause is used up. A meme without a template, with a delay of
    // 0.5 s and a duration of 2 s, reaches the advert step after about 2.5 s.
    if (_gameOver && _gameOverTimeoutPause <= 0.0f) {
        _gameOverTimeout -= dt;
        if (_gameOverTimeout <= 0.0f) ShowAdsReviveOrGameover();
    }
}

void GameplayState::StateForcedUpdate() {
    // After the offline ending the world is left as it is until the menu replaces this state.
    if (!_gameStarted || _offlineEnded || _gameWorld == nullptr) return;
    const float frameDt = Engine::Time::DeltaTime();
    float dt = frameDt;
    // Slows the world while a meme is on screen and its pause has run out. With a value of 0.5, a
    // 0.02 s frame ticks the world by 0.01 s, while UpdateInput still gets 0.02 s.
    if (_showingGameOverMeme && _gameOverTimeoutPause <= 0.0f && _currentGameOverMeme != nullptr &&
        _currentGameOverMeme->slowDownTime.enabled) {
        dt *= _currentGameOverMeme->slowDownTime.value;
    }
    _gameOverTimeoutPause -= dt;

    const bool online = ZentiqSDK::InternetChecker::HasInternetConnection();
    // No lag is simulated under an advert (time scale 0) or once the game is over.
    const bool simulate = !_gameOver && Engine::Time::TimeScale() > 0.0f;
    dt = NetworkLag(dt, online, simulate);

    IGameplayHud* h = Hud();
    if (h != nullptr) h->UpdateInput(frameDt);
    if (_movementInputAction != nullptr && _boostInputAction != nullptr) {
        // Controls are applied before the tick, so they take effect in this frame.
        Gameplay::PlayerControlsReader::Apply(*_gameWorld, *_movementInputAction, *_boostInputAction);
    }
    _gameWorld->FixedUpdateWorld(dt);
    _gameWorld->UpdateWorld(dt);
    if (_forcedKill) {
        // After a tick with the set score, so the world keeps it as the session's best.
        _forcedKill = false;
        _gameWorld->KillSnake(_gameWorld->PlayerSnake(), nullptr, false, true, true);
    }
    if (h != nullptr) h->HudUpdate(dt);

    if (online) {
        // A single online frame restores the full allowance, so short dropouts do not add up.
        _noInetTimeout = kNoInetCheckDelay;
    } else if (simulate && !_gameOver) {
        // simulate was worked out before the tick, and the tick may have ended the game. Checking
        // _gameOver again keeps the offline ending from starting on top of the normal one.
        _noInetTimeout -= dt;
        if (_noInetTimeout <= 0.0f) {
            _offlineEnded = true;
            kLog.Info("Offline for too long; the game ends");
            LeaveToGameOverMenu();
        }
    }
}

// Offline, the frame's step is replaced by a random one from the table, and the difference is
// stored up to kMaxLostTime. Back online, the store is paid out in portions of kLostTimePayback,
// at most one a frame; a rest no larger than one portion stays in the store.
float GameplayState::NetworkLag(float dt, bool online, bool simulate) {
    if (online) {
        if (_noInetDtAccum > kLostTimePayback) {
            _noInetDtAccum -= kLostTimePayback;
            dt += kLostTimePayback;
        }
        return dt;
    }
    if (!simulate) return dt;
    // The 7 belongs to the table's length, so the two have to change together.
    const float step = kPacketLostDtSimulation[Framework::Utils::RandomHelper::Int(7)];
    // If the table gives 0.1 s for a 0.02 s frame, 0.08 s is stored. The difference is stored
    // without its sign, so a step shorter than the frame also adds to the store.
    _noInetDtAccum = std::min(kMaxLostTime, _noInetDtAccum + std::fabs(step - dt));
    return step;
}

void GameplayState::StateUpdateInput() {
    // Once an ending is under way it brings up its own screen, so Escape is ignored.
    if (!_gameStarted || _gameOver || _offlineEnded) return;
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    if (keyboard == nullptr || !(*keyboard)[Engine::Key::Escape].wasPressedThisFrame()) return;
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowMainMenu();
    } else {
        kLog.Error("No menu screens are registered; Escape cannot open the main menu");
    }
}

void GameplayState::OnApplicationPauseChanged(bool paused) {
    // The event for coming back (paused false) is ignored. A pause while the world is still
    // loading does end the session.
    if (!paused || _gameOver || _offlineEnded || !Initialized()) return;
    // Set before the menu is shown, so another pause or the offline timer cannot show it a second
    // time.
    _offlineEnded = true;
    LeaveToGameOverMenu();
}

void GameplayState::LeaveToGameOverMenu() {
    Arena::ISnake* player = _gameWorld != nullptr ? _gameWorld->PlayerSnake() : nullptr;
    // Must come before Show, because the game-over menu reads the session score when it
    // initialises. With no world or no player the score is 0.
    StoreSessionScore(player != nullptr ? Arena::GameWorldNew::TruncateSaturating(player->WeightScore()) : 0);
    GameOverMenu::BuildStateData()->Show();
}

// Sets the weight and leaves the kill to the next StateForcedUpdate, so the player is still alive
// when this returns true. False means there was no running session or no live player, and nothing
// was changed.
bool GameplayState::ForceGameOver(int score) {
    if (!_gameStarted || _gameOver || _offlineEnded || _gameWorld == nullptr) return false;
    Arena::ISnake* player = _gameWorld->PlayerSnake();
    if (player == nullptr || player->IsDead()) return false;
    kLog.Info(Engine::Format("Game over forced: the player's score is set to {0}", score));
    player->SetWeight(static_cast<float>(score));
    _forcedKill = true;
    return true;
}

void GameplayState::RegisterScriptHooks() {
    Framework::Utils::ScriptHooks::AddCommand("game_over", [](const std::vector<std::string>& args) -> std::string {
        int score = 0;
        const std::string text = args.empty() ? std::string() : args[0];
        // The whole text has to be used up: "12a" stops early, an empty text and "+5" do not
        // parse, and a number too large for int gives an error code. "-3" parses and is refused by
        // the range check.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
        if (args.size() != 1 || ec != std::errc() || end != text.data() + text.size() || score < 0) {
            return "game_over needs one whole score of 0 or more";
        }
        GameplayState* state = Framework::States::GameStateManager::GetFirstStateInstanceOfType<GameplayState>();
        if (state == nullptr) return "no play session is on the stack";
        if (!state->ForceGameOver(score)) return "the play session has no live player";
        // An empty answer means success; the other returns carry the reason for the refusal.
        return std::string();
    });
}

void GameplayState::StoreSessionScore(int score) {
    Arena::GameSessionParams::SetSessionScore(score);
    RaiseBestScore();
}

void GameplayState::RaiseBestScore() {
    PlayerData* profile = ::ServiceLocator::ResolveAny<PlayerData>();
    if (profile == nullptr) {
        kLog.Warning("No player profile is registered; the best score is not kept");
        return;
    }
    // An equal score writes nothing, so the profile is saved here just when the best has really
    // risen.
    if (profile->Data().bestScore < Arena::GameSessionParams::score) {
        profile->Data().bestScore = Arena::GameSessionParams::score;
        profile->Save();
    }
}

// --- game over ---

void GameplayState::OnGameOver() {
    // A repeated signal, or one that arrives while the state is not initialised, is dropped.
    if (_gameOver || !Initialized()) return;
    _gameOver = true;
    if (_gameInput) _gameInput->Disable();
    RaiseBestScore();
    // The result is used as a pointer until clean-up, so the template list must not change while
    // the game is ending.
    _currentGameOverMeme = Framework::Utils::RandomHelper::GetWeightedRandomElement(_gameOverMemesTemplates);
    if (_currentGameOverMeme == nullptr) {
        kLog.Error("No game-over meme has a positive weight; the game ends without one");
        // Straight on to the advert step.
        _fallbackMeme = GameOverMemeInfo();
        _fallbackMeme.duration = 0.0f;
        _fallbackMeme.beforeShowDelay = 0.0f;
        _currentGameOverMeme = &_fallbackMeme;
    }
    if (_currentGameOverMeme->template_.Get() != nullptr) {
        _showingGameOverMeme = true;
        // Keeps StateUpdate from moving on while the meme's routine is in charge. Frame steps are
        // far too small to wear FLT_MAX down; the routine and OnGameOverMemeFinished put real
        // values in later.
        _gameOverTimeout = FLT_MAX;
        _gameOverTimeoutPause = FLT_MAX;
        _memeRoutine = StartRoutine(ShowGameOverMeme());
        return;
    }
    _gameOverTimeout = _currentGameOverMeme->duration;
    _gameOverTimeoutPause = _currentGameOverMeme->beforeShowDelay;
    if (_gameWorld != nullptr && _gameWorld->KraxEnabled()) {
        if (Krax::KraxManager* krax = ::ServiceLocator::ResolveAny<Krax::KraxManager>()) {
            krax->PlayEffectCenter(krax->instantGameOverSounds.Get());
        }
    }
}

Engine::Routine GameplayState::ShowGameOverMeme() {
    // A copy, so the routine does not depend on _currentGameOverMeme across its wait.
    const GameOverMemeInfo meme = *_currentGameOverMeme;
    co_yield Engine::WaitSeconds{meme.beforeShowDelay};
    Engine::SceneObject* parent = gameOverMemesParent.Get();
    Engine::SceneObject* instance =
        Engine::Instantiate(meme.template_.Get(), parent != nullptr ? parent->GetTransform() : nullptr);
    _gameOverMemeInstance = Engine::Ref<Engine::SceneObject>(instance);
    // Replaces the FLT_MAX hold. The advert step waits for this pause to run out as well as for
    // the screen to finish.
    _gameOverTimeoutPause = meme.beforeShowDelay;
    Krax::ICompleteWait* wait = instance != nullptr ? instance->GetComponent<Krax::ICompleteWait>() : nullptr;
    if (wait == nullptr) {
        kLog.Error("The game-over meme has no screen that ends; going on without it");
        OnGameOverMemeFinished();
        co_return;
    }
    // Subscribed before Show, so a screen that finishes inside that call is still heard.
    wait->OnFinished().Add(Engine::Delegate::Of<&GameplayState::OnGameOverMemeFinished>(this));
    wait->Show(meme.duration);
}

void GameplayState::OnGameOverMemeFinished() {
    // Lets StateUpdate go on to the advert step as soon as the pause has run out too.
    _gameOverTimeout = 0.0f;
    _showingGameOverMeme = false;
}

void GameplayState::ShowAdsReviveOrGameover() {
    // StateUpdate calls this each frame once the timeout has passed, so the flag is what keeps it
    // to one advert.
    if (_adsReviveOrGameoverStarted) return;
    _adsReviveOrGameoverStarted = true;
    DestroyGameOverMeme();
    // The advert may report back after this state has been destroyed; the Ref then gives null and
    // the answer is dropped.
    Engine::Ref<GameplayState> self(this);
    AdManager::ShowInterstitial([self](bool shown) {
        if (GameplayState* state = self.Get()) state->OnInterstitialDone(shown);
    });
}

void GameplayState::OnInterstitialDone(bool shown) {
    // Without registered constants the limits are 300 and 2. The score test is strict: 300 is not
    // enough, 301 is. With a maximum of 2, counts 0 and 1 allow the popup and 2 leads to the menu.
    const float minWeight = _gameplayConstants != nullptr ? _gameplayConstants->minWeightForRevive : 300.0f;
    const int maxRevives = _gameplayConstants != nullptr ? _gameplayConstants->maxRevivesInARow : 2;
    if (AdManager::HasRewardedVideo() && static_cast<float>(Arena::GameSessionParams::score) > minWeight &&
        _reviveCount < maxRevives) {
        RevivePopup::BuildStateData(!shown)->Show();
    } else {
        GameOverMenu::BuildStateData()->Show();
    }
}

// --- pause, resume, clean-up ---

void GameplayState::OnPause() { SetHudVisible(false); }

void GameplayState::OnResume() { SetHudVisible(true); }

void GameplayState::OnCleanUp() {
    // Cleared first, so the frame updates do nothing more with the world that is cleaned up next.
    _gameStarted = false;
    if (_gameWorld != nullptr) _gameWorld->CleanUp();
    SetHudVisible(false);
    DestroyGameOverMeme();
    _currentGameOverMeme = nullptr;
    if (Framework::Quality::QualityAdaptionBase* quality = qualityAdoption.Get()) quality->DisableAutomaticAdaption();
    Unsubscribe();
    if (GameDataModule* module = GameModule()) {
        module->Track_GamelpayStop(true, static_cast<float>(Arena::GameSessionParams::score), _playDuration);
    }
    // A session that had its game over went through the advert step already. One left by Escape, a
    // pause or the offline ending gets its advert here, with no callback because nothing waits for
    // it.
    if (!_gameOver) AdManager::ShowInterstitial(nullptr);
}

void GameplayState::Unsubscribe() {
    // Makes repeated calls harmless: both OnCleanUp and the destructor come through here.
    if (!_subscribed) return;
    _subscribed = false;
    Arena::GameOverSignal::Get().Unsubscribe(Engine::Delegate::Of<&GameplayState::OnGameOver>(this));
    Engine::Application::PauseChanged().Remove(Engine::Delegate::Of<&GameplayState::OnApplicationPauseChanged>(this));
}

void GameplayState::DestroyGameOverMeme() {
    // Stopped before the object is destroyed, so a routine still in its delay cannot create a meme
    // afterwards.
    if (_memeRoutine) StopRoutine(_memeRoutine);
    _memeRoutine = Engine::RoutineHandle();
    if (Engine::SceneObject* meme = _gameOverMemeInstance.Get()) Engine::Destroy(meme);
    _gameOverMemeInstance = Engine::Ref<Engine::SceneObject>();
}

IGameplayHud* GameplayState::Hud() const {
    // A HUD set in the editor wins over the registry, even when it does not implement the
    // interface; the result is then null.
    if (Engine::Behaviour* b = hud.Get()) return dynamic_cast<IGameplayHud*>(b);
    return ::ServiceLocator::ResolveAny<IGameplayHud>();
}

void GameplayState::SetHudVisible(bool visible) {
    Engine::SceneObject* object = nullptr;
    if (Engine::Behaviour* b = hud.Get()) {
        object = b->GetSceneObject();
    } else if (auto* registered = dynamic_cast<Engine::Component*>(::ServiceLocator::ResolveAny<IGameplayHud>())) {
        object = registered->GetSceneObject();
    }
    if (object != nullptr) object->SetActive(visible);
}

}  // namespace Shell
