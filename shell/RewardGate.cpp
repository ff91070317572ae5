/*
 * Runs the checks in front of a rewarded advert and stops at the first that fails, showing its
 * notice and returning false.
 */
#include "shell/RewardGate.h"

#include "engine/platform/Reachability.h"
#include "sdk/zentiq/InternetChecker.h"
#include "shell/AdManager.h"
#include "shell/NotificationPopup.h"
#include "shell/terms/ScriptLocalization.h"

namespace Shell {

bool RewardGate::HasInternet(InternetCheck check) {
    switch (check) {
        case InternetCheck::None: return true;
        case InternetCheck::EngineReachability: return Engine::Reachability::IsReachable();
        case InternetCheck::InternetChecker: return ZentiqSDK::InternetChecker::HasInternetConnection();
    }
    // Reached only by a value outside the three enumerators, which counts as connected.
    return true;
}

bool RewardGate::ShowRewarded(InternetCheck check, std::function<void()> onStart,
                              std::function<void(bool ok)> onComplete) {
    if (!HasInternet(check)) {
        NotificationPopup::Show(ScriptLocalization::NO_INTERNET(), false, true);
        return false;
    }
    if (!AdManager::HasRewardedVideo()) {
        NotificationPopup::Show(ScriptLocalization::NO_REWARDED_VIDEO(), false, true);
        return false;
    }
    // Must come before ShowRewarded: an advert can answer at once, and onComplete would then run
    // ahead of onStart.
    if (onStart) onStart();
    AdManager::ShowRewarded(std::move(onComplete));
    return true;
}

}  // namespace Shell
