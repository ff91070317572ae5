/*
 * Plays the store's side of updates, reviews and rate alerts from a script that is built from
 * settings or handed in by a test. Requests that need no screen go through Deliver, which queues
 * the callback on the SDK object or runs it at once. Reviews and alerts build an overlay whose
 * StoreOverlay component holds the callback, and a button, a timer or a scripted answer all end in
 * its Close, which reports once. Callers must therefore set onClosed before anything can close the
 * overlay. Scripted alert answers are used up one per alert shown.
 */
#include "sdk/standins/StoreStandIn.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::StandIns {

namespace {

// Above the game's own canvases.
constexpr int kOverlaySortingOrder = 30000;
constexpr float kPanelWidth = 560.0f;
constexpr float kPanelHeight = 320.0f;
constexpr float kButtonWidth = 200.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonGap = 24.0f;

// At the next frame on the main thread; at once when no SDK object runs the queue.
void Deliver(std::function<void()> action) {
    // With no SDK object the callback runs inside the caller's own call, so callers finish their
    // own state changes before they call this.
    if (Zentiq* z = Zentiq::Instance()) {
        z->InvokeFromThread(std::move(action));
    } else {
        action();
    }
}

// Gives null for an object with a plain transform. Stretch and Centre use the result unchecked, so
// they need objects that have a RectTransform.
Engine::RectTransform* Rect(Engine::SceneObject* o) { return dynamic_cast<Engine::RectTransform*>(o->GetTransform()); }

// Anchors on the parent's corners with a size delta of zero make the rect follow the parent's size
// exactly.
void Stretch(Engine::SceneObject* o) {
    Engine::RectTransform* r = Rect(o);
    r->SetAnchorMin({0.0f, 0.0f});
    r->SetAnchorMax({1.0f, 1.0f});
    r->SetSizeDelta({0.0f, 0.0f});
    r->SetAnchoredPosition({0.0f, 0.0f});
}

// Both anchors sit on the parent's middle, so position is an offset from that middle and size is
// the rect's full size.
void Centre(Engine::SceneObject* o, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* r = Rect(o);
    r->SetAnchorMin({0.5f, 0.5f});
    r->SetAnchorMax({0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
}

Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                    Engine::Vector2 position, Engine::Vector2 size, int fontSize) {
    auto* o = Engine::SceneObject::Create(name, parent->GetTransform(), true, true);
    Centre(o, position, size);
    auto* label = o->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color::Black());
    // Lets a click on a button's caption reach the button's image behind it.
    label->raycastTarget = false;
    return label;
}

// The returned answer means something only when known comes back true; for other words Postpone is
// a mere filler, and the caller must test known.
NativeAlertAnswer AnswerFrom(const std::string& text, bool& known) {
    known = true;
    if (text == "Rate") return NativeAlertAnswer::Rate;
    if (text == "Later") return NativeAlertAnswer::Postpone;
    known = false;
    return NativeAlertAnswer::Postpone;
}

}  // namespace

// An empty or unknown alertAnswer leaves the queue empty, which is what makes the alert wait for a
// click.
StoreScript StoreScript::FromSettings(const StoreStandInSettings& settings) {
    StoreScript script;
    script.updateInfo = settings.updateInfo;
    script.availableVersionCode = settings.availableVersionCode;
    script.reviewAvailable = settings.reviewAvailable;
    script.reviewSeconds = settings.reviewSeconds;
    if (!settings.alertAnswer.empty()) {
        bool known = false;
        const NativeAlertAnswer answer = AnswerFrom(settings.alertAnswer, known);
        if (known) {
            // The same answer every time the alert comes.
            for (int i = 0; i < 64; ++i) script.alertAnswers.push_back(answer);
        } else {
            Engine::Log::Warning("[StoreStandIn] alertAnswer '" + settings.alertAnswer +
                                 "' is neither \"Rate\" nor \"Later\"; the alert waits for a click");
        }
    }
    return script;
}

StoreScript StoreStandIn::ScriptFromSettings() {
    if (auto* settings = Engine::Resources::Load<StoreStandInSettings>("StoreStandIn")) {
        return StoreScript::FromSettings(*settings);
    }
    return {};
}

StoreStandIn::StoreStandIn(StoreScript script) : _script(std::move(script)) {
    Engine::Log::Info("[StoreStandIn] Stands in for the Android store's in-app update and review services");
}

