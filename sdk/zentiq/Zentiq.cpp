/*
 * Runs the SDK's start-up on one scene object that survives scene loads, with the services held in
 * process-wide statics. ReInitStatic has to build the services before Awake, which loads the
 * device list, picks the mediation and with it the consent manager. The routine from Start then
 * waits for a connection, consent readiness and a mediation service, and initialises that service;
 * its completion applies consent, starts the adverts and runs the waiting handlers. Consent starts
 * analytics on a path of its own. Work from other threads passes through a locked queue that
 * LateUpdate empties.
 */
#include "sdk/zentiq/Zentiq.h"

#include <algorithm>
#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "sdk/ads/AdMobMediationService.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/ZentiqAnalytics.h"
#include "sdk/crosspromo/ZentiqCrossPromo.h"
#include "sdk/standins/AdNetworkStandIn.h"
#include "sdk/zentiq/AppRater.h"
#include "sdk/zentiq/DeviceSupport.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/RatePrompt.h"
#include "sdk/zentiq/StoreServices.h"
#include "sdk/zentiq/ZentiqGdpr.h"

namespace ZentiqSDK {

namespace {

struct Statics {
    // Not cleared by ReInitStatic, which builds the services from it; a maker set later has no
    // effect on services that already exist.
    ZentiqServices makers;
    std::unique_ptr<IZentiqAds> ads;
    std::unique_ptr<IZentiqAnalytics> analytics;
    std::unique_ptr<IZentiqCrossPromo> crossPromo;
    std::unique_ptr<IZentiqGdpr> gdpr;
    std::unique_ptr<IAppRater> appRater;
    std::unique_ptr<IDeviceSupportChecker> deviceSupportChecker;
    std::unique_ptr<MediationService> mediationService;
    // Replaced services stay alive: a late completion of theirs must not reach freed memory.
    std::vector<std::unique_ptr<MediationService>> retired;
    Engine::Ref<Zentiq> instance;
    bool isInitialized = false;
    bool mediationServiceInitialized = false;
    std::vector<std::function<void()>> onMediationServiceInitHandlers;
    bool log = true;
};

// Allocated once and not deleted, so the services are not torn down by static destruction at exit.
Statics& S() {
    static auto* s = new Statics();
    return *s;
}

// The fallback serves both when no maker is set and when the maker returns null, so the result is
// not null.
template <typename T, typename Fallback>
std::unique_ptr<T> Make(const std::function<std::unique_ptr<T>()>& maker) {
    if (maker) {
        if (std::unique_ptr<T> made = maker()) return made;
    }
    return std::make_unique<Fallback>();
}

void SetMediation(std::unique_ptr<MediationService> service) {
    if (S().mediationService) S().retired.push_back(std::move(S().mediationService));
    S().mediationService = std::move(service);
}

const char* Text(bool v) { return v ? "True" : "False"; }

// This machine has no mobile-ads platform: the AdMob mediation runs over its stand-in.
std::unique_ptr<MediationService> MakeAdMob() {
    // A maker's null is passed on as it is; InitWithMediation then ends with the disabled service.
    if (S().makers.admobMediation) return S().makers.admobMediation();
    return std::make_unique<AdMobMediationService>(StandIns::MakeAdNetworkStandIn());
}

}  // namespace

void InternalEvents::Clear() {
    OnGamePlayed = nullptr;
    OnGameStarted = nullptr;
    OnRewardedVideoShown = nullptr;
    onCrossPromoBannerClick = nullptr;
    onCrossPromoPopupClick = nullptr;
}

// ---- statics ----

IZentiqAds* Zentiq::Ads() { return S().ads.get(); }
IZentiqAnalytics* Zentiq::Analytics() { return S().analytics.get(); }
IZentiqCrossPromo* Zentiq::CrossPromo() { return S().crossPromo.get(); }
IZentiqGdpr* Zentiq::GDPR() { return S().gdpr.get(); }
IAppRater* Zentiq::AppRater() { return S().appRater.get(); }
IDeviceSupportChecker* Zentiq::DeviceSupportChecker() { return S().deviceSupportChecker.get(); }
MediationService* Zentiq::GetMediationService() { return S().mediationService.get(); }
Zentiq* Zentiq::Instance() { return S().instance.Get(); }
ZentiqSettings* Zentiq::Settings() {
    Zentiq* z = Instance();
    return z != nullptr ? z->settings.Get() : nullptr;
}
bool Zentiq::SupportAdsAtTheMoment() { return S().mediationService && S().mediationService->AdsSupported(); }
bool Zentiq::Initialized() { return S().mediationServiceInitialized; }
bool Zentiq::LogEnabled() { return S().log; }
void Zentiq::SetLogEnabled(bool on) { S().log = on; }

void Zentiq::SetServices(ZentiqServices services) { S().makers = std::move(services); }

// Makes the advert, analytics, cross-promotion, rater and device-support services at once. Consent
// and mediation stay null until the scene object's Awake or a manual InitWithMediation chooses
// them, and the start-up routines wait on exactly that.
void Zentiq::ReInitStatic() {
    Statics& s = S();
    s.instance.Reset();
    s.isInitialized = false;
    s.mediationServiceInitialized = false;
    s.onMediationServiceInitHandlers = {};
    OnInternetConnect = nullptr;
    s.ads = Make<IZentiqAds, ZentiqAdvert>(s.makers.ads);
    s.analytics = Make<IZentiqAnalytics, ZentiqAnalytics>(s.makers.analytics);
    s.crossPromo = Make<IZentiqCrossPromo, ZentiqCrossPromo>(s.makers.crossPromo);
    s.appRater = Make<IAppRater, ZentiqSDK::AppRater>(s.makers.appRater);
    RatePrompt::ReInitStatic();
    Store::Reset();
    s.deviceSupportChecker = Make<IDeviceSupportChecker, ZentiqSDK::DeviceSupportChecker>(s.makers.deviceSupportChecker);
    s.gdpr.reset();
    s.mediationService.reset();
    // The one place where replaced mediation services are freed.
    s.retired.clear();
    s.log = true;
    InternalEvents::Clear();
    ZentiqGdpr::ReInitStatic();
}

void Zentiq::RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "Zentiq.ReInitStatic", &Zentiq::ReInitStatic);
}

