#pragma once
// The bridge between the game and the script of the page that hosts a web
// build: adverts and the leaderboard go out, the page's answers come back
// by name (OnRewardedClosed and the four others, one string each).
//
// Without a page (every native build) the outgoing calls log and answer at
// once. With a page, an advert is answered only by the page's callback.
// Either way each request is answered exactly once: its callbacks are
// dropped before they run, an answer with no request waiting is ignored,
// and nothing is kept after an immediate answer, so no reward is paid twice.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace SNLibrary {

// What the bridge asks of the hosting page (window.SNBridge on the web).
class IHostPage {
public:
    virtual ~IHostPage() = default;
    // The page offers its bridge object.
    virtual bool Present() = 0;
    virtual void InitLib() = 0;
    virtual void HideAds() = 0;
    virtual void ShowMoregamesPopup() = 0;
    virtual void ShowRewardedAds() = 0;
    virtual void ShowInterstitialAds() = 0;
    // Both lists go to the page as JSON text, never as markup.
    virtual void RefreshLeaderboard(const std::string& jsonTop100, const std::string& jsonFriendsTop) = 0;
    virtual void HideLeaderboard() = 0;
    virtual void ShowLeaderboard() = 0;
};

class JSAPIBridge : public Engine::Behaviour {
    SA_COMPONENT(JSAPIBridge, "SNLibrary.JSAPIBridge", Engine::Behaviour)

public:
    using BoolCallback = std::function<void(bool)>;
    using Callback = std::function<void()>;
    static constexpr const char* kObjectName = "JSAPIBridge";

    JSAPIBridge() = default;
    JSAPIBridge(const JSAPIBridge&) = delete;

    // Made on first use on its own object, kept across scene loads.
    static JSAPIBridge* Instance();
    // Forgets the instance (application load).
    static void InitStatic();
    // The page of this build: the browser's on the web, none natively. Tests
    // hand in a scripted one; null goes back to the build's own.
    static void SetHostPage(std::unique_ptr<IHostPage> page);
    static IHostPage* HostPage();

    // ---- outgoing ----
    void InitLib();
    void HideAds();
    void ShowMoregamesPopup();
    bool IsRewardedAdsReady() const { return rewardedAdsReady; }
    void ShowRewardedAds(BoolCallback onClose, Callback onError);
    void ShowInterstitialAds(Callback onClose, Callback onError);
    void RefreshLeaderboard(const std::string& jsonTop100, const std::string& jsonFriendsTop);
    void HideLeaderboard();
    void ShowLeaderboard();

    // ---- incoming, from the page ----
    void OnInterstitialClosed(const std::string& data);
    void OnInterstitialError(const std::string& data);
    // A non-empty data means the reward was earned.
    void OnRewardedClosed(const std::string& data);
    void OnRewardedError(const std::string& data);
    void OnRewardedAdsReady(const std::string& data);

    bool Initialized() const { return initialized; }
    bool RewardedPending() const { return static_cast<bool>(onRewardedAdsClosed) || static_cast<bool>(onRewardedAdsError); }
    bool InterstitialPending() const { return static_cast<bool>(onInterstitialClose) || static_cast<bool>(onInterstitialError); }

private:
    // The page when it has its bridge; logs once when it has not.
    IHostPage* Page();

    bool initialized = false;
    BoolCallback onRewardedAdsClosed;
    Callback onRewardedAdsError;
    Callback onInterstitialClose;
    Callback onInterstitialError;
    bool rewardedAdsReady = false;
    bool _missingPageLogged = false;
};

}  // namespace SNLibrary