// The result starts as a success without an update, so "none" and unknown words need no further
// change. "immediate" allows both kinds of update, "flexible" only the flexible one, and "error"
// turns the result into a failure.
void StoreStandIn::RequestAppUpdateInfo(std::function<void(const AppUpdateInfoResult&)> onDone) {
    ++_infoRequests;
    AppUpdateInfoResult result;
    result.succeeded = true;
    result.info.availability = UpdateAvailability::UpdateNotAvailable;
    if (_script.updateInfo == "immediate" || _script.updateInfo == "flexible") {
        result.info.availability = UpdateAvailability::UpdateAvailable;
        result.info.availableVersionCode = _script.availableVersionCode;
        result.info.immediateAllowed = _script.updateInfo == "immediate";
        result.info.flexibleAllowed = true;
    } else if (_script.updateInfo == "error") {
        result.succeeded = false;
        result.error = "The store is not reachable (stand-in)";
    } else if (_script.updateInfo != "none") {
        Engine::Log::Warning("[StoreStandIn] updateInfo '" + _script.updateInfo + "' is unknown; answering \"none\"");
    }
    // The result is captured by copy because the callback may run after this method has returned.
    Deliver([onDone = std::move(onDone), result] {
        if (onDone) onDone(result);
    });
}

// Reports success whatever the info and options say; they serve only the log line, and nothing is
// installed.
void StoreStandIn::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                               std::function<void(bool)> onDone) {
    ++_updatesStarted;
    Engine::Log::Info(Engine::Format("[StoreStandIn] {0} update to version {1} started",
                                     options.type == AppUpdateType::Immediate ? "Immediate" : "Flexible",
                                     info.availableVersionCode));
    Deliver([onDone = std::move(onDone)] {
        if (onDone) onDone(true);
    });
}

// The switch wins whenever it is set, even when it is off; the script's value counts only when it
// is unset.
bool StoreStandIn::IsAvailable() const {
    return Framework::Utils::ScriptHooks::Switch(Framework::Utils::ScriptHooks::kRatePromptShown)
        .value_or(_script.reviewAvailable);
}

void StoreStandIn::RequestReviewFlow(std::function<void(bool)> onDone) {
    // Read at the time of the request, so a switch changed before the callback arrives does not
    // alter this answer.
    const bool available = IsAvailable();
    Deliver([onDone = std::move(onDone), available] {
        if (onDone) onDone(available);
    });
}

void StoreStandIn::LaunchReviewFlow(std::function<void()> onDone) {
    ++_reviewsShown;
    Engine::Log::Info("[StoreStandIn] In-app review shown");
    // Without labels the overlay gets no buttons, so only its timer closes it.
    Engine::SceneObject* root = BuildOverlay("Rate this app", "In-app review (stand-in)", {});
    auto* overlay = root->GetComponent<StoreOverlay>();
    // Update takes zero as "no timer", and with no button either the review would never end. A
    // script value of 0 or less therefore becomes 0.01 seconds.
    overlay->closeAfterRealSeconds = _script.reviewSeconds > 0.0f ? _script.reviewSeconds : 0.01f;
    overlay->onClosed = [onDone = std::move(onDone)](NativeAlertAnswer) {
        if (onDone) onDone();
    };
    _overlay = overlay;
}