bool Zentiq::IsMediationSupported(MediationType mediationType) {
    return mediationType == MediationType::AdMob || mediationType == MediationType::Disabled;
}

void Zentiq::CreateDisabledService() { SetMediation(std::make_unique<DisabledMediationService>()); }

void Zentiq::InitWithMediation(MediationType mediationType) {
    Statics& s = S();
    // The first choice stands: a later call with another type changes nothing until the statics
    // are reset.
    if (s.mediationService) return;
    if (!s.deviceSupportChecker->IsAndroidDeviceAdsSupported()) {
        Engine::Log::Info("[Zentiq] Android device ads is not supported.");
        CreateDisabledService();
    } else if (Engine::Device::SystemMemoryMB() <= 1024) {
        // The limit is inclusive: 1024 MB runs without adverts, 1025 MB goes on to the requested
        // type.
        Engine::Log::Info("[Zentiq] User have very low end device. Init without ads.");
        CreateDisabledService();
    } else {
        if (mediationType == MediationType::Disabled) {
            Engine::Log::Info("[Zentiq] Create no ads mediation");
            CreateDisabledService();
        } else if (mediationType == MediationType::AdMob) {
            Engine::Log::Info("[Zentiq] Create AdMob mediation");
            SetMediation(MakeAdMob());
        }
        // Reached with no service when the type is neither of the two above, or when the AdMob
        // maker gave null. In the second case the maker is asked once more before the disabled
        // service takes over.
        if (!s.mediationService) {
            Engine::Log::Info("[Zentiq] Create first available mediation");
            SetMediation(MakeAdMob());
        }
        if (!s.mediationService) {
            Engine::Log::Warning("[Zentiq] No AdMob mediation is built in: adverts are off");
            CreateDisabledService();
        }
    }
    // Every branch gets a consent manager, the early ones as the disabled
    // branch does, so that start-up and analytics still complete.
    if (Zentiq* z = Instance()) {
        z->InitGdpr();
    } else {
        Engine::Log::Warning("[Zentiq] No SDK object: the consent manager waits for it");
    }
}

void Zentiq::InitGdpr() {
    Statics& s = S();
    if (s.gdpr) return;
    // The ad platform's own consent manager is used only with AdMob mediation, so the mediation
    // has to be chosen before this runs.
    if (s.mediationService && s.mediationService->MediationType() == MediationType::AdMob && s.makers.admobGdpr) {
        s.gdpr = s.makers.admobGdpr();
    }
    if (!s.gdpr) s.gdpr = s.makers.zentiqGdpr ? s.makers.zentiqGdpr() : std::make_unique<ZentiqGdpr>();
    Engine::Ref<Zentiq> self(this);
    // The answer may come much later, so the callback holds a Ref and looks the object up again
    // instead of capturing this.
    s.gdpr->Init([self](bool applicable, bool explicitConsent) {
        if (Zentiq* z = self.Get()) z->ConsentGivenCallback(applicable, explicitConsent);
    });
}

