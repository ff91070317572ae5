#pragma once
// What the controls read of the game settings: the control mode, whether the
// tutorial is done, and saving. The shell's game settings implement it; until
// they exist the stand-in below serves the arena mode and the tests.
namespace Gameplay {

enum class ControlMode : int { Joystick = 0, Arrow = 1, Free = 2, FloatingJoystick = 3 };

class IControlsSettings {
public:
    virtual ~IControlsSettings() = default;
    virtual ControlMode controlMode() const = 0;
    virtual bool tutorialFinished() const = 0;
    virtual void SetTutorialFinished(bool finished) = 0;
    virtual void Save() = 0;
};

// Held in memory; counts its saves.
class ControlsSettingsStandIn final : public IControlsSettings {
public:
    // As the shell's first start writes them.
    ControlMode mode = ControlMode::FloatingJoystick;
    bool finished = false;
    int saves = 0;

    ControlMode controlMode() const override { return mode; }
    bool tutorialFinished() const override { return finished; }
    void SetTutorialFinished(bool value) override { finished = value; }
    void Save() override { ++saves; }
};

}  // namespace Gameplay
