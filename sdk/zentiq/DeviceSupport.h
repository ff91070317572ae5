#pragma once
// Device support and connectivity: the list of devices on which the SDK
// shows no adverts (downloaded, cached, retried), the wait for a stable
// connection, and the certificate rule of the SDK's own downloads.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Routine.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

// On top of engine/net's own verification of the chain and the host name:
// the leaf must be in date (UTC) and issued by "Let's Encrypt", and not
// signed by itself.
class LetsEncryptCertificateHandler {
public:
    static bool ValidateCertificate(std::span<const std::uint8_t> certificateData);
};

class DeviceSupportChecker final : public IDeviceSupportChecker {
public:
    static constexpr float kRetryDelays[5] = {1.0f, 2.0f, 20.0f, 50.0f, 90.0f};

    // "model (device)", lower-cased and trimmed; empty when either part is.
    static std::string DeviceKey();
    // Line-feed separated, each entry lower-cased and trimmed, empty ones dropped.
    static std::vector<std::string> SplitList(std::string_view text);

    bool IsAndroidDeviceAdsSupported() const override;
    void SetOnComplete(std::function<void()> onComplete) override { _onComplete = std::move(onComplete); }
    Engine::Routine Initialize(std::function<void()> onComplete);
    Engine::Routine InternalInitialize() override;

    int RetryIndex() const { return _retryIndex; }
    const std::optional<std::vector<std::string>>& DevicesList() const { return _devicesList; }

private:
    void RunOnComplete(bool clear);

    int _retryIndex = 0;
    std::optional<std::vector<std::string>> _devicesList;
    std::function<void()> _onComplete;
};

}  // namespace ZentiqSDK
