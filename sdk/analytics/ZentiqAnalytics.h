#pragma once
// The SDK's analytics facade over the analytics client (AnalyticsSdk.h).
// It counts launches and games in the preferences store, keeps every event
// tracked before it is initialised and sends them, in order, before any
// newer one, and serves remote-configuration values through typed caches.
//
// Remote values: none are read before the configuration is ready (the
// caller's default, not cached); then the first read of a key caches its
// value, or the default when the key has no text, so the first default
// stays for later calls with other defaults; a text that does not parse
// gives the default and caches nothing.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

class ZentiqAnalytics final : public IZentiqAnalytics {
public:
    static constexpr const char* kAppLaunchCountKey = "Zentiq.AppLaunchCount";
    static constexpr const char* kGamePlayCountKey = "Zentiq.GamePlayCount";
    static constexpr float kRemoteConfigPollSeconds = 0.2f;  // scaled time

    enum class GAEventType : int { Design = 0, DesignWithArgument = 1, Progression = 3 };

    struct GameAnalyticsPendingEvent {
        GAEventType type = GAEventType::Design;
        std::string name;
        float value = 0.0f;
        std::optional<std::string> progression01;
        std::optional<std::string> progression02;
        std::optional<std::string> progression03;
        std::optional<int> score;
        GAProgressionStatus progressionStatus = GAProgressionStatus::Undefined;
    };

    ZentiqAnalytics() = default;
    ZentiqAnalytics(const ZentiqAnalytics&) = delete;
    ZentiqAnalytics& operator=(const ZentiqAnalytics&) = delete;

    // Makes the analytics client from the settings' template and starts it.
    void InitGameAnalytics() override;
    void Initialize() override;

    bool RemoteConfigReady() const override { return _remoteConfigReady; }
    void AddOnRemoteConfigReadyCallback(std::function<void()> action) override;
    int GetRemoteIntValue(const std::string& key, int defaultValue) override;
    float GetRemoteFloatValue(const std::string& key, float defaultValue) override;
    std::string GetRemoteStringValue(const std::string& key, const std::string& defaultValue) override;
    // Ready, and the client has a non-empty text for the key.
    bool IsRemoteValueExist(const std::string& key) override;

    void Track_CustomEvent(const std::string& name) override;
    void Track_CustomEvent(const std::string& name, float value) override;
    void Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1);
    void Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, int score);
    void Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2, int score);
    void Track_ProgressionEvent(GAProgressionStatus status, const std::string& p1, const std::string& p2,
                                const std::string& p3, int score);
    void Track_InstantGameStarted() override;
    void Track_InstantGameFinished(bool playerPossiblySatisfied, float score) override;
    void Track_InstantGameFinished(bool playerPossiblySatisfied) override;

    bool IsFirstTimeAppLaunched() const override;
    int InstantGamesPlayed() const override;
    static inline bool InstantGameSessionStarted = false;

    bool IsInitialized() const { return _initialized; }
    const std::vector<GameAnalyticsPendingEvent>& PendingEvents() const { return _beforeInitPendingGAEvents; }

    // The client's platform list: add or update the entry's keys and build, or remove it.
    static void AddOrUpdatePlatform(AnalyticsSdkSettings& settings, AnalyticsPlatform platform,
                                    const std::string& gameKey, const std::string& secretKey);
    static void RemovePlatform(AnalyticsSdkSettings& settings, AnalyticsPlatform platform);
    // A design event's name as sent: tabs and spaces become "_".
    static std::string EventName(const std::string& name);

private:
    void Log(const std::string& message) const;
    void SendPendingEvents();
    void SetRemoteConfigReady();
    void RunRemoteConfigCallbacks();
    void SendProgression(GAProgressionStatus status, std::vector<std::string> names, std::optional<int> score);
    Engine::Routine WaitForRemoteConfig();
    // The client's text for the key; none when not ready or empty.
    std::optional<std::string> RemoteText(const std::string& key) const;

    bool _initialized = false;
    std::vector<std::function<void()>> _onRemoteConfigReadyCallbacks;
    bool _remoteConfigReady = false;
    std::map<std::string, float, std::less<>> _floatRemoteValues;
    std::map<std::string, int, std::less<>> _intRemoteValues;
    std::map<std::string, std::string, std::less<>> _stringRemoteValues;
    std::vector<GameAnalyticsPendingEvent> _beforeInitPendingGAEvents;
    Engine::Ref<AnalyticsSdkComponent> _sdk;
};

}  // namespace ZentiqSDK
