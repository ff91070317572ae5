/*
 * Sends the game's advert, leaderboard and popup requests to the hosting page and turns the page's
 * answers into the callbacks the game passed in. Outgoing calls go through Page(), which gives
 * null both when there is no page and when the page lacks its bridge object. Adverts ask
 * HostPage() first, because having no page counts as success and a missing bridge object as an
 * error. Callbacks wait in one pair of slots per advert kind until an incoming call empties the
 * pair and runs one of them. A rewarded advert also needs a ready signal beforehand.
 */
#include "sdk/portals/JSAPIBridge.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/utils/StaticResets.h"

namespace SNLibrary {

namespace {

Engine::Ref<JSAPIBridge>& InstanceRef() {
    static Engine::Ref<JSAPIBridge> instance;
    return instance;
}

// While this holds a page it takes precedence over BuildHostPage(). It owns the page, so replacing
// it destroys the old one and any pointer HostPage() gave out earlier becomes invalid.
std::unique_ptr<IHostPage>& PageOverride() {
    static std::unique_ptr<IHostPage> page;
    return page;
}

// Takes a callback out of its slot, so that it is gone before it runs.
template <typename F>
F Take(F& slot) {
    F taken = std::move(slot);
    // A moved-from std::function has an unspecified state, so without this reset the pending
    // checks could still see a request.
    slot = nullptr;
    return taken;
}

}  // namespace

// The build's own page: defined by the web build, none natively.
IHostPage* BuildHostPage();

JSAPIBridge* JSAPIBridge::Instance() {
    Framework::StaticResets::Add(&InitStatic);
    Engine::Ref<JSAPIBridge>& instance = InstanceRef();
    if (!instance) {
        Engine::SceneObject* object = Engine::SceneObject::Create(kObjectName);
        instance = object->AddComponent<JSAPIBridge>();
        Engine::SceneManager::SurviveSceneLoads(object);
    }
    return instance.Get();
}

// Drops the reference only; the next Instance() call makes a new component with empty slots and no
// ready signal.
void JSAPIBridge::InitStatic() { InstanceRef().Reset(); }

void JSAPIBridge::SetHostPage(std::unique_ptr<IHostPage> page) { PageOverride() = std::move(page); }

IHostPage* JSAPIBridge::HostPage() {
    if (PageOverride()) return PageOverride().get();
    return BuildHostPage();
}

IHostPage* JSAPIBridge::Page() {
    IHostPage* page = HostPage();
    if (page == nullptr) return nullptr;
    // Asked on each call, so a page whose bridge object appears late is used from then on.
    if (!page->Present()) {
        if (!_missingPageLogged) {
            _missingPageLogged = true;
            Engine::Log::Warning("[JSAPIBridge] the hosting page has no SNBridge: no adverts or leaderboard");
        }
        return nullptr;
    }
    return page;
}

// ---- outgoing ----

void JSAPIBridge::InitLib() {
    if (initialized) return;
    initialized = true;
    if (IHostPage* page = Page()) page->InitLib();
}

void JSAPIBridge::HideAds() {
    Engine::Log::Info("Hide ads called");
    if (IHostPage* page = Page()) page->HideAds();
}

void JSAPIBridge::ShowMoregamesPopup() {
    if (IHostPage* page = Page()) page->ShowMoregamesPopup();
}

void JSAPIBridge::ShowRewardedAds(BoolCallback onClose, Callback onError) {
    if (!rewardedAdsReady) {
        if (onError) onError();
        return;
    }
    // HostPage() rather than Page(): a page without its bridge object must fall through to onError
    // below, not grant the reward.
    if (HostPage() == nullptr) {
        // No page: the advert counts as watched at once, and nothing is kept
        // for a later answer to call again.
        rewardedAdsReady = false;
        Engine::Log::Info("Show rewarded ads");
        if (onClose) onClose(true);
        return;
    }
    IHostPage* page = Page();
    if (page == nullptr) {
        if (onError) onError();
        return;
    }
    // One ready signal allows one advert; the error paths above leave it unspent. The callbacks
    // are stored before the page is called, so an answer given from inside that call would find
    // them.
    rewardedAdsReady = false;
    onRewardedAdsClosed = std::move(onClose);
    onRewardedAdsError = std::move(onError);
    Engine::Log::Info("Show rewarded ads");
    page->ShowRewardedAds();
}

void JSAPIBridge::ShowInterstitialAds(Callback onClose, Callback onError) {
    if (HostPage() == nullptr) {
        Engine::Log::Info("Show interstitial ads");
        if (onClose) onClose();
        return;
    }
    IHostPage* page = Page();
    if (page == nullptr) {
        if (onError) onError();
        return;
    }
    // A request still waiting is answered as failed rather than dropped: its
    // caller froze the game for it.
    Callback superseded = Take(onInterstitialError);
    // Both slots are empty before the failure callback runs, so code called from it sees no
    // interstitial waiting.
    onInterstitialClose = nullptr;
    if (superseded) superseded();
    onInterstitialClose = std::move(onClose);
    onInterstitialError = std::move(onError);
    Engine::Log::Info("Show interstitial ads");
    page->ShowInterstitialAds();
}

void JSAPIBridge::RefreshLeaderboard(const std::string& jsonTop100, const std::string& jsonFriendsTop) {
    Engine::Log::Info("Refresh leaderboard");
    if (IHostPage* page = Page()) page->RefreshLeaderboard(jsonTop100, jsonFriendsTop);
}

void JSAPIBridge::HideLeaderboard() {
    Engine::Log::Info("Hide leaderboard");
    if (IHostPage* page = Page()) page->HideLeaderboard();
}

void JSAPIBridge::ShowLeaderboard() {
    Engine::Log::Info("Show leaderboard");
    if (IHostPage* page = Page()) page->ShowLeaderboard();
}

// ---- incoming ----

void JSAPIBridge::OnInterstitialClosed(const std::string& /*data*/) {
    if (!InterstitialPending()) return;
    Callback close = Take(onInterstitialClose);
    // Cleared before close() runs, because the callback may request another interstitial, whose
    // new callbacks would be wiped if this came afterwards.
    onInterstitialError = nullptr;
    if (close) close();
}

void JSAPIBridge::OnInterstitialError(const std::string& /*data*/) {
    if (!InterstitialPending()) return;
    Callback error = Take(onInterstitialError);
    onInterstitialClose = nullptr;
    if (error) error();
}

void JSAPIBridge::OnRewardedClosed(const std::string& data) {
    if (!RewardedPending()) return;
    BoolCallback close = Take(onRewardedAdsClosed);
    onRewardedAdsError = nullptr;
    // Only emptiness is tested: "1" gives true and "" gives false, but "0" would also give true.
    if (close) close(!data.empty());
}

void JSAPIBridge::OnRewardedError(const std::string& /*data*/) {
    if (!RewardedPending()) return;
    Callback error = Take(onRewardedAdsError);
    onRewardedAdsClosed = nullptr;
    if (error) error();
}

// A flag, not a counter: two signals before a request still allow one advert.
void JSAPIBridge::OnRewardedAdsReady(const std::string& /*data*/) { rewardedAdsReady = true; }

}  // namespace SNLibrary
