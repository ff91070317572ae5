/*
 * Switches the player between the on-screen and the desktop controls and shows or hides their
 * tutorials. ApplyInputScheme drives it: ChooseInputScheme turns the control mode into a scheme
 * and a stick behaviour, the two scene objects are switched, and the chosen scheme's virtual
 * ReInitialize then prepares it. Each scheme builds its GameInput in Awake, so code that needs the
 * actions must run after that.
 */
#include "gameplay/controls/InputControls.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/controls/ControlsTutorial.h"
#include "gameplay/controls/GameInput.h"
#include "gameplay/controls/VirtualButton.h"

namespace Gameplay {

using Framework::Input::VirtualJoystick;

void InputControls::ReInitialize(IControlsSettings& /*settings*/) {}

MobileInputControls::MobileInputControls() = default;
// _gameInput is not copied, so a copy starts without one and Input() must not be called on it
// before its own Awake has run.
MobileInputControls::MobileInputControls(const MobileInputControls& other)
    : InputControls(other), _controlsTutorial(other._controlsTutorial) {}
// Defined here because the header only forward-declares GameInput and unique_ptr needs the
// complete type to delete it.
MobileInputControls::~MobileInputControls() = default;

void MobileInputControls::Awake() { _gameInput = std::make_unique<GameInput>(); }

void MobileInputControls::ReInitialize(IControlsSettings& settings) {
    ControlsTutorial* tutorial = _controlsTutorial.Get();
    if (settings.tutorialFinished()) {
        if (tutorial != nullptr) tutorial->GetSceneObject()->SetActive(false);
        // _gameInput is null until Awake has run; Boost is then left as it is.
        if (_gameInput) _gameInput->Player().Boost().Enable();
    } else if (tutorial != nullptr) {
        tutorial->GetSceneObject()->SetActive(true);
    }
}

void MobileInputControls::OnDisable() {
    if (ControlsTutorial* tutorial = _controlsTutorial.Get()) tutorial->GetSceneObject()->SetActive(false);
}

DesktopMoveControls::DesktopMoveControls() = default;
DesktopMoveControls::DesktopMoveControls(const DesktopMoveControls& other)
    : InputControls(other), tutorial(other.tutorial) {}
DesktopMoveControls::~DesktopMoveControls() = default;

void DesktopMoveControls::Awake() { _gameInput = std::make_unique<GameInput>(); }

void DesktopMoveControls::ReInitialize(IControlsSettings& /*settings*/) {
    if (DesktopControlsTutorial* t = tutorial.Get()) t->GetSceneObject()->SetActive(false);
}

InputSchemeChoice ChooseInputScheme(ControlMode mode) {
    // The names cross: the floating mode gets the Dynamic stick.
    switch (mode) {
        // The behaviour goes unused here: ApplyInputScheme sets the stick only for the on-screen
        // scheme.
        case ControlMode::Free: return {true, VirtualJoystick::PositionBehaviour::Floating};
        case ControlMode::FloatingJoystick: return {false, VirtualJoystick::PositionBehaviour::Dynamic};
        case ControlMode::Joystick:
        case ControlMode::Arrow: break;
    }
    return {false, VirtualJoystick::PositionBehaviour::Floating};
}

void ApplyInputScheme(IControlsSettings& settings, MobileInputControls* mobile, DesktopMoveControls* desktop) {
    const InputSchemeChoice choice = ChooseInputScheme(settings.controlMode());
    if (mobile != nullptr) mobile->GetSceneObject()->SetActive(!choice.desktop);
    if (desktop != nullptr) desktop->GetSceneObject()->SetActive(choice.desktop);
    // The two pointers have no common type of their own, so one branch is cast to the base.
    InputControls* chosen = choice.desktop ? static_cast<InputControls*>(desktop) : mobile;
    if (chosen == nullptr) return;
    if (!choice.desktop) {
        if (VirtualJoystick* stick = chosen->moveJoystick.Get()) stick->SetBehaviour(choice.behaviour);
    }
    chosen->ReInitialize(settings);
}

}  // namespace Gameplay
