/*
 * Opens the menu's screens: main menu, credits and settings are built and shown directly, while
 * the economy's screens go through whichever side is registered.
 */
#include "shell/menu/MenuScreens.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "shell/menu/CreditsMenu.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/menu/SettingsMenu.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[MenuScreens] "};

template <typename I>
I* Side(const char* what) {
    I* side = ::ServiceLocator::ResolveAny<I>();
    // The null still goes back, so callers must test it: with no IHatsMenu, ShowWardrobe logs "no
    // wardrobe registered" and opens nothing.
    if (side == nullptr) kTag.Warning(Engine::Format("no {0} registered", what));
    return side;
}
}  // namespace

void MenuScreens::ShowMainMenu() { MainMenu::BuildStateData()->Show(); }
void MenuScreens::ShowMainMenuReturning(Framework::States::ReturnDataPtr returnData) {
    MainMenu::BuildStateData()->Show(nullptr, std::move(returnData));
}
void MenuScreens::ShowCredits() { CreditsMenu::BuildStateData()->Show(); }
void MenuScreens::ShowSettings() { SettingsMenu::BuildStateData()->Show(); }

void MenuScreens::ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) {
    // The bool result is dropped, so callers can't tell whether the screen opened.
    if (auto* skins = Side<ISkinsShopMenu>("skins menu")) skins->ShowSkinsMenu(forcePlayAfterUse, startBiggerMode);
}

void MenuScreens::ShowWardrobe() {
    if (auto* hats = Side<IHatsMenu>("wardrobe")) hats->ShowWardrobe();
}

void MenuScreens::ShowLuckyWheel() {
    // The wheel belongs to the daily-reward side, so the warning names the screen instead of the
    // interface.
    if (auto* wheel = Side<IDailyRewardMenu>("lucky wheel")) wheel->ShowLuckyWheelPopup();
}

}  // namespace Shell
