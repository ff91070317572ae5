#pragma once
// What the SDK asks of the analytics service's client: design and
// progression events, custom dimension 3 with its list of allowed values,
// the platform keys, and remote configuration. The client is a scene
// component made from the analytics template (ZentiqAnalytics sets it up);
// while it lives, it is the process's current client.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace ZentiqSDK {

enum class GAProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

// Advert events: what happened, to which kind of advert, and for failures the error's kind.
enum class GAAdAction : int { Clicked = 0, Show = 1, FailedShow = 2, RewardReceived = 3, Request = 4, Loaded = 5 };
enum class GAAdType : int { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4,
                            OfferWall = 5, Banner = 6 };
enum class GAAdError : int { Undefined = 0, Unknown = 1, Offline = 2, NoFill = 3, InternalError = 4,
                             InvalidRequest = 5, UnableToPrecache = 6 };

const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);
const char* GAAdErrorName(GAAdError error);

enum class AnalyticsPlatform : int { Android = 0, IOS = 1 };

struct AnalyticsPlatformKeys {
    AnalyticsPlatform platform = AnalyticsPlatform::Android;
    std::string gameKey;
    std::string secretKey;
    std::string build;
};

// The client's own settings, which the SDK's set-up fills before it starts.
struct AnalyticsSdkSettings {
    std::vector<AnalyticsPlatformKeys> platforms;
    std::vector<std::string> customDimensions03;  // the allowed values of dimension 3
    bool infoLogBuild = false;
    bool infoLogEditor = false;
};

class AnalyticsSdkComponent : public Engine::Behaviour {
    SA_COMPONENT(AnalyticsSdkComponent, "ZentiqSDK.AnalyticsSdkComponent", Engine::Behaviour)

public:
    AnalyticsSdkComponent() = default;
    AnalyticsSdkComponent(const AnalyticsSdkComponent&) = default;
    ~AnalyticsSdkComponent() override;

    // The live client, or none.
    static AnalyticsSdkComponent* Current();

    AnalyticsSdkSettings& SdkSettings() { return _sdkSettings; }
    const AnalyticsSdkSettings& SdkSettings() const { return _sdkSettings; }

    virtual void Initialize() {}
    virtual void NewDesignEvent(std::string_view /*name*/, std::optional<float> /*value*/) {}
    // One to three progression names; a score when the caller gave one.
    virtual void NewProgressionEvent(GAProgressionStatus /*status*/, std::span<const std::string> /*names*/,
                                     std::optional<int> /*score*/) {}
    virtual void SetCustomDimension03(std::string_view /*value*/) {}
    // An advert event; failures of full-screen adverts carry an error kind.
    virtual void NewAdEvent(GAAdAction /*action*/, GAAdType /*adType*/, std::string_view /*adSdkName*/,
                            std::string_view /*adPlacement*/, std::optional<GAAdError> /*error*/) {}
    // Named timers (the rewarded advert's time on screen, by its unit id).
    virtual void StartTimer(std::string_view /*key*/) {}
    virtual void PauseTimer(std::string_view /*key*/) {}
    virtual void ResumeTimer(std::string_view /*key*/) {}
    // The milliseconds the timer ran, not counting its pauses; 0 for an unknown timer.
    virtual std::int64_t StopTimer(std::string_view /*key*/) { return 0; }
    // A paid event of an advert: its value in micros of the currency.
    virtual void ImpressionRevenue(std::string_view /*adUnit*/, std::int64_t /*valueMicros*/,
                                   std::string_view /*currencyCode*/, int /*precision*/) {}
    virtual bool IsRemoteConfigsReady() const { return false; }
    // None when the configuration has no such key.
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view /*key*/) const {
        return std::nullopt;
    }

protected:
    void Awake() override;

private:
    AnalyticsSdkSettings _sdkSettings;
};

}  // namespace ZentiqSDK
