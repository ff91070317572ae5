#pragma once
// The settings menu over the scrolling floor: one switch per option (sound,
// vibration, the montage effects, the control mode), each labelled with its
// name and current value and kept in step with the game settings; sound and
// vibration apply at once, the file is written once, when the menu closes
// (the close button or Escape), and the main menu shows again. The version
// line reads "<engine> v<app>".
//
// Control modes go round Arrow -> Free -> FloatingJoystick -> Arrow; the old
// Joystick mode (which has no entry and shows as the first) goes to Free.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "shell/ShellState.h"
#include "shell/menu/MenuWithBackgroundBase.h"
#include "shell/menu/SwitchableButton.h"
#include "shell/profile/GameSettings.h"

namespace Shell {

class SettingsMenu;

struct SettingsMenuData : ShellStateData<SettingsMenu> {};

class SettingsMenu : public MenuWithBackgroundBase, public ShellStateMembers<SettingsMenu, SettingsMenuData> {
    SA_COMPONENT(SettingsMenu, "Shell.SettingsMenu", MenuWithBackgroundBase)

public:
    using StateInputData = SettingsMenuData;
    using ShellStateMembers<SettingsMenu, SettingsMenuData>::InputData;

    SettingsMenu() = default;
    SettingsMenu(const SettingsMenu& other) = default;

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    static ControlMode NextControlMode(ControlMode mode);
    // "<engine> v<app>".
    static std::string VersionText();

    void OnCloseClick();
    void OnCreditsClick();
    void OnControlModeClick();
    void OnControlSideClick();
    void OnKraxMontageClick();
    void OnSoundClick();
    void OnVibrationClick();
    void OnPrivacyPolicyClick();
    void RefreshSwitchers();

    Engine::Ref<GameSettings> gameSettings;
    Engine::Ref<SwitchableButton> enableKraxMontageButton;
    Engine::Ref<SwitchableButton> controlModeButton;
    Engine::Ref<SwitchableButton> controlSideButton;
    Engine::Ref<SwitchableButton> soundButton;
    Engine::Ref<SwitchableButton> vibrationButton;
    Engine::Ref<Engine::Text> textVersion;
    Engine::Ref<Engine::Camera> uiCamera;

protected:
    void OnInit() override;
    void OnCleanUp() override;
    void StateUpdateInput() override;

private:
    GameSettings* Settings();
};

// Opens the settings menu from the main screen; its badge shows until the
// menu has been opened (and closed, which saves) once.
class SettingsButton : public Engine::Behaviour {
    SA_COMPONENT(SettingsButton, "Shell.SettingsButton", Engine::Behaviour)

public:
    SettingsButton() = default;
    SettingsButton(const SettingsButton&) = default;

    void OnSettingsClick();

    Engine::Ref<GameSettings> gameSettings;
    Engine::Ref<Engine::RectTransform> sign;

protected:
    void OnEnable() override;
};

}  // namespace Shell
