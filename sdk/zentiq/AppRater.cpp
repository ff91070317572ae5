/*
 * Decides whether a rating prompt may appear and leaves the showing to the shared RatePrompt.
 * Initialize runs once: it hooks into the game-played event, picks the starting minimum of games,
 * subscribes to remote configuration and configures the prompt. After that, game events update the
 * count, remote configuration may replace the minimum, and TryToShow compares the two before it
 * asks the prompt for its own conditions.
 */
#include "sdk/zentiq/AppRater.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "sdk/zentiq/RatePrompt.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

// Looks the analytics up on each call and keeps no pointer. Without analytics it acts as a
// configuration that never becomes ready: the callback is dropped and defaults are returned.
class AnalyticsRemoteConfigSource final : public IRemoteConfigSource {
public:
    void AddOnRemoteConfigReadyCallback(std::function<void()> callback) override {
        if (IZentiqAnalytics* a = Zentiq::Analytics()) a->AddOnRemoteConfigReadyCallback(std::move(callback));
    }
    bool IsRemoteValueExist(const std::string& key) override {
        IZentiqAnalytics* a = Zentiq::Analytics();
        return a != nullptr && a->IsRemoteValueExist(key);
    }
    int GetRemoteIntValue(const std::string& key, int defaultValue) override {
        IZentiqAnalytics* a = Zentiq::Analytics();
        return a != nullptr ? a->GetRemoteIntValue(key, defaultValue) : defaultValue;
    }
};

}  // namespace

IRemoteConfigSource* AppRater::AnalyticsRemoteConfig() {
    static AnalyticsRemoteConfigSource source;
    return &source;
}

AppRater::AppRater(std::function<IRemoteConfigSource*()> remoteConfig)
    : _remoteConfig(remoteConfig ? std::move(remoteConfig) : std::function<IRemoteConfigSource*()>(&AnalyticsRemoteConfig)) {}

void AppRater::Log(const std::string& message) {
    if (Zentiq::LogEnabled()) Engine::Log::Info("[AppRater] " + message);
}

// Trailing slashes are cut from the base because the details path starts with its own.
std::string AppRater::StoreUrl(const std::string& storeBaseUrl, const std::string& playstoreAppId) {
    std::string base = storeBaseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kStoreDetailsPath + "?id=" + Engine::Url::Escape(playstoreAppId);
}

void AppRater::Initialize(RateUsType rateUsType, const std::string& /*appstoreAppId*/, const std::string& playstoreAppId,
                          int delayAfterLaunchInSeconds, int postponeCooldownInSeconds, int minimumGamesPlayed) {
    // Thrown before anything is changed, so the first initialisation stays in force.
    if (_initialized) throw Engine::InvalidOperationError("[AppRater] Only one instance of AppRater should created");
    _rateUsType = rateUsType;
    // The rater needs nothing at a game's start; a listener already there stays.
    if (!InternalEvents::OnGameStarted) InternalEvents::OnGameStarted = [] {};
    // Chained after whoever listened first, so that no listener is lost.
    std::weak_ptr<AppRater*> self = _self;
    // The capture moves the earlier handler out before the assignment, so the new one cannot call
    // itself. Once the rater is gone it still passes the event on.
    InternalEvents::OnGamePlayed = [self, earlier = std::move(InternalEvents::OnGamePlayed)](int games, bool satisfied) {
        if (earlier) earlier(games, satisfied);
        if (auto rater = self.lock()) (*rater)->OnGamePlayed(games, satisfied);
    };
    _initialized = true;
    // A stored minimum wins over the argument, even when it is 0: with 2 stored and 5 passed in,
    // the rater starts at 2.
    _minimumGamesPlayed = _minimumGamesPlayedPref.HasKey() ? _minimumGamesPlayedPref.Value() : minimumGamesPlayed;

    const ZentiqSettings* settings = Zentiq::Settings();
    const AppRaterSettings defaults;
    const AppRaterSettings& raterSettings = settings != nullptr ? settings->appRaterSettings : defaults;
    // The key and the minimum must be set before the subscription below, since a ready
    // configuration may call back at once and OnRemoteConfigReady reads both.
    _remoteKey = raterSettings.minimumNumberOfGamesPlayedFallbackRemoteConfigKey;
    if (IRemoteConfigSource* remote = _remoteConfig ? _remoteConfig() : nullptr) {
        remote->AddOnRemoteConfigReadyCallback([self] {
            if (auto rater = self.lock()) (*rater)->OnRemoteConfigReady();
        });
    }

    RatePromptConditions conditions;
    conditions.requireInternetConnection = true;
    conditions.minSessionsCount = 0;
    conditions.minCustomEventsCount = 0;
    conditions.delayAfterInstallInSeconds = delayAfterLaunchInSeconds;
    conditions.delayAfterLaunchInSeconds = delayAfterLaunchInSeconds;
    conditions.postponeCooldownInSeconds = postponeCooldownInSeconds;
    NativeAlertTexts texts;
    texts.title = "Like the game?";
    texts.message = "Please take a moment to rate us.";
    texts.rateButton = "Rate";
    texts.postponeButton = "Later";
    texts.rejectButton = "";
    RatePrompt::Shared().Configure(StoreUrl(raterSettings.storePageUrl, playstoreAppId), conditions, texts,
                                   RatePromptReviewSettings{true});
}

void AppRater::OnGamePlayed(int gameCount, bool satisfied) {
    _numPlayedGames = gameCount;
    _isPlayerPossiblySatisfiedAfterLastGame = satisfied;
}

void AppRater::OnRemoteConfigReady() {
    if (_remoteKey.empty()) return;
    IRemoteConfigSource* remote = _remoteConfig ? _remoteConfig() : nullptr;
    if (remote == nullptr) return;
    if (remote->IsRemoteValueExist(_remoteKey)) {
        Log("Remote value for 'Minimum number of games' = " + std::to_string(remote->GetRemoteIntValue(_remoteKey, 0)));
    }
    // The current minimum is the default, so a missing remote value changes nothing. The result is
    // stored either way and outranks the argument at the next launch.
    _minimumGamesPlayed = remote->GetRemoteIntValue(_remoteKey, _minimumGamesPlayed);
    _minimumGamesPlayedPref.SetValue(_minimumGamesPlayed);
}

bool AppRater::TryToShow(std::function<void()> onClosed) {
    // Both counts start at 0, so the games test alone would let an uninitialised rater through. On
    // a refusal here onClosed is not called.
    if (!_initialized || _numPlayedGames < _minimumGamesPlayed) return false;
    RatePrompt& prompt = RatePrompt::Shared();
    if (!prompt.CheckConditions()) return false;
    Log("Show Rate Dialog");
    return prompt.Show(_rateUsType, std::move(onClosed));
}

}  // namespace ZentiqSDK
