#pragma once
// The load, retry, show-check and callback rules every ad unit shares,
// whatever the mediation: BannerAd<T>, InterstitialAd<T>, RewardedVideoAd<T>
// with the mediation service type T. A concrete unit supplies the calls into
// the ads SDK and reports the SDK's events (on the main thread) through the
// *Callback operations.
//
// Load retries: each unit has its own table 2, 2, 3, 3, 3, 5, 5, 10, 10, 20 s,
// then stays at 20; a load that fails offline waits for the connection plus
// U[0.5, 1.5) s instead and does not advance the table; a success restarts it.
// At most one delayed or deferred fetch waits at a time.
//
// Waits run on the SDK object (real time); without one they are dropped with
// a warning.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Format.h"
#include "engine/time/Routine.h"
#include "sdk/ads/AdInterfaces.h"

namespace ZentiqSDK::AdWrapperDetail {

constexpr std::array<int, 10> kDelaysOnLoadingFailed{2, 2, 3, 3, 3, 5, 5, 10, 10, 20};

// A unit's own walk down the failed-load table: each failure takes the next
// wait, the last one repeats, a good load starts it over.
struct FailedLoadDelays {
    int Next() {
        const int delay = kDelaysOnLoadingFailed[index];
        if (index + 1 < kDelaysOnLoadingFailed.size()) ++index;
        return delay;
    }
    void Reset() { index = 0; }
    std::size_t index = 0;
};

bool HasInternet();
bool LogEnabled();
void Info(const std::string& line);
void Error(const std::string& line);
// On the SDK object after `delay` real seconds; an empty handle without one.
Engine::RoutineHandle After(float delay, std::function<void()> action);
void Stop(Engine::RoutineHandle& handle);
// Once the device is connected (checked each frame), then `delay` real seconds more.
void WhenConnected(float delay, std::function<void()> action);
float ReconnectDelay();
// "[<kind>] <message>, Mediation: <mediation>": the information only while
// ad logging is on, the error always.
inline void UnitInfo(const char* kind, const std::string& mediation, const std::string& message) {
    if (LogEnabled()) Info(Engine::Format("[{0}] {2}, Mediation: {1}", kind, mediation, message));
}
inline void UnitError(const char* kind, const std::string& mediation, const std::string& message) {
    Error(Engine::Format("[{0}] {2}, Mediation: {1}", kind, mediation, message));
}

}  // namespace ZentiqSDK::AdWrapperDetail

namespace ZentiqSDK {

// A flag that tells a pending call whether its unit still exists.
class UnitLife {
public:
    std::weak_ptr<int> Token() const { return _life; }

private:
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

// A unit's one waiting fetch, delayed or deferred until the device is
// connected: a second request while one waits is dropped, and a unit gone by
// then is not called.
class PendingFetch {
public:
    // `fetch` after `delay` real seconds.
    void After(float delay, const UnitLife& life, std::function<void()> fetch) {
        if (_queued) return;
        _queued = true;
        AdWrapperDetail::After(delay, Guarded(life, std::move(fetch)));
    }
    // `fetch` once the device is connected, then the reconnect delay more.
    void WhenConnected(const UnitLife& life, std::function<void()> fetch) {
        if (_queued) return;
        _queued = true;
        AdWrapperDetail::WhenConnected(AdWrapperDetail::ReconnectDelay(), Guarded(life, std::move(fetch)));
    }

private:
    std::function<void()> Guarded(const UnitLife& life, std::function<void()> fetch) {
        return [this, token = life.Token(), fetch = std::move(fetch)] {
            if (token.expired()) return;
            _queued = false;
            fetch();
        };
    }

    bool _queued = false;
};

template <typename T>
class BannerAd : public IBannerAd {
public:
    AdCallback<>& OnAdClicked() override { return _onAdClicked; }
    AdCallback<>& OnAdFailed() override { return _onAdFailed; }
    AdCallback<float>& OnAdShown() override { return _onAdShown; }

