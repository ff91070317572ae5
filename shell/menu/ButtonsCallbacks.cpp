/*
 * Forwards button clicks either to the registered menu screens or to a link. Screen handlers look
 * the screens up at the moment of the click and stop if there are none. Download handlers ask the
 * portal manager for the address, and a missing manager is treated like an empty link: a warning
 * and nothing opened.
 */
#include "shell/menu/ButtonsCallbacks.h"

#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/portals/SN.h"
#include "sdk/zentiq/Zentiq.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[ButtonsCallbacks] "};

void OpenLink(const std::string& url, const char* which) {
    if (url.empty()) {
        kTag.Warning(std::string("no ") + which + " download link on this platform");
        return;
    }
    Framework::Web::Domains::OpenUrl(url);
}
}  // namespace

// Nothing is cached, so screens registered or replaced later are found by the next click. Callers
// must check for null.
IMenuScreens* ButtonsCallbacks::Screens() {
    IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>();
    if (screens == nullptr) kTag.Warning("no menu screens registered; the button does nothing");
    return screens;
}

void ButtonsCallbacks::OnMainMenuClick() {
    if (IMenuScreens* s = Screens()) s->ShowMainMenu();
}

void ButtonsCallbacks::OnSkinsClick() {
    // Opened from a plain button, so using a skin neither forces play nor starts the bigger mode.
    if (IMenuScreens* s = Screens()) s->ShowSkinsMenu(false, false);
}

void ButtonsCallbacks::OnCreditsClick() {
    if (IMenuScreens* s = Screens()) s->ShowCredits();
}

void ButtonsCallbacks::OnLikeClick() { ZentiqSDK::Zentiq::OpenWriteReviewPage(); }

void ButtonsCallbacks::OnMasksMenuClick() {
    if (IMenuScreens* s = Screens()) s->ShowWardrobe();
}

void ButtonsCallbacks::DownloadAndroidVersion() {
    SNLibrary::SocialPlatform* platform = SNLibrary::SN::Manager();
    OpenLink(platform != nullptr ? platform->GetAndroidDownloadLink() : std::string(), "Android");
}

void ButtonsCallbacks::DownloadIosVersion() {
    SNLibrary::SocialPlatform* platform = SNLibrary::SN::Manager();
    OpenLink(platform != nullptr ? platform->GetIOSDownloadLink() : std::string(), "iOS");
}

void ButtonsCallbacks::ShowLuckyWheelPopup() {
    if (IMenuScreens* s = Screens()) s->ShowLuckyWheel();
}

}  // namespace Shell
