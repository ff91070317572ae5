#pragma once
// What the SDK asks of the analytics service's client: design and
// progression events, custom dimension 3 with its list of allowed values,
// the platform keys, and remote configuration. The client is a scene
// component made from the analytics template (ZentiqAnalytics sets it up);
// while it lives, it is the process's current client.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace ZentiqSDK {

enum class GAProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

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
