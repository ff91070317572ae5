/*
 * Plays the part of an advert network inside the game: loads, shows, rewards and errors follow
 * per-unit scripts, and adverts are drawn as overlays and banner strips. The facade and its views
 * work on one shared Core, which the views hold weakly. Requests become timed entries in Core, and
 * a main-thread tick that reposts itself raises them once their time and frame have come, in place
 * or on a worker thread. The same tick drives the single full-screen show from countdown to close.
 * Handlers can run off the main thread unless deterministic mode or a script run is on.
 */
#include "sdk/standins/AdNetworkStandIn.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/time/MainThread.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/utils/ScriptHooks.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/zentiq/OverlayUi.h"

namespace ZentiqSDK::StandIns {

namespace {

// Real time, so latencies and countdowns do not depend on the game's time scale.
double Now() { return Engine::Time::RealTimeSinceStartAsDouble(); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text must be a number: " 7 " gives 7, while "7x", an empty text and a value too large
// for int give none.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "name(N)" -> N; none when the text is not of that form.
std::optional<int> Argument(std::string_view text, std::string_view name) {
    // The length test leaves at least two characters after the name, so front and back below exist
    // and are different characters. "fail-to-show(3)" leaves "(3)" and yields 3; "fail-to-show()"
    // passes this test but fails in ParseInt on the empty number.
    if (text.size() < name.size() + 2 || text.substr(0, name.size()) != name) return std::nullopt;
    std::string_view rest = text.substr(name.size());
    if (rest.front() != '(' || rest.back() != ')') return std::nullopt;
    return ParseInt(rest.substr(1, rest.size() - 2));
}

const char* Bool(bool v) { return v ? "True" : "False"; }

const char* const kKnownAdapters[] = {
    AdMobAdapterNames::IronSource, AdMobAdapterNames::EngineAds, AdMobAdapterNames::Fan,
    AdMobAdapterNames::Applovin,   AdMobAdapterNames::Vungle,    AdMobAdapterNames::AdColony,
};

const Engine::Color kCloseDark(0.18f, 0.18f, 0.18f, 1.0f);
const Engine::Color kCloseLit(0.95f, 0.75f, 0.1f, 1.0f);
const Engine::Color kBannerColor(0.15f, 0.35f, 0.75f, 1.0f);

}  // namespace

// Step names are case-sensitive and must match in full apart from blanks at the ends. "error 3"
// gives an Error step with code 3; "error" without a number gives none, which the Core constructor
// logs.
std::optional<AdLoadStep> ParseLoadStep(std::string_view text) {
    text = Trim(text);
    if (text == "fill") return AdLoadStep{AdLoadStep::Kind::Fill, 0};
    if (text == "no-fill") return AdLoadStep{AdLoadStep::Kind::NoFill, 0};
    if (text.starts_with("error ")) {
        if (auto code = ParseInt(text.substr(6))) return AdLoadStep{AdLoadStep::Kind::Error, *code};
    }
    return std::nullopt;
}

std::optional<AdShowStep> ParseShowStep(std::string_view text) {
    text = Trim(text);
    if (text == "complete+reward") return AdShowStep{AdShowStep::Kind::CompleteReward, 0};
    if (text == "close-early") return AdShowStep{AdShowStep::Kind::CloseEarly, 0};
    if (text == "never-open") return AdShowStep{AdShowStep::Kind::NeverOpen, 0};
    if (auto code = Argument(text, "fail-to-show")) return AdShowStep{AdShowStep::Kind::FailToShow, *code};
    // A negative frame count is refused here, whereas fail-to-show accepts any int as its code.
    if (auto frames = Argument(text, "reward-after-close"); frames && *frames >= 0) {
        return AdShowStep{AdShowStep::Kind::RewardAfterClose, *frames};
    }
    return std::nullopt;
}

// ---- the shared state: scripts, timed events, the worker, the show on screen ----

struct AdNetworkStandIn::Core : std::enable_shared_from_this<Core> {
    // Must be owned by a shared_ptr: the tick and the close button hold it through weak_from_this,
    // which is still empty during construction. The constructor therefore must not schedule
    // events.
    AdNetworkConfig config;
    std::map<std::string, AdUnitScript> scripts;
    // Counts requests, not results: a load that ends in no fill or an error is counted as well.
    std::map<std::string, int> loads;
    std::map<std::string, int> shows;
    std::map<std::string, std::string> customData;
    std::vector<std::string> consentCalls;
    bool appPause = false;
    // Atomic because the paid event may be raised on the worker while PaidEvents reads the count
    // elsewhere.
    std::atomic<int> paid{0};

