/*
 * Drives banner, interstitial and rewarded adverts through the mobile-ads SDK. SDK events may
 * arrive on another thread, so handlers post their work through AdMobUnitLink::Post, which runs it
 * on the main thread if the unit still lives; there it updates the unit, calls the wrapper's
 * callbacks and sends analytics events. A loaded view is held by its unit and has its handlers
 * attached before the loaded callback runs. Releasing a full-screen view detaches its handlers
 * before destroying it. AdUnitMakers::AdMob gives the facade the functions that build these units.
 */
#include "sdk/ads/AdMobAds.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

namespace {

constexpr const char* kMediation = "AdMob";

// Waits the given number of frames, then runs the action if the owner still lives. The parameters
// are taken by value because the coroutine outlives the call that starts it; references would
// dangle after the first yield.
Engine::Routine AfterFrames(int frames, std::weak_ptr<int> life, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) co_yield Engine::Next{};
    if (!life.expired() && action) action();
}

}  // namespace

// ---- the link ----

AdMobUnitLink::AdMobUnitLink(AdMobMediationService* service) {
    // Without a service the link stays empty, so the units test Sdk() before they ask for a view
    // or a load.
    if (service != nullptr) _sdk = service->SharedSdk();
}

// Takes the SDK weakly, so a handler stored inside the SDK does not keep it alive; if the SDK is
// gone, the action is dropped. The life token is tested when the action runs and not when it is
// posted, because the unit can be destroyed in between. That test is what lets the actions capture
// a bare this.
void AdMobUnitLink::Post(const std::weak_ptr<IMobileAdsSdk>& sdk, std::weak_ptr<int> life,
                         std::function<void()> action) {
    std::shared_ptr<IMobileAdsSdk> s = sdk.lock();
    if (!s) return;
    s->ExecuteInUpdate([life = std::move(life), action = std::move(action)] {
        if (!life.expired() && action) action();
    });
}

// Without a running analytics component the event is dropped, and the advert flow goes on as
// usual.
void AdMobUnitLink::AdEvent(GAAdAction action, GAAdType type, const std::string& placement,
                            std::optional<GAAdError> error) {
    if (AnalyticsSdkComponent* analytics = AnalyticsSdkComponent::Current()) {
        analytics->NewAdEvent(action, type, kMediation, placement, error);
    }
}

namespace {

void Revenue(const std::string& adUnit, const AdValue& value) {
    if (AnalyticsSdkComponent* analytics = AnalyticsSdkComponent::Current()) {
        analytics->ImpressionRevenue(adUnit, value.valueMicros, value.currencyCode, value.precision);
    }
}

}  // namespace

// ---- banner ----

AdMobBannerAd::AdMobBannerAd(AdMobMediationService* service, std::string adUnit)
    : BannerAd(service, kMediation, std::move(adUnit)), _link(service) {}

// The handlers capture this, and the view is shared, so it may outlive the unit. They are detached
// before Destroy; work already posted is stopped by the life token.
AdMobBannerAd::~AdMobBannerAd() {
    if (_banner) {
        _banner->OnBannerAdLoaded.Set(nullptr);
        _banner->OnBannerAdLoadFailed.Set(nullptr);
        _banner->OnAdFullScreenContentOpened.Set(nullptr);
        _banner->Destroy();
    }
}

// A view that exists is shown again without a new load, so the position counts only when the view
// is made.
void AdMobBannerAd::InternalShow(BannerAdPosition position) {
    if (_banner) {
        _banner->Show();
        return;
    }
    if (_link.Sdk() == nullptr) {
        DebugLogE("No mobile-ads SDK: no banner");
        return;
    }
    _banner = _link.Sdk()->CreateBannerView(_adUnit, position);
    if (!_banner) return;
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    _banner->OnBannerAdLoaded.Set([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] {
            // The height is worked out when the posted action runs, from the screen height at that
            // moment.
            OnAdLoadedCallback(ZentiqAdvert::GetSmartBannerHeightPixels(Engine::Screen::Height()));
            AdMobUnitLink::AdEvent(GAAdAction::Loaded, GAAdType::Banner, _adUnit);
        });
    });
    _banner->OnBannerAdLoadFailed.Set([this, sdk, life](const AdError& error) {
        // The message is copied because the error reference is good only during the handler, and
        // the action runs later.
        AdMobUnitLink::Post(sdk, life, [this, message = error.message] {
            // A new banner view is made by the next show.
            if (_banner) {
                // The view is dropped before the failure callback below, since a listener may
                // start the next show, which must find no view in order to make a new one.
                _banner->Destroy();
                _banner.reset();
            }
            AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::Banner, _adUnit);
            OnAdFailedCallback(message);
        });
    });
    // For a banner, opening full-screen content is what counts as a click.
    _banner->OnAdFullScreenContentOpened.Set([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] {
            OnAdClickedCallback();
            AdMobUnitLink::AdEvent(GAAdAction::Clicked, GAAdType::Banner, _adUnit);
        });
    });
    // Loading starts after all handlers are set, so an early result is not missed.
    _banner->LoadAd();
}

