#pragma once
// The skins menu and the shop as the main menu opens them (ISkinsShopMenu,
// registered with the shell's services). Opening the skins menu registers
// the shipped skin catalogue first when nothing has.
#include "engine/core/TypeInfo.h"
#include "shell/menu/MenuEconomy.h"

namespace Shell {

class SkinsShopScreens final : public Engine::Typed, public ISkinsShopMenu {
    SA_TYPE(SkinsShopScreens, "Shell.SkinsShopScreens", Engine::Typed, ISkinsShopMenu)

public:
    bool ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) override;
    bool ShowShopPopup(Framework::States::InputDataPtr returnTo) override;
    // The registered catalogue, else the shipped one, registered under a layer of its own.
    static class SkinsDb* Catalogue();
};

}  // namespace Shell
