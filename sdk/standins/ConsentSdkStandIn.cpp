/*
 * Plays an ad platform's consent flow from a script of errors and answers, or with an on-screen
 * form when the script is interactive and has no answers left. RequestConsentInfoUpdate settles
 * the status, then LoadAndShowConsentFormIfRequired takes a scripted answer or opens the overlay,
 * whose buttons end in Answer. Consent is kept in Preferences, so a later update reports it as
 * obtained. Results go back through Deliver, after the status has been changed.
 */
#include "sdk/standins/ConsentSdkStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Delegate.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/zentiq/OverlayUi.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::StandIns {

namespace {

// Uses up one scripted entry per call. A queue of {false, true} gives false, then true, then the
// fallback from there on.
template <typename T>
T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// At the next frame on the main thread; at once when no SDK object runs the queue.
void Deliver(std::function<void()> action) {
    // Without a queue the callback runs before the caller's method returns, so callers finish
    // changing their own state first.
    if (Zentiq* z = Zentiq::Instance()) {
        z->InvokeFromThread(std::move(action));
    } else {
        action();
    }
}

}  // namespace

ConsentSdkStandIn::ConsentSdkStandIn(ConsentScript script) : _script(std::move(script)) {
    Engine::Log::Info("[ConsentSdkStandIn] Stands in for the ad platform's consent SDK");
}

void ConsentSdkStandIn::RequestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/,
                                                 std::function<void(std::optional<ConsentError>)> onUpdated) {
    ++_updates;
    std::optional<ConsentError> error = Next(_script.updateErrors, std::optional<ConsentError>{});
    // A failed update leaves the status as it was. Otherwise a kept consent wins over the scripted
    // status.
    if (!error) {
        _status = Engine::Preferences::Shared().GetInt(kKeptAnswerKey, 0) == 1 ? ConsentStatus::Obtained
                                                                                 : _script.statusAfterUpdate;
    }
    Deliver([onUpdated = std::move(onUpdated), error] {
        if (onUpdated) onUpdated(error);
    });
}

ConsentSdkStandIn::~ConsentSdkStandIn() {
    *_alive = false;
    // The overlay survives scene loads, so it would stay on screen if it were not removed here.
    if (Engine::SceneObject* overlay = _overlay.Get()) Engine::Destroy(overlay);
}

void ConsentSdkStandIn::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<ConsentError>)> onDismissed) {
    ++_forms;
    std::optional<ConsentError> error = Next(_script.formErrors, std::optional<ConsentError>{});
    // Scripted answers come first, and the form opens once they have run out. An error skips both
    // the form and the answers.
    if (!error && _script.interactive && _script.formAnswers.empty()) {
        ShowOverlay(std::move(onDismissed));
        return;
    }
    // The error test comes first, so a failed call does not use up an answer. A false answer
    // changes neither the status nor the kept value, and the callback still reports no error.
    if (!error && Next(_script.formAnswers, false)) {
        _status = ConsentStatus::Obtained;
        Engine::Preferences::Shared().SetInt(kKeptAnswerKey, 1);
    }
    Deliver([onDismissed = std::move(onDismissed), error] {
        if (onDismissed) onDismissed(error);
    });
}

void ConsentSdkStandIn::ShowOverlay(std::function<void(std::optional<ConsentError>)> onDismissed) {
    if (Engine::SceneObject* old = _overlay.Get()) Engine::Destroy(old);
    _onOverlayDismissed = std::move(onDismissed);
    Engine::SceneObject* root = Engine::SceneObject::Create("ConsentFormStandIn", nullptr, true, true);
    Engine::SceneManager::SurviveSceneLoads(root);
    _overlay = root;
    OverlayUi::MakeCanvas(*root, kOverlaySortingOrder);
    OverlayUi::MakeDim(root->GetTransform(), 0.6f);
    Engine::Image* panel =
        OverlayUi::MakePanel(root->GetTransform(), "Panel", {0.0f, 0.0f}, {700.0f, 360.0f}, Engine::Color(0.95f, 0.95f, 0.95f, 1.0f));
    Engine::Image* caption =
        OverlayUi::MakePanel(panel->GetTransform(), "Caption", {0.0f, 80.0f}, {640.0f, 120.0f}, Engine::Color(0.95f, 0.95f, 0.95f, 1.0f));
    OverlayUi::MakeLabel(caption->GetTransform(), "Consent form (stand-in for the ad platform's form)", 26,
                         Engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    Engine::Button* consent = OverlayUi::MakeButton(panel->GetTransform(), "Consent", "Consent", {150.0f, -100.0f},
                                                    {260.0f, 80.0f}, Engine::Color(0.1f, 0.45f, 0.85f, 1.0f));
    Engine::Button* close = OverlayUi::MakeButton(panel->GetTransform(), "Close", "Close", {-150.0f, -100.0f},
                                                  {260.0f, 80.0f}, Engine::Color(0.45f, 0.45f, 0.45f, 1.0f));
    // The button handlers hold a bare this pointer and may outlive the object, so they test this
    // weak pointer before calling Answer.
    std::weak_ptr<bool> alive = _alive;
    consent->onClick.Add(Engine::Delegate::Of(root, [this, alive] {
        if (!alive.expired()) Answer(true);
    }));
    close->onClick.Add(Engine::Delegate::Of(root, [this, alive] {
        if (!alive.expired()) Answer(false);
    }));
    Engine::Log::Info("[ConsentSdkStandIn] Consent form shown: \"Consent\" or \"Close\"");
}

void ConsentSdkStandIn::Answer(bool consent) {
    // Closing the form leaves the status and any kept consent alone, and is reported below without
    // an error.
    if (consent) {
        _status = ConsentStatus::Obtained;
        Engine::Preferences::Shared().SetInt(kKeptAnswerKey, 1);
        (void)Engine::Preferences::Shared().Save();
    }
    if (Engine::SceneObject* overlay = _overlay.Get()) Engine::Destroy(overlay);
    _overlay.Reset();
    // Moved out and cleared before delivery, because the callback may run at once and ask for
    // another form, which stores a new one here.
    auto onDismissed = std::move(_onOverlayDismissed);
    _onOverlayDismissed = nullptr;
    Deliver([onDismissed = std::move(onDismissed)] {
        if (onDismissed) onDismissed(std::nullopt);
    });
}

}  // namespace ZentiqSDK::StandIns