    void Show(BannerAdPosition position) override {
        DebugLog("Show");
        _bannerAdPosition = position;
        if (AdWrapperDetail::HasInternet()) {
            _shouldShow = false;
            _waitingConnection = false;
            InternalShow(position);
            return;
        }
        if (_waitingConnection) {
            DebugLog("[BannerAd] Already waiting for internet connection " + _adUnit);
            return;
        }
        DebugLog("[BannerAd] No internet connection. Add to queue... " + _adUnit);
        _shouldShow = true;
        _waitingConnection = true;
        AdWrapperDetail::WhenConnected(0.0f, [this, life = _life.Token()] {
            if (!life.expired()) ShowWhenInternetConnected();
        });
    }
    void Hide() override {
        DebugLog("Hide");
        _shouldShow = false;
    }
    void Destroy() override {
        DebugLog("Destroy");
        _shouldShow = false;
        UnregisterEvents();
    }
    virtual void RegisterEvents() { DebugLog("RegisterEvents"); }
    virtual void UnregisterEvents() {
        DebugLog("UnregisterEvents");
        _onAdShown.Clear();
        _onAdClicked.Clear();
        _onAdFailed.Clear();
    }

    const std::string& AdUnit() const { return _adUnit; }
    T* Service() const { return service; }

protected:
    BannerAd(T* service_, std::string mediation, std::string adUnit)
        : service(service_), _adUnit(std::move(adUnit)), _mediation(std::move(mediation)) {
        DebugLog("[BannerAd] Creating banner for ad unit " + _adUnit);
    }
    virtual void InternalShow(BannerAdPosition position) = 0;

    void ShowWhenInternetConnected() {
        if (!_waitingConnection) return;
        _waitingConnection = false;
        if (_shouldShow) {
            DebugLog("[BannerAd] Internet connected, show for ad unit " + _adUnit);
            _shouldShow = false;
            InternalShow(_bannerAdPosition);
        }
    }
    void OnAdFailedCallback(const std::string& errorMsg) {
        DebugLog("OnAdFailedCallback, error: " + errorMsg);
        _onAdFailed.Invoke();
    }
    void OnAdLoadedCallback(float height) {
        DebugLog(Engine::Format("OnAdLoadedCallback, height: {0}", height));
        // A displayed-callback runs once per registration.
        _onAdShown.Take().Invoke(height);
    }
    void OnAdClickedCallback() {
        DebugLog("OnAdClickedCallback");
        _onAdClicked.Invoke();
    }
    void DebugLog(const std::string& message) const {
        if (AdWrapperDetail::LogEnabled()) {
            AdWrapperDetail::Info(Engine::Format("[BannerAd] {2}, AdUnit: {1}, Mediation: {0}", _mediation, _adUnit, message));
        }
    }
    void DebugLogE(const std::string& message) const { AdWrapperDetail::UnitError("BannerAd", _mediation, message); }

    T* service;
    std::string _adUnit;
    std::string _mediation;
    bool _shouldShow = false;
    bool _waitingConnection = false;
    BannerAdPosition _bannerAdPosition = BannerAdPosition::Bottom;
    UnitLife _life;

private:
    AdCallback<> _onAdClicked;
    AdCallback<> _onAdFailed;
    AdCallback<float> _onAdShown;
};

template <typename T>
class InterstitialAd : public IInterstitialAd {
public:
    static constexpr float CHECK_SHOWN_DELAY = 5.0f;

    ~InterstitialAd() override { AdWrapperDetail::Stop(_waitingForShownCheck); }

    AdCallback<>& OnComplete() override { return _onComplete; }
    AdCallback<const std::string&>& OnAdFailed() override { return _onAdFailed; }
    AdCallback<> OnAdClicked;
    AdCallback<> OnAdLoaded;

