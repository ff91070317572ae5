/*
 * Two tutorial components that teach steering first and boosting second, one for each control
 * scheme. Each owns a GameInput, polls its actions in Update and adds up time until a step is
 * done. Finishing the boost step deactivates the component's own object, and OnDisable then passes
 * both step flags to FinishTutorial. Switching the object off early takes the same path, so
 * boosting is handed back either way, but the settings change only when both flags are set.
 */
#include "gameplay/controls/ControlsTutorial.h"

#include "arena/snake/ISnake.h"
#include "arena/world/IGameWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/controls/ControlsSettings.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/controls/TutorialTouchZone.h"
#include "gameplay/controls/VirtualButton.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Gameplay {

namespace {

// Boosting is taught: the tutorial's Boost on, the button back on; the
// settings learn that the tutorial is done only when both steps are.
void FinishTutorial(GameInput* input, Framework::Input::VirtualButton* button, IControlsSettings* settings,
                    bool moveFinished, bool boostFinished) {
    // Done whether or not the steps were finished, so a tutorial cut short does not leave the
    // player unable to boost.
    if (input != nullptr) input->Player().Boost().Enable();
    if (button != nullptr) button->SetEnabled(true);
    // Leaving after the steering step alone (true, false) writes nothing, and the tutorial still
    // counts as unfinished.
    if (moveFinished && boostFinished && settings != nullptr) {
        settings->SetTutorialFinished(true);
        settings->Save();
    }
}

// Folds no world, no player and a dead player into one null, so callers need a single check.
Arena::ISnake* LivingPlayer(Arena::IGameWorld* world) {
    Arena::ISnake* snake = world != nullptr ? world->PlayerSnake() : nullptr;
    return snake != nullptr && !snake->IsDead() ? snake : nullptr;
}

}  // namespace

// --- the on-screen scheme's tutorial -------------------------------------------

ControlsTutorial::ControlsTutorial() = default;
// Copies the settings and references but no progress, world or input; the copy gets its own world
// and input in Awake.
ControlsTutorial::ControlsTutorial(const ControlsTutorial& other)
    : Behaviour(other),
      moveTime(other.moveTime),
      boostTime(other.boostTime),
      touchZoneMoveLeft(other.touchZoneMoveLeft),
      touchZoneMoveRight(other.touchZoneMoveRight),
      mobileJoystick(other.mobileJoystick),
      mobileBoostButton(other.mobileBoostButton),
      gameSettings(other.gameSettings) {}
ControlsTutorial::~ControlsTutorial() = default;

void ControlsTutorial::Awake() {
    // A world set before waking is kept; the registry is asked only when there is none.
    if (_gameWorld == nullptr) _gameWorld = ServiceLocator::ResolveAny<Arena::IGameWorld>();
    _gameInput = std::make_unique<GameInput>();
}

void ControlsTutorial::OnEnable() {
    if (TutorialTouchZone* z = touchZoneMoveLeft.Get()) z->Show(false);
    if (TutorialTouchZone* z = touchZoneMoveRight.Get()) z->Show(false);
    // Progress does not survive a disable: each time the object is enabled, both steps start over.
    _joystickTouchTotalTime = 0.0f;
    _boostTouchTime = 0.0f;
    _moveFinished = false;
    _boostFinished = false;
    _boostEnabled = false;
    // Needs the input made in Awake. Only steering is switched on here; Boost waits for the second
    // step.
    _gameInput->Player().Movement().Enable();
}

void ControlsTutorial::OnDisable() {
    FinishTutorial(_gameInput.get(), mobileBoostButton.Get(), gameSettings, _moveFinished, _boostFinished);
}

void ControlsTutorial::HideBoth() {
    if (TutorialTouchZone* z = touchZoneMoveLeft.Get()) z->Hide();
    if (TutorialTouchZone* z = touchZoneMoveRight.Get()) z->Hide();
}

