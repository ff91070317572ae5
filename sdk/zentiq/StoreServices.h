#pragma once
// What the SDK asks of the Android store: the in-app update service, the
// in-app review service, and the platform's alert for the plain rate prompt.
// This machine has no store: the stand-in in sdk/standins serves unless a
// test or the platform sets others. Callbacks come on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace ZentiqSDK {

enum class UpdateAvailability : int { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, DeveloperTriggeredUpdateInProgress = 3 };

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
    bool immediateAllowed = false;
    bool flexibleAllowed = false;
};

enum class AppUpdateType : int { Flexible = 0, Immediate = 1 };

struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false;
};

struct AppUpdateInfoResult {
    bool succeeded = false;
    AppUpdateInfo info;
    std::string error;
};

class IAppUpdateManager {
public:
    virtual ~IAppUpdateManager() = default;
    virtual void RequestAppUpdateInfo(std::function<void(const AppUpdateInfoResult&)> onDone) = 0;
    // onDone(true) once the update flow has finished.
    virtual void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                             std::function<void(bool succeeded)> onDone) = 0;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual bool IsAvailable() const = 0;
    // The store hands out a review ticket, then shows its review sheet for it.
    virtual void RequestReviewFlow(std::function<void(bool succeeded)> onDone) = 0;
    virtual void LaunchReviewFlow(std::function<void()> onDone) = 0;
};

enum class NativeAlertAnswer : int { Rate = 0, Postpone = 1, Reject = 2 };

struct NativeAlertTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;
    std::string rejectButton;  // empty: no such button
};

class INativeAlert {
public:
    virtual ~INativeAlert() = default;
    virtual void Show(const NativeAlertTexts& texts, std::function<void(NativeAlertAnswer)> onAnswer) = 0;
};

// The store's services for the process. Unset ones are made as stand-ins on first use.
class Store {
public:
    // A manager for one caller, as the store hands out one per request.
    static std::shared_ptr<IAppUpdateManager> CreateUpdateManager();
    static IReviewService& Review();
    static INativeAlert& Alert();

    static void SetUpdateManagerMaker(std::function<std::shared_ptr<IAppUpdateManager>()> maker);
    static void SetReview(std::shared_ptr<IReviewService> review);
    static void SetAlert(std::shared_ptr<INativeAlert> alert);
    // Back to the stand-ins (application load, tests).
    static void Reset();
};

}  // namespace ZentiqSDK
