#pragma once
// What the SDK asks of the mobile-ads platform (AdMob) and its mediation
// adapters: initialisation with its adapter status, banner views, loads of
// interstitial and rewarded adverts, the adapters' consent setters, and the
// main-thread executor. Events of the platform may arrive on any thread;
// each ad object guards its own listeners, so a listener may be replaced
// while another thread raises the event.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ads/AdInterfaces.h"

namespace ZentiqSDK {

struct AdError {
    int code = 0;
    std::string message;
};

// A paid event's value: micros of the currency, and the precision type.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;
};

enum class AdapterState : int { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

struct InitializationStatus {
    // Adapter class name -> its state.
    std::map<std::string, AdapterStatus> adapters;
};

// One listener slot, set on the main thread and raised from any thread.
template <typename... Args>
class AdEvent {
public:
    void Set(std::function<void(Args...)> fn) {
        std::lock_guard lock(_mutex);
        _fn = std::move(fn);
    }
    void Raise(Args... args) const {
        std::function<void(Args...)> fn;
        {
            std::lock_guard lock(_mutex);
            fn = _fn;
        }
        if (fn) fn(args...);
    }

private:
    mutable std::mutex _mutex;
    std::function<void(Args...)> _fn;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnBannerAdLoaded;
    AdEvent<const AdError&> OnBannerAdLoadFailed;
    AdEvent<> OnAdFullScreenContentOpened;
};

class IInterstitialView {
public:
    virtual ~IInterstitialView() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;
    AdEvent<const AdValue&> OnAdPaid;
};

class IRewardedView {
public:
    virtual ~IRewardedView() = default;
    virtual bool CanShowAd() const = 0;
    // The reward handler runs when the user has earned the reward.
    virtual void Show(std::function<void()> onUserEarnedReward) = 0;
    virtual void Destroy() = 0;
    // Passed on to the advertiser's server unchanged.
    virtual void SetServerSideVerificationOptions(const std::string& customData) = 0;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<const AdError&> OnAdFullScreenContentFailed;
    AdEvent<const AdValue&> OnAdPaid;
};

class IMobileAdsSdk {
public:
    virtual ~IMobileAdsSdk() = default;
    // iOS only: the app pauses while a full-screen advert shows.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onInitialized) = 0;
    // An anchored adaptive banner at full screen width, at the top or bottom.
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnit, BannerAdPosition position) = 0;
    // The completion gets an advert, or an error, or (rarely) neither.
    using InterstitialLoaded = std::function<void(std::shared_ptr<IInterstitialView>, std::optional<AdError>)>;
    using RewardedLoaded = std::function<void(std::shared_ptr<IRewardedView>, std::optional<AdError>)>;
    virtual void LoadInterstitial(const std::string& adUnit, InterstitialLoaded onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnit, RewardedLoaded onLoaded) = 0;
    // The platform's executor: runs the action on the main thread during the next frame.
    virtual void ExecuteInUpdate(std::function<void()> action) = 0;
    // The mediation adapters' consent setters.
    virtual void SetIronSourceConsent(bool consent) = 0;
    virtual void SetEngineAdsConsentMetaData(const std::string& key, bool value) = 0;
};

// The six mediation adapters' class names as the platform we build against
// (the stand-in network on this machine) reports them in its status.
struct AdMobAdapterNames {
    static constexpr const char* IronSource = "Ads.Mediation.IronSource.IronSourceMediationAdapter";
    static constexpr const char* EngineAds = "Ads.Mediation.EngineAds.EngineAdsMediationAdapter";
    static constexpr const char* Fan = "Ads.Mediation.AudienceNetwork.AudienceNetworkMediationAdapter";
    static constexpr const char* Applovin = "Ads.Mediation.AppLovin.AppLovinMediationAdapter";
    static constexpr const char* Vungle = "Ads.Mediation.Vungle.VungleMediationAdapter";
    static constexpr const char* AdColony = "Ads.Mediation.AdColony.AdColonyMediationAdapter";
};

}  // namespace ZentiqSDK
