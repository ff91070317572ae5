#pragma once
// The SDK's entry: one scene component for the process and a static facade
// over the SDK's services. It owns the start-up order (mediation service,
// consent manager, connection and consent, the adverts, analytics) and small
// timing services: delayed calls, calls deferred until the connection is
// back, and a queue other threads hand work to the main thread through.
//
// Clocks: the start routine's first wait and the rate-us start-up use scaled
// time; delayed calls and the once-a-second connectivity pass use real time.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "sdk/zentiq/SdkServices.h"

namespace Engine {
class Runtime;
}

namespace ZentiqSDK {

// Events between the SDK's parts; cleared at application load.
struct InternalEvents {
    static inline std::function<void(int gamesPlayed, bool possiblySatisfied)> OnGamePlayed;
    static inline std::function<void()> OnGameStarted;
    static inline std::function<void()> OnRewardedVideoShown;
    static inline std::function<void(const std::string&)> onCrossPromoBannerClick;
    static inline std::function<void(const std::string&)> onCrossPromoPopupClick;
    static void Clear();
};

class Zentiq : public Engine::Behaviour {
    SA_COMPONENT(Zentiq, "ZentiqSDK.Zentiq", Engine::Behaviour)

public:
    struct InetConnectedCallback {
        std::function<void()> action;
        float delay = 0.0f;  // seconds after the connection is back
    };

    Zentiq() = default;
    Zentiq(const Zentiq&) = delete;

    // ---- the static services ----
    static IZentiqAds* Ads();
    static IZentiqAnalytics* Analytics();
    static IZentiqCrossPromo* CrossPromo();
    // Absent until a consent manager is made.
    static IZentiqGdpr* GDPR();
    static IAppRater* AppRater();
    static IDeviceSupportChecker* DeviceSupportChecker();
    static MediationService* GetMediationService();
    static Zentiq* Instance();
    static ZentiqSettings* Settings();

    static bool IsSupported() { return true; }
    static bool SupportAdsAtTheMoment();
    // The adverts are initialised.
    static bool Initialized();
    static bool LogEnabled();
    static void SetLogEnabled(bool on);

    // Only the first call has an effect.
    static void InitWithMediation(MediationType mediationType);
    static bool IsMediationSupported(MediationType mediationType);
    // At once when the adverts are initialised, else when they are.
    static void AddOnInitializedHandler(std::function<void()> handler);
    static void ValidateMediationIntegration();
    static void OpenWriteReviewPage();
    static int GetAndroidSDKLevel();
    static bool IsLowEndDevice();
    static bool IsVeryLowEndDevice();
    // Ends once a consent manager exists and may collect user information.
    static Engine::WaitUntil WaitUntilCanCollectUserInformation();
    static void InitGameAnalytics();

    // Raised each time the connection comes back.
    static inline std::function<void()> OnInternetConnect;

    // ---- the live object ----
    Engine::RoutineHandle InvokeAfterSeconds(std::function<void()> action, float delay);
    Engine::RoutineHandle RunRoutineAfterSeconds(std::function<Engine::Routine()> factory, float delay);
    Engine::RoutineHandle InvokeAfterConditionBecomeFalse(std::function<void()> action, std::function<bool()> predicate);
    // Before the first entry with a smaller delay; at the front when none is smaller.
    void InvokeAfterInternetConnected(std::function<void()> action, float delayAfterConnection);
    static void InsertByDelay(std::vector<InetConnectedCallback>& list, std::function<void()> action, float delay);
    // Any thread: runs late in the next frame on the main thread.
    void InvokeFromThread(std::function<void()> action);
    void Log(std::string_view message) const;
    const std::vector<InetConnectedCallback>& CallsWhenInternetConnected() const { return callWhenInternetConnected; }

    // Editor fields: the templates of the five-star dialog and of the consent dialog.
    std::string rateUsTemplate = "Zentiq/RateUsStarDialog";
    std::string gdprConsentTemplate = "Zentiq/GDPRConsentDialog";
    float gdprConsentBackgroundAlpha = 0.92f;
    Engine::Ref<ZentiqSettings> settings;

    // ---- process set-up ----
    // The makers of the services; kept across application loads.
    static void SetServices(ZentiqServices services);
    // Application load: fresh statics and services.
    static void ReInitStatic();
    static void RegisterStartupHooks(Engine::Runtime& runtime);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    static void OnAndroidDeviceSupportLoaded();
    static void CreateDisabledService();
    void InitGdpr();
    void ConsentGivenCallback(bool gdprApplicable, bool explicitConsent);
    void ConsentGiven();
    Engine::Routine StartupRoutine();
    Engine::Routine MediationInitializedRoutine();
    Engine::Routine ConnectivityWatchRoutine();
    Engine::Routine RateUsStartupRoutine();
    Engine::Routine AnalyticsStartupRoutine();

    std::vector<InetConnectedCallback> callWhenInternetConnected;
    bool isGdprConsentGiven = false;
    std::mutex _mainThreadLock;
    std::vector<std::function<void()>> executeOnMainThread;
    std::vector<std::function<void()>> _draining;  // the batch being run
    bool consentGiven = false;
};

}  // namespace ZentiqSDK
