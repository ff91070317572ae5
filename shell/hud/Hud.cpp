/*
 * Wires the overlay's parts to the settings and the world and passes each frame on to them.
 * OnEnable fixes whether a joystick set is in use, Initialize relies on that to choose the
 * controls and then picks the panels, and the per-frame methods work on what it chose. Settings
 * and world are looked up in the services on first need and kept, and the code that uses them has
 * to cope with either being absent.
 */
#include "shell/hud/Hud.h"

#include "arena/world/IGameWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/controls/InputControls.h"
#include "gameplay/controls/VirtualJoystick.h"
#include "gameplay/emoji/Emoji.h"
#include "sdk/zentiq/InternetChecker.h"
#include "shell/hud/Leaderboard.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/hud/Minimap.h"
#include "shell/hud/MinimapNew.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/GameSettings.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kTag{"[Hud] "};

// Leaves an object alone when it is already in the wanted state, so repeated Initialize calls do
// not switch it again.
void SetActiveIfChanged(Engine::SceneObject* o, bool active) {
    if (o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
}

template <typename T>
Engine::SceneObject* ObjectOf(const Engine::Ref<T>& ref) {
    T* c = ref.Get();
    return c != nullptr ? c->GetSceneObject() : nullptr;
}

}  // namespace

Gameplay::ControlMode GameSettingsControls::controlMode() const {
    if (_settings == nullptr) return Gameplay::ControlMode::FloatingJoystick;
    // The two enums are matched by number, so a mode must have the same value in both.
    return static_cast<Gameplay::ControlMode>(static_cast<int>(_settings->Data().controlMode));
}

bool GameSettingsControls::tutorialFinished() const {
    return _settings != nullptr && _settings->Data().tutorialFinished;
}

// Changes the settings in memory; Save is what asks for them to be written.
void GameSettingsControls::SetTutorialFinished(bool finished) {
    if (_settings != nullptr) _settings->Data().tutorialFinished = finished;
}

void GameSettingsControls::Save() {
    if (_settings != nullptr) _settings->Save();
}

// Copies the fields set up in the layout and leaves the running state at its defaults: world,
// active panels, chosen controls, arrow and the initialized flag. A copy therefore needs its own
// Awake and Initialize. A new layout field must be added here, or copies silently lose it.
Hud::Hud(const Hud& other)
    : Behaviour(other),
      spawnArrowDistanceFromHead(other.spawnArrowDistanceFromHead),
      arrowMinDistanceToHead(other.arrowMinDistanceToHead),
      showArrow(other.showArrow),
      minimap(other.minimap),
      minimapNew(other.minimapNew),
      leaderboard(other.leaderboard),
      leaderboardNew(other.leaderboardNew),
      arrowControl(other.arrowControl),
      noInternetConnection(other.noInternetConnection),
      gameSettings(other.gameSettings),
      controlsNew(other.controlsNew),
      freeMoveControls(other.freeMoveControls),
      kraxScreenSpaceEffectsContainer(other.kraxScreenSpaceEffectsContainer),
      emojiSpawner(other.emojiSpawner),
      fxButton(other.fxButton),
      audioButton(other.audioButton),
      emojiButton(other.emojiButton),
      challengesContainer(other.challengesContainer) {}

GameSettings* Hud::Settings() {
    if (gameSettings.Get() == nullptr) gameSettings = Engine::Ref<GameSettings>(::ServiceLocator::ResolveAny<GameSettings>());
    return gameSettings.Get();
}

Arena::IGameWorld* Hud::World() {
    // Once found, the world is not looked up again; SetGameWorld(nullptr) makes the next call
    // search afresh.
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    return _gameWorld;
}

void Hud::Awake() {
    World();
    // The arrow takes its tuning by value here, so later changes to the HUD's fields do not reach
    // it.
    _arrow.spawnArrowDistanceFromHead = spawnArrowDistanceFromHead;
    _arrow.arrowMinDistanceToHead = arrowMinDistanceToHead;
    _arrow.showArrow = showArrow;
    _arrow.Initialize(arrowControl.Get());
    if (Engine::Canvas* canvas = GetSceneObject()->GetComponentInParent<Engine::Canvas>(true)) {
        Engine::Canvas* root = canvas->RootCanvas();
        _rootCanvas = Engine::Ref<Engine::Canvas>(root != nullptr ? root : canvas);
    }
    GetSceneObject()->SetActive(false);
}