// A handler added after start-up runs at once, inside this call; an earlier one waits for
// MediationInitializedRoutine. Callers must be ready for both.
void Zentiq::AddOnInitializedHandler(std::function<void()> handler) {
    if (!handler) return;
    if (S().mediationServiceInitialized) {
        handler();
    } else {
        S().onMediationServiceInitHandlers.push_back(std::move(handler));
    }
}

void Zentiq::ValidateMediationIntegration() {
    if (S().mediationService) S().mediationService->ValidateIntegration();
}

void Zentiq::OpenWriteReviewPage() { Engine::Application::OpenUrl("market://details?id=" + Engine::Device::AppIdentifier()); }

int Zentiq::GetAndroidSDKLevel() {
    try {
        return Engine::Device::ApiLevel();
    } catch (const std::exception&) {
        // An unreadable level counts as 0, which IsLowEndDevice takes for an old device, as 0 <=
        // 20.
        return 0;
    }
}

bool Zentiq::IsLowEndDevice() {
    // One weak point is enough: a device with API level 30 and 2048 MB is low-end because of its
    // memory alone.
    return GetAndroidSDKLevel() <= 20 || Engine::Device::GraphicsApi() == "OpenGLES2" ||
           Engine::Device::SystemMemoryMB() <= 2048;
}

bool Zentiq::IsVeryLowEndDevice() { return Engine::Device::SystemMemoryMB() <= 1024; }

Engine::WaitUntil Zentiq::WaitUntilCanCollectUserInformation() {
    // The consent manager is looked up at each check, so the wait may begin before there is one.
    return Engine::WaitUntil{[] { return S().gdpr && S().gdpr->CanCollectUserInformation(); }};
}

void Zentiq::InitGameAnalytics() { S().analytics->InitGameAnalytics(); }

// The device list can arrive after the mediation was chosen, and more than once. An unsupported
// device is switched to the disabled service; on a repeat the type is already Disabled and nothing
// happens.
void Zentiq::OnAndroidDeviceSupportLoaded() {
    Statics& s = S();
    if (s.deviceSupportChecker->IsAndroidDeviceAdsSupported() || !s.mediationService ||
        s.mediationService->MediationType() == MediationType::Disabled) {
        return;
    }
    if (Zentiq* z = Instance()) z->Log("Device didn't support ads. Create DisabledMediationService");
    // SetMediation retires the old service instead of freeing it, as its initialisation may still
    // be under way.
    CreateDisabledService();
    // With no completion callback, this call does not start MediationInitializedRoutine.
    s.mediationService->Init(Settings(), nullptr);
    s.ads->DisableAllAds();
}

// ---- the live object ----

void Zentiq::Log(std::string_view message) const {
    if (!S().log) return;
    Engine::Log::Info(Engine::Format("[Zentiq] {0}: {1}", Engine::Time::RealTimeSinceStart(), std::string(message)));
}

void Zentiq::Awake() {
    Statics& s = S();
    // A second SDK object, for example from a scene loaded again, removes itself and leaves the
    // first one in charge.
    if (s.isInitialized) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    GetTransform()->SetParent(nullptr, true);
    Engine::SceneManager::SurviveSceneLoads(GetSceneObject());
    // Set before InitWithMediation, which finds this object through Instance to create the consent
    // manager.
    s.instance = this;
    if (!settings) {
        Log("Search for settings");
        settings = Engine::Resources::Load<ZentiqSettings>("ZentiqSettings");
        if (!settings) {
            throw Engine::EngineError(
                "Can't find Zentiq settings file. Please check you have created the file using "
                "Assets/Create/Framework/Mobile/Zentiq Settings");
        }
    }
    // The callback is in place before loading starts, so a list that is ready immediately is not
    // missed.
    s.deviceSupportChecker->SetOnComplete([] { OnAndroidDeviceSupportLoaded(); });
    StartRoutine(s.deviceSupportChecker->InternalInitialize());
    // Cleared so that InitGdpr, which returns early when a manager exists, makes one that reports
    // to this object.
    s.gdpr.reset();
    // With ManualSetup both mediation and consent manager stay null, and StartupRoutine waits
    // until InitWithMediation is called.
    if (settings->autoSelectMediationType != MediationType::ManualSetup) InitWithMediation(settings->autoSelectMediationType);
    StartRoutine(ConnectivityWatchRoutine());
    Log("Initializing Zentiq");
    s.isInitialized = true;
    StartRoutine(RateUsStartupRoutine());
    if (settings->enableCrossPromo) StartRoutine(s.crossPromo->Init());
}

