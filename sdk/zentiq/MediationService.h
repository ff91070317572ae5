#pragma once
// The link to one advertising platform. The SDK makes one per process: the
// disabled service when adverts are off (low memory, an unsupported device,
// or Disabled chosen in the settings), else the platform's own.
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "framework/utils/RangedValues.h"

namespace ZentiqSDK {

class ZentiqSettings;

enum class MediationType : int {
    IronSource = 1,
    AdMob = 2,
    EngineAds = 3,
    AppLovin = 4,
    Appodeal = 5,
    HuaweiAds = 6,
    Disabled = 98,
    // No choice at creation: the game calls Zentiq::InitWithMediation itself.
    ManualSetup = 99,
};

// Note the order: the rewarded pause third, the game count last.
struct AdsDisplaySettings {
    float delayInSecondsBeforeFirstInterstitialAd = 10.0f;
    float delayInSecondsBetweenInterstitialAds = 30.0f;
    float delayBeforeInterstitialAfterRewarded = 20.0f;
    int maxGamesBetweenInterstitialAds = 2;
    SA_JSON_FIELDS(AdsDisplaySettings, delayInSecondsBeforeFirstInterstitialAd, delayInSecondsBetweenInterstitialAds,
                   delayBeforeInterstitialAfterRewarded, maxGamesBetweenInterstitialAds)
};

struct AdvertUnits {
    AdvertUnits() = default;
    AdvertUnits(std::string banner, std::string interstitial, std::string rewarded)
        : bannerAdUnit(std::move(banner)), interstitialAdUnit(std::move(interstitial)),
          rewardedVideoAdUnit(std::move(rewarded)) {}
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    bool IsEmpty() const { return bannerAdUnit.empty() && interstitialAdUnit.empty() && rewardedVideoAdUnit.empty(); }
    SA_JSON_FIELDS(AdvertUnits, bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit)
};

struct RewardedSettings {
    std::string callId;
    std::string androidId;
    std::string iosId;
    SA_JSON_FIELDS(RewardedSettings, callId, androidId, iosId)
};

// A mediation's display settings for one platform; off: the SDK-wide default record serves.
class ToggleAdsDisplaySettings : public Framework::GenericToggle<AdsDisplaySettings> {
public:
    using GenericToggle::GenericToggle;
    ToggleAdsDisplaySettings() = default;
    SA_JSON_FIELDS(ToggleAdsDisplaySettings, enabled, value)
};

struct MediationServiceSettingsBase {
    std::vector<RewardedSettings> additionalRewardedIds;
    ToggleAdsDisplaySettings androidAdsSettings;
    ToggleAdsDisplaySettings iosAdsSettings;
};

struct AdMobSettings : MediationServiceSettingsBase {
    AdvertUnits androidAdUnits;
    AdvertUnits iosAdUnits;
    SA_JSON_FIELDS(AdMobSettings, additionalRewardedIds, androidAdsSettings, iosAdsSettings, androidAdUnits, iosAdUnits)
};

// The records below are kept for mediations that have no service here.
struct IronSourceSettings : MediationServiceSettingsBase {
    std::string androidAppKey;
    std::string iosAppKey;
    bool bannerEnabled = false;
    bool interstitialEnabled = true;
    bool rewardedEnabled = true;
    SA_JSON_FIELDS(IronSourceSettings, additionalRewardedIds, androidAdsSettings, iosAdsSettings, androidAppKey,
                   iosAppKey, bannerEnabled, interstitialEnabled, rewardedEnabled)
};

struct EngineAdsMediationSettings : MediationServiceSettingsBase {
    AdvertUnits androidAdUnits;
    AdvertUnits iosAdUnits;
    SA_JSON_FIELDS(EngineAdsMediationSettings, additionalRewardedIds, androidAdsSettings, iosAdsSettings,
                   androidAdUnits, iosAdUnits)
};

struct AppLovinMediationSettings : MediationServiceSettingsBase {
    std::string sdkKey;
    AdvertUnits androidAdUnits;
    AdvertUnits iosAdUnits;
    SA_JSON_FIELDS(AppLovinMediationSettings, additionalRewardedIds, androidAdsSettings, iosAdsSettings, sdkKey,
                   androidAdUnits, iosAdUnits)
};

struct AppodealMediationSettings : MediationServiceSettingsBase {
    std::string appKey;
    AdvertUnits androidAdUnits;
    AdvertUnits iosAdUnits;
    SA_JSON_FIELDS(AppodealMediationSettings, additionalRewardedIds, androidAdsSettings, iosAdsSettings, appKey,
                   androidAdUnits, iosAdUnits)
};

class MediationService {
public:
    virtual ~MediationService() = default;
    MediationService(const MediationService&) = delete;
    MediationService& operator=(const MediationService&) = delete;

    // Stores both, then InternalInit.
    void Init(ZentiqSettings* settings, std::function<void()> onComplete);
    // Marks the service ready, then runs the completion action when there is one.
    void OnInitialized();
    bool Initialized() const { return _initialized; }

    virtual void InternalInit() = 0;
    virtual void ApplyConsent() = 0;
    virtual void ValidateIntegration() {}
    virtual bool AdsSupported() const { return true; }
    virtual ZentiqSDK::MediationType MediationType() const = 0;
    virtual AdsDisplaySettings AdDisplaySettings() const = 0;
    virtual AdvertUnits GetAdUnits() const = 0;
    virtual std::vector<RewardedSettings> GetAdditionalRewardedSettings() const = 0;
    virtual void InternalOnInitialized() = 0;

protected:
    MediationService() = default;
    ZentiqSettings* Settings() const { return _settings; }

private:
    bool _initialized = false;
    std::function<void()> _onInitComplete;
    ZentiqSettings* _settings = nullptr;
};

// Adverts off: ready at once, inside Init; no ad units.
class DisabledMediationService final : public MediationService {
public:
    DisabledMediationService() = default;
    void InternalInit() override;
    void ApplyConsent() override {}
    bool AdsSupported() const override { return false; }
    ZentiqSDK::MediationType MediationType() const override { return ZentiqSDK::MediationType::Disabled; }
    AdsDisplaySettings AdDisplaySettings() const override;
    AdvertUnits GetAdUnits() const override { return {}; }
    std::vector<RewardedSettings> GetAdditionalRewardedSettings() const override { return {}; }
    void InternalOnInitialized() override {}
};

}  // namespace ZentiqSDK
