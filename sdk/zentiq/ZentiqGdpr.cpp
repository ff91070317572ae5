/*
 * Finds out whether the player has to be asked for consent and reports the grant through a
 * callback. Init takes the first case that fits: consent already stored, region already known to
 * need it, or a lookup over the network. Each case ends either in GrantConsentAndCallCallback or
 * in the dialog, whose confirmation leads to the same grant. Whatever is uncertain, such as no
 * connection, a time-out or an unreadable answer, leads to the dialog and never to a silent grant.
 */
#include "sdk/zentiq/ZentiqGdpr.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

void GDPRDialogBase::OpenPrivacyPage() {
    if (IZentiqGdpr* gdpr = Zentiq::GDPR()) {
        gdpr->OpenPrivacyPolicy();
    } else {
        Framework::Web::Domains::OpenUrl(ZentiqGdpr::PrivacyPolicyUrl());
    }
}

ZentiqGdpr::ZentiqGdpr() = default;

ZentiqGdpr::~ZentiqGdpr() {
    if (GDPRDialogBase* popup = _popupInstance.Get()) {
        // The handler holds a plain pointer to this manager, while the dialog lives on until the
        // end of the frame. Clearing it first keeps a late click from calling into a destroyed
        // manager.
        popup->onConfirmed.Clear();
        Engine::Destroy(popup->GetSceneObject());
    }
}

void ZentiqGdpr::Log(std::string_view message) const {
    Engine::Log::Info(Engine::Format("[GDPR] {0}: {1}", Engine::Time::RealTimeSinceStart(), std::string(message)));
}

const char* ZentiqGdpr::StatusName(EEARegionStatus status) {
    switch (status) {
        case EEARegionStatus::InEEA: return "InEEA";
        case EEARegionStatus::NotInEEA: return "NotInEEA";
        case EEARegionStatus::Unknown: break;
    }
    return "Unknown";
}

std::string ZentiqGdpr::PrivacyPolicyUrl() {
    const ZentiqSettings* settings = Zentiq::Settings();
    // Without an SDK object to give the settings, the asset is loaded directly, so a dialog
    // without a manager can still build the address.
    if (settings == nullptr) settings = Engine::Resources::Load<ZentiqSettings>("ZentiqSettings");
    const std::string host = settings != nullptr ? settings->staticWebServerUrl : std::string();
    return host + "/mobile/android/privacy_policy.html";
}

void ZentiqGdpr::Init(OnConsentDelegate onConsent) {
    _onConsentCallback = std::move(onConsent);
    _consentDialogVisible = false;
    // Consent is tested before the region flag because both can be stored: after a player in the
    // area has accepted, the flag alone would bring the question back on each launch.
    if (_consentGiven.Value()) {
        GrantConsentAndCallCallback();
    } else if (_gdprApplicable.Value()) {
        ShowDialogPopup();
    } else if (Zentiq* z = Zentiq::Instance()) {
        z->StartRoutine(ValidateViaGoogleServiceRoutine());
    } else {
        // No SDK object to run the lookup on: as an unknown answer.
        ShowDialogPopup();
    }
}

void ZentiqGdpr::ApplyConsentToMediationService(MediationService* mediationService) {
    if (mediationService != nullptr) mediationService->ApplyConsent();
}

void ZentiqGdpr::OpenPrivacyPolicy() { Framework::Web::Domains::OpenUrl(PrivacyPolicyUrl()); }

// True after an accepted dialog, in this or an earlier launch, or once the lookup has placed the
// player outside the area. While the dialog waits for an answer it stays false.
bool ZentiqGdpr::CanCollectUserInformation() const {
    return _consentGiven.Value() || _consentNotApplicableButGiven;
}

void ZentiqGdpr::GrantConsentAndCallCallback() {
    Log("Grant gdpr consent");
    // The callback is taken out of the member before it runs, so one Init reports at most once and
    // the callback may itself call Init. After an unknown region and a press on accept it gets
    // false and true: region not established, consent given.
    OnConsentDelegate callback = std::move(_onConsentCallback);
    _onConsentCallback = nullptr;
    if (callback) callback(_gdprApplicable.Value(), true);
}

void ZentiqGdpr::ShowDialogPopup() {
    Log("Show consent dialog");
    _consentDialogVisible = true;
    Zentiq* z = Zentiq::Instance();
    Engine::SceneObject* original =
        z != nullptr && !z->gdprConsentTemplate.empty() ? Engine::Resources::Load<Engine::SceneObject>(z->gdprConsentTemplate)
                                                        : nullptr;
    // Also reached when there is no SDK object, since the template's name is read from it. Here
    // and in the failure below the callback is kept uncalled, so nothing is granted.
    if (original == nullptr) {
        Engine::Log::Error("[GDPR] No consent dialog template: consent stays unasked");
        return;
    }
    Engine::SceneObject* dialog = Engine::Instantiate(original, Engine::Vector3{}, Engine::Quaternion::Identity());
    // A scene load during the question would otherwise remove the dialog and leave the callback
    // waiting.
    Engine::SceneManager::SurviveSceneLoads(dialog);
    _popupInstance = dialog->GetComponent<GDPRDialogBase>();
    if (!_popupInstance) {
        Engine::Log::Error("[GDPR] The consent dialog template has no GDPRDialogBase");
        Engine::Destroy(dialog);
        return;
    }
    _popupInstance->onConfirmed.Add(Engine::Delegate::Of(_popupInstance.Get(), [this] { OnDialogConfirmed(); }));
    // Has to come before Activate, which draws the dim layer with this value. The SDK object
    // cannot be null here, as no template would have been found without it.
    _popupInstance->backgroundAlpha = z->gdprConsentBackgroundAlpha;
    _popupInstance->Activate();
}

