#pragma once
// The rate prompt: decides when the player may be asked for a rating and
// asks, either with the SDK's five-star dialog or with the store's own
// review (the platform alert when the store has no review service). It
// keeps its own statistics in the preferences store under
// "Zentiq.AppRater.Stats.*": sessions, install time and last-shown time
// (UTC seconds), and the rated and rejected flags. A player who went to the
// store page, or rejected, is not asked again.
//
// Conditions, all of them: not rated or rejected; a connection when asked
// for; at least the minimum sessions and custom events; the delay since
// install (wall clock) and since launch (real time since start-up); the
// postpone cool-down since it was last shown.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "sdk/zentiq/StoreServices.h"
#include "sdk/zentiq/ZentiqSettings.h"

namespace ZentiqSDK {

struct RatePromptConditions {
    bool requireInternetConnection = true;
    int minSessionsCount = 0;
    int minCustomEventsCount = 0;
    int delayAfterInstallInSeconds = 0;
    int delayAfterLaunchInSeconds = 0;
    int postponeCooldownInSeconds = 0;
};

struct RatePromptReviewSettings {
    bool useStoreReview = true;
};

struct RatePromptStatistics {
    int sessionsCount = 0;
    int customEventsCount = 0;
    std::int64_t installTime = 0;    // UTC seconds
    std::int64_t lastShownTime = 0;  // UTC seconds; 0: never shown
    bool rated = false;
    bool rejected = false;
};

class RatePrompt {
public:
    static constexpr const char* kSessionsKey = "Zentiq.AppRater.Stats.SessionsCount";
    static constexpr const char* kCustomEventsKey = "Zentiq.AppRater.Stats.CustomEventsCount";
    static constexpr const char* kInstallTimeKey = "Zentiq.AppRater.Stats.InstallTime";
    static constexpr const char* kLastShownKey = "Zentiq.AppRater.Stats.LastShownTime";
    static constexpr const char* kRatedKey = "Zentiq.AppRater.Stats.Rated";
    static constexpr const char* kRejectedKey = "Zentiq.AppRater.Stats.Rejected";

    // The process's prompt; fresh at application load.
    static RatePrompt& Shared();
    static void ReInitStatic();

    // Loads the statistics and counts this launch as a session (once per process).
    void Configure(std::string storeUrl, const RatePromptConditions& conditions, const NativeAlertTexts& texts,
                   const RatePromptReviewSettings& review);
    bool IsConfigured() const { return _configured; }

    bool CheckConditions() const;
    // False when the conditions are not met or nothing can be shown; the
    // last-shown time is recorded only when something is shown. onClosed
    // runs when the dialog, the alert or the store's review is over.
    bool Show(RateUsType type, std::function<void()> onClosed);
    // Marks the player as rated and opens the store page.
    void GoToStore();
    void IncrementCustomEvents();

    const RatePromptStatistics& Statistics() const { return _stats; }
    const std::string& StoreUrl() const { return _storeUrl; }
    const RatePromptConditions& Conditions() const { return _conditions; }
    const NativeAlertTexts& Texts() const { return _texts; }
    bool ReviewFlowRunning() const { return _reviewRunning; }

private:
    void LoadStatistics();
    void SaveStatistics();
    void RecordShown();
    bool ShowStarDialog(std::function<void()> onClosed);
    bool ShowNative(std::function<void()> onClosed);
    static Engine::Routine ReviewRoutine(int generation, std::function<void()> onClosed);

    bool _configured = false;
    bool _sessionCounted = false;
    std::string _storeUrl;
    RatePromptConditions _conditions;
    NativeAlertTexts _texts;
    RatePromptReviewSettings _review;
    RatePromptStatistics _stats;
    bool _reviewRunning = false;
};

}  // namespace ZentiqSDK
