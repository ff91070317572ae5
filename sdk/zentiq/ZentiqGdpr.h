#pragma once
// The SDK's own consent manager. A user outside the European Economic Area
// (asked of the consent-region service at every launch) is never asked; a
// user inside it sees the SDK's consent dialog at every launch until
// confirming, after which launches grant at once without a request. An
// unknown answer (no connection, an error, a time-out after 5 s, a bad body)
// shows the dialog and stores nothing; nothing is retried.
#include <optional>
#include <string>

#include "engine/io/Json.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "framework/utils/PlayerPrefs.h"
#include "sdk/zentiq/SdkServices.h"

namespace ZentiqSDK {

// The root component of the consent dialog template; the template's own
// component derived from it shows the dialog in Activate.
class GDPRDialogBase : public Engine::Behaviour {
    SA_COMPONENT(GDPRDialogBase, "ZentiqSDK.GDPRDialogBase", Engine::Behaviour)

public:
    float backgroundAlpha = 0.92f;
    Engine::Event<> onConfirmed;

    virtual void Activate() {}
    // The privacy page, through the consent manager when there is one.
    void OnMoreInformationClick() { OpenPrivacyPage(); }
    // Also for the settings menu's privacy button: directly when no consent manager exists.
    static void OpenPrivacyPage();
};

class ZentiqGdpr final : public IZentiqGdpr {
public:
    enum class EEARegionStatus : int { Unknown = 0, InEEA = 1, NotInEEA = 2 };
    // An answer without the flag counts as unknown, never as outside the area.
    struct GoogleServiceResponse {
        std::optional<bool> is_request_in_eea_or_unknown;
        SA_JSON_FIELDS(GoogleServiceResponse, is_request_in_eea_or_unknown)
    };

    static constexpr const char* kRegionPath = "/getconfig/pubvendors";
    static constexpr int kRegionTimeoutSeconds = 5;

    ZentiqGdpr();
    // A dialog still shown goes with its manager, so that no answer reaches a manager that is gone.
    ~ZentiqGdpr() override;
    ZentiqGdpr(const ZentiqGdpr&) = delete;
    ZentiqGdpr& operator=(const ZentiqGdpr&) = delete;

    void Init(OnConsentDelegate onConsent) override;
    void ApplyConsentToMediationService(MediationService* mediationService) override;
    void OpenPrivacyPolicy() override;
    bool ReadyToInitMediationService() const override { return CanCollectUserInformation(); }
    bool CanCollectUserInformation() const override;
    bool ConsentDialogVisible() const { return _consentDialogVisible; }

    // "/mobile/android/privacy_policy.html" on the makers' web server (settings).
    static std::string PrivacyPolicyUrl();
    static const char* StatusName(EEARegionStatus status);
    // The region service's answer, with the line to log about it.
    static EEARegionStatus ParseRegionAnswer(std::string_view body, std::string& line);
    // Application load: the not-applicable grant lasts for one process only.
    static void ReInitStatic() { _consentNotApplicableButGiven = false; }

private:
    void Log(std::string_view message) const;
    void GrantConsentAndCallCallback();
    void ShowDialogPopup();
    void OnDialogConfirmed();
    Engine::Routine ValidateViaGoogleServiceRoutine();

    Framework::Utils::PlayerPrefBool _gdprApplicable{"Zentiq.IsGdprApplicable", false};
    Framework::Utils::PlayerPrefBool _consentGiven{"Zentiq.ConsentGiven", false};
    static inline bool _consentNotApplicableButGiven = false;
    bool _consentDialogVisible = false;
    OnConsentDelegate _onConsentCallback;
    Engine::Ref<GDPRDialogBase> _popupInstance;
};

}  // namespace ZentiqSDK
