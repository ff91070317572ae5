/*
 * Shows the skins menu and the shop popup by building each screen's state data and opening it, and
 * makes sure a skin catalogue is registered where possible before the skins menu is built.
 */
#include "shell/skins/SkinsShopScreens.h"

#include "framework/services/ServiceLocator.h"
#include "shell/menu/ShopPopup.h"
#include "shell/skins/SkinsDb.h"
#include "shell/skins/SkinsMenu2.h"

namespace Shell {

SkinsDb* SkinsShopScreens::Catalogue() {
    if (SkinsDb* db = ::ServiceLocator::ResolveAny<SkinsDb>()) return db;
    SkinsDb* shipped = SkinsDb::LoadShipped();
    ServicesHub* hub = ::ServiceLocator::Hub();
    // Without a hub the loaded catalogue is returned unregistered, so the next call loads again.
    if (shipped != nullptr && hub != nullptr) {
        hub->RegisterService(Engine::TypeOf<SkinsDb>(), shipped, ::ServiceLocator::GetUniqueBinderLayer());
    }
    return shipped;
}

bool SkinsShopScreens::ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) {
    // Called for its registering effect; the result is not needed here.
    Catalogue();
    return SkinsMenu2::BuildStateData(forcePlayAfterUse, startBiggerMode)->Show();
}

bool SkinsShopScreens::ShowShopPopup(Framework::States::InputDataPtr returnTo) {
    return ShopPopup::BuildStateData(std::move(returnTo))->Show();
}

}  // namespace Shell
