/*
 * Asks the consent SDK for the user's status, shows its form while that status is neither
 * NotRequired nor Obtained, and then reports the result through the delegate given to Init.
 * Control runs from the update to OnConsentInfoUpdated, then straight to the grant or through the
 * form and its dismissal, which can lead back to the form. SDK callbacks and timers carry a
 * weak_ptr to _alive, so one that arrives after this object is destroyed does nothing.
 */
#include "sdk/zentiq/GoogleAdMobGdpr.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/utils/WebHelpers.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"
#include "sdk/zentiq/ZentiqGdpr.h"

namespace ZentiqSDK {

namespace {
// The two settled statuses; Unknown and Required both lead to the form.
bool Collectable(ConsentStatus s) { return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained; }
bool NetworkError(const ConsentError& e) { return e.code == 2 || e.code == 4; }
}  // namespace

GoogleAdMobGdpr::GoogleAdMobGdpr(std::shared_ptr<IConsentSdk> sdk) : _sdk(std::move(sdk)) {}

void GoogleAdMobGdpr::Init(OnConsentDelegate onConsent) {
    _onConsentCallback = std::move(onConsent);
    Engine::Log::Info("GoogleAdMobGdpr.init");
    CheckCurrenConsentInformation();
}

void GoogleAdMobGdpr::ApplyConsentToMediationService(MediationService* mediationService) {
    if (mediationService != nullptr) mediationService->ApplyConsent();
}

void GoogleAdMobGdpr::OpenPrivacyPolicy() { Framework::Web::Domains::OpenUrl(ZentiqGdpr::PrivacyPolicyUrl()); }

bool GoogleAdMobGdpr::CanCollectUserInformation() const { return _sdk && Collectable(_sdk->GetConsentStatus()); }

void GoogleAdMobGdpr::CheckCurrenConsentInformation() {
    Engine::Log::Info("CheckCurrenConsentInformation");
    std::weak_ptr<bool> alive = _alive;
    _sdk->RequestConsentInfoUpdate(false, [this, alive](std::optional<ConsentError> error) {
        if (alive.lock()) OnConsentInfoUpdated(std::move(error));
    });
}

void GoogleAdMobGdpr::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    Engine::Log::Info("OnConsentInfoUpdated");
    if (error) {
        // Other codes end the flow here: with code 1 no update is scheduled and the delegate stays
        // uncalled.
        if (NetworkError(*error)) {
            std::weak_ptr<bool> alive = _alive;
            if (Zentiq* z = Zentiq::Instance()) {
                z->InvokeAfterSeconds([this, alive] {
                    if (alive.lock()) CheckCurrenConsentInformation();
                }, kRetrySeconds);
            }
        }
        // Reached for network errors too, so an update that will be retried is still logged.
        Engine::Log::Error(error->message);
        return;
    }
    if (!Collectable(_sdk->GetConsentStatus())) {
        LoadAndPresentConsentFormIfRequired();
    } else {
        GrantConsentAndCallCallback();
    }
}

void GoogleAdMobGdpr::LoadAndPresentConsentFormIfRequired() {
    // Read again because timers and dismissals also enter here, and the status may have changed
    // since.
    if (Collectable(_sdk->GetConsentStatus())) {
        Engine::Log::Info("Consent form shouldn't shown");
        GrantConsentAndCallCallback();
        return;
    }
    Engine::Log::Info("LoadAndShowConsentFormIfRequired");
    std::weak_ptr<bool> alive = _alive;
    _sdk->LoadAndShowConsentFormIfRequired([this, alive](std::optional<ConsentError> error) {
        if (alive.lock()) OnConsentFormDismissed(std::move(error));
    });
}

void GoogleAdMobGdpr::OnConsentFormDismissed(std::optional<ConsentError> error) {
    Engine::Log::Info("OnConsentFormDismissed");
    if (error) Engine::Log::Error(error->message);
    // The status decides before the error does: a form that failed but left the status at Obtained
    // still grants.
    if (CanCollectUserInformation()) {
        GrantConsentAndCallCallback();
        return;
    }
    if (!error) {
        LoadAndPresentConsentFormIfRequired();
        return;
    }
    // A failing form is not shown again in a tight loop: pause, doubling up to a minute,
    // and after a network error wait for the connection first.
    const float pause = _formPause;
    // The old pause was taken first, so successive failures wait 3, 6, 12, 24, 48 and then 60 s.
    _formPause = std::min(_formPause * 2.0f, kMaxFormPauseSeconds);
    Zentiq* z = Zentiq::Instance();
    if (z == nullptr) return;
    std::weak_ptr<bool> alive = _alive;
    const bool network = NetworkError(*error);
    z->InvokeAfterSeconds([this, alive, network] {
        if (!alive.lock()) return;
        Zentiq* owner = Zentiq::Instance();
        if (network && owner != nullptr && !InternetChecker::HasInternetConnection()) {
            // The condition is "no connection", so its becoming false means the connection is
            // back.
            owner->InvokeAfterConditionBecomeFalse([this, alive] {
                if (alive.lock()) LoadAndPresentConsentFormIfRequired();
            }, [] { return !InternetChecker::HasInternetConnection(); });
        } else {
            LoadAndPresentConsentFormIfRequired();
        }
    }, pause);
}

void GoogleAdMobGdpr::GrantConsentAndCallCallback() {
    Engine::Log::Info(Engine::Format("[GDPR] {0}: {1}", Engine::Time::RealTimeSinceStart(), "Grant gdpr consent"));
    _formPause = kRetrySeconds;
    // Emptied before the call, so the delegate runs once per Init, and a delegate that calls Init
    // again keeps its new registration.
    OnConsentDelegate callback = std::move(_onConsentCallback);
    _onConsentCallback = nullptr;
    // Obtained reports (true, true), NotRequired (false, true).
    const bool applicable = _sdk->GetConsentStatus() != ConsentStatus::NotRequired;
    if (callback) callback(applicable, true);
}

}  // namespace ZentiqSDK
