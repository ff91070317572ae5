#pragma once
// The ad platform's consent manager: it drives the platform's consent SDK
// (a stand-in on this machine, sdk/standins) and holds no consent state of
// its own. A network error or time-out of the update retries after 3 s; a
// form dismissed with an error is shown again after a growing pause (3 s up
// to 60 s, waiting for the connection on network errors), never at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentError {
    int code = 0;  // 2: internet error, 4: time-out
    std::string message;
};

// What the manager asks of the platform's consent SDK. Callbacks come on the main thread.
class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                          std::function<void(std::optional<ConsentError>)> onUpdated) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<ConsentError>)> onDismissed) = 0;
};

class GoogleAdMobGdpr final : public IZentiqGdpr {
public:
    static constexpr float kRetrySeconds = 3.0f;
    static constexpr float kMaxFormPauseSeconds = 60.0f;

    explicit GoogleAdMobGdpr(std::shared_ptr<IConsentSdk> sdk);

    void Init(OnConsentDelegate onConsent) override;
    void ApplyConsentToMediationService(MediationService* mediationService) override;
    void OpenPrivacyPolicy() override;
    bool ReadyToInitMediationService() const override { return true; }
    bool CanCollectUserInformation() const override;

private:
    void CheckCurrenConsentInformation();
    void OnConsentInfoUpdated(std::optional<ConsentError> error);
    void LoadAndPresentConsentFormIfRequired();
    void OnConsentFormDismissed(std::optional<ConsentError> error);
    void GrantConsentAndCallCallback();

    std::shared_ptr<IConsentSdk> _sdk;
    OnConsentDelegate _onConsentCallback;
    float _formPause = kRetrySeconds;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZentiqSDK
