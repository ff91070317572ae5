#pragma once
// The SDK's advert facade, reached as Zentiq::Ads(): one banner slot, one
// interstitial slot, one default rewarded slot and the additional rewarded
// slots by call id, each filled with a unit of the active mediation, and the
// gate that decides whether an interstitial may show. Callers never see the
// mediation or the units: they ask for a show and hear yes or no.
//
// Offline: ShowRewardedVideo answers false without a callback, and
// ShowInterstitial answers false without looking at the gate.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/ads/AdInterfaces.h"
#include "sdk/ads/InterstitialAdDisplayConditions.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

// How the facade makes a unit for a mediation; none when that mediation has no units.
struct AdUnitMakers {
    std::function<std::unique_ptr<IBannerAd>(MediationType, const std::string&)> banner;
    std::function<std::unique_ptr<IInterstitialAd>(MediationType, const std::string&)> interstitial;
    std::function<std::unique_ptr<IRewardedAd>(MediationType, const std::string&)> rewarded;
    // AdMob's units over the current mediation service.
    static AdUnitMakers AdMob();
};

class ZentiqAdvert final : public IZentiqAds {
public:
    explicit ZentiqAdvert(AdUnitMakers makers = AdUnitMakers::AdMob());
    ~ZentiqAdvert() override;

    // The facade behind Zentiq::Ads(), or none when another stands there.
    static ZentiqAdvert* Current();

    void Init(MediationType mediationType) override;
    void SetInterstitialAdsDisplayConditions(const AdsDisplaySettings& conditions) override;
    void ShowBanner(BannerAdPosition position, std::function<void(float)> onBannerDisplayed);
    void HideBanner();
    void ShowInterstitial(std::function<void(bool)> onComplete) override;
    void ForceShowInterstitial(std::function<void(bool)> onComplete);
    bool IsInterstitialAdIsReadyToShow();
    bool IsInterstitialAvailable();
    bool ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& id,
                           const std::string& customData) override;
    bool IsRewardedVideoAvailable(const std::string& id) override;
    void OnGamePlayed(int gameCount, bool isLevelComplete);
    void OnAppPauseChanged(bool paused) override;
    void DisableAllAds() override;
    // dpi / 160 x (32, 50 or 90 by the screen height in density-independent units).
    static float GetSmartBannerHeightPixels(int screenHeight);
    static float GetSmartBannerHeightPixels(int screenHeight, float dpi);

    // For tests and the shell's glue.
    const InterstitialAdDisplayConditions& DisplayConditions() const { return _interstitialAdDisplayConditions; }
    IBannerAd* BannerUnit() const { return _bannerAd.get(); }
    IInterstitialAd* InterstitialUnit() const { return _interstitialAd.get(); }
    IRewardedAd* RewardedUnit(const std::string& id = {}) const;
    bool BannerShown() const { return _bannerShown; }

private:
    void InitializeBanners();
    void UpdateBannerAdUnit(const std::string& unit);
    void UpdateInterstitialAdUnit(const std::string& unit);
    void UpdateRewardedVideoAdUnit(const std::string& unit);
    std::unique_ptr<IRewardedAd> CreateRewardedVideoAdUnit(const std::string& unit);
    static bool Reachable();
    void Log(const std::string& s) const;

    std::unique_ptr<IBannerAd> _bannerAd;
    std::unique_ptr<IInterstitialAd> _interstitialAd;
    std::unique_ptr<IRewardedAd> _rewardedVideoAd;
    std::map<std::string, std::unique_ptr<IRewardedAd>> _additionalRewardedAds;
    InterstitialAdDisplayConditions _interstitialAdDisplayConditions{30.0f, 30.0f, 3, 15.0f};
    bool _bannerShown = false;
    bool _bannerShouldShow = false;
    BannerAdPosition _bannerShouldShowPosition = BannerAdPosition::Bottom;
    std::function<void(float)> _bannerCallback;
    std::string _bannerAdUnit;
    std::string _interstitialAdUnit;
    std::string _rewardedVideoAdUnit;
    bool _bannersInitialized = false;
    MediationType _mediationType = MediationType::Disabled;

    AdUnitMakers _makers;
    // Pending calls and the game-played listener check it: the facade may go first.
    std::shared_ptr<ZentiqAdvert*> _self;
};

}  // namespace ZentiqSDK