void Zentiq::Start() { StartRoutine(StartupRoutine()); }

Engine::Routine Zentiq::StartupRoutine() {
    co_yield Engine::Next{};
    co_yield Engine::WaitSeconds{0.2f};
    if (!InternetChecker::HasInternetConnection()) {
        Log("No internet connection. Waiting...");
        co_yield Engine::WaitUntil{[] { return InternetChecker::HasInternetConnection(); }};
    }
    // The null check lets the wait start before InitGdpr has run, as it does with manual set-up.
    co_yield Engine::WaitUntil{[] { return S().gdpr && S().gdpr->ReadyToInitMediationService(); }};
    co_yield Engine::WaitUntil{[] { return S().mediationService != nullptr; }};
    Engine::Ref<Zentiq> self(this);
    S().mediationService->Init(settings.Get(), [self] {
        if (Zentiq* z = self.Get()) z->StartRoutine(z->MediationInitializedRoutine());
    });
}

Engine::Routine Zentiq::MediationInitializedRoutine() {
    co_yield Engine::WaitUntil{[] { return S().gdpr && S().gdpr->CanCollectUserInformation(); }};
    Statics& s = S();
    // Read after the wait, because OnAndroidDeviceSupportLoaded may have replaced the service
    // meanwhile.
    MediationService* service = s.mediationService.get();
    s.gdpr->ApplyConsentToMediationService(service);
    s.ads->Init(service->MediationType());
    s.ads->SetInterstitialAdsDisplayConditions(service->AdDisplaySettings());
    // Set before the handlers run: a handler that registers another has it called directly, so the
    // list does not grow under the loop.
    s.mediationServiceInitialized = true;
    // The list keeps its entries; one handler's failure does not stop the next.
    const std::size_t count = s.onMediationServiceInitHandlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            if (s.onMediationServiceInitHandlers[i]) s.onMediationServiceInitHandlers[i]();
        } catch (const std::exception&) {
        }
    }
}

Engine::Routine Zentiq::RateUsStartupRoutine() {
    co_yield Engine::WaitSeconds{4.0f};
    Log("Initializing AppRater");
    const AppRaterSettings& r = settings->appRaterSettings;
    S().appRater->Initialize(r.rateUsType, settings->appleStoreId, Engine::Device::AppIdentifier(),
                             r.delayAfterLaunchInSeconds, r.postponeCooldownInSeconds, r.minimumNumberOfGamesPlayed);
}

void Zentiq::ConsentGivenCallback(bool gdprApplicable, bool explicitConsent) {
    // Outside the consent rules the answer counts as given whatever explicitConsent says; inside
    // them only an explicit yes does.
    isGdprConsentGiven = !gdprApplicable || explicitConsent;
    Log(Engine::Format("Consent applicable: {0} and has been given: {1}", Text(gdprApplicable), Text(explicitConsent)));
    if (isGdprConsentGiven) ConsentGiven();
}

void Zentiq::ConsentGiven() {
    // Consent may be reported again, but analytics must start only once. A refusal does not set
    // the flag, so a later yes still starts it.
    if (consentGiven) return;
    consentGiven = true;
    StartRoutine(AnalyticsStartupRoutine());
}

Engine::Routine Zentiq::AnalyticsStartupRoutine() {
    if (!InternetChecker::HasInternetConnection()) {
        co_yield Engine::WaitUntil{[] { return InternetChecker::HasInternetConnection(); }};
    }
    InitGameAnalytics();
    Log("Initializing Analytics");
    S().analytics->Initialize();
}