// The view is kept, so a later show brings it back without loading again.
void AdMobBannerAd::Hide() {
    BannerAd::Hide();
    if (_banner) _banner->Hide();
}

void AdMobBannerAd::Destroy() {
    BannerAd::Destroy();
    if (_banner) {
        _banner->Destroy();
        _banner.reset();
    }
}

// ---- interstitial ----

AdMobInterstitialAd::AdMobInterstitialAd(AdMobMediationService* service, std::string adUnit)
    : InterstitialAd(service, kMediation, std::move(adUnit)), _link(service) {
    // Fetching starts here and not in the base constructor: by now _link is set and a virtual call
    // reaches this class's InternalFetch.
    Fetch();
}

AdMobInterstitialAd::~AdMobInterstitialAd() { ReleaseAd(); }

// Does nothing when no view is held, so Destroy followed by the destructor is fine. The handlers
// go first, so that destroying the view cannot call back into the unit.
void AdMobInterstitialAd::ReleaseAd() {
    if (!_interstitial) return;
    _interstitial->OnAdFullScreenContentOpened.Set(nullptr);
    _interstitial->OnAdFullScreenContentClosed.Set(nullptr);
    _interstitial->OnAdFullScreenContentFailed.Set(nullptr);
    _interstitial->OnAdPaid.Set(nullptr);
    _interstitial->Destroy();
    _interstitial.reset();
}

void AdMobInterstitialAd::InternalFetch() {
    // The old view goes before the request, so IsReady is false until the new one arrives.
    ReleaseAd();
    if (_link.Sdk() == nullptr) {
        DebugLogE("No mobile-ads SDK: nothing is loaded");
        return;
    }
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    _link.Sdk()->LoadInterstitial(
        _adUnit, [this, sdk, life](std::shared_ptr<IInterstitialView> ad, std::optional<AdError> error) {
            // The lambda is mutable because it moves the view and the error out of its captures.
            AdMobUnitLink::Post(sdk, life, [this, ad = std::move(ad), error = std::move(error)]() mutable {
                OnLoaded(std::move(ad), std::move(error));
            });
        });
}

// Runs on the main thread and settles one load. The order of the tests matters: a destroyed unit
// takes nothing, then an error is reported with its own kind, then a result with neither error nor
// view counts as Unknown. What is left is a usable view.
void AdMobInterstitialAd::OnLoaded(std::shared_ptr<IInterstitialView> ad, std::optional<AdError> error) {
    // Destroy() can be called while the object lives on, which the life token does not cover; a
    // view arriving then is destroyed instead of stored.
    if (_destroyed) {
        if (ad) ad->Destroy();
        return;
    }
    if (error) {
        OnAdFailedCallback(error->message);
        AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, _adUnit,
                               AdMobMediationService::GetLatestGameAnalyticsAdError(*error));
        return;
    }
    if (!ad) {
        OnAdFailedCallback("Interstitial ad failed to load.");
        AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, _adUnit, GAAdError::Unknown);
        return;
    }
    _interstitial = std::move(ad);
    // Subscribing comes before the loaded callback, so a show started from that callback already
    // has its handlers.
    Subscribe(_interstitial);
    OnAdLoadedCallback();
    AdMobUnitLink::AdEvent(GAAdAction::Loaded, GAAdType::Interstitial, _adUnit);
}

void AdMobInterstitialAd::Subscribe(const std::shared_ptr<IInterstitialView>& ad) {
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    // The interstitial reports its Show event at the opening; the rewarded unit reports it at the
    // close.
    ad->OnAdFullScreenContentOpened.Set([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] {
            OnAdShownCallback();
            AdMobUnitLink::AdEvent(GAAdAction::Show, GAAdType::Interstitial, _adUnit);
        });
    });
    ad->OnAdFullScreenContentClosed.Set([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] { OnClosedCallback(); });
    });
    // The paid event counts as the interstitial's click; its value is the impression's revenue.
    ad->OnAdPaid.Set([this, sdk, life](const AdValue& value) {
        AdMobUnitLink::Post(sdk, life, [this, value] {
            OnAdClickedCallback();
            AdMobUnitLink::AdEvent(GAAdAction::Clicked, GAAdType::Interstitial, _adUnit);
            Revenue(_adUnit, value);
        });
    });
}

void AdMobInterstitialAd::Show() {
    // Cleared before each attempt, so that a flag left by an earlier show is not taken for this
    // one.
    _shown = false;
    if (IsLoaded() && IsReady()) {
        DebugLog("Show");
        _interstitial->Show();
        QueueShownCheck();
        return;
    }
    // The callbacks stay registered here.
    OnAdFailed().Invoke("ShowInterstitial failed!");
}