    bool IsLoaded() const override { return _loaded; }
    // Destroyed is final. A show in progress first fails, so its caller hears an end.
    void Destroy() override {
        DebugLog("Destroy");
        StopQueuedShownCheck();
        if (_showing) {
            _showing = false;
            AdCallback<const std::string&> failed = _onAdFailed.Take();
            NullifyCallbacks();
            failed.Invoke("Ad unit destroyed during the show");
        }
        _destroyed = true;
        NullifyCallbacks();
    }

    void Fetch() {
        if (_destroyed || _loaded) return;
        DebugLog("Fetch");
        if (_fetching) {
            DebugLog("Can't fetch already loading");
            return;
        }
        if (AdWrapperDetail::HasInternet()) {
            _loaded = false;
            _fetching = true;
            InternalFetch();
        } else {
            DebugLog("Will be fetched after internet connected");
            DeferFetchUntilConnected();
        }
    }
    void Fetch(float delay) {
        _pendingFetch.After(delay, _life, [this] { Fetch(); });
    }

    const std::string& AdUnit() const { return _adUnit; }
    bool IsShowing() const { return _showing; }
    bool IsFetching() const { return _fetching; }
    bool IsDestroyed() const { return _destroyed; }
    T* Service() const { return service; }

protected:
    InterstitialAd(T* service_, std::string mediation, std::string adUnit)
        : service(service_), _adUnit(std::move(adUnit)), _mediation(std::move(mediation)) {
        DebugLog("Creating an interstitial for ad unit " + _adUnit);
    }

    virtual void InternalFetch() = 0;
    virtual void NotShownTimeout() { DebugLogE("Ads is not shown in 5 seconds"); }
    virtual void CleanupOnShowTimeout() {}

    void Complete() {
        _showing = false;
        _loaded = false;
        AdCallback<> complete = _onComplete.Take();
        NullifyCallbacks();
        complete.Invoke();
        Fetch();
    }
    void Failed(const std::string& error) {
        _showing = false;
        _loaded = false;
        AdCallback<const std::string&> failed = _onAdFailed.Take();
        NullifyCallbacks();
        failed.Invoke(error);
        Fetch();
    }
    void NullifyCallbacks() {
        _onComplete.Clear();
        OnAdClicked.Clear();
        _onAdFailed.Clear();
        OnAdLoaded.Clear();
    }

    void OnAdLoadedCallback() {
        DebugLog("OnAdLoaded");
        _loaded = true;
        _fetching = false;
        _failedLoadDelays.Reset();
        OnAdLoaded.Invoke();
    }
    void OnAdFailedCallback(const std::string& errorMsg) {
        DebugLog("OnAdFailed, error: " + errorMsg);
        _loaded = false;
        _fetching = false;
        StopQueuedShownCheck();
        AdCallback<const std::string&> failed = _onAdFailed.Take();
        NullifyCallbacks();
        failed.Invoke(errorMsg);
        if (!AdWrapperDetail::HasInternet()) {
            DebugLog("Will be fetched after internet connected");
            DeferFetchUntilConnected();
            return;
        }
        const int delay = _failedLoadDelays.Next();
        DebugLog(Engine::Format("Wait for {0} seconds before next Fetch", delay));
        Fetch(static_cast<float>(delay));
    }
    void OnAdShowFailedCallback(const std::string& error) {
        _fetching = false;
        _loaded = false;
        _shown = false;
        _showing = false;
        StopQueuedShownCheck();
        DebugLog("OnAdShowFailed " + error);
        AdCallback<const std::string&> failed = _onAdFailed.Take();
        NullifyCallbacks();
        failed.Invoke(error);
        Fetch();
    }
    void OnAdClickedCallback() {
        DebugLog("OnAdClicked");
        OnAdClicked.Invoke();
    }
    void OnAdShownCallback() {
        DebugLog("OnAdShown");
        _shown = true;
        StopQueuedShownCheck();
        _loaded = false;
    }
    // A close that does not belong to a show in progress (after a timeout) changes nothing.
    void OnClosedCallback() {
        _shown = false;
        StopQueuedShownCheck();
        DebugLog("OnAdClosed");
        if (!_showing) return;
        Complete();
    }
    void StopQueuedShownCheck() { AdWrapperDetail::Stop(_waitingForShownCheck); }
    // After the SDK was asked to show: the show is in progress until it completes or fails.
    void QueueShownCheck() {
        _showing = true;
        StopQueuedShownCheck();
        _waitingForShownCheck = AdWrapperDetail::After(CHECK_SHOWN_DELAY, [this, life = _life.Token()] {
            if (!life.expired()) ShowTimeout();
        });
    }
    void ShowTimeout() {
        _waitingForShownCheck = {};
        if (_shown) return;
        const std::string message =
            Engine::Format("Is not shown in {0} seconds. Forced to complete after timeout", CHECK_SHOWN_DELAY);
        DebugLog(message);
        NotShownTimeout();
        CleanupOnShowTimeout();
        Failed(message);
    }
    void DebugLog(const std::string& message) const { AdWrapperDetail::UnitInfo("InterstitialAd", _mediation, message); }
    void DebugLogE(const std::string& message) const { AdWrapperDetail::UnitError("InterstitialAd", _mediation, message); }

