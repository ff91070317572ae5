#pragma once
// The SDK's configuration: "assets/settings/ZentiqSettings.json". Every
// outside address comes from here (empty or loopback in tests).
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Json.h"
#include "sdk/zentiq/MediationService.h"

namespace ZentiqSDK {

enum class RateUsType : int { Native = 0, PreStarsRate = 1 };

struct AppRaterSettings {
    RateUsType rateUsType = RateUsType::PreStarsRate;
    int delayAfterLaunchInSeconds = 60;
    int postponeCooldownInSeconds = 86400;
    int minimumNumberOfGamesPlayed = 5;
    std::string minimumNumberOfGamesPlayedFallbackRemoteConfigKey;
    // The store whose details page the rating opens (an outside address, so a setting).
    std::string storePageUrl = "https://play.google.com";
    SA_JSON_FIELDS(AppRaterSettings, rateUsType, delayAfterLaunchInSeconds, postponeCooldownInSeconds,
                   minimumNumberOfGamesPlayed, minimumNumberOfGamesPlayedFallbackRemoteConfigKey, storePageUrl)
};

struct DeviceSupportSettings {
    std::string notSupportedAndroidDevicesListURL;
    SA_JSON_FIELDS(DeviceSupportSettings, notSupportedAndroidDevicesListURL)
};

// The analytics service's keys and the template of its client. Keys are
// never logged or written to the event sink.
struct GameAnalyticsSettings {
    std::string iosGameKey;
    std::string iosSecretKey;
    std::string androidGameKey;
    std::string androidSecretKey;
    std::string gameAnalyticsTemplate = "Zentiq/GameAnalytics";
    SA_JSON_FIELDS(GameAnalyticsSettings, iosGameKey, iosSecretKey, androidGameKey, androidSecretKey,
                   gameAnalyticsTemplate)
};

// A developer's own keys, "assets/settings/ZentiqKeys.json", kept out of the
// repository; a non-empty key here wins over the settings' one.
class ZentiqKeys : public Engine::SettingsAsset {
    SA_SETTINGS(ZentiqKeys, "ZentiqSDK.ZentiqKeys", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "ZentiqKeys";
    std::string iosGameKey;
    std::string iosSecretKey;
    std::string androidGameKey;
    std::string androidSecretKey;
    SA_JSON_FIELDS(ZentiqKeys, iosGameKey, iosSecretKey, androidGameKey, androidSecretKey)
};

// Read only when the Android package is built (manifest permissions).
struct AndroidBuildSettings {
    bool remove_WAKE_LOCK_Permission = true;
    bool remove_ACCESS_COARSE_LOCATION_Permission = true;
    bool add_VIBRATE_Permission = true;
    SA_JSON_FIELDS(AndroidBuildSettings, remove_WAKE_LOCK_Permission, remove_ACCESS_COARSE_LOCATION_Permission,
                   add_VIBRATE_Permission)
};

class ZentiqSettings : public Engine::SettingsAsset {
    SA_TYPE(ZentiqSettings, "ZentiqSDK.ZentiqSettings", Engine::SettingsAsset)

public:
    MediationType autoSelectMediationType = MediationType::IronSource;
    std::string appleStoreId;
    std::string admobAppIdAndroid;
    std::string admobAppIdIos;
    GameAnalyticsSettings gameAnalyticsSettings;
    AdMobSettings adMobMediation;
    IronSourceSettings ironSourceMediation;
    EngineAdsMediationSettings engineAdsMediation;
    AppLovinMediationSettings applovinMediation;
    AppodealMediationSettings appodealMediation;
    bool debugAds = false;
    // The ad platform's test units, used with debugAds in a development build.
    AdvertUnits debugAdUnits{"ca-app-pub-5817362405193826/4182739506", "ca-app-pub-5817362405193826/9274618350",
                             "ca-app-pub-5817362405193826/7061838316"};
    AdsDisplaySettings defaultAndroidAdsSettings;
    AdsDisplaySettings defaultIosAdsSettings;
    AppRaterSettings appRaterSettings;
    DeviceSupportSettings adsSupportSettings;
    bool enableCrossPromo = true;
    float crossPromoBannerRefreshRate = 30.0f;
    AndroidBuildSettings androidBuildSettings;
    // Outside addresses: the consent-region service's and the makers' web server's.
    std::string consentRegionServiceUrl;
    std::string staticWebServerUrl;
    // The cross-promotion feed's address, and the hosts (exact, lower case)
    // its videos may come from, over https only. Empty: no feed, no videos.
    std::string crossPromoFeedUrl;
    std::vector<std::string> crossPromoVideoHosts;

    SA_JSON_FIELDS(ZentiqSettings, autoSelectMediationType, appleStoreId, admobAppIdAndroid, admobAppIdIos,
                   gameAnalyticsSettings, adMobMediation, ironSourceMediation, engineAdsMediation,
                   applovinMediation, appodealMediation, debugAds, debugAdUnits,
                   defaultAndroidAdsSettings, defaultIosAdsSettings, appRaterSettings, adsSupportSettings,
                   enableCrossPromo, crossPromoBannerRefreshRate, androidBuildSettings, consentRegionServiceUrl,
                   staticWebServerUrl, crossPromoFeedUrl, crossPromoVideoHosts)

    static constexpr bool HaveGameAnalytics() { return true; }
    static constexpr bool IronSourceEnabled() { return false; }
    static constexpr bool AdMobEnabled() { return true; }
    static constexpr bool EngineAdsMediationEnabled() { return false; }
};

}  // namespace ZentiqSDK