void ZentiqGdpr::OnDialogConfirmed() {
    _consentDialogVisible = false;
    // Stored before the callback runs, so code started by it already sees
    // CanCollectUserInformation as true.
    _consentGiven.SetValue(true);
    GrantConsentAndCallCallback();
    if (GDPRDialogBase* popup = _popupInstance.Get()) Engine::Destroy(popup->GetSceneObject());
    _popupInstance.Reset();
}

// Turns the service's answer into a status and fills line with the text to log on each return.
// Only a readable answer that has the field gives something other than Unknown.
ZentiqGdpr::EEARegionStatus ZentiqGdpr::ParseRegionAnswer(std::string_view body, std::string& line) {
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || body.substr(first, 4) == "null") {
        line = "Validate EEA region status: Response object is null.";
        return EEARegionStatus::Unknown;
    }
    GoogleServiceResponse response;
    const Engine::Json::ReadResult read = Engine::Json::ReadOver(body, response);
    if (read.Failed()) {
        line = "Validate EEA region status error: " + read.error;
        return EEARegionStatus::Unknown;
    }
    if (!read.Ok()) {
        line = "Validate EEA region status error: " + read.Describe();
        return EEARegionStatus::Unknown;
    }
    // A missing field must not pass for false, which would grant consent unasked: an empty JSON
    // object gives Unknown, while a field set to false gives NotInEEA.
    if (!response.is_request_in_eea_or_unknown.has_value()) {
        line = "Validate EEA region status error: the answer has no is_request_in_eea_or_unknown";
        return EEARegionStatus::Unknown;
    }
    const EEARegionStatus status =
        *response.is_request_in_eea_or_unknown ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
    line = std::string("GoogleService response: ") + StatusName(status);
    return status;
}

Engine::Routine ZentiqGdpr::ValidateViaGoogleServiceRoutine() {
    if (!InternetChecker::HasInternetConnection()) {
        Log("No internet connection. Can't connect to google service. Launch with EEARegionStatus.Unknown");
        ShowDialogPopup();
        co_return;
    }
    Log("Start checking google service for EEA region status.");
    const ZentiqSettings* settings = Zentiq::Settings();
    const std::string host = settings != nullptr ? settings->consentRegionServiceUrl : std::string();
    // Stays Unknown through each failure below, which then ends at the dialog.
    EEARegionStatus status = EEARegionStatus::Unknown;
    if (host.empty()) {
        Log("Validate EEA region status error: no consent-region service address is set");
    } else {
        Engine::WebRequestOptions options;
        options.timeoutSeconds = kRegionTimeoutSeconds;
        Engine::WebRequest request = Engine::WebRequests::Send(host + kRegionPath, options);
        // The time-out is kept on the engine's real-time clock too (which tests
        // drive frame by frame), so a slow answer is given up at 5 s whatever
        // the transport's own timer does.
        const double started = Engine::Time::RealTimeSinceStartAsDouble();
        bool timedOut = false;
        // Looks once per frame, so the request is given up on the first frame at or past the
        // limit: with frames at 4.9 s and 5.1 s, at 5.1 s. An answer that is there by that frame
        // still counts.
        while (!request.IsDone()) {
            if (Engine::Time::RealTimeSinceStartAsDouble() - started >= kRegionTimeoutSeconds) {
                request.Abort();
                timedOut = true;
                break;
            }
            co_yield Engine::Next{};
        }
        if (timedOut) {
            Log("Validate EEA region status error: Request timeout");
        } else if (!request.Error().empty()) {
            Log("Validate EEA region status error: " + request.Error());
        } else {
            std::string line;
            status = ParseRegionAnswer(request.Text(), line);
            Log(line);
        }
    }
    // Only this result is stored, and later launches go straight to the dialog until consent is
    // given. The other two are looked up again at the next Init.
    if (status == EEARegionStatus::InEEA) _gdprApplicable.SetValue(true);
    if (status == EEARegionStatus::NotInEEA) {
        // Set before the grant, so the callback already finds that user information may be
        // collected.
        _consentNotApplicableButGiven = true;
        GrantConsentAndCallCallback();
    } else {
        ShowDialogPopup();
    }
}

}  // namespace ZentiqSDK