    // One pending event. Both limits have to be met, the time and the frame, so an event with no
    // delay still cannot fire inside the call that asked for it.
    struct Timed {
        double due = 0.0;
        std::int64_t frame = 0;  // not before this frame
        std::function<void()> raise;
        bool onMain = false;  // scene work: on the main thread whatever the mode
    };
    std::vector<Timed> timed;
    // True while a tick is posted and has not run yet, so that many requests share one tick.
    bool pumping = false;

    // The show on screen.
    struct OnScreen {
        // State of the one full-screen show. It exists from OpenOverlay until CloseOverlay, and an
        // empty onScreen means that no advert is up.
        std::string unit;
        AdShowStep step;
        bool rewarded = false;
        double startedAt = 0.0;
        // The moment the close button became usable; negative until then. PressClose and the
        // automatic close both depend on it.
        double litAt = -1.0;
        std::function<void()> pay;    // the reward (rewarded units)
        std::function<void()> close;  // raises the close
        Engine::Ref<Engine::SceneObject> overlay;
        Engine::Ref<Engine::Text> countdown;
        Engine::Ref<Engine::Image> closeImage;
        Engine::Ref<Engine::Button> closeButton;
        // Identifies the advert that owns the show. It is only compared, never dereferenced, so it
        // may outlive the view.
        const void* view = nullptr;
    };
    std::optional<OnScreen> onScreen;

    struct Strip {
        Engine::Ref<Engine::SceneObject> root;
    };
    // Strips are kept per unit, not per view, so banner views of the same unit share one strip.
    std::map<std::string, Strip> strips;
    // Weak, so that this table does not keep a view alive after the game has let go of it.
    std::map<std::string, std::weak_ptr<IBannerView>> banners;

    // The worker the platform's events come from.
    std::thread worker;
    std::thread::id workerId;
    std::mutex workMutex;
    std::condition_variable workReady;
    std::deque<std::function<void()>> work;
    bool stopping = false;

    explicit Core(AdNetworkConfig c) : config(std::move(c)) {
#ifdef __EMSCRIPTEN__
        // Forced whatever the settings say, so that events are raised within the tick and no
        // worker is started for them.
        config.deterministic = true;
#endif
        // Turns the text records into step queues. Two records with the same unit id append to one
        // script, and the later latency wins. An unknown step is logged and left out, so the steps
        // after it move up by one.
        for (const AdUnitScriptRecord& record : config.units) {
            AdUnitScript& script = scripts[record.unitId];
            script.loadLatencySeconds = record.loadLatencySeconds;
            for (const std::string& text : record.loads) {
                if (auto step = ParseLoadStep(text)) {
                    script.loads.push_back(*step);
                } else {
                    Engine::Log::Error("[AdNetworkStandIn] Unknown load step \"" + text + "\" of unit " + record.unitId);
                }
            }
            for (const std::string& text : record.shows) {
                if (auto step = ParseShowStep(text)) {
                    script.shows.push_back(*step);
                } else {
                    Engine::Log::Error("[AdNetworkStandIn] Unknown show step \"" + text + "\" of unit " + record.unitId);
                }
            }
        }
    }

    // Removes what is still on screen, then stops the worker. Events still queued for the worker
    // are dropped, as WorkerLoop checks the stop flag before it takes more work.
    ~Core() {
        for (auto& [unit, strip] : strips) {
            if (Engine::SceneObject* o = strip.root.Get()) Engine::Destroy(o);
        }
        if (onScreen) {
            if (Engine::SceneObject* o = onScreen->overlay.Get()) Engine::Destroy(o);
        }
        {
            // The flag is set under the mutex so that the worker cannot miss it between testing
            // its condition and going to sleep.
            std::lock_guard lock(workMutex);
            stopping = true;
        }
        workReady.notify_all();
        if (worker.joinable()) {
            if (std::this_thread::get_id() == workerId) {
                worker.detach();
            } else {
                worker.join();
            }
        }
    }

    // Raises an event: from the worker, or on this thread (deterministic, and
    // in a script run, whose frames must repeat).
    void Deliver(std::function<void()> raise) {
        if (config.deterministic || Framework::Utils::ScriptHooks::Scripted()) {
            raise();
            return;
        }
        {
            std::lock_guard lock(workMutex);
            // The worker is started by the first event that needs it; a run in which events are
            // raised in place never creates the thread.
            if (!worker.joinable()) {
                worker = std::thread([this] { WorkerLoop(); });
                workerId = worker.get_id();
            }
            // One queue and one worker keep the events in the order they were delivered.
            work.push_back(std::move(raise));
        }
        workReady.notify_one();
    }

