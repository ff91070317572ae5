/*
 * Runs the banner as a series of fetches: each takes an entry from the feed, finds its video in
 * the cache or downloads it, plays it, and reveals the panel if a show is pending. Enabling, the
 * end of the feed wait, the refresh timer, a regained connection and a tap all go through Fetch,
 * and _refreshing keeps a second pass from starting while one is under way. _loaded says that
 * content is ready, and _showWhenLoaded remembers a Show that came too early. The download routine
 * is static and reaches the banner only through its two callbacks.
 */
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "sdk/crosspromo/ZentiqVideoPlayerUI.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/DeviceSupport.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

std::string LogLine(std::string_view s) {
    return Engine::Format("[ZentiqCrossPromoBanner] {0}: {1}", Engine::Time::RealTimeSinceStart(), std::string(s));
}

// Aborts and drops the request when the routine ends, also when it is stopped midway.
struct RequestHolder {
    Engine::WebRequest request;
    ~RequestHolder() { request.Release(); }
};

}  // namespace

// Copies the editor fields alone. The load state, the picked entry, the canvas group and onLoaded
// start at their defaults, so a copy never believes that it is loading or loaded. A new editor
// field has to be added here by hand.
ZentiqCrossPromoBanner::ZentiqCrossPromoBanner(const ZentiqCrossPromoBanner& other)
    : Behaviour(other),
      _autoShowWhenLoaded(other._autoShowWhenLoaded),
      _autoClearOnLoadEventHandlers(other._autoClearOnLoadEventHandlers),
      _videoPlayer(other._videoPlayer),
      _name(other._name),
      _adText(other._adText),
      _playButtonIcon(other._playButtonIcon) {}

std::string ZentiqCrossPromoBanner::CacheFilePath(std::string_view url) {
    const std::string name = CacheManager::UrlToFilePath(url);
    // An empty result tells LoadAndCacheFile to refuse the address; substr(1) on an empty name
    // would throw.
    if (name.empty()) return {};
    return CacheManager::Path() + name.substr(1);
}

void ZentiqCrossPromoBanner::Awake() {
    if (ZentiqVideoPlayerUI* view = _videoPlayer.Get()) view->GetSceneObject()->SetActive(false);
    _canvasGroup = GetSceneObject()->GetComponent<Engine::CanvasGroup>();
    // The banner's own button opens the store page.
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>()) {
        button->onClick.Add(Engine::Delegate::Of<&ZentiqCrossPromoBanner::OnClick>(this));
    }
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = false;
        group->alpha = 0.0f;
    }
}

void ZentiqCrossPromoBanner::OnEnable() {
    ZentiqCrossPromo::AddActiveBanner(this);
    StartRoutine(RefreshRoutine());
    StartRoutine(AttentionRoutine());
    ZentiqCrossPromo* promo = ZentiqCrossPromo::Current();
    if (promo != nullptr && promo->IsInitialized()) Fetch();
    // Still loaded here means either that the pick was cached or that Fetch was put off for want
    // of a connection; in the second case the previous video resumes meanwhile. While a new
    // download runs, RunFetch has already cleared _loaded and nothing is replayed.
    if (_loaded) PlayFromCache();
}

void ZentiqCrossPromoBanner::OnDisable() {
    // Stopping the routines drops a running download without calling either of its callbacks, so
    // the flag has to be cleared here or later fetches would return at once.
    _refreshing = false;
    ZentiqCrossPromo::RemoveActiveBanner(this);
    StopAllRoutines();
}

void ZentiqCrossPromoBanner::Start() { StartRoutine(WaitForFeedRoutine()); }

Engine::Routine ZentiqCrossPromoBanner::WaitForFeedRoutine() {
    co_yield Engine::WaitUntil{[] {
        ZentiqCrossPromo* promo = ZentiqCrossPromo::Current();
        return promo != nullptr && promo->IsInitialized();
    }};
    // Set before Fetch, because a cached video goes through ShowContent to InternalOnLoaded inside
    // that call. If the fetch from OnEnable is still downloading, Fetch returns at once and that
    // download's end finds the flag.
    if (_autoShowWhenLoaded) _showWhenLoaded = true;
    Fetch();
}