bool AdMobInterstitialAd::IsReady() const { return _interstitial && _interstitial->CanShowAd(); }

void AdMobInterstitialAd::Destroy() {
    InterstitialAd::Destroy();
    ReleaseAd();
}

// Adds the analytics event to the base's handling. No SDK error exists for a show that never
// opened, so the kind is Undefined.
void AdMobInterstitialAd::NotShownTimeout() {
    InterstitialAd::NotShownTimeout();
    AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, _adUnit, GAAdError::Undefined);
}

// Returns the unit to its empty state. The flags are cleared with the view, as a _loaded left true
// would claim an advert that was just released.
void AdMobInterstitialAd::CleanupOnShowTimeout() {
    ReleaseAd();
    _loaded = false;
    _shown = false;
    _fetching = false;
}

// ---- rewarded ----

AdMobRewardedAd::AdMobRewardedAd(AdMobMediationService* service, std::string adUnit)
    : RewardedVideoAd(service, kMediation, std::move(adUnit)), _link(service) {
    Fetch();
}

AdMobRewardedAd::~AdMobRewardedAd() { ReleaseAd(); }

void AdMobRewardedAd::ReleaseAd() {
    if (!_rewardedAd) return;
    _rewardedAd->OnAdFullScreenContentOpened.Set(nullptr);
    _rewardedAd->OnAdFullScreenContentClosed.Set(nullptr);
    _rewardedAd->OnAdFullScreenContentFailed.Set(nullptr);
    _rewardedAd->OnAdPaid.Set(nullptr);
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

// The interstitial detaches its handlers at this point; here they stay attached to the old view
// until OnLoaded releases it, so events it still sends can reach the unit.
void AdMobRewardedAd::InternalFetch() {
    // The destroyed ad stays referenced (and reads as not showable) until the next one arrives.
    if (_rewardedAd) _rewardedAd->Destroy();
    if (_link.Sdk() == nullptr) {
        DebugLogE("No mobile-ads SDK: nothing is loaded");
        return;
    }
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    _link.Sdk()->LoadRewarded(
        _adUnit, [this, sdk, life](std::shared_ptr<IRewardedView> ad, std::optional<AdError> error) {
            AdMobUnitLink::Post(sdk, life, [this, ad = std::move(ad), error = std::move(error)]() mutable {
                OnLoaded(std::move(ad), std::move(error));
            });
        });
}

// Settles a load in the same order as the interstitial's OnLoaded, also on the main thread.
void AdMobRewardedAd::OnLoaded(std::shared_ptr<IRewardedView> ad, std::optional<AdError> error) {
    if (_destroyed) {
        if (ad) ad->Destroy();
        return;
    }
    if (error) {
        OnAdFailedCallback(error->message);
        AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, _adUnit,
                               AdMobMediationService::GetLatestGameAnalyticsAdError(*error));
        return;
    }
    if (!ad) {
        OnAdFailedCallback("Rewarded ad failed to load.");
        AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, _adUnit, GAAdError::Unknown);
        return;
    }
    // The previous view is replaced only once a good one is here; after a failed load it stays
    // referenced.
    ReleaseAd();
    _rewardedAd = std::move(ad);
    Subscribe(_rewardedAd);
    OnAdLoadedCallback();
    AdMobUnitLink::AdEvent(GAAdAction::Loaded, GAAdType::RewardedVideo, _adUnit);
}

void AdMobRewardedAd::Subscribe(const std::shared_ptr<IRewardedView>& ad) {
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    ad->OnAdFullScreenContentFailed.Set([this, sdk, life](const AdError& error) {
        // The whole error is copied: the callback needs its message and the analytics event its
        // kind.
        AdMobUnitLink::Post(sdk, life, [this, error] {
            OnFailedToPlayCallback(error.message);
            AdMobUnitLink::AdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, _adUnit,
                                   AdMobMediationService::GetLatestGameAnalyticsAdError(error));
        });
    });
    // Handled where it arrives: it only logs and starts the time-on-screen timer.
    ad->OnAdFullScreenContentOpened.Set([this, sdk, life, adUnit = _adUnit, mediation = _mediation] {
        // Uses the handler's own copies of the unit id and mediation name, so the part that runs
        // on the arriving thread reads no member the main thread could be destroying.
        if (Zentiq::LogEnabled()) {
            Engine::Log::Info("[RewardedVideoAd] OnAdOpeningEvent, Mediation: " + mediation);
        }
        if (AnalyticsSdkComponent* analytics = AnalyticsSdkComponent::Current()) analytics->StartTimer(adUnit);
        // The show's open check hears of it on the main thread.
        AdMobUnitLink::Post(sdk, life, [this] { OnAdOpenedCallback(); });
    });
    ad->OnAdFullScreenContentClosed.Set([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] { OnClosedLate(); });
    });
    // Only revenue is reported here; unlike for the interstitial, the paid event is not a click.
    ad->OnAdPaid.Set([this, sdk, life](const AdValue& value) {
        AdMobUnitLink::Post(sdk, life, [this, value] { Revenue(_adUnit, value); });
    });
}