    void WorkerLoop() {
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock lock(workMutex);
                workReady.wait(lock, [this] { return stopping || !work.empty(); });
                if (stopping) return;
                next = std::move(work.front());
                work.pop_front();
            }
            // Run after the lock is released: a handler may cause another Deliver, which takes the
            // same mutex and would otherwise deadlock.
            if (next) next();
        }
    }

    // An event `delay` real seconds from now, and not before `frames` frames from now.
    void At(double delay, std::function<void()> raise, int frames = 1) {
        // With a delay of 0.5 asked for at time 10.0 in frame 100, the entry is due at 10.5 and
        // not before frame 101.
        timed.push_back(Timed{Now() + delay, Engine::Time::FrameCount() + frames, std::move(raise), false});
        Pump();
    }
    // Same timing as At with one frame, but the action is run by Tick itself and not handed to the
    // worker, since it touches scene objects.
    void OnMain(double delay, std::function<void()> action) {
        timed.push_back(Timed{Now() + delay, Engine::Time::FrameCount() + 1, std::move(action), true});
        Pump();
    }

    // Posts a single tick. The weak reference keeps a posted tick from prolonging the life of
    // Core; if Core is gone by then, the tick does nothing and its pending events are lost with
    // it.
    void Pump() {
        if (pumping) return;
        pumping = true;
        std::weak_ptr<Core> self = weak_from_this();
        Engine::MainThread::Post([self] {
            if (auto core = self.lock()) core->Tick();
        });
    }

    void Tick() {
        // Cleared first, so that an event raised below can post the next tick through At.
        pumping = false;
        const double now = Now();
        const std::int64_t frame = Engine::Time::FrameCount();
        // In the order they were asked for; an event raised meanwhile waits for the next tick.
        std::vector<Timed> due;
        // Due entries are moved out before any is raised, because a handler may call At and grow
        // the list, which would invalidate the iterator.
        for (auto it = timed.begin(); it != timed.end();) {
            // The small tolerance lets an entry through whose time differs from now by no more
            // than rounding.
            if (it->due <= now + 1e-9 && it->frame <= frame) {
                due.push_back(std::move(*it));
                it = timed.erase(it);
            } else {
                ++it;
            }
        }
        for (Timed& t : due) {
            if (!t.raise) continue;
            if (t.onMain) {
                t.raise();
            } else {
                Deliver(std::move(t.raise));
            }
        }
        // The overlay comes after the timed events, so an opened event that is due in this tick is
        // raised ahead of a reward or close that the tick produces.
        UpdateShow(now);
        // The tick keeps itself going only while something is pending or on screen; otherwise the
        // next At, OnMain or OpenOverlay starts it again.
        if (!timed.empty() || onScreen) Pump();
    }

    // Takes the unit's next step and uses it up. A unit without a script, or with its script used
    // up, gets the default step on each further load. The lookup also creates an empty script for
    // an unknown unit.
    AdLoadStep NextLoad(const std::string& unit) {
        ++loads[unit];
        AdUnitScript& script = scripts[unit];
        if (script.loads.empty()) return {};
        AdLoadStep step = script.loads.front();
        script.loads.pop_front();
        return step;
    }

    // Works as NextLoad does, on the show steps; StartShow calls it only for an advert that can be
    // shown.
    AdShowStep NextShow(const std::string& unit) {
        ++shows[unit];
        AdUnitScript& script = scripts[unit];
        if (script.shows.empty()) return {};
        AdShowStep step = script.shows.front();
        script.shows.pop_front();
        return step;
    }

    // ---- the overlay ----

