/*
 * Chains two routines over one update manager. The first waits, makes the manager and polls a
 * shared slot until the info callback fills it; the second starts the flow and polls a shared
 * flag. The manager is a member because it must outlive the first routine.
 */
#include "sdk/zentiq/AndroidAppUpdateController.h"

#include <optional>

namespace ZentiqSDK {

void AndroidAppUpdateController::Start() { StartRoutine(CheckForUpdate()); }

Engine::Routine AndroidAppUpdateController::CheckForUpdate() {
    co_yield Engine::WaitSeconds{kStartDelaySeconds};
    _appUpdateManager = Store::CreateUpdateManager();
    if (!_appUpdateManager) co_return;
    // Waits capture the routine's locals by reference (g++ 12 destroys a yielded temporary twice).
    auto result = std::make_shared<std::optional<AppUpdateInfoResult>>();
    _appUpdateManager->RequestAppUpdateInfo([result](const AppUpdateInfoResult& r) { *result = r; });
    co_yield Engine::WaitUntil{[&result] { return result->has_value(); }};
    const AppUpdateInfoResult& r = **result;
    if (r.succeeded && r.info.availability == UpdateAvailability::UpdateAvailable && r.info.immediateAllowed) {
        StartRoutine(StartImmediateUpdate(r.info));
    }
}

// The info is taken by value, since the caller's result may be freed while this routine still
// waits.
Engine::Routine AndroidAppUpdateController::StartImmediateUpdate(AppUpdateInfo info) {
    AppUpdateOptions options;
    options.type = AppUpdateType::Immediate;
    options.allowAssetPackDeletion = false;
    auto done = std::make_shared<bool>(false);
    _appUpdateManager->StartUpdate(info, options, [done](bool) { *done = true; });
    co_yield Engine::WaitUntil{[&done] { return *done; }};
}

}  // namespace ZentiqSDK
