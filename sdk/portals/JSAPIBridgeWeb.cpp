// The web build's hosting page: outgoing calls go to the page's
// window.SNBridge (the game's own window, or its parent's when the parent is
// of the same origin), and the page answers through the five exported
// JSAPIBridge_On* functions. The answers are handed to the next frame, so a
// page that answers from inside a call still reaches the game between frames.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/time/MainThread.h"
#include "sdk/portals/JSAPIBridge.h"

namespace SNLibrary {

namespace {

EM_JS(int, SNBridgeFound, (), {
    var bridge = window.SNBridge;
    if (!bridge) {
        try {
            if (window.parent !== window) bridge = window.parent.SNBridge;
        } catch (e) {
            bridge = null;  // a parent of another origin keeps its objects
        }
    }
    return bridge ? 1 : 0;
});

// Calls SNBridge[name](args...) when the page has that function; the
// leaderboard lists go as plain strings.
EM_JS(void, SNBridgeCall, (const char* name, const char* first, const char* second), {
    var bridge = window.SNBridge;
    if (!bridge) {
        try {
            if (window.parent !== window) bridge = window.parent.SNBridge;
        } catch (e) {
            bridge = null;
        }
    }
    var fn = bridge ? bridge[UTF8ToString(name)] : null;
    if (typeof fn !== "function") return;
    var args = [];
    if (first) args.push(UTF8ToString(first));
    if (second) args.push(UTF8ToString(second));
    try {
        fn.apply(bridge, args);
    } catch (e) {
        console.error("SNBridge." + UTF8ToString(name) + " failed: " + e);
    }
});

class BrowserHostPage final : public IHostPage {
public:
    bool Present() override { return SNBridgeFound() != 0; }
    void InitLib() override { SNBridgeCall("InitLib", nullptr, nullptr); }
    void HideAds() override { SNBridgeCall("HideAds", nullptr, nullptr); }
    void ShowMoregamesPopup() override { SNBridgeCall("ShowMoregamesPopup", nullptr, nullptr); }
    void ShowRewardedAds() override { SNBridgeCall("ShowRewardedAds", nullptr, nullptr); }
    void ShowInterstitialAds() override { SNBridgeCall("ShowInterstitialAds", nullptr, nullptr); }
    void RefreshLeaderboard(const std::string& jsonTop100, const std::string& jsonFriendsTop) override {
        SNBridgeCall("RefreshLeaderboard", jsonTop100.c_str(), jsonFriendsTop.c_str());
    }
    void HideLeaderboard() override { SNBridgeCall("HideLeaderboard", nullptr, nullptr); }
    void ShowLeaderboard() override { SNBridgeCall("ShowLeaderboard", nullptr, nullptr); }
};

using Answer = void (JSAPIBridge::*)(const std::string&);

void Deliver(Answer answer, const char* data) {
    std::string text = data != nullptr ? data : "";
    Engine::MainThread::Post([answer, text = std::move(text)] { (JSAPIBridge::Instance()->*answer)(text); });
}

}  // namespace

IHostPage* BuildHostPage() {
    static BrowserHostPage page;
    return &page;
}

}  // namespace SNLibrary

extern "C" {

EMSCRIPTEN_KEEPALIVE void JSAPIBridge_OnInterstitialClosed(const char* data) {
    SNLibrary::Deliver(&SNLibrary::JSAPIBridge::OnInterstitialClosed, data);
}
EMSCRIPTEN_KEEPALIVE void JSAPIBridge_OnInterstitialError(const char* data) {
    SNLibrary::Deliver(&SNLibrary::JSAPIBridge::OnInterstitialError, data);
}
EMSCRIPTEN_KEEPALIVE void JSAPIBridge_OnRewardedClosed(const char* data) {
    SNLibrary::Deliver(&SNLibrary::JSAPIBridge::OnRewardedClosed, data);
}
EMSCRIPTEN_KEEPALIVE void JSAPIBridge_OnRewardedError(const char* data) {
    SNLibrary::Deliver(&SNLibrary::JSAPIBridge::OnRewardedError, data);
}
EMSCRIPTEN_KEEPALIVE void JSAPIBridge_OnRewardedAdsReady(const char* data) {
    SNLibrary::Deliver(&SNLibrary::JSAPIBridge::OnRewardedAdsReady, data);
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
