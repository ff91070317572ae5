/*
 * Puts the shell's five service objects into the service registry under one shared layer number,
 * and takes them out again by that number. The stored layer is the state that ties the calls
 * together: zero means nothing is registered. The startup hooks clear it at the static reset and
 * register the services at the entry point.
 */
#include "shell/ShellServices.h"

#include "engine/runtime/Runtime.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/analytics/ABTestsData.h"
#include "shell/AdManager.h"
#include "shell/GameplayState.h"
#include "shell/PlaySession.h"
#include "shell/challenges/ChallengeMenus.h"
#include "shell/menu/MenuScreens.h"
#include "shell/skins/SkinsShopScreens.h"
#include "shell/menu/RewardPopupsMenu.h"

namespace Shell {

namespace {

// Built on first use and kept for the process, so the address given to the hub stays valid and can
// be compared later.
MusicAbTestFlag& Flag() {
    static MusicAbTestFlag flag;
    return flag;
}

MenuScreens& Screens() {
    static MenuScreens screens;
    return screens;
}

GameplayPlaySession& Session() {
    static GameplayPlaySession session;
    return session;
}

SkinsShopScreens& SkinsAndShop() {
    static SkinsShopScreens screens;
    return screens;
}

RewardPopupsMenu& RewardPopups() {
    static RewardPopupsMenu popups;
    return popups;
}

int& Layer() {
    static int layer = 0;
    return layer;
}

}  // namespace

bool MusicAbTestFlag::IsTesting_G_Funk_music() const { return ZentiqSDK::ABTestID::IsTesting_G_Funk_music(); }

bool ShellServices::Register() {
    Unregister();
    ServicesHub* hub = ServiceLocator::Hub();
    if (hub == nullptr) return false;
    const int layer = ServiceLocator::GetUniqueBinderLayer();
    if (!hub->RegisterService(MusicAbTestFlag::StaticType(), &Flag(), layer)) return false;
    // Stored as soon as the first entry is in, so that if a later one fails, Unregister still has
    // the layer to remove the earlier ones.
    Layer() = layer;
    if (!hub->RegisterService(Engine::TypeOf<IMenuScreens>(), &Screens(), layer)) return false;
    if (!hub->RegisterService(Engine::TypeOf<IPlaySession>(), &Session(), layer)) return false;
    if (!hub->RegisterService(Engine::TypeOf<ISkinsShopMenu>(), &SkinsAndShop(), layer)) return false;
    if (!hub->RegisterService(Engine::TypeOf<IDailyRewardMenu>(), &RewardPopups(), layer)) return false;
    return true;
}

void ShellServices::Unregister() {
    if (Layer() == 0) return;
    if (ServicesHub* hub = ServiceLocator::Hub()) {
        hub->UnregisterService(MusicAbTestFlag::StaticType(), Layer());
        hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), Layer());
        hub->UnregisterService(Engine::TypeOf<IPlaySession>(), Layer());
        hub->UnregisterService(Engine::TypeOf<ISkinsShopMenu>(), Layer());
        hub->UnregisterService(Engine::TypeOf<IDailyRewardMenu>(), Layer());
    }
    Layer() = 0;
}

// Compares addresses, so a different flag object resolved for the type gives false. The other four
// services are not looked at.
bool ShellServices::Registered() { return Layer() != 0 && ServiceLocator::Resolve<MusicAbTestFlag>() == &Flag(); }

void RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "ShellServices", [] {
        // With the layer at zero, the Unregister inside the next Register returns at once instead
        // of using a number from the previous load.
        Layer() = 0;
        AdManager::ReInitStatic();
    });
    runtime.Startup().Add(Engine::StartupStage::EntryPoint, "ShellServices", [] { ShellServices::Register(); });
    ChallengeMenus::RegisterStartupHooks(runtime);
    runtime.Startup().Add(Engine::StartupStage::Registry, "Shell.GameplayHooks", &GameplayState::RegisterScriptHooks);
    runtime.Startup().Add(Engine::StartupStage::Registry, "RewardPopups.ScriptHooks", &RegisterRewardPopupScriptHooks);
}

}  // namespace Shell
