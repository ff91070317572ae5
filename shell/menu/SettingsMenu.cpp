/*
 * Runs the settings screen and the button that leads to it. A click changes GameSettings and then
 * refreshes the switches from it, so the stored values stay the one source for what is shown.
 * Closing saves the settings and asks IMenuScreens for the main menu. Missing buttons, settings or
 * screens are skipped, so a menu with only some of them still works.
 */
#include "shell/menu/SettingsMenu.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/zentiq/Zentiq.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[SettingsMenu] "};

std::string Term(std::string_view id) { return TermService::GetTranslation(id); }

void NameSwitch(SwitchableButton* button, std::string_view term) {
    if (button != nullptr) button->SetName(Term(term) + " -");
}

// 1 stands for on and 0 for off, the same numbers RefreshSwitchers passes.
void OnOff(SwitchableButton* button) {
    if (button == nullptr) return;
    button->AddValue(1, Term("STATUS_ON"));
    button->AddValue(0, Term("STATUS_OFF"));
}

void ActivateSwitch(SwitchableButton* button, int index) {
    if (button != nullptr) button->ActivateIndex(index);
}

IMenuScreens* Screens() {
    IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>();
    if (screens == nullptr) kTag.Warning("no menu screens registered");
    return screens;
}
}  // namespace

// Cycles Arrow, Free, FloatingJoystick and back to Arrow. Joystick is treated like Arrow and is
// never returned, so a profile that holds it leaves it at the first click. The default also brings
// an unknown stored value back to Arrow.
ControlMode SettingsMenu::NextControlMode(ControlMode mode) {
    switch (mode) {
        case ControlMode::Arrow:
        case ControlMode::Joystick:
            return ControlMode::Free;
        case ControlMode::Free:
            return ControlMode::FloatingJoystick;
        default:
            return ControlMode::Arrow;
    }
}

std::string SettingsMenu::VersionText() {
    return Engine::Device::EngineVersion() + " v" + Engine::Application::Version();
}

GameSettings* SettingsMenu::Settings() {
    // The service is looked up only while the reference is empty, so one set beforehand wins, and
    // settings registered late are still found by a later call.
    if (gameSettings.Get() == nullptr) gameSettings = Engine::Ref<GameSettings>(::ServiceLocator::ResolveAny<GameSettings>());
    return gameSettings.Get();
}

void SettingsMenu::OnInit() {
    MenuWithBackgroundBase::OnInit();
    if (Engine::Text* version = textVersion.Get()) version->SetText(VersionText());
    NameSwitch(enableKraxMontageButton.Get(), "KRAX_MONTAGE");
    NameSwitch(controlModeButton.Get(), "CONTROL_MODE");
    NameSwitch(soundButton.Get(), "SOUNDS");
    NameSwitch(vibrationButton.Get(), "VIBRATION");
    // The mode's number is the value of its entry, so RefreshSwitchers can pass the stored mode
    // with a plain cast.
    if (SwitchableButton* mode = controlModeButton.Get()) {
        mode->AddValue(static_cast<int>(ControlMode::Arrow), Term("JOYSTICK_MODE"));
        mode->AddValue(static_cast<int>(ControlMode::Free), Term("CLASSIC_MODE"));
        mode->AddValue(static_cast<int>(ControlMode::FloatingJoystick), Term("FLOATING_JOYSTICK_MODE"));
    }
    OnOff(enableKraxMontageButton.Get());
    OnOff(soundButton.Get());
    OnOff(vibrationButton.Get());
    // Comes after the AddValue calls, since a switch needs its entries before one can be
    // activated.
    RefreshSwitchers();
    if (Engine::Camera* camera = uiCamera.Get()) camera->GetSceneObject()->SetActive(true);
}

// Mirrors OnInit: the floor and the UI camera are both switched off again.
void SettingsMenu::OnCleanUp() {
    MenuWithBackgroundBase::OnCleanUp();
    if (Engine::Camera* camera = uiCamera.Get()) camera->GetSceneObject()->SetActive(false);
}

void SettingsMenu::StateUpdateInput() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    // Escape takes the same path as the close button, so the settings are saved here too. The
    // keyboard is null on a device without one.
    if (keyboard != nullptr && (*keyboard)[Engine::Key::Escape].wasPressedThisFrame()) OnCloseClick();
}

void SettingsMenu::RefreshSwitchers() {
    // Without settings the switches keep what they show.
    GameSettings* s = Settings();
    if (s == nullptr) return;
    ActivateSwitch(controlModeButton.Get(), static_cast<int>(s->Data().controlMode));
    ActivateSwitch(soundButton.Get(), s->Sound() ? 1 : 0);
    ActivateSwitch(vibrationButton.Get(), s->Vibration() ? 1 : 0);
    ActivateSwitch(enableKraxMontageButton.Get(), s->KraxEnabled() ? 1 : 0);
}

void SettingsMenu::OnControlModeClick() {
    // The new mode is written straight into the data; the refresh then moves the switch to match.
    if (GameSettings* s = Settings()) s->Data().controlMode = NextControlMode(s->Data().controlMode);
    RefreshSwitchers();
}

void SettingsMenu::OnControlSideClick() {
    if (GameSettings* s = Settings()) s->Data().swapControls = !s->Data().swapControls;
    RefreshSwitchers();
}

void SettingsMenu::OnKraxMontageClick() {
    if (GameSettings* s = Settings()) s->SetKraxEnabled(!s->KraxEnabled());
    RefreshSwitchers();
}

void SettingsMenu::OnSoundClick() {
    if (GameSettings* s = Settings()) s->SetSound(!s->Sound());
    RefreshSwitchers();
}

void SettingsMenu::OnVibrationClick() {
    if (GameSettings* s = Settings()) s->SetVibration(!s->Vibration());
    RefreshSwitchers();
}

void SettingsMenu::OnCloseClick() {
    // Saved before the main menu is asked for, and saved even when no screens are registered.
    if (GameSettings* s = Settings()) s->Save();
    if (IMenuScreens* screens = Screens()) screens->ShowMainMenu();
}

void SettingsMenu::OnCreditsClick() {
    if (IMenuScreens* screens = Screens()) screens->ShowCredits();
}

void SettingsMenu::OnPrivacyPolicyClick() {
    // The consent manager can be absent; the click then only logs a warning.
    if (auto* gdpr = ZentiqSDK::Zentiq::GDPR()) {
        gdpr->OpenPrivacyPolicy();
    } else {
        kTag.Warning("no consent manager; the privacy page is not opened");
    }
}

void SettingsButton::OnEnable() {
    GameSettings* s = gameSettings.Get();
    // s is assigned inside the argument, so the badge check below sees the settings just found.
    // The badge shows until the settings have been opened once; without settings it stays as it
    // is.
    if (s == nullptr) gameSettings = Engine::Ref<GameSettings>(s = ::ServiceLocator::ResolveAny<GameSettings>());
    if (Engine::RectTransform* badge = sign.Get(); badge != nullptr && s != nullptr) {
        badge->GetSceneObject()->SetActive(!s->Data().settingsOpened);
    }
}

void SettingsButton::OnSettingsClick() {
    // Uses the reference OnEnable filled and does no lookup of its own. The badge is hidden by
    // hand because OnEnable updates it only when the button is enabled again.
    if (GameSettings* s = gameSettings.Get()) s->Data().settingsOpened = true;
    if (Engine::RectTransform* badge = sign.Get()) badge->GetSceneObject()->SetActive(false);
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) screens->ShowSettings();
}

}  // namespace Shell
