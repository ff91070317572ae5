#pragma once
// What the advert facade holds of an ad unit: a banner, an interstitial or a
// rewarded advert, whatever the mediation behind it. A unit's callbacks are
// lists the facade adds to; the unit takes them out before running them, so
// each one hears a show's outcome once and a callback may start the next show.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ZentiqSDK {

enum class BannerAdPosition : int { Bottom = 0, Top = 1 };

template <typename... Args>
class AdCallback {
public:
    void Add(std::function<void(Args...)> fn) {
        if (fn) _fns.push_back(std::move(fn));
    }
    void Clear() { _fns.clear(); }
    bool Empty() const { return _fns.empty(); }
    std::size_t Count() const { return _fns.size(); }
    // Runs every listener in order; a listener added meanwhile waits for the next call.
    void Invoke(Args... args) const {
        const std::vector<std::function<void(Args...)>> fns = _fns;
        for (const auto& fn : fns) fn(args...);
    }
    // Empties the list and hands back what it held.
    AdCallback Take() { return AdCallback(std::exchange(_fns, {})); }

    AdCallback() = default;

private:
    explicit AdCallback(std::vector<std::function<void(Args...)>> fns) : _fns(std::move(fns)) {}
    std::vector<std::function<void(Args...)>> _fns;
};

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual AdCallback<>& OnAdClicked() = 0;
    virtual AdCallback<>& OnAdFailed() = 0;
    // The banner's height in pixels once it has loaded.
    virtual AdCallback<float>& OnAdShown() = 0;
    virtual void Destroy() = 0;
    virtual void Show(BannerAdPosition bannerAdPosition) = 0;
    virtual void Hide() = 0;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual AdCallback<>& OnComplete() = 0;
    virtual AdCallback<const std::string&>& OnAdFailed() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Destroy() = 0;
    virtual void Show() = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    // The flag: whether the reward was earned.
    virtual AdCallback<bool>& OnComplete() = 0;
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& customData) = 0;
    virtual void OnAppPauseChanged(bool paused) = 0;
};

}  // namespace ZentiqSDK