    void OpenOverlay(OnScreen show) {
        // Only one show can be up at a time. One that is still open is removed without its close
        // event.
        CloseOverlay();
        Engine::SceneObject* root = Engine::SceneObject::Create("AdShowStandIn", nullptr, true, true);
        // The advert stays up when the game loads another scene meanwhile.
        Engine::SceneManager::SurviveSceneLoads(root);
        show.overlay = root;
        OverlayUi::MakeCanvas(*root, AdNetworkStandIn::kOverlaySortingOrder);
        OverlayUi::MakeDim(root->GetTransform(), 0.85f);
        Engine::Image* caption = OverlayUi::MakePanel(root->GetTransform(), "Unit", {0.0f, 80.0f}, {900.0f, 80.0f},
                                                      Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        OverlayUi::MakeLabel(caption->GetTransform(), (show.rewarded ? "Rewarded advert " : "Interstitial advert ") + show.unit,
                             30, Engine::Color::White());
        Engine::Image* counter = OverlayUi::MakePanel(root->GetTransform(), "Countdown", {0.0f, -20.0f},
                                                      {300.0f, 100.0f}, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        show.countdown = OverlayUi::MakeLabel(counter->GetTransform(), "", 64, Engine::Color::White());
        Engine::Button* close =
            OverlayUi::MakeButton(root->GetTransform(), "Close", "X", {580.0f, 300.0f}, {80.0f, 80.0f}, kCloseDark);
        // Its own colours show the state: no tint of the engine's.
        close->transition = Engine::Selectable::Transition::None;
        // Not usable until UpdateShow sees the countdown run out; PressClose checks the same
        // condition for calls that do not come from the button.
        close->SetInteractable(false);
        show.closeButton = close;
        show.closeImage = close->GetSceneObject()->GetComponent<Engine::Image>();
        std::weak_ptr<Core> self = weak_from_this();
        close->onClick.Add(Engine::Delegate::Of(root, [self] {
            if (auto core = self.lock()) core->PressClose();
        }));
        onScreen = std::move(show);
        // Fills in the countdown text at once instead of leaving the label empty until the next
        // tick.
        UpdateShow(Now());
        Pump();
    }

    // Removes the overlay and forgets the show without raising anything. Finish is the path that
    // raises the close.
    void CloseOverlay() {
        if (!onScreen) return;
        if (Engine::SceneObject* o = onScreen->overlay.Get()) Engine::Destroy(o);
        onScreen.reset();
    }

    // Advances the show by one tick: closes it early if scripted, updates the number, lights the
    // button once, and closes by itself when no tap is awaited.
    void UpdateShow(double now) {
        if (!onScreen) return;
        OnScreen& s = *onScreen;
        const double elapsed = now - s.startedAt;
        const double countdown = static_cast<double>(config.countdownSeconds);
        // Half the countdown is the point of an early close: with countdownSeconds at 5 it comes
        // 2.5 seconds after the start, before the button lights and without a reward.
        if (s.step.kind == AdShowStep::Kind::CloseEarly && elapsed >= countdown * 0.5) {
            Finish(false);
            return;
        }
        const double left = std::max(0.0, countdown - elapsed);
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the countdown is over.
        if (Engine::Text* t = s.countdown.Get()) t->SetText(Engine::Format("{0}", static_cast<int>(std::ceil(left))));
        // The test of litAt makes this block run once per show, which also keeps the reward from
        // being delivered on each later tick.
        if (left <= 0.0 && s.litAt < 0.0) {
            s.litAt = now;
            if (Engine::Image* image = s.closeImage.Get()) image->SetColor(kCloseLit);
            if (Engine::Button* button = s.closeButton.Get()) button->SetInteractable(true);
            // The reward pays once the countdown has run out.
            if (s.rewarded && s.step.kind == AdShowStep::Kind::CompleteReward && s.pay) Deliver(s.pay);
        }
        // Without waitForTap the show ends by itself. With headlessCloseAfterMs at 500 and the
        // button lit at 15.0, it closes on the first tick at or after 15.5.
        if (s.litAt >= 0.0 && !config.waitForTap &&
            now - s.litAt >= static_cast<double>(config.headlessCloseAfterMs) / 1000.0) {
            Finish(true);
        }
    }

    void PressClose() {
        if (!onScreen || onScreen->litAt < 0.0) return;
        Finish(true);
    }

    // ranOut tells whether the countdown was completed; it is false for an early close, which
    // therefore never pays.
    void Finish(bool ranOut) {
        // The show is moved into a local because CloseOverlay resets onScreen, while its callbacks
        // are needed afterwards. A handler run by the close thus finds no show on screen and may
        // start another.
        OnScreen s = std::move(*onScreen);
        CloseOverlay();
        if (s.close) Deliver(s.close);
        if (ranOut && s.rewarded && s.step.kind == AdShowStep::Kind::RewardAfterClose && s.pay) {
            // At least one frame passes between close and reward: a scripted value of 0 waits one
            // frame, a value of 3 waits three.
            At(0.0, s.pay, std::max(1, s.step.value));
        }
    }

    // A destroyed advert takes its overlay with it, without events.
    void DropShowOf(const void* view) {
        // The view is compared so that destroying an older advert leaves the overlay of another
        // one alone.
        if (onScreen && onScreen->view == view) CloseOverlay();
    }

    // ---- the banner strip ----

    void ShowStrip(const std::string& unit, BannerAdPosition position) {
        // Builds the strip on first use and afterwards only reactivates it. The position counts at
        // creation alone, so a different one has no effect until DestroyStrip has removed the
        // strip.
        Strip& strip = strips[unit];
        Engine::SceneObject* root = strip.root.Get();
        if (root == nullptr) {
            root = Engine::SceneObject::Create("BannerStandIn", nullptr, true, true);
            Engine::SceneManager::SurviveSceneLoads(root);
            strip.root = root;
            // Pixels as they are: the strip is as high as the platform's banner.
            auto* canvas = root->AddComponent<Engine::Canvas>();
            canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
            canvas->sortingOrder = AdNetworkStandIn::kBannerSortingOrder;
            Engine::SceneObject* bar = Engine::SceneObject::Create("Strip", root->GetTransform(), true, true);
            Engine::RectTransform& rt = *bar->GetRectTransform();
            // The same y serves anchors and pivot: 1 hangs the bar from the top edge, 0 stands it
            // on the bottom. The anchors span the full width, so the width in the size delta is 0.
            const float y = position == BannerAdPosition::Top ? 1.0f : 0.0f;
            rt.SetAnchorMin({0.0f, y});
            rt.SetAnchorMax({1.0f, y});
            rt.SetPivot({0.5f, y});
            rt.SetAnchoredPosition({0.0f, 0.0f});
            rt.SetSizeDelta({0.0f, ZentiqAdvert::GetSmartBannerHeightPixels(Engine::Screen::Height())});
            auto* image = bar->AddComponent<Engine::Image>();
            image->SetColor(kBannerColor);
            // Pointer input passes through the bar's image to what lies below; clicks are
            // simulated with ClickBanner.
            image->raycastTarget = false;
            OverlayUi::MakeLabel(bar->GetTransform(), "Banner " + unit, 20, Engine::Color::White());
        }
        root->SetActive(true);
    }

    // The object is kept, so a later ShowStrip brings back the same strip.
    void HideStrip(const std::string& unit) {
        auto it = strips.find(unit);
        if (it == strips.end()) return;
        if (Engine::SceneObject* o = it->second.root.Get()) o->SetActive(false);
    }

    void DestroyStrip(const std::string& unit) {
        auto it = strips.find(unit);
        if (it == strips.end()) return;
        if (Engine::SceneObject* o = it->second.root.Get()) Engine::Destroy(o);
        strips.erase(it);
    }
};

namespace {

using Core = AdNetworkStandIn::Core;

AdError ErrorOf(int code, std::string message) { return AdError{code, std::move(message)}; }

// A banner whose strip appears only when two things hold: a load has filled and the view is wanted
// visible. They may come in either order, and the view starts out as visible.
class BannerView final : public IBannerView, public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<Core> core, std::string unit, BannerAdPosition position)
        : _core(std::move(core)), _unit(std::move(unit)), _position(position) {}
    void LoadAd() override;
    void Show() override {
        // Remembered even before a load has filled, so that the fill can show the strip later.
        // Hide works the same way: called early, it keeps the fill from showing anything.
        _visible = true;
        if (auto core = _core.lock(); core && _filled && !_destroyed) core->ShowStrip(_unit, _position);
    }
    void Hide() override {
        _visible = false;
        if (auto core = _core.lock()) core->HideStrip(_unit);
    }
    void Destroy() override {
        _destroyed = true;
        if (auto core = _core.lock()) core->DestroyStrip(_unit);
    }
    void Click() {
        // Raised directly on the caller's thread, not through Deliver.
        if (_filled && !_destroyed) OnAdFullScreenContentOpened.Raise();
    }

private:
    std::weak_ptr<Core> _core;
    std::string _unit;
    BannerAdPosition _position;
    bool _destroyed = false;
    bool _filled = false;
    bool _visible = true;
};

void BannerView::LoadAd() {
    auto core = _core.lock();
    if (!core || _destroyed) return;
    // The view that loaded last is the one ClickBanner reaches for this unit.
    core->banners[_unit] = weak_from_this();
    const AdLoadStep step = core->NextLoad(_unit);
    const double latency = core->scripts[_unit].loadLatencySeconds;
    std::weak_ptr<BannerView> self = weak_from_this();
    if (step.kind == AdLoadStep::Kind::Fill) {
        // The strip is scene content: it appears on the main thread.
        core->OnMain(latency, [self] {
            auto view = self.lock();
            if (!view || view->_destroyed) return;
            view->_filled = true;
            if (view->_visible) view->Show();
        });
    }
    // Holds the view weakly: a banner released by the game during the latency raises nothing.
    core->At(latency, [self, step] {
        auto view = self.lock();
        if (!view) return;
        if (step.kind == AdLoadStep::Kind::Fill) {
            view->OnBannerAdLoaded.Raise();
        } else {
            view->OnBannerAdLoadFailed.Raise(step.kind == AdLoadStep::Kind::NoFill
                                                 ? ErrorOf(3, "No fill.")
                                                 : ErrorOf(step.code, Engine::Format("Load error {0}.", step.code)));
        }
    });
}

// A script run's switches, read on the main thread when a full-screen unit
// decides; unset, the unit's own script holds.
//   rewarded_available / interstitial_shown   off: no loaded advert of that kind is ready;
//                                             on: loads fill and a show runs to its end
//   rewarded_ok                               on: a rewarded show pays; off: it closes early
std::optional<bool> AvailabilitySwitch(bool rewarded) {
    using Framework::Utils::ScriptHooks;
    return ScriptHooks::Switch(rewarded ? ScriptHooks::kRewardedAvailable : ScriptHooks::kInterstitialShown);
}

// Lets a script run override the unit's own show step. For rewarded units rewarded_ok decides
// first, whatever the step was. With only the availability switch on, the step becomes the default
// one, except that a rewarded unit scripted to close early keeps doing so.
AdShowStep SwitchedShow(AdShowStep step, bool rewarded) {
    using Framework::Utils::ScriptHooks;
    if (rewarded) {
        if (const auto ok = ScriptHooks::Switch(ScriptHooks::kRewardedOk)) {
            return AdShowStep{*ok ? AdShowStep::Kind::CompleteReward : AdShowStep::Kind::CloseEarly, 0};
        }
    }
    if (const auto available = AvailabilitySwitch(rewarded); available && *available) {
        if (step.kind != AdShowStep::Kind::CloseEarly || !rewarded) return AdShowStep{};
    }
    return step;
}

// What an interstitial and a rewarded advert share: readiness and the show's script.
template <typename Base>
class FullScreenView : public Base, public std::enable_shared_from_this<FullScreenView<Base>> {
public:
    FullScreenView(std::weak_ptr<Core> core, std::string unit, bool rewarded)
        : _core(std::move(core)), _unit(std::move(unit)), _rewarded(rewarded) {}
    // An advert is good for one show. The switch is read on each call, so readiness can change
    // during a run, and switching it off hides an advert that has already loaded.
    bool CanShowAd() const override {
        if (const auto available = AvailabilitySwitch(_rewarded); available && !*available) return false;
        return !_destroyed && !_used;
    }
    void Destroy() override {
        _destroyed = true;
        // Takes the overlay down if this advert is on screen, with no close event and no reward.
        if (auto core = _core.lock()) core->DropShowOf(this);
    }

protected:
    void StartShow(std::function<void()> pay) {
        auto core = _core.lock();
        // A refused show returns before NextShow, so it neither counts nor uses up a script step.
        if (!core || !CanShowAd()) return;
        // Set before the step is chosen: an advert that never opens or fails to show is spent all
        // the same and has to be loaded again.
        _used = true;
        const AdShowStep step = SwitchedShow(core->NextShow(_unit), _rewarded);
        std::weak_ptr<FullScreenView> self = this->weak_from_this();
        switch (step.kind) {
            case AdShowStep::Kind::NeverOpen:
                // No event at all follows, which lets the game's handling of a show that stays
                // silent be tried out.
                return;
            case AdShowStep::Kind::FailToShow:
                core->At(0.0, [self, code = step.value] {
                    if (auto view = self.lock()) {
                        view->OnAdFullScreenContentFailed.Raise(
                            ErrorOf(code, Engine::Format("Fail to show, code {0}.", code)));
                    }
                });
                return;
            default:
                break;
        }
        const std::weak_ptr<Core> weakCore = _core;
        // Scheduled before the overlay opens and raised from the next frame on. The paid event
        // follows the opened one directly; it reports advert revenue and has nothing to do with
        // the player's reward.
        core->At(0.0, [self, weakCore] {
            auto view = self.lock();
            if (!view) return;
            view->OnAdFullScreenContentOpened.Raise();
            if (auto c = weakCore.lock()) {
                AdValue value{c->config.paidValueMicros, c->config.paidCurrency, c->config.paidPrecision};
                ++c->paid;
                view->OnAdPaid.Raise(value);
            }
        });
        Core::OnScreen show;
        show.unit = _unit;
        show.step = step;
        show.rewarded = _rewarded;
        show.startedAt = Engine::Time::RealTimeSinceStartAsDouble();
        show.view = this;
        // Left empty for interstitials, which pass nullptr; the places that pay test for that.
        if (pay) show.pay = std::move(pay);
        show.close = [self] {
            if (auto view = self.lock()) view->OnAdFullScreenContentClosed.Raise();
        };
        core->OpenOverlay(std::move(show));
    }

