/*
 * Starts the mobile-ads SDK and supplies ad units, display settings and consent calls on top of
 * it. InternalInit hands the SDK a callback, its reply is queued through ExecuteInUpdate, and
 * OnAdMobInitialized records the ready adapters before OnInitialized is called. ApplyConsent reads
 * that recorded set, so before the status has arrived it has no adapter to inform. The getters
 * read the settings afresh on every call and return empty values when there are none.
 */
#include "sdk/ads/AdMobMediationService.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "sdk/zentiq/Zentiq.h"
#include "sdk/zentiq/ZentiqSettings.h"

namespace ZentiqSDK {

namespace {
constexpr float kInitializedDelaySeconds = 0.1f;
}

// _self owns a small cell holding this pointer, not the service itself. Callbacks keep weak
// references to the cell, so once the service is destroyed their lock() fails and they do nothing.
AdMobMediationService::AdMobMediationService(std::shared_ptr<IMobileAdsSdk> sdk)
    : _sdk(std::move(sdk)), _self(std::make_shared<AdMobMediationService*>(this)) {
    // The keys must equal the adapter names in the SDK's status. A name that is absent here is
    // logged but not recorded as supported.
    _mediationNetworksMap = {
        {AdMobAdapterNames::IronSource, AdmobMediationNetworks::IronSource},
        {AdMobAdapterNames::EngineAds, AdmobMediationNetworks::EngineAds},
        {AdMobAdapterNames::Fan, AdmobMediationNetworks::Fan},
        {AdMobAdapterNames::Applovin, AdmobMediationNetworks::Applovin},
        {AdMobAdapterNames::Vungle, AdmobMediationNetworks::Vungle},
        {AdMobAdapterNames::AdColony, AdmobMediationNetworks::AdColony},
    };
}

void AdMobMediationService::Log(const std::string& s) {
    Engine::Log::Info(Engine::Format("[AdMobMediation] {0}: {1}", Engine::Time::RealTimeSinceStart(), s));
}

void AdMobMediationService::InternalInit() {
    Log("Initialize...");
    if (!_sdk) {
        Engine::Log::Error("[AdMobMediation] No mobile-ads SDK: the mediation never becomes ready");
        return;
    }
    _sdk->SetiOSAppPauseOnBackground(true);
    std::weak_ptr<AdMobMediationService*> self = _self;
    // The platform may answer on its own thread: the rest happens on the main thread.
    _sdk->Initialize([self, sdk = _sdk.get()](const InitializationStatus& status) {
        // The status is copied into the queued call because the reference may not outlive the
        // outer callback.
        sdk->ExecuteInUpdate([self, status] {
            if (auto s = self.lock()) (*s)->OnAdMobInitialized(status);
        });
    });
}

void AdMobMediationService::OnAdMobInitialized(const InitializationStatus& status) {
    Log("Supported AdMob mediation networks:");
    for (const auto& [name, adapter] : status.adapters) {
        Log(Engine::Format("Adapter name {0}, Description {1}, State {2}", name, adapter.description,
                           adapter.state == AdapterState::Ready ? "Ready" : "NotReady"));
        // This check comes after the logging, so an adapter that is not ready still shows in the
        // log but gets no consent call later.
        if (adapter.state != AdapterState::Ready) continue;
        auto it = _mediationNetworksMap.find(name);
        if (it != _mediationNetworksMap.end()) _supportedMediationNetworks.insert(it->second);
    }
    Zentiq* sdkObject = Zentiq::Instance();
    // Without a Zentiq object there is no timer to wait on, so readiness follows at once instead
    // of being lost.
    if (sdkObject == nullptr) {
        OnInitialized();
        return;
    }
    std::weak_ptr<AdMobMediationService*> self = _self;
    sdkObject->InvokeAfterSeconds(
        [self] {
            if (auto s = self.lock()) (*s)->OnInitialized();
        },
        kInitializedDelaySeconds);
}

// Without permission this returns before any adapter is called, so it can be called again once
// permission is given. Networks other than the two below get no call, even when ready.
void AdMobMediationService::ApplyConsent() {
    IZentiqGdpr* gdpr = Zentiq::GDPR();
    if (gdpr == nullptr || !gdpr->CanCollectUserInformation()) return;
    Log("Consent given");
    if (!_sdk) return;
    if (_supportedMediationNetworks.contains(AdmobMediationNetworks::IronSource)) _sdk->SetIronSourceConsent(true);
    if (_supportedMediationNetworks.contains(AdmobMediationNetworks::EngineAds)) {
        _sdk->SetEngineAdsConsentMetaData("gdpr.consent", true);
    }
}

AdsDisplaySettings AdMobMediationService::AdDisplaySettings() const {
    const ZentiqSettings* settings = Settings();
    if (settings == nullptr) return {};
    const ToggleAdsDisplaySettings& own = settings->adMobMediation.androidAdsSettings;
    return own.enabled ? own.value : settings->defaultAndroidAdsSettings;
}

AdvertUnits AdMobMediationService::GetAdUnits() const {
    const ZentiqSettings* settings = Settings();
    if (settings == nullptr) return {};
    // Both conditions must hold: with debugAds on in a release build, the configured units are
    // returned.
    if (settings->debugAds && Engine::Application::IsDevelopmentBuild()) {
        Log("Enable debug ad units");
        return settings->debugAdUnits;
    }
    return settings->adMobMediation.androidAdUnits;
}

std::vector<RewardedSettings> AdMobMediationService::GetAdditionalRewardedSettings() const {
    const ZentiqSettings* settings = Settings();
    return settings != nullptr ? settings->adMobMediation.additionalRewardedIds : std::vector<RewardedSettings>{};
}

void AdMobMediationService::InternalOnInitialized() { Log("Initialized"); }

// Codes 3 and 9 both become NoFill; a code without a case, such as 42 or -1, becomes Unknown.
GAAdError AdMobMediationService::GetLatestGameAnalyticsAdError(int errorCode) {
    switch (errorCode) {
        case 0: return GAAdError::InternalError;
        case 1: return GAAdError::InvalidRequest;
        case 2: return GAAdError::Offline;
        case 3:
        case 9: return GAAdError::NoFill;
        default: return GAAdError::Unknown;
    }
}

}  // namespace ZentiqSDK
