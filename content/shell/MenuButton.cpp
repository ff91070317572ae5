/*
 * Turns a click on a menu button into a call on the menu that owns it. On waking, the component
 * hooks itself to the button on its own object; a click then picks the call by the action and
 * casts the target to the type which that action needs. Both fields are set by whoever builds the
 * button. A missing target or one of another type makes the click do nothing.
 */
#include "content/shell/MenuButton.h"

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "shell/GameOverMenu.h"
#include "shell/menu/AskEnableKraxEffects.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/menu/CreditsMenu.h"
#include "shell/menu/HornsPanel.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/SettingsMenu.h"

namespace Content {

// The button has to sit on the same object and be there before it wakes. Without one nothing is
// bound, and Click can only be called directly.
void MenuButton::Awake() {
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>()) {
        button->onClick.Add(Engine::Delegate::Of<&MenuButton::Click>(this));
    }
}

void MenuButton::Click() {
    // A null target gives null from the casts here and below, so the checks in the cases cover
    // both a missing and a wrong target.
    Engine::Behaviour* t = target.Get();
    auto* menu = dynamic_cast<Shell::MainMenu*>(t);
    auto* settings = dynamic_cast<Shell::SettingsMenu*>(t);
    auto* ask = dynamic_cast<Shell::AskEnableKraxEffects*>(t);
    switch (action) {
        case Action::Play:
            if (menu) menu->OnPlayClick();
            break;
        case Action::PlayBigger:
            if (menu) menu->OnStartPlayBiggerClick();
            break;
        case Action::Shop:
            if (menu) menu->OnShowShopClick();
            break;
        case Action::LuckyWheel:
            if (menu) menu->OnShowLuckyWheelClick();
            break;
        case Action::DailyReward:
            if (menu) menu->OnShowDailyRewardPopupClick();
            break;
        // The one action that ignores the target: the callbacks object is made for this single
        // call.
        case Action::Skins: {
            Shell::ButtonsCallbacks callbacks;
            callbacks.OnSkinsClick();
            break;
        }
        case Action::Settings:
            // Needs the SettingsButton component on the button itself, not the settings or main
            // menu, so the builder has to point the target there.
            if (auto* b = dynamic_cast<Shell::SettingsButton*>(t)) b->OnSettingsClick();
            break;
        case Action::Horns:
            if (auto* h = dynamic_cast<Shell::HornsPanel*>(t)) h->OnClick();
            break;
        case Action::SettingsClose:
            if (settings) settings->OnCloseClick();
            break;
        case Action::SettingsCredits:
            if (settings) settings->OnCreditsClick();
            break;
        case Action::SettingsControlMode:
            if (settings) settings->OnControlModeClick();
            break;
        case Action::SettingsControlSide:
            if (settings) settings->OnControlSideClick();
            break;
        case Action::SettingsMontage:
            if (settings) settings->OnKraxMontageClick();
            break;
        case Action::SettingsSound:
            if (settings) settings->OnSoundClick();
            break;
        case Action::SettingsVibration:
            if (settings) settings->OnVibrationClick();
            break;
        case Action::SettingsPrivacy:
            if (settings) settings->OnPrivacyPolicyClick();
            break;
        case Action::CreditsClose:
            if (auto* c = dynamic_cast<Shell::CreditsMenu*>(t)) c->OnCloseClick();
            break;
        case Action::AskYes:
            if (ask) ask->OnYesClick();
            break;
        case Action::AskNo:
            if (ask) ask->OnNoClick();
            break;
        case Action::AskOk:
            if (ask) ask->OkButtonClick();
            break;
        // The game-over menu has its own actions because Play and Shop cast to MainMenu and would
        // do nothing for it.
        case Action::GameOverPlay:
            if (auto* over = dynamic_cast<Shell::GameOverMenu*>(t)) over->OnPlayClickGameOverMenu();
            break;
        case Action::GameOverShop:
            if (auto* over = dynamic_cast<Shell::GameOverMenu*>(t)) over->OnShowShopClick();
            break;
    }
}

}  // namespace Content