    std::weak_ptr<Core> _core;
    std::string _unit;
    bool _rewarded;
    bool _destroyed = false;
    bool _used = false;
};

class InterstitialView final : public FullScreenView<IInterstitialView> {
public:
    using FullScreenView::FullScreenView;
    void Show() override { StartShow(nullptr); }
};

class RewardedView final : public FullScreenView<IRewardedView> {
public:
    using FullScreenView::FullScreenView;
    void Show(std::function<void()> onUserEarnedReward) override {
        // Shared by all copies of the callback: the function is copied when it is delivered, so a
        // flag held by value would not be seen by the other copies.
        auto paid = std::make_shared<bool>(false);
        // The reward is raised once at most.
        StartShow([fn = std::move(onUserEarnedReward), paid] {
            if (*paid) return;
            *paid = true;
            if (fn) fn();
        });
    }
    void SetServerSideVerificationOptions(const std::string& customData) override {
        if (auto core = _core.lock()) core->customData[_unit] = customData;
    }
};

// Shared path of both full-screen kinds. The step and the latency are fixed at the time of the
// request, while the view is created when the event is raised and only for a fill. On failure
// onLoaded gets a null view and an error.
template <typename View, typename Done>
void Load(const std::shared_ptr<Core>& core, const std::string& unit, bool rewarded, Done onLoaded) {
    AdLoadStep step = core->NextLoad(unit);
    // The script step has been taken already, so a switched load still counts and moves the unit's
    // script on.
    if (const auto available = AvailabilitySwitch(rewarded); available && *available) step = AdLoadStep{};
    // The closure is stored inside Core, so a strong reference here would make Core keep itself
    // alive until the event was raised.
    std::weak_ptr<Core> weakCore = core;
    core->At(core->scripts[unit].loadLatencySeconds, [weakCore, unit, rewarded, step, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        switch (step.kind) {
            case AdLoadStep::Kind::Fill:
                onLoaded(std::make_shared<View>(weakCore, unit, rewarded), std::nullopt);
                break;
            case AdLoadStep::Kind::NoFill:
                onLoaded(nullptr, ErrorOf(3, "No fill."));
                break;
            case AdLoadStep::Kind::Error:
                onLoaded(nullptr, ErrorOf(step.code, Engine::Format("Load error {0}.", step.code)));
                break;
        }
    });
}

}  // namespace

