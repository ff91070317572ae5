#pragma once
// Rate-us: whether the prompt may be shown after a game (enough finished
// games, then the rate prompt's own timing conditions), and which prompt.
// The minimum of games may come from remote configuration; a remote value
// is kept in "Zentiq.AppRater.MinimumGamesPlayed", so later launches start
// from it even before (or without) remote configuration.
#include <functional>
#include <memory>
#include <string>

#include "framework/utils/PlayerPrefs.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

// The part of analytics' remote configuration that rate-us reads.
class IRemoteConfigSource {
public:
    virtual ~IRemoteConfigSource() = default;
    // At once when the configuration is ready, else when it becomes ready.
    virtual void AddOnRemoteConfigReadyCallback(std::function<void()> callback) = 0;
    virtual bool IsRemoteValueExist(const std::string& key) = 0;
    virtual int GetRemoteIntValue(const std::string& key, int defaultValue) = 0;
};

class AppRater final : public IAppRater {
public:
    static constexpr const char* kMinimumGamesPlayedKey = "Zentiq.AppRater.MinimumGamesPlayed";
    // The store's web page of an application: <store>/store/apps/details?id=<id>.
    static constexpr const char* kStoreDetailsPath = "/store/apps/details";

    // remoteConfig gives the configuration at initialisation (the analytics
    // facade's when none is given); a null one leaves the minimum to settings.
    explicit AppRater(std::function<IRemoteConfigSource*()> remoteConfig = {});
    // The analytics facade's remote configuration as the rater reads it.
    static IRemoteConfigSource* AnalyticsRemoteConfig();
    AppRater(const AppRater&) = delete;
    AppRater& operator=(const AppRater&) = delete;

    void Initialize(RateUsType rateUsType, const std::string& appstoreAppId, const std::string& playstoreAppId,
                    int delayAfterLaunchInSeconds, int postponeCooldownInSeconds, int minimumGamesPlayed) override;
    bool TryToShow(std::function<void()> onClosed) override;
    bool IsPlayerPossiblySatisfiedLastGame() const override { return _isPlayerPossiblySatisfiedAfterLastGame; }

    int MinimumGamesPlayed() const { return _minimumGamesPlayed; }
    int NumPlayedGames() const { return _numPlayedGames; }
    bool IsInitialized() const { return _initialized; }

    static std::string StoreUrl(const std::string& storeBaseUrl, const std::string& playstoreAppId);

private:
    void OnGamePlayed(int gameCount, bool satisfied);
    void OnRemoteConfigReady();
    static void Log(const std::string& message);

    std::function<IRemoteConfigSource*()> _remoteConfig;
    std::string _remoteKey;
    // Handlers given to others hold this, so that they do nothing once the rater is gone.
    std::shared_ptr<AppRater*> _self = std::make_shared<AppRater*>(this);

    Framework::Utils::PlayerPrefInt _minimumGamesPlayedPref{kMinimumGamesPlayedKey, 0};
    int _minimumGamesPlayed = 0;
    bool _initialized = false;
    int _numPlayedGames = 0;
    bool _isPlayerPossiblySatisfiedAfterLastGame = false;
    RateUsType _rateUsType = RateUsType::PreStarsRate;
};

}  // namespace ZentiqSDK
