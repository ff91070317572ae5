#pragma once
// What the SDK facade needs of its other services, as narrow interfaces: the
// consent manager, the advert facade, analytics, the rate-us gatekeeper, the
// device-support list and the cross-promotion start-up. The facade makes
// them through ZentiqServices at application load; each service's own code
// sets its maker there, and until then a stand-in that does nothing serves.
#include <functional>
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "sdk/zentiq/MediationService.h"
#include "sdk/zentiq/ZentiqSettings.h"

namespace ZentiqSDK {

class IZentiqGdpr {
public:
    using OnConsentDelegate = std::function<void(bool gdprApplicable, bool explicitConsent)>;
    virtual ~IZentiqGdpr() = default;
    virtual void Init(OnConsentDelegate onConsent) = 0;
    virtual void ApplyConsentToMediationService(MediationService* mediationService) = 0;
    virtual void OpenPrivacyPolicy() = 0;
    virtual bool ReadyToInitMediationService() const = 0;
    virtual bool CanCollectUserInformation() const = 0;
};

// What start-up and the portal layer ask of the advert facade.
class IZentiqAds {
public:
    virtual ~IZentiqAds() = default;
    virtual void Init(MediationType mediationType) = 0;
    virtual void SetInterstitialAdsDisplayConditions(const AdsDisplaySettings& conditions) = 0;
    virtual void DisableAllAds() = 0;
    virtual void OnAppPauseChanged(bool paused) = 0;
    virtual void ShowInterstitial(std::function<void(bool)> onComplete) = 0;
    virtual bool IsRewardedVideoAvailable(const std::string& id) = 0;
    virtual bool ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& id,
                                   const std::string& customData) = 0;
};

// The analytics facade (ZentiqAnalytics). Start-up needs the first two; the
// rest do nothing here, so a test double overrides only what it watches.
class IZentiqAnalytics {
public:
    virtual ~IZentiqAnalytics() = default;
    // The analytics SDK's own set-up (Zentiq::InitGameAnalytics), then the facade's start.
    virtual void InitGameAnalytics() = 0;
    virtual void Initialize() = 0;

    virtual bool RemoteConfigReady() const { return false; }
    virtual void AddOnRemoteConfigReadyCallback(std::function<void()> /*action*/) {}
    virtual int GetRemoteIntValue(const std::string& /*key*/, int defaultValue) { return defaultValue; }
    virtual float GetRemoteFloatValue(const std::string& /*key*/, float defaultValue) { return defaultValue; }
    virtual std::string GetRemoteStringValue(const std::string& /*key*/, const std::string& defaultValue) {
        return defaultValue;
    }
    virtual bool IsRemoteValueExist(const std::string& /*key*/) { return false; }
    virtual void Track_CustomEvent(const std::string& /*name*/) {}
    virtual void Track_CustomEvent(const std::string& /*name*/, float /*value*/) {}
    virtual void Track_InstantGameStarted() {}
    virtual void Track_InstantGameFinished(bool /*playerPossiblySatisfied*/, float /*score*/) {}
    virtual void Track_InstantGameFinished(bool /*playerPossiblySatisfied*/) {}
    virtual bool IsFirstTimeAppLaunched() const { return false; }
    virtual int InstantGamesPlayed() const { return 0; }
};

class IAppRater {
public:
    virtual ~IAppRater() = default;
    virtual void Initialize(RateUsType rateUsType, const std::string& appstoreAppId, const std::string& playstoreAppId,
                            int delayAfterLaunchInSeconds, int postponeCooldownInSeconds, int minimumGamesPlayed) = 0;
    // After a game (the game-over menu): whether a prompt was shown; onClosed runs when it is over.
    virtual bool TryToShow(std::function<void()> /*onClosed*/) { return false; }
    virtual bool IsPlayerPossiblySatisfiedLastGame() const { return false; }
};

class IDeviceSupportChecker {
public:
    virtual ~IDeviceSupportChecker() = default;
    virtual bool IsAndroidDeviceAdsSupported() const = 0;
    // Runs each time a list becomes available (a cached one, then a fresh one).
    virtual void SetOnComplete(std::function<void()> onComplete) = 0;
    virtual Engine::Routine InternalInitialize() = 0;
};

class IZentiqCrossPromo {
public:
    virtual ~IZentiqCrossPromo() = default;
    virtual Engine::Routine Init() = 0;
};

struct ZentiqServices {
    std::function<std::unique_ptr<IZentiqAds>()> ads;
    std::function<std::unique_ptr<IZentiqAnalytics>()> analytics;
    std::function<std::unique_ptr<IZentiqCrossPromo>()> crossPromo;
    std::function<std::unique_ptr<IAppRater>()> appRater;
    std::function<std::unique_ptr<IDeviceSupportChecker>()> deviceSupportChecker;
    // The consent managers: the ad platform's (for AdMob; without it the SDK's
    // own serves) and the SDK's own (ZentiqGdpr unless a test gives another).
    std::function<std::unique_ptr<IZentiqGdpr>()> admobGdpr;
    std::function<std::unique_ptr<IZentiqGdpr>()> zentiqGdpr;
    // The AdMob mediation; without it the SDK runs the disabled service.
    std::function<std::unique_ptr<MediationService>()> admobMediation;
};

}  // namespace ZentiqSDK
