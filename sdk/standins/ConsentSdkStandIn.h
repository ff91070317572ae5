#pragma once
// Stands in for the ad platform's consent SDK, which this machine does not
// have: scripted errors for the update and the form, a status after the
// update, and the form's answer ("Consent" or "Close"), which is kept, so a
// relaunch after "Consent" reports Obtained. Answers arrive on the main
// thread at the next frame, as the platform's dispatcher delivers them.
//
// An interactive stand-in with no scripted answer left draws its form as an
// overlay with the two buttons "Consent" and "Close" and answers with the
// one pressed.
#include <deque>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

#include "sdk/zentiq/GoogleAdMobGdpr.h"

namespace ZentiqSDK::StandIns {

struct ConsentScript {
    // One per update, in order; none left: no error.
    std::deque<std::optional<ConsentError>> updateErrors;
    // The status an update finds when no answer is kept.
    ConsentStatus statusAfterUpdate = ConsentStatus::Required;
    // One per form shown, in order; none left: no error.
    std::deque<std::optional<ConsentError>> formErrors;
    // One per form shown: true is "Consent", false "Close"; none left:
    // "Close", or the overlay's answer when interactive.
    std::deque<bool> formAnswers;
    bool interactive = false;
};

class ConsentSdkStandIn final : public IConsentSdk {
public:
    static constexpr const char* kKeptAnswerKey = "StandIn.ConsentSdk.Obtained";
    // Above the game and the SDK's own dialog, as the platform's form is.
    static constexpr int kOverlaySortingOrder = 32100;

    explicit ConsentSdkStandIn(ConsentScript script = {});
    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent,
                                  std::function<void(std::optional<ConsentError>)> onUpdated) override;
    ConsentStatus GetConsentStatus() const override { return _status; }
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<ConsentError>)> onDismissed) override;

    int Updates() const { return _updates; }
    int FormsShown() const { return _forms; }
    // The overlay on screen, or none.
    Engine::SceneObject* Overlay() const { return _overlay.Get(); }
    ~ConsentSdkStandIn() override;

private:
    void ShowOverlay(std::function<void(std::optional<ConsentError>)> onDismissed);
    void Answer(bool consent);

    ConsentScript _script;
    ConsentStatus _status = ConsentStatus::Unknown;
    int _updates = 0;
    int _forms = 0;
    Engine::Ref<Engine::SceneObject> _overlay;
    std::function<void(std::optional<ConsentError>)> _onOverlayDismissed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ZentiqSDK::StandIns
