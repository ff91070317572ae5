#pragma once
// Stands in for the Android store, which this machine does not have: the
// in-app update service answers with the update info of its script ("none"
// by default), the in-app review is recorded and shown as an overlay for a
// few real seconds, and the platform alert of the plain rate prompt is an
// overlay with its texts and buttons ("Like the game?", "Rate", "Later")
// that a scripted answer or a click closes. Answers arrive at the next frame.
//
// Configured by "assets/settings/StoreStandIn.json" or by a test's script.
#include <deque>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/scene/Component.h"
#include "sdk/zentiq/StoreServices.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace ZentiqSDK::StandIns {

class StoreStandInSettings : public Engine::SettingsAsset {
    SA_TYPE(StoreStandInSettings, "ZentiqSDK.StandIns.StoreStandInSettings", Engine::SettingsAsset)

public:
    // "none", "immediate" (an update that may be installed at once),
    // "flexible" (one that may only be installed in the background), "error".
    std::string updateInfo = "none";
    int availableVersionCode = 2;
    bool reviewAvailable = true;
    float reviewSeconds = 2.0f;  // real time the review overlay stays
    // "Rate" or "Later" answer the alert by themselves; empty waits for a click.
    std::string alertAnswer;
    SA_JSON_FIELDS(StoreStandInSettings, updateInfo, availableVersionCode, reviewAvailable, reviewSeconds, alertAnswer)
};

struct StoreScript {
    std::string updateInfo = "none";
    int availableVersionCode = 2;
    bool reviewAvailable = true;
    float reviewSeconds = 2.0f;
    // One per alert shown, in order; none left: wait for a click.
    std::deque<NativeAlertAnswer> alertAnswers;

    static StoreScript FromSettings(const StoreStandInSettings& settings);
};

// The overlay of the review sheet and of the alert: a dim full-screen layer,
// a panel with the texts and, for the alert, one button per answer.
class StoreOverlay : public Engine::Behaviour {
    SA_COMPONENT(StoreOverlay, "ZentiqSDK.StandIns.StoreOverlay", Engine::Behaviour)

public:
    StoreOverlay() = default;
    StoreOverlay(const StoreOverlay&) = default;

    // Closes by itself after this much real time (0: only a button closes it).
    float closeAfterRealSeconds = 0.0f;
    std::function<void(NativeAlertAnswer)> onClosed;
    std::vector<Engine::Ref<Engine::Button>> buttons;  // in answer order: Rate, Later, then reject

    void Close(NativeAlertAnswer answer);

protected:
    void Update() override;

private:
    float _elapsed = 0.0f;
    bool _closed = false;
};

class StoreStandIn final : public IAppUpdateManager, public IReviewService, public INativeAlert {
public:
    explicit StoreStandIn(StoreScript script = {});
    // The script from the settings file when there is one, else the defaults.
    static StoreScript ScriptFromSettings();

    void RequestAppUpdateInfo(std::function<void(const AppUpdateInfoResult&)> onDone) override;
    void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                     std::function<void(bool)> onDone) override;

    // A script run's switch rate_prompt_shown, when set, decides whether the
    // review is offered and the alert appears (off: it answers "Later" unseen).
    bool IsAvailable() const override;
    void RequestReviewFlow(std::function<void(bool)> onDone) override;
    void LaunchReviewFlow(std::function<void()> onDone) override;

    void Show(const NativeAlertTexts& texts, std::function<void(NativeAlertAnswer)> onAnswer) override;

    int UpdateInfoRequests() const { return _infoRequests; }
    int UpdatesStarted() const { return _updatesStarted; }
    int ReviewsShown() const { return _reviewsShown; }
    int AlertsShown() const { return _alertsShown; }
    const NativeAlertTexts& LastAlert() const { return _lastAlert; }
    // The overlay on screen (review or alert), or null.
    StoreOverlay* Overlay() const { return _overlay.Get(); }

    static Engine::SceneObject* BuildOverlay(const std::string& title, const std::string& message,
                                             const std::vector<std::string>& buttonLabels);

private:
    StoreScript _script;
    int _infoRequests = 0;
    int _updatesStarted = 0;
    int _reviewsShown = 0;
    int _alertsShown = 0;
    NativeAlertTexts _lastAlert;
    Engine::Ref<StoreOverlay> _overlay;
};

}  // namespace ZentiqSDK::StandIns