Engine::Routine ZentiqCrossPromoBanner::RefreshRoutine() {
    for (;;) {
        // Read again on each turn, so a changed rate applies from the next wait. Without settings
        // the period is 30 seconds.
        const ZentiqSettings* settings = Zentiq::Settings();
        const float period = settings != nullptr ? settings->crossPromoBannerRefreshRate : 30.0f;
        co_yield Engine::WaitRealSeconds{period};
        Fetch();
    }
}

Engine::Routine ZentiqCrossPromoBanner::AttentionRoutine() {
    for (;;) {
        co_yield Engine::WaitSeconds{kAttentionPeriod};
        // The tween's callbacks hold their own reference and test it at each use, since the icon
        // may be destroyed while the tween runs.
        Engine::Ref<Engine::RectTransform> icon = _playButtonIcon;
        if (!icon) continue;
        Engine::Tween t = Engine::TweenManager::Main().Punch(
            [icon] {
                const Engine::Vector2 p = icon ? icon->AnchoredPosition() : Engine::Vector2();
                return Engine::Vector3(p.x, p.y, 0.0f);
            },
            [icon](const Engine::Vector3& v) {
                if (icon) icon->SetAnchoredPosition({v.x, v.y});
            },
            Engine::Vector3(5.0f, 0.0f, 0.0f), 0.5f, 10, 1.0f);
        t.SetTarget(icon.Get());
    }
}

void ZentiqCrossPromoBanner::Fetch() {
    if (_refreshing) return;
    if (Engine::Reachability::IsReachable()) {
        RunFetch();
        return;
    }
    Log("No internet connection. Waiting...");
    if (Zentiq* z = Zentiq::Instance()) {
        // The wait can outlast the banner, so the callback holds a reference that turns null when
        // the banner is destroyed. _refreshing is not set while waiting, so other triggers can
        // still fetch.
        Engine::Ref<ZentiqCrossPromoBanner> self(this);
        z->InvokeAfterInternetConnected(
            [self] {
                if (ZentiqCrossPromoBanner* b = self.Get()) b->Fetch();
            },
            kFetchAfterConnection);
    }
}

// Finishes within the frame, apart from a download it starts.
void ZentiqCrossPromoBanner::RunFetch() {
    if (_refreshing) {
        Log("Already refreshing");
        return;
    }
    _loaded = false;
    _refreshing = true;
    ZentiqCrossPromo* promo = ZentiqCrossPromo::Current();
    const ZentiqCrossPromo::AdEntry* ad = promo != nullptr ? promo->GetRandomAd() : nullptr;
    // _refreshing stays true on this path, so until OnDisable clears it a further Fetch does
    // nothing.
    if (ad == nullptr) {
        Log("No ads. CrossPromo banner destroyed");
        Engine::Destroy(GetSceneObject());
        return;
    }
    // A copy, so the banner's entry does not depend on the feed staying loaded or on later picks
    // by other banners.
    _adInfo = *ad;
    const std::string url = _adInfo->videoFileUrl;
    if (CacheManager::IsFileExist(url)) {
        Log("Load video from cache: " + url);
        ShowContent();
        return;
    }
    Log("Load video " + url);
    Engine::Ref<ZentiqCrossPromoBanner> self(this);
    StartRoutine(LoadAndCacheFile(
        url,
        [self] {
            if (ZentiqCrossPromoBanner* b = self.Get()) b->ShowContent();
        },
        [self] {
            // _loaded stays false after a failure, and clearing this flag lets the next refresh
            // try again.
            if (ZentiqCrossPromoBanner* b = self.Get()) b->_refreshing = false;
        }));
}

// The address and callbacks are taken by value because the routine outlives the call that starts
// it. If it runs to its end, exactly one callback is called; if it is stopped midway, neither is.
Engine::Routine ZentiqCrossPromoBanner::LoadAndCacheFile(std::string url, std::function<void()> onLoaded,
                                                          std::function<void()> onFailed) {
    if (CacheManager::IsFileExist(url)) {
        onLoaded();
        co_return;
    }
    // The feed names the address: only https, only the allowed hosts, never
    // anything that is not one file of the cache.
    std::string refusal = ZentiqCrossPromo::VideoAddressRefusal(url);
    const std::string target = CacheFilePath(url);
    if (refusal.empty() && target.empty()) refusal = "not a cacheable address";
    if (!refusal.empty()) {
        LogError("File load error.\n" + refusal);
        onFailed();
        co_return;
    }
    CacheManager::CreateCacheIfNoExist();
    Engine::WebRequestOptions options;
    options.downloadPath = target;
    // The limit is 20 * 1024 * 1024 = 20,971,520 bytes; a body one byte longer ends as an error
    // and leaves no cache file.
    options.maxResponseBytes = ZentiqCrossPromo::kMaxVideoBytes;
    if (const ZentiqSettings* settings = Zentiq::Settings()) options.allowedHosts = settings->crossPromoVideoHosts;
    options.certificateHook = [](std::span<const std::uint8_t> der) {
        return LetsEncryptCertificateHandler::ValidateCertificate(der);
    };
    RequestHolder holder{Engine::WebRequests::Send(url, options)};
    co_yield holder.request.Operation();
    if (holder.request.Error().empty()) {
        onLoaded();
    } else {
        LogError("File load error.\n" + holder.request.Error());
        onFailed();
    }
}