// Two frames late, so that a reward the SDK reports just after the close still counts.
void AdMobRewardedAd::OnClosedLate() {
    // The close callback runs first, then the timer stops and the Show event goes out, so
    // analytics has the reward event before the show when the reward came in time.
    auto close = [this] {
        OnAdClosedCallback();
        if (AnalyticsSdkComponent* analytics = AnalyticsSdkComponent::Current()) analytics->StopTimer(_adUnit);
        AdMobUnitLink::AdEvent(GAAdAction::Show, GAAdType::RewardedVideo, _adUnit);
    };
    // The delay needs an object to run the routine. Without one the close is handled at once: the
    // waiting time is lost, but the show still gets its close.
    if (Zentiq* sdkObject = Zentiq::Instance()) {
        sdkObject->StartRoutine(AfterFrames(kCloseDelayFrames, _life.Token(), std::move(close)));
    } else {
        close();
    }
}

// The base's Show runs in either case; the SDK part follows only if a view can be shown.
// Verification data is set before the view is shown, and empty data sets no options.
void AdMobRewardedAd::Show(const std::string& customData) {
    RewardedVideoAd::Show(customData);
    if (!(IsLoaded() && IsReady())) return;
    // Passed on as it is; never logged.
    if (!customData.empty()) _rewardedAd->SetServerSideVerificationOptions(customData);
    const std::weak_ptr<IMobileAdsSdk> sdk = _link.WeakSdk();
    const std::weak_ptr<int> life = _life.Token();
    _rewardedAd->Show([this, sdk, life] {
        AdMobUnitLink::Post(sdk, life, [this] {
            OnGotRewardCallback();
            AdMobUnitLink::AdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, _adUnit);
        });
    });
}

// Keeps time in the background out of the time-on-screen timer. It does not check whether a show
// is running, so a pause without a show still reaches analytics.
void AdMobRewardedAd::OnAppPauseChanged(bool paused) {
    AnalyticsSdkComponent* analytics = AnalyticsSdkComponent::Current();
    if (analytics == nullptr) return;
    if (paused) {
        analytics->PauseTimer(_adUnit);
    } else {
        analytics->ResumeTimer(_adUnit);
    }
}

// Asks the view instead of keeping a flag, so the answer follows the view's own state and is false
// when there is none.
bool AdMobRewardedAd::IsLoaded() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

bool AdMobRewardedAd::IsReady() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

void AdMobRewardedAd::Destroy() {
    RewardedVideoAd::Destroy();
    ReleaseAd();
}

// Releasing the view is enough for IsLoaded and IsReady, which both read it.
void AdMobRewardedAd::CleanupOnShowTimeout() { ReleaseAd(); }

// ---- the facade's makers ----

namespace {

// The cast gives null both for a missing service and for one of another kind, so one test covers
// the two.
AdMobMediationService* CurrentAdMob() {
    auto* service = dynamic_cast<AdMobMediationService*>(Zentiq::GetMediationService());
    if (service == nullptr) Engine::Log::Warning("[ZentiqAdvert] The mediation service is not AdMob's: no ad unit");
    return service;
}

}  // namespace

// Each maker returns null for another mediation type or when no AdMob service is current. The
// service is looked up when a unit is made, so the makers can be built before it exists.
AdUnitMakers AdUnitMakers::AdMob() {
    AdUnitMakers makers;
    makers.banner = [](MediationType type, const std::string& unit) -> std::unique_ptr<IBannerAd> {
        if (type != MediationType::AdMob) return nullptr;
        AdMobMediationService* service = CurrentAdMob();
        return service != nullptr ? std::make_unique<AdMobBannerAd>(service, unit) : nullptr;
    };
    makers.interstitial = [](MediationType type, const std::string& unit) -> std::unique_ptr<IInterstitialAd> {
        if (type != MediationType::AdMob) return nullptr;
        AdMobMediationService* service = CurrentAdMob();
        return service != nullptr ? std::make_unique<AdMobInterstitialAd>(service, unit) : nullptr;
    };
    makers.rewarded = [](MediationType type, const std::string& unit) -> std::unique_ptr<IRewardedAd> {
        if (type != MediationType::AdMob) return nullptr;
        AdMobMediationService* service = CurrentAdMob();
        return service != nullptr ? std::make_unique<AdMobRewardedAd>(service, unit) : nullptr;
    };
    return makers;
}

}  // namespace ZentiqSDK
