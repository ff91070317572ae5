#pragma once
// The shell's menu screens as the buttons open them: the main menu, the
// settings and the credits are pushed here; the skins menu, the wardrobe and
// the lucky wheel belong to the economy's screens (MenuEconomy.h), and with
// none of those registered the button logs and opens nothing.
#include "engine/core/TypeInfo.h"
#include "shell/menu/ButtonsCallbacks.h"

namespace Shell {

class MenuScreens final : public Engine::Typed, public IMenuScreens {
    SA_TYPE(MenuScreens, "Shell.MenuScreens", Engine::Typed, IMenuScreens)

public:
    void ShowMainMenu() override;
    void ShowMainMenuReturning(Framework::States::ReturnDataPtr returnData) override;
    void ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) override;
    void ShowCredits() override;
    void ShowSettings() override;
    void ShowWardrobe() override;
    void ShowLuckyWheel() override;
};

}  // namespace Shell