    T* service;
    std::string _adUnit;
    std::string _mediation;
    bool _loaded = false;
    bool _shown = false;
    bool _fetching = false;
    bool _destroyed = false;
    AdWrapperDetail::FailedLoadDelays _failedLoadDelays;
    Engine::RoutineHandle _waitingForShownCheck;
    UnitLife _life;

private:
    void DeferFetchUntilConnected() {
        _pendingFetch.WhenConnected(_life, [this] { Fetch(); });
    }

    AdCallback<> _onComplete;
    AdCallback<const std::string&> _onAdFailed;
    bool _showing = false;
    PendingFetch _pendingFetch;
};

template <typename T>
class RewardedVideoAd : public IRewardedAd {
public:
    static constexpr float CHECK_OPENED_DELAY = 5.0f;

    ~RewardedVideoAd() override { AdWrapperDetail::Stop(_waitingForOpenCheck); }

    AdCallback<bool>& OnComplete() override { return _onComplete; }

    // Unlike the interstitial, a loaded unit loads again; never during a show.
    virtual void Fetch() {
        if (_destroyed) return;
        if (_showing) {
            DebugLog("Can't fetch while showing");
            return;
        }
        if (_fetching) {
            DebugLog("Can't fetch already loading");
            return;
        }
        _gotReward = false;
        if (AdWrapperDetail::HasInternet()) {
            DebugLog("Fetch");
            _loaded = false;
            _fetching = true;
            InternalFetch();
        } else {
            _fetching = false;
            DebugLog("Will be fetched after internet connected");
            DeferFetchUntilConnected();
        }
    }
    void Fetch(float delay) {
        _pendingFetch.After(delay, _life, [this] { Fetch(); });
    }
    // The base part of a show, run first by the concrete one: from here the
    // show completes exactly once, also when the ad never opens.
    void Show(const std::string& /*customData*/) override {
        _gotReward = false;
        DebugLog("Show");
        _showing = true;
        _opened = false;
        AdWrapperDetail::Stop(_waitingForOpenCheck);
        _waitingForOpenCheck = AdWrapperDetail::After(CHECK_OPENED_DELAY, [this, life = _life.Token()] {
            if (!life.expired()) OpenTimeout();
        });
    }
    void OnAppPauseChanged(bool /*paused*/) override {}
    bool IsLoaded() const override { return _loaded; }
    // A show in progress first completes unrewarded, so its caller hears an end.
    void Destroy() override {
        DebugLog("Destroy");
        AdWrapperDetail::Stop(_waitingForOpenCheck);
        if (_showing) {
            _showing = false;
            AdCallback<bool> complete = _onComplete.Take();
            complete.Invoke(false);
        }
        _destroyed = true;
        NullifyCallbacks();
    }

