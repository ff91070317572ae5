#pragma once
// The three ad units of the ad platform AdMob. Each talks to the mobile-ads
// SDK, moves the SDK's events onto the main thread through the SDK's
// executor, turns them into the wrapper's callbacks and reports each step to
// the analytics SDK as an advert event. The interstitial and the rewarded
// unit start loading when they are made; the banner loads on its first show.
//
// The rewarded close is handled two frames late, so that a reward the SDK
// reports just after its close still counts. The rewarded show's custom data
// goes to the SDK's server-side verification unchanged and is never logged.
#include <memory>
#include <string>

#include "sdk/ads/AdMobMediationService.h"
#include "sdk/ads/AdWrappers.h"
#include "sdk/ads/MobileAdsSdk.h"

namespace ZentiqSDK {

// Hands work to the main thread through the service's SDK executor.
class AdMobUnitLink {
public:
    explicit AdMobUnitLink(AdMobMediationService* service);
    IMobileAdsSdk* Sdk() const { return _sdk.get(); }
    std::weak_ptr<IMobileAdsSdk> WeakSdk() const { return _sdk; }
    // From any thread: runs on the main thread in the next frame, unless the unit is gone by then.
    static void Post(const std::weak_ptr<IMobileAdsSdk>& sdk, std::weak_ptr<int> life, std::function<void()> action);
    // An advert event of the analytics SDK, when its client runs.
    static void AdEvent(GAAdAction action, GAAdType type, const std::string& placement,
                        std::optional<GAAdError> error = std::nullopt);

private:
    std::shared_ptr<IMobileAdsSdk> _sdk;
};

class AdMobBannerAd final : public BannerAd<AdMobMediationService> {
public:
    AdMobBannerAd(AdMobMediationService* service, std::string adUnit);
    ~AdMobBannerAd() override;
    void Hide() override;
    void Destroy() override;
    bool HasBannerView() const { return _banner != nullptr; }

protected:
    void InternalShow(BannerAdPosition position) override;

private:
    std::shared_ptr<IBannerView> _banner;
    AdMobUnitLink _link;
};

class AdMobInterstitialAd final : public InterstitialAd<AdMobMediationService> {
public:
    AdMobInterstitialAd(AdMobMediationService* service, std::string adUnit);
    ~AdMobInterstitialAd() override;
    void Show() override;
    bool IsReady() const override;
    void Destroy() override;

protected:
    void InternalFetch() override;
    void NotShownTimeout() override;
    void CleanupOnShowTimeout() override;

private:
    void OnLoaded(std::shared_ptr<IInterstitialView> ad, std::optional<AdError> error);
    void Subscribe(const std::shared_ptr<IInterstitialView>& ad);
    void ReleaseAd();

    std::shared_ptr<IInterstitialView> _interstitial;
    AdMobUnitLink _link;
};

class AdMobRewardedAd final : public RewardedVideoAd<AdMobMediationService> {
public:
    static constexpr int kCloseDelayFrames = 2;

    AdMobRewardedAd(AdMobMediationService* service, std::string adUnit);
    ~AdMobRewardedAd() override;
    void Show(const std::string& customData) override;
    void OnAppPauseChanged(bool paused) override;
    bool IsLoaded() const override;
    bool IsReady() const override;
    void Destroy() override;

protected:
    void InternalFetch() override;
    void CleanupOnShowTimeout() override;

private:
    void OnLoaded(std::shared_ptr<IRewardedView> ad, std::optional<AdError> error);
    void Subscribe(const std::shared_ptr<IRewardedView>& ad);
    void OnClosedLate();
    void ReleaseAd();

    std::shared_ptr<IRewardedView> _rewardedAd;
    AdMobUnitLink _link;
};

}  // namespace ZentiqSDK