// ---- the facade ----

AdNetworkStandIn::AdNetworkStandIn(AdNetworkConfig config) : _core(std::make_shared<Core>(std::move(config))) {}

AdNetworkStandIn::~AdNetworkStandIn() = default;

std::shared_ptr<AdNetworkStandIn> AdNetworkStandIn::FromSettings() {
    if (auto* settings = Engine::Resources::Load<AdNetworkStandInSettings>(AdNetworkStandInSettings::AssetName)) {
        // The settings are copied, so changes made later through Config() do not reach the loaded
        // asset. Without an asset the default configuration is used.
        return std::make_shared<AdNetworkStandIn>(static_cast<const AdNetworkConfig&>(*settings));
    }
    return std::make_shared<AdNetworkStandIn>();
}

std::shared_ptr<IMobileAdsSdk> MakeAdNetworkStandIn() { return AdNetworkStandIn::FromSettings(); }

void AdNetworkStandIn::SetiOSAppPauseOnBackground(bool pause) { _core->appPause = pause; }

void AdNetworkStandIn::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    InitializationStatus status;
    // With no adapters configured, the known ones are all reported as ready. The status is
    // assembled now and captured by value, so adapter changes during the latency do not show in
    // it.
    if (_core->config.adapters.empty()) {
        for (const char* name : kKnownAdapters) status.adapters[name] = AdapterStatus{AdapterState::Ready, "Ready."};
    } else {
        for (const AdapterRecord& a : _core->config.adapters) {
            status.adapters[a.name] = AdapterStatus{a.ready ? AdapterState::Ready : AdapterState::NotReady, a.description};
        }
    }
    _core->At(_core->config.initLatencySeconds, [status, onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized(status);
    });
}