    const std::string& AdUnit() const { return _adUnit; }
    bool IsShowing() const { return _showing; }
    bool IsFetching() const { return _fetching; }
    bool IsDestroyed() const { return _destroyed; }
    T* Service() const { return service; }

protected:
    RewardedVideoAd(T* service_, std::string mediation, std::string adUnit)
        : service(service_), _adUnit(std::move(adUnit)), _mediation(std::move(mediation)) {
        DebugLog("Creating an rewarded video for ad unit " + _adUnit);
    }
    virtual void InternalFetch() = 0;
    // The ad never opened: the concrete unit releases the SDK's ad.
    virtual void CleanupOnShowTimeout() {}

    // Once per show: a second close, a failure after the close or a late
    // event after the open check changes nothing.
    void Complete(float fetchDelay) {
        if (!_showing) return;
        _showing = false;
        AdWrapperDetail::Stop(_waitingForOpenCheck);
        _loaded = false;
        const bool rewarded = _gotReward;
        AdCallback<bool> complete = _onComplete.Take();
        complete.Invoke(rewarded);
        if (fetchDelay <= 0.0f) {
            Fetch();
        } else {
            Fetch(fetchDelay);
        }
    }
    void NullifyCallbacks() { _onComplete.Clear(); }

    void OnAdLoadedCallback() {
        DebugLog("OnAdLoaded");
        _gotReward = false;
        _loaded = true;
        _fetching = false;
        _failedLoadDelays.Reset();
    }
    void OnAdFailedCallback(const std::string& errorMsg) {
        DebugLogE("OnAdFailed, error: " + errorMsg);
        _loaded = false;
        _fetching = false;
        NullifyCallbacks();
        if (!AdWrapperDetail::HasInternet()) {
            DebugLog("Will be fetched after internet connected");
            DeferFetchUntilConnected();
            return;
        }
        const int delay = _failedLoadDelays.Next();
        DebugLog(Engine::Format("Wait for {0} seconds before next Fetch", delay));
        Fetch(static_cast<float>(delay));
    }
    void OnAdOpenedCallback() {
        _opened = true;
        AdWrapperDetail::Stop(_waitingForOpenCheck);
    }
    void OnAdClosedCallback() {
        DebugLog("OnAdClosed");
        Complete(0.0f);
    }
    void OnFailedToPlayCallback(const std::string& error) {
        DebugLog("OnAdFailedToPlay, error: " + error);
        Complete(0.0f);
    }
    void OnGotRewardCallback() {
        DebugLog("OnAdReceivedReward");
        _gotReward = true;
    }
    void DebugLog(const std::string& message) const { AdWrapperDetail::UnitInfo("RewardedVideoAd", _mediation, message); }
    void DebugLogE(const std::string& message) const { AdWrapperDetail::UnitError("RewardedVideoAd", _mediation, message); }

    T* service;
    std::string _adUnit;
    std::string _mediation;
    bool _loaded = false;
    bool _fetching = false;
    bool _gotReward = false;
    bool _destroyed = false;
    AdWrapperDetail::FailedLoadDelays _failedLoadDelays;
    UnitLife _life;

private:
    void OpenTimeout() {
        _waitingForOpenCheck = {};
        if (!_showing || _opened) return;
        DebugLogE(Engine::Format("Is not shown in {0} seconds. Forced to complete after timeout", CHECK_OPENED_DELAY));
        CleanupOnShowTimeout();
        Complete(0.0f);
    }
    void DeferFetchUntilConnected() {
        _pendingFetch.WhenConnected(_life, [this] { Fetch(); });
    }

    AdCallback<bool> _onComplete;
    bool _showing = false;
    bool _opened = false;
    PendingFetch _pendingFetch;
    Engine::RoutineHandle _waitingForOpenCheck;
};

}  // namespace ZentiqSDK