Engine::Routine Zentiq::ConnectivityWatchRoutine() {
    // A connection already present here does not raise OnInternetConnect; only a change from off
    // to on does. Its waiting time counts from this point.
    bool connected = InternetChecker::HasInternetConnection();
    double connectedAt = Engine::Time::RealTimeSinceStartAsDouble();
    for (;;) {
        const bool now = InternetChecker::HasInternetConnection();
        bool dropped = false;
        if (now != connected) {
            connected = now;
            if (now) {
                // Each reconnection starts the delay afresh: connected at 100 s, an entry with
                // delay 5 runs on the first pass at 105 s or later.
                connectedAt = Engine::Time::RealTimeSinceStartAsDouble();
                if (OnInternetConnect) OnInternetConnect();
            } else {
                dropped = true;
            }
        }
        // Only the front entry is looked at: one deferred call per pass at most.
        if (!dropped && connected && !callWhenInternetConnected.empty() &&
            Engine::Time::RealTimeSinceStartAsDouble() >= connectedAt + static_cast<double>(callWhenInternetConnected.front().delay)) {
            // Taken out of the list before it runs, because the action may add entries and so move
            // the vector's contents.
            std::function<void()> action = std::move(callWhenInternetConnected.front().action);
            callWhenInternetConnected.erase(callWhenInternetConnected.begin());
            // An exception is logged and not passed on, since it would otherwise end the watch for
            // good.
            try {
                if (action) action();
            } catch (const std::exception& e) {
                Log(std::string("Something goes wrong in method, which must called after internet connected: ") +
                    e.what());
            }
        }
        // One pass a second and one entry a pass: three entries without delay run over three
        // passes, about two seconds from first to last.
        co_yield Engine::WaitRealSeconds{1.0f};
    }
}

namespace {
// The helpers take their functions by value, so the coroutine owns them after the caller has
// returned.
Engine::Routine DelayedCall(std::function<void()> action, float delay) {
    co_yield Engine::WaitRealSeconds{delay};
    if (action) action();
}
// Takes a factory so that the routine is created only once the delay is over.
Engine::Routine DelayedRoutine(Zentiq* owner, std::function<Engine::Routine()> factory, float delay) {
    co_yield Engine::WaitRealSeconds{delay};
    if (factory) owner->StartRoutine(factory());
}
Engine::Routine AfterConditionFalse(std::function<void()> action, std::function<bool()> predicate) {
    co_yield Engine::WaitWhile{std::move(predicate)};
    if (action) action();
}
}  // namespace

Engine::RoutineHandle Zentiq::InvokeAfterSeconds(std::function<void()> action, float delay) {
    return StartRoutine(DelayedCall(std::move(action), delay));
}

Engine::RoutineHandle Zentiq::RunRoutineAfterSeconds(std::function<Engine::Routine()> factory, float delay) {
    return StartRoutine(DelayedRoutine(this, std::move(factory), delay));
}

Engine::RoutineHandle Zentiq::InvokeAfterConditionBecomeFalse(std::function<void()> action,
                                                              std::function<bool()> predicate) {
    return StartRoutine(AfterConditionFalse(std::move(action), std::move(predicate)));
}

void Zentiq::InsertByDelay(std::vector<InetConnectedCallback>& list, std::function<void()> action, float delay) {
    auto at = std::find_if(list.begin(), list.end(), [delay](const InetConnectedCallback& e) { return e.delay < delay; });
    // No smaller delay: the front, not the end.
    if (at == list.end()) at = list.begin();
    list.insert(at, InetConnectedCallback{std::move(action), delay});
}

void Zentiq::InvokeAfterInternetConnected(std::function<void()> action, float delayAfterConnection) {
    InsertByDelay(callWhenInternetConnected, std::move(action), delayAfterConnection);
}

void Zentiq::InvokeFromThread(std::function<void()> action) {
    std::lock_guard lock(_mainThreadLock);
    // The only step open to other threads. An empty action is accepted here and skipped in
    // LateUpdate.
    executeOnMainThread.push_back(std::move(action));
}

void Zentiq::LateUpdate() {
    // Until the queue is empty: an action may queue another.
    for (;;) {
        {
            std::lock_guard lock(_mainThreadLock);
            if (executeOnMainThread.empty()) return;
            // The lock covers just the swap. Actions run without it, so they may call
            // InvokeFromThread themselves and do not hold up other threads.
            _draining.swap(executeOnMainThread);
        }
        for (auto& action : _draining) {
            if (action) action();
        }
        // Emptied before the next swap, which would otherwise put finished actions back into the
        // queue.
        _draining.clear();
    }
}

void Zentiq::OnApplicationPause(bool paused) {
    // Adverts exist only after ReInitStatic, so a pause before that is ignored.
    if (S().ads) S().ads->OnAppPauseChanged(paused);
}

}  // namespace ZentiqSDK