void ZentiqCrossPromoBanner::ShowContent() {
    ClearAdHolders();
    ZentiqVideoPlayerUI* view = _videoPlayer.Get();
    if (view != nullptr) view->GetSceneObject()->SetActive(true);
    // Cleared before InternalOnLoaded, so that an onLoaded handler can call Fetch itself.
    _refreshing = false;
    if (view != nullptr && _adInfo) view->Play(CacheFilePath(_adInfo->videoFileUrl));
    InternalOnLoaded();
}

// Replays the current entry without a new pick, and without touching the name or calling onLoaded.
void ZentiqCrossPromoBanner::PlayFromCache() {
    ZentiqVideoPlayerUI* view = _videoPlayer.Get();
    if (view == nullptr || !_adInfo) return;
    view->GetSceneObject()->SetActive(true);
    view->Play(CacheFilePath(_adInfo->videoFileUrl));
}

void ZentiqCrossPromoBanner::ClearAdHolders() {
    if (ZentiqVideoPlayerUI* view = _videoPlayer.Get()) {
        view->Stop();
        view->GetSceneObject()->SetActive(false);
    }
}

void ZentiqCrossPromoBanner::InternalOnLoaded() {
    // Must come before the Show below, which would otherwise only set _showWhenLoaded again.
    _loaded = true;
    if (Engine::Text* name = _name.Get(); name != nullptr && _adInfo) {
        // One line sits left on the mid line; a name that wraps is centred.
        name->SetAlignment(Engine::TextAnchor::MiddleLeft);
        name->SetText(_adInfo->n);
        // The line count is read just below and must be that of the new text: "Alpha" gives one
        // line and stays left, a name that wraps gives two or more and is centred.
        name->ForceMeshUpdate();
        name->SetAlignment(name->LineCount() < 2 ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleCenter);
    }
    if (_showWhenLoaded) {
        _showWhenLoaded = false;
        Show();
    }
    if (onLoaded) {
        // Called through a copy, because clearing onLoaded would destroy the handler before it
        // runs. Clearing first also means that a handler set during the call is kept for the next
        // load.
        std::function<void()> action = onLoaded;
        if (_autoClearOnLoadEventHandlers) onLoaded = nullptr;
        action();
    }
}

// Before content is ready this only records the wish, which InternalOnLoaded carries out once and
// then clears.
void ZentiqCrossPromoBanner::Show() {
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (_loaded) {
        if (group != nullptr) {
            group->alpha = 1.0f;
            group->interactable = true;
        }
    } else {
        _showWhenLoaded = true;
    }
}

// Also cancels a pending Show. _loaded is left alone, so a later Show can reveal the same content
// at once.
void ZentiqCrossPromoBanner::Hide() {
    _showWhenLoaded = false;
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
    }
}

void ZentiqCrossPromoBanner::OnClick() {
    if (!_adInfo) return;
    Engine::UrlOpener::OpenURL(_adInfo->adUrl);
    if (InternalEvents::onCrossPromoBannerClick) InternalEvents::onCrossPromoBannerClick(_adInfo->n);
    // Last, since it may replace _adInfo, and the store page and the click event must be those of
    // the app that was tapped.
    Fetch();
}

void ZentiqCrossPromoBanner::Log(std::string_view s) {
    if (Zentiq::LogEnabled()) Engine::Log::Info(LogLine(s));
}

// Errors follow the same switch as other messages: with logging off, a failed load leaves no line.
void ZentiqCrossPromoBanner::LogError(std::string_view s) {
    if (Zentiq::LogEnabled()) Engine::Log::Error(LogLine(s));
}

}  // namespace ZentiqSDK
