#pragma once
// The mediation service of the ad platform AdMob: starts the platform's SDK,
// notes which mediation adapters are ready, gives the ad units (the test
// units only with debugAds in a development build) and the display
// settings, and hands the user's consent to the ready adapters that take it.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "sdk/ads/MobileAdsSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/zentiq/MediationService.h"

namespace ZentiqSDK {

class AdMobMediationService final : public MediationService {
public:
    enum class AdmobMediationNetworks : int { EngineAds = 0, IronSource = 1, Fan = 2, Applovin = 3, Vungle = 4, AdColony = 5 };

    explicit AdMobMediationService(std::shared_ptr<IMobileAdsSdk> sdk);

    void InternalInit() override;
    void ApplyConsent() override;
    ZentiqSDK::MediationType MediationType() const override { return ZentiqSDK::MediationType::AdMob; }
    AdsDisplaySettings AdDisplaySettings() const override;
    AdvertUnits GetAdUnits() const override;
    std::vector<RewardedSettings> GetAdditionalRewardedSettings() const override;
    void InternalOnInitialized() override;

    static GAAdError GetLatestGameAnalyticsAdError(int errorCode);
    static GAAdError GetLatestGameAnalyticsAdError(const AdError& error) { return GetLatestGameAnalyticsAdError(error.code); }

    IMobileAdsSdk* Sdk() const { return _sdk.get(); }
    const std::shared_ptr<IMobileAdsSdk>& SharedSdk() const { return _sdk; }
    const std::set<AdmobMediationNetworks>& SupportedMediationNetworks() const { return _supportedMediationNetworks; }
    const std::map<std::string, AdmobMediationNetworks>& MediationNetworksMap() const { return _mediationNetworksMap; }

private:
    void OnAdMobInitialized(const InitializationStatus& status);
    static void Log(const std::string& s);

    std::shared_ptr<IMobileAdsSdk> _sdk;
    std::set<AdmobMediationNetworks> _supportedMediationNetworks;
    std::map<std::string, AdmobMediationNetworks> _mediationNetworksMap;
    std::shared_ptr<AdMobMediationService*> _self;
};

}  // namespace ZentiqSDK