void Hud::OnEnable() {
    GameSettings* settings = Settings();
    const ControlMode mode = settings != nullptr ? settings->Data().controlMode : ControlMode::Arrow;
    // Read only when the HUD is enabled: a switch between Free and a joystick mode made while it
    // is shown takes effect at the next enabling followed by Initialize.
    _arrowOrJoystickMode = mode != ControlMode::Free;
}

void Hud::Initialize() {
    GameSettings* settings = Settings();
    Gameplay::InputControls* joystick = controlsNew.Get();
    Gameplay::InputControls* freeMove = freeMoveControls.Get();
    if (_arrowOrJoystickMode) {
        SetActiveIfChanged(ObjectOf(freeMoveControls), false);
        SetActiveIfChanged(ObjectOf(controlsNew), true);
        const ControlMode mode = settings != nullptr ? settings->Data().controlMode : ControlMode::Arrow;
        if (joystick != nullptr) {
            if (Framework::Input::VirtualJoystick* stick = joystick->moveJoystick.Get()) {
                // The names cross: the FloatingJoystick mode takes Dynamic, while Joystick and
                // Arrow take Floating.
                stick->SetBehaviour(mode == ControlMode::FloatingJoystick
                                        ? Framework::Input::VirtualJoystick::PositionBehaviour::Dynamic
                                        : Framework::Input::VirtualJoystick::PositionBehaviour::Floating);
            }
        }
        _activeInputControls = Engine::Ref<Gameplay::InputControls>(joystick);
    } else {
        SetActiveIfChanged(ObjectOf(controlsNew), false);
        SetActiveIfChanged(ObjectOf(freeMoveControls), true);
        _activeInputControls = Engine::Ref<Gameplay::InputControls>(freeMove);
    }

    if (Gameplay::EmojiSpawner* emoji = emojiSpawner.Get()) emoji->Initialize();
    _arrow.SetAlpha(0.0f);
    if (Gameplay::InputControls* active = _activeInputControls.Get()) {
        // The adapter lives only until the end of this block, so ReInitialize must not keep it.
        GameSettingsControls controls(settings);
        active->ReInitialize(controls);
    }

    if (Engine::SceneObject* notice = noInternetConnection.Get()) SetActiveIfChanged(notice, false);
    // All four panels go off before the chosen pair comes on, so a session in the other kind of
    // world leaves no panel behind.
    SetActiveIfChanged(ObjectOf(minimap), false);
    SetActiveIfChanged(ObjectOf(minimapNew), false);
    SetActiveIfChanged(ObjectOf(leaderboard), false);
    SetActiveIfChanged(ObjectOf(leaderboardNew), false);
    const Arena::IGameWorld* world = World();
    if (world != nullptr && world->GameMode() != nullptr) {
        _activeMinimap = minimapNew.Get();
        _activeLeaderboard = leaderboardNew.Get();
    } else {
        _activeMinimap = minimap.Get();
        _activeLeaderboard = leaderboard.Get();
    }
    if (_activeMinimap != nullptr) SetActiveIfChanged(_activeMinimap->sceneObject(), true);
    if (_activeLeaderboard != nullptr) SetActiveIfChanged(_activeLeaderboard->sceneObject(), true);
    _initialized = true;
}

void Hud::UpdateInput(float dt) {
    if (!_arrowOrJoystickMode) return;
    Gameplay::InputControls* controls = _activeInputControls.Get();
    // Covers the frames before Initialize has chosen a set.
    if (controls == nullptr) controls = controlsNew.Get();
    Framework::Input::VirtualJoystick* stick = controls != nullptr ? controls->moveJoystick.Get() : nullptr;
    Arena::IGameWorld* world = World();
    // A missing stick, world or player still gets the call, because the fade runs in it.
    _arrow.UpdateInput(dt, stick, world != nullptr ? world->PlayerSnake() : nullptr);
}

void Hud::HudUpdate(float dt) {
    if (!_initialized) return;
    if (_activeMinimap != nullptr) _activeMinimap->MinimapUpdate(dt);
    Engine::SceneObject* notice = noInternetConnection.Get();
    // Without a notice the connection is not queried at all.
    if (notice == nullptr) return;
    const bool online = ZentiqSDK::InternetChecker::HasInternetConnection();
    if (!online && !notice->ActiveSelf()) {
        notice->SetActive(true);
    } else if (online && notice->ActiveSelf()) {
        notice->SetActive(false);
    }
}

void Hud::OnPauseClick() {
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowMainMenu();
        return;
    }
    kTag.Warning("No menu screens are registered: the pause button does nothing");
}

}  // namespace Shell
