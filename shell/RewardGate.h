#pragma once
// The rewarded-advert gate of the reward screens, in this order:
//   1. the internet, when the caller checks it (else the "NO_INTERNET" notice)
//   2. a rewarded video ready (else the "NO_REWARDED_VIDEO" notice)
//   3. onStart (callers disable their input here), then AdManager::ShowRewarded
// Notices go through NotificationPopup::Show with a close button and no
// loading indicator. onComplete(ok) gets the advert's answer; rewards are
// paid only when ok.
//
// Each caller names where its internet answer comes from:
//   bigger play, skins menu, lucky wheel   EngineReachability
//   the main menu's PrepareAndPlay         InternetChecker (the SDK's check)
//   the shop's free horns                  None
#include <functional>

namespace Shell {

enum class InternetCheck {
    None,
    EngineReachability,  // Engine::Reachability
    InternetChecker,     // ZentiqSDK::InternetChecker::HasInternetConnection
};

class RewardGate {
public:
    // True when the advert was started; false when a notice was shown instead
    // (onStart and onComplete are then not called).
    static bool ShowRewarded(InternetCheck check, std::function<void()> onStart, std::function<void(bool ok)> onComplete);
    // The internet answer of the given source (None reads as connected).
    static bool HasInternet(InternetCheck check);
};

}  // namespace Shell
