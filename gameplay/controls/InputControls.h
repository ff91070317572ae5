#pragma once
// The control schemes: the on-screen one (a joystick and a boost button, with
// the controls tutorial) and the Free mode's (steering towards the pointer,
// with its own tutorial). Each builds its own input actions. The control mode
// picks one: Joystick, Arrow and FloatingJoystick take the on-screen scheme
// (FloatingJoystick with a Dynamic stick, the other two Floating), Free the
// desktop scheme; the chosen one is then prepared from the settings.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "gameplay/controls/ControlsSettings.h"
#include "gameplay/controls/ControlsTutorial.h"
#include "gameplay/controls/VirtualButton.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Gameplay {

class GameInput;

class InputControls : public Engine::Behaviour {
    SA_COMPONENT(InputControls, "Gameplay.InputControls", Engine::Behaviour)

public:
    InputControls() = default;
    InputControls(const InputControls& other) = default;

    Engine::Ref<Framework::Input::VirtualJoystick> moveJoystick;
    Engine::Ref<Framework::Input::VirtualButton> boostButton;

    virtual void ReInitialize(IControlsSettings& settings);
};

class MobileInputControls : public InputControls {
    SA_COMPONENT(MobileInputControls, "Gameplay.MobileInputControls", InputControls)

public:
    MobileInputControls();
    MobileInputControls(const MobileInputControls& other);
    ~MobileInputControls() override;

    Engine::Ref<ControlsTutorial> _controlsTutorial;

    // Tutorial done: its object hidden and this scheme's Boost enabled; else the tutorial shows.
    void ReInitialize(IControlsSettings& settings) override;
    GameInput& Input() { return *_gameInput; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::unique_ptr<GameInput> _gameInput;
};

class DesktopMoveControls : public InputControls {
    SA_COMPONENT(DesktopMoveControls, "Gameplay.DesktopMoveControls", InputControls)

public:
    DesktopMoveControls();
    DesktopMoveControls(const DesktopMoveControls& other);
    ~DesktopMoveControls() override;

    Engine::Ref<DesktopControlsTutorial> tutorial;

    // The desktop tutorial object always goes.
    void ReInitialize(IControlsSettings& settings) override;

protected:
    void Awake() override;

private:
    std::unique_ptr<GameInput> _gameInput;
};

struct InputSchemeChoice {
    bool desktop = false;
    Framework::Input::VirtualJoystick::PositionBehaviour behaviour =
        Framework::Input::VirtualJoystick::PositionBehaviour::Floating;
};

InputSchemeChoice ChooseInputScheme(ControlMode mode);

// Activates the chosen scheme's object (the other one goes), sets the stick's
// behaviour and re-initialises the scheme with the settings.
void ApplyInputScheme(IControlsSettings& settings, MobileInputControls* mobile, DesktopMoveControls* desktop);

}  // namespace Gameplay
