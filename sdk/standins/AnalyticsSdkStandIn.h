#pragma once
// Stands in for the analytics service's client, which this machine does not
// have. Every event is one JSON line in "analytics.jsonl" under the
// persistent folder:
//
//   {"ts_real":12.5,"seq":7,"kind":"design","name":"Kill_combo","fields":{"value":3},"dim3":"Control"}
//
// kind is "design", "progression" (name "game", fields status and score),
// "ad" (name the action; fields adType, adSdkName, adPlacement, error) or
// "impression" (name the ad unit; fields valueMicros, currency, precision).
// A dimension-3 value outside the allowed list is refused and logged. The
// remote configuration (a JSON object) comes from a file or a loopback
// address and reads as ready a set delay after the start. When
// "Analytics.json" names an uploadUrl, lines go there in POSTs of up to 100
// every 30 s and when the game pauses; a failed POST keeps its lines and the
// next try waits twice as long (at most maxBackoffSeconds). The last line
// the server took is remembered, so lines reach it once, across relaunches.
// Keys are never written to the sink, the log or an upload.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/io/Json.h"
#include "engine/net/WebRequest.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace ZentiqSDK::StandIns {

struct AnalyticsStandInConfig {
    std::string sinkFile = "analytics.jsonl";  // a file name in the persistent folder
    std::string remoteConfigFile;              // absolute, or under the streaming-assets folder
    std::string remoteConfigUrl;               // loopback in tests; empty: none
    float remoteConfigDelaySeconds = 0.5f;     // real time after the start
    std::string uploadUrl;                     // empty: no upload
    float uploadIntervalSeconds = 30.0f;
    int uploadBatchLines = 100;
    float maxBackoffSeconds = 300.0f;
};

// "assets/settings/Analytics.json".
class AnalyticsStandInSettings : public Engine::SettingsAsset, public AnalyticsStandInConfig {
    SA_SETTINGS(AnalyticsStandInSettings, "ZentiqSDK.StandIns.AnalyticsStandInSettings", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "Analytics";
    SA_JSON_FIELDS(AnalyticsStandInSettings, sinkFile, remoteConfigFile, remoteConfigUrl, remoteConfigDelaySeconds,
                   uploadUrl, uploadIntervalSeconds, uploadBatchLines, maxBackoffSeconds)
};

class AnalyticsSdkStandIn : public AnalyticsSdkComponent {
    SA_COMPONENT(AnalyticsSdkStandIn, "ZentiqSDK.StandIns.AnalyticsSdkStandIn", AnalyticsSdkComponent)

public:
    static constexpr const char* kUploadedSeqKey = "StandIn.Analytics.UploadedSeq";

    AnalyticsSdkStandIn() = default;
    AnalyticsSdkStandIn(const AnalyticsSdkStandIn& other);
    ~AnalyticsSdkStandIn() override;

    void Initialize() override;
    void NewDesignEvent(std::string_view name, std::optional<float> value) override;
    void NewProgressionEvent(GAProgressionStatus status, std::span<const std::string> names,
                             std::optional<int> score) override;
    void SetCustomDimension03(std::string_view value) override;
    void NewAdEvent(GAAdAction action, GAAdType adType, std::string_view adSdkName, std::string_view adPlacement,
                    std::optional<GAAdError> error) override;
    void StartTimer(std::string_view key) override;
    void PauseTimer(std::string_view key) override;
    void ResumeTimer(std::string_view key) override;
    std::int64_t StopTimer(std::string_view key) override;
    void ImpressionRevenue(std::string_view adUnit, std::int64_t valueMicros, std::string_view currencyCode,
                           int precision) override;
    bool IsRemoteConfigsReady() const override;
    std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key) const override;

    const std::string& SinkPath() const { return _sinkPath; }
    const std::string& CustomDimension03() const { return _dim3; }
    std::size_t UnsentLines() const { return _outbox.size(); }
    // Sends what is waiting now (as a pause does).
    void Flush();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Line {
        std::int64_t seq = 0;
        std::string text;
    };
    void Write(const char* kind, std::string_view name, Engine::Json::Value fields);
    void LoadSink();
    void StartRemoteConfig();
    void ApplyRemoteConfig(std::string_view text, const std::string& source);
    void TryUpload(double now);
    void OnUploaded(bool ok, std::size_t lines, const std::string& error, double now);
    static std::string StatusName(GAProgressionStatus status);

    AnalyticsStandInConfig _config;
    bool _initialized = false;
    std::string _sinkPath;
    std::FILE* _sink = nullptr;
    std::int64_t _nextSeq = 1;
    std::string _dim3;
    std::deque<Line> _outbox;
    Engine::WebRequest _upload;
    std::size_t _uploadLines = 0;
    double _nextUploadAt = 0.0;
    double _backoff = 0.0;
    Engine::WebRequest _configRequest;
    bool _configLoaded = false;
    double _configReadyAt = 0.0;
    std::map<std::string, std::string, std::less<>> _remote;
    struct Timer {
        double startedAt = 0.0;
        double runSeconds = 0.0;
        bool paused = false;
    };
    // The rewarded advert's open starts its timer on the ad platform's thread.
    std::mutex _timersMutex;
    std::map<std::string, Timer, std::less<>> _timers;
};

// The analytics template ("Zentiq/GameAnalytics" unless the settings name
// another): one object with the stand-in client.
void RegisterAnalyticsTemplate(const std::string& name = "Zentiq/GameAnalytics");

}  // namespace ZentiqSDK::StandIns