void StoreStandIn::Show(const NativeAlertTexts& texts, std::function<void(NativeAlertAnswer)> onAnswer) {
    // An unset switch counts as on. When it is off, neither the alert count nor the last alert
    // changes and no scripted answer is used up.
    if (!Framework::Utils::ScriptHooks::Switch(Framework::Utils::ScriptHooks::kRatePromptShown).value_or(true)) {
        // The store keeps its alert to itself: answered "Later", nothing on screen.
        Engine::Log::Info("[StoreStandIn] Native alert \"" + texts.title + "\" not shown");
        Deliver([onAnswer = std::move(onAnswer)] {
            if (onAnswer) onAnswer(NativeAlertAnswer::Postpone);
        });
        return;
    }
    ++_alertsShown;
    _lastAlert = texts;
    Engine::Log::Info("[StoreStandIn] Native alert \"" + texts.title + "\" shown");
    std::vector<std::string> labels{texts.rateButton, texts.postponeButton};
    // The reject label must come last: a button's index becomes its answer, so the order here has
    // to match the values of NativeAlertAnswer.
    if (!texts.rejectButton.empty()) labels.push_back(texts.rejectButton);
    Engine::SceneObject* root = BuildOverlay(texts.title, texts.message, labels);
    auto* overlay = root->GetComponent<StoreOverlay>();
    // Set before the scripted answer is delivered, since that may happen at once and Close would
    // then find no callback.
    overlay->onClosed = std::move(onAnswer);
    _overlay = overlay;
    if (!_script.alertAnswers.empty()) {
        const NativeAlertAnswer answer = _script.alertAnswers.front();
        _script.alertAnswers.pop_front();
        // The overlay may be gone before a queued answer runs, for instance after a click, so the
        // closure holds a Ref and checks it.
        Engine::Ref<StoreOverlay> ref(overlay);
        Deliver([ref, answer] {
            if (StoreOverlay* o = ref.Get()) o->Close(answer);
        });
    }
}

Engine::SceneObject* StoreStandIn::BuildOverlay(const std::string& title, const std::string& message,
                                                const std::vector<std::string>& buttonLabels) {
    auto* root = Engine::SceneObject::Create("StoreStandInOverlay", nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    auto* dim = Engine::SceneObject::Create("Dim", root->GetTransform(), true, true);
    Stretch(dim);
    dim->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto* panel = Engine::SceneObject::Create("Panel", root->GetTransform(), true, true);
    Centre(panel, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight});
    panel->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    Label(panel, "Title", title, {0.0f, 110.0f}, {kPanelWidth, 48.0f}, 32);
    Label(panel, "Message", message, {0.0f, 30.0f}, {kPanelWidth, 80.0f}, 22);
    auto* overlay = root->AddComponent<StoreOverlay>();
    const float count = static_cast<float>(buttonLabels.size());
    // Centres the row of buttons on the panel. Two buttons take 2 * 200 + 24 = 424 units, so their
    // centres lie at -212 + 100 = -112 and at -112 + 224 = 112. With no labels the width is
    // unused, as the loop does not run.
    const float rowWidth = count * kButtonWidth + (count - 1.0f) * kButtonGap;
    for (std::size_t i = 0; i < buttonLabels.size(); ++i) {
        auto* b = Engine::SceneObject::Create(buttonLabels[i], panel->GetTransform(), true, true);
        const float x = -rowWidth / 2.0f + kButtonWidth / 2.0f + static_cast<float>(i) * (kButtonWidth + kButtonGap);
        Centre(b, {x, -100.0f}, {kButtonWidth, kButtonHeight});
        auto* image = b->AddComponent<Engine::Image>();
        image->SetColor(Engine::Color(0.85f, 0.85f, 0.85f, 1.0f));
        auto* button = b->AddComponent<Engine::Button>();
        button->SetTargetGraphic(image);
        Label(b, "Text", buttonLabels[i], {0.0f, 0.0f}, {kButtonWidth, kButtonHeight}, 24);
        const auto answer = static_cast<NativeAlertAnswer>(i);
        button->onClick.Add(Engine::Delegate::Of(overlay, [overlay, answer] { overlay->Close(answer); },
                                                 static_cast<int>(i)));
        overlay->buttons.emplace_back(button);
    }
    return root;
}

// Only the first close counts, so a click and a timer or scripted answer cannot both report. The
// callback is moved out before the object is destroyed and is called last, so it does not depend
// on the overlay and may open another one.
void StoreOverlay::Close(NativeAlertAnswer answer) {
    if (_closed) return;
    _closed = true;
    std::function<void(NativeAlertAnswer)> callback = std::move(onClosed);
    onClosed = nullptr;
    Engine::Destroy(GetSceneObject());
    if (callback) callback(answer);
}

void StoreOverlay::Update() {
    if (closeAfterRealSeconds <= 0.0f || _closed) return;
    // Unscaled time keeps the review closing while the game is paused with a time scale of zero.
    _elapsed += Engine::Time::UnscaledDeltaTime();
    if (_elapsed >= closeAfterRealSeconds) Close(NativeAlertAnswer::Postpone);
}

}  // namespace ZentiqSDK::StandIns