std::shared_ptr<IBannerView> AdNetworkStandIn::CreateBannerView(const std::string& adUnit, BannerAdPosition position) {
    return std::make_shared<BannerView>(_core, adUnit, position);
}

void AdNetworkStandIn::LoadInterstitial(const std::string& adUnit, InterstitialLoaded onLoaded) {
    Load<InterstitialView>(_core, adUnit, false, std::move(onLoaded));
}

void AdNetworkStandIn::LoadRewarded(const std::string& adUnit, RewardedLoaded onLoaded) {
    Load<RewardedView>(_core, adUnit, true, std::move(onLoaded));
}

// Posted directly and not through Core, so neither the tick nor the deterministic setting affects
// it.
void AdNetworkStandIn::ExecuteInUpdate(std::function<void()> action) { Engine::MainThread::Post(std::move(action)); }

void AdNetworkStandIn::SetIronSourceConsent(bool consent) {
    _core->consentCalls.push_back(std::string("IronSource.SetConsent(") + Bool(consent) + ")");
}

void AdNetworkStandIn::SetEngineAdsConsentMetaData(const std::string& key, bool value) {
    _core->consentCalls.push_back("EngineAds.SetMetaData(" + key + ", " + Bool(value) + ")");
}

// Creates an empty script for a new unit. Changes apply to the loads and shows that follow, as
// steps are taken from the front at each request.
AdUnitScript& AdNetworkStandIn::Script(const std::string& adUnit) { return _core->scripts[adUnit]; }
// Affects the events raised from now on; those already in the worker's queue are still raised
// there.
void AdNetworkStandIn::SetDeterministic(bool on) {
#ifdef __EMSCRIPTEN__
    on = true;
#endif
    _core->config.deterministic = on;
}
// Countdown, close and paid values are read when they are needed, so edits take effect even during
// a show. The units list is read only in the constructor; use Script() to change steps later.
AdNetworkConfig& AdNetworkStandIn::Config() { return _core->config; }
const std::vector<std::string>& AdNetworkStandIn::ConsentCalls() const { return _core->consentCalls; }
bool AdNetworkStandIn::AppPauseOnBackground() const { return _core->appPause; }
int AdNetworkStandIn::Loads(const std::string& adUnit) const {
    auto it = _core->loads.find(adUnit);
    return it != _core->loads.end() ? it->second : 0;
}
int AdNetworkStandIn::Shows(const std::string& adUnit) const {
    auto it = _core->shows.find(adUnit);
    return it != _core->shows.end() ? it->second : 0;
}
// Counts shows that raised the paid event, which leaves out those that never open or fail to show.
int AdNetworkStandIn::PaidEvents() const { return _core->paid; }
std::optional<std::string> AdNetworkStandIn::LastCustomData(const std::string& adUnit) const {
    auto it = _core->customData.find(adUnit);
    if (it == _core->customData.end()) return std::nullopt;
    return it->second;
}
// Null when no show is up. The object belongs to the show and goes away with it, so it should not
// be kept.
Engine::SceneObject* AdNetworkStandIn::Overlay() const {
    return _core->onScreen ? _core->onScreen->overlay.Get() : nullptr;
}
Engine::SceneObject* AdNetworkStandIn::BannerStrip(const std::string& adUnit) const {
    auto it = _core->strips.find(adUnit);
    return it != _core->strips.end() ? it->second.root.Get() : nullptr;
}
void AdNetworkStandIn::PressClose() { _core->PressClose(); }
void AdNetworkStandIn::ClickBanner(const std::string& adUnit) {
    auto it = _core->banners.find(adUnit);
    if (it == _core->banners.end()) return;
    // The cast relies on BannerView::LoadAd being what fills this table. A view that the game has
    // released locks to null and the click is ignored.
    if (auto view = std::static_pointer_cast<BannerView>(it->second.lock())) view->Click();
}

}  // namespace ZentiqSDK::StandIns