void ControlsTutorial::Update() {
    const float dt = Engine::Time::DeltaTime();
    const Engine::InputAction& move = _gameInput->Player().Movement();
    const Engine::InputAction& boost = _gameInput->Player().Boost();
    if (!_moveFinished) {
        if (move.WasPressedThisFrame()) HideBoth();
        // Held time adds up over separate touches and is not reset on release: 0.4 s and then 0.6
        // s of steering reach a moveTime of 1.
        if (move.IsPressed()) _joystickTouchTotalTime += dt;
        // Letting go too early brings the steering hints back. If the time is already reached, the
        // HideBoth below has the last word.
        if (move.WasReleasedThisFrame()) {
            if (TutorialTouchZone* z = touchZoneMoveLeft.Get()) z->Show(false);
            if (TutorialTouchZone* z = touchZoneMoveRight.Get()) z->Show(false);
        }
        if (_joystickTouchTotalTime >= moveTime) {
            _moveFinished = true;
            HideBoth();
        }
        // Also taken in the update that finishes the steering step, so the boost step begins one
        // update later.
        return;
    }
    Arena::ISnake* snake = LivingPlayer(_gameWorld);
    // While the player is dead or absent the boost step pauses, and held boost is not counted.
    if (snake == nullptr) return;
    if (snake->NumBodyPoints() < kBoostMinBodyPoints) {
        HideBoth();
    } else {
        if (Framework::Input::VirtualButton* button = mobileBoostButton.Get()) button->SetEnabled(true);
        if (move.IsPressed()) {
            // The flag makes this happen once per run. Boost comes on only while the player is
            // steering with a long enough snake, and the code below does not switch it off again
            // if the snake shrinks.
            if (!_boostEnabled) {
                _boostEnabled = true;
                _gameInput->Player().Boost().Enable();
            }
            // The hint goes on the half away from the steering thumb, measured
            // against the screen centre in the joystick's own touch space.
            bool leftThumb = true;
            // Without a joystick the thumb counts as the left one. With the centre at x = 640, a
            // touch at x = 300 is also left and picks the right-hand zone.
            if (Framework::Input::VirtualJoystick* stick = mobileJoystick.Get()) {
                leftThumb = stick->CanvasTouchPosition().x < stick->ScreenCentreInTouchSpace().x;
            }
            TutorialTouchZone* zone = (leftThumb ? touchZoneMoveRight : touchZoneMoveLeft).Get();
            if (zone != nullptr) {
                zone->Show(true);
                zone->Hide();
            }
        } else {
            if (TutorialTouchZone* z = touchZoneMoveRight.Get()) z->Hide();
            if (TutorialTouchZone* z = touchZoneMoveLeft.Get()) z->Hide();
        }
    }
    if (boost.IsPressed()) {
        HideBoth();
        _boostTouchTime += dt;
        if (_boostTouchTime >= boostTime) {
            // The flag has to be set before the object is switched off, because OnDisable reads it
            // to decide whether the tutorial is complete.
            _boostFinished = true;
            GetSceneObject()->SetActive(false);
        }
    }
}

// --- the Free mode's tutorial ----------------------------------------------------

DesktopControlsTutorial::DesktopControlsTutorial() = default;
// As with the other tutorial, only settings and references are copied; timers, flags and input
// start fresh.
DesktopControlsTutorial::DesktopControlsTutorial(const DesktopControlsTutorial& other)
    : Behaviour(other),
      gameSettings(other.gameSettings),
      moveTutorial(other.moveTutorial),
      boostTutorial(other.boostTutorial),
      boostButton(other.boostButton),
      moveTutorialCompleteDelay(other.moveTutorialCompleteDelay),
      boostTutorialCompleteDelay(other.boostTutorialCompleteDelay) {}
DesktopControlsTutorial::~DesktopControlsTutorial() = default;

void DesktopControlsTutorial::Awake() {
    if (_gameWorld == nullptr) _gameWorld = ServiceLocator::ResolveAny<Arena::IGameWorld>();
    _gameInput = std::make_unique<GameInput>();
}

void DesktopControlsTutorial::OnEnable() {
    _moveFinished = false;
    _boostFinished = false;
    _boostTutorialActive = false;
    if (Engine::SceneObject* o = boostTutorial.Get()) o->SetActive(false);
    if (Engine::SceneObject* o = moveTutorial.Get()) o->SetActive(true);
    // The countdown for the move hint restarts on every enable.
    _moveTutorialActiveTimer = moveTutorialCompleteDelay;
    _boostTouchTime = 0.0f;
}

void DesktopControlsTutorial::OnDisable() {
    FinishTutorial(_gameInput.get(), boostButton.Get(), gameSettings, _moveFinished, _boostFinished);
}

void DesktopControlsTutorial::Update() {
    const float dt = Engine::Time::DeltaTime();
    _moveTutorialActiveTimer -= dt;
    // This step is purely timed and asks for no steering. A 3 s delay with 0.5 s frames ends in
    // the sixth update, which goes straight on to the code below.
    if (_moveTutorialActiveTimer > 0.0f) return;
    if (Engine::SceneObject* o = moveTutorial.Get()) o->SetActive(false);
    _moveFinished = true;
    // Checked again on every update until the snake is long enough: 6 points still wait, 7 start
    // the boost step.
    if (Arena::ISnake* snake = LivingPlayer(_gameWorld); snake != nullptr && snake->NumBodyPoints() >= kBoostMinBodyPoints) {
        _gameInput->Player().Boost().Enable();
        if (Framework::Input::VirtualButton* button = boostButton.Get()) button->SetEnabled(true);
        if (Engine::SceneObject* o = boostTutorial.Get()) o->SetActive(true);
        // Stays set until the next enable, so unlike in ControlsTutorial a later death or a
        // shorter snake does not pause the boost step.
        _boostTutorialActive = true;
    }
    if (!_boostTutorialActive) return;
    if (_gameInput->Player().Boost().IsPressed()) {
        // Separate presses add up here too; releasing boost does not reset the time.
        _boostTouchTime += dt;
        if (_boostTouchTime >= boostTutorialCompleteDelay) {
            // Set before deactivating for the same reason as in ControlsTutorial: OnDisable hands
            // this flag to FinishTutorial.
            _boostFinished = true;
            GetSceneObject()->SetActive(false);
        }
    }
}

}  // namespace Gameplay
