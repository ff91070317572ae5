#pragma once
// The handlers of the menus' simple buttons, bound in the editor. The
// screens they open are reached through IMenuScreens, which the shell
// registers in the service registry (each screen shown with its own input
// data); with none registered a button logs and does nothing.
#include "engine/assets/Resources.h"
#include "engine/core/TypeInfo.h"
#include "states/GameStateRecords.h"

namespace Shell {

class IMenuScreens {
    SA_INTERFACE(IMenuScreens, "Shell.IMenuScreens")

public:
    virtual ~IMenuScreens() = default;
    virtual void ShowMainMenu() = 0;
    // The main menu entered with the closing screen's return data (the daily
    // reward's claim flag); a menu that reads none shows itself plainly.
    virtual void ShowMainMenuReturning(Framework::States::ReturnDataPtr returnData) {
        (void)returnData;
        ShowMainMenu();
    }
    virtual void ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) = 0;
    virtual void ShowCredits() = 0;
    virtual void ShowSettings() = 0;
    // The wardrobe without a skin chosen.
    virtual void ShowWardrobe() = 0;
    // Leaves the menu music playing (the main menu's own wheel button stops it).
    virtual void ShowLuckyWheel() = 0;
};

class ButtonsCallbacks : public Engine::SettingsAsset {
    SA_SETTINGS(ButtonsCallbacks, "Shell.ButtonsCallbacks", Engine::SettingsAsset)

public:
    ButtonsCallbacks() = default;
    ButtonsCallbacks(const ButtonsCallbacks&) = default;

    void OnMainMenuClick();
    void OnSkinsClick();
    void OnCreditsClick();
    // The store's review page.
    void OnLikeClick();
    void OnMasksMenuClick();
    // The portal's download links, opened outside the game.
    void DownloadAndroidVersion();
    void DownloadIosVersion();
    void ShowLuckyWheelPopup();

private:
    static IMenuScreens* Screens();
};

}  // namespace Shell
