#ifdef __EMSCRIPTEN__
#include "app/web/WebChecks.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/time/MainThread.h"
#include "sdk/portals/JSAPIBridge.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialModules.h"

namespace {

bool g_enabled = false;

EM_JS(int, PageAsksForChecks, (), { return /[?&]webcheck=1(&|$)/.test(window.location.search) ? 1 : 0; });

void Say(const std::string& text) { Engine::Log::Info("[WebCheck] " + text); }

// Runs `fn` at the next frame when the checks are on.
template <typename F>
void Later(F fn) {
    if (!g_enabled) return;
    Engine::MainThread::Post(std::move(fn));
}

std::string Text(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

void RegisterWebChecks() {
    g_enabled = PageAsksForChecks() != 0;
    if (g_enabled) Say("checks on");
}

extern "C" {

// "[WebCheck] clear <r> <g> <b>": the main camera's clear colour, 0..255
// (black when there is no camera yet).
EMSCRIPTEN_KEEPALIVE void WebCheck_ClearColour() {
    Later([] {
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Color32 c(camera != nullptr ? camera->BackgroundColor() : Engine::Color::Black());
        Say("clear " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    });
}

// "[WebCheck] language <code> <locale>": what the game reads of the browser's language.
EMSCRIPTEN_KEEPALIVE void WebCheck_Language() {
    Later([] { Say("language " + Engine::Device::Language() + " " + Engine::Device::Locale()); });
}

// "[WebCheck] reachable true|false": the network state as the game sees it.
EMSCRIPTEN_KEEPALIVE void WebCheck_Reachability() {
    Later([] { Say(std::string("reachable ") + (Engine::Reachability::IsReachable() ? "true" : "false")); });
}

// "[WebCheck] opened <url> true|false": a link opened the game's way.
EMSCRIPTEN_KEEPALIVE void WebCheck_OpenUrl(const char* url) {
    Later([url = Text(url)] { Say("opened " + url + " " + (Engine::UrlOpener::OpenURL(url) ? "true" : "false")); });
}

// Hands the page a leaderboard through the bridge: the list and an empty friends' list.
EMSCRIPTEN_KEEPALIVE void WebCheck_Leaderboard(const char* json) {
    Later([json = Text(json)] {
        SNLibrary::JSAPIBridge::Instance()->RefreshLeaderboard(json, "[]");
        Say("leaderboard sent");
    });
}

// "[WebCheck] platform <name>" once the portal layer has started.
EMSCRIPTEN_KEEPALIVE void WebCheck_Platform() {
    Later([] {
        SNLibrary::SN::Initialize([] {
            const Engine::TypeInfo* platform = SNLibrary::SN::Platform();
            Say("platform " + (platform != nullptr ? platform->Name() : std::string("none")));
        });
    });
}

// "[WebCheck] rewarded true|false" through the portal's advert module.
EMSCRIPTEN_KEEPALIVE void WebCheck_ShowRewarded() {
    Later([] {
        auto* ads = SNLibrary::SN::Module<SNLibrary::AdsModule>();
        if (ads == nullptr) {
            Say("rewarded no module");
            return;
        }
        ads->ShowRewarded([](bool earned) { Say(std::string("rewarded ") + (earned ? "true" : "false")); });
    });
}

// "[WebCheck] interstitial closed|failed" straight through the bridge.
EMSCRIPTEN_KEEPALIVE void WebCheck_ShowInterstitial() {
    Later([] {
        SNLibrary::JSAPIBridge::Instance()->ShowInterstitialAds([] { Say("interstitial closed"); },
                                                                [] { Say("interstitial failed"); });
    });
}

// "[WebCheck] saved <key>" after the preferences were written.
EMSCRIPTEN_KEEPALIVE void WebCheck_SetPreference(const char* key, const char* value) {
    Later([key = Text(key), value = Text(value)] {
        Engine::Preferences& prefs = Engine::Preferences::Shared();
        prefs.SetString(key, value);
        const Engine::FileWriteResult saved = prefs.Save();
        Say(saved.Ok() ? "saved " + key : "not saved " + key + ": " + saved.Describe());
    });
}

// "[WebCheck] preference <key>=<value>" ("<key> missing" when absent).
EMSCRIPTEN_KEEPALIVE void WebCheck_ReadPreference(const char* key) {
    Later([key = Text(key)] {
        Engine::Preferences& prefs = Engine::Preferences::Shared();
        Say(prefs.HasKey(key) ? "preference " + key + "=" + prefs.GetString(key) : "preference " + key + " missing");
    });
}

// "[WebCheck] fetch <url> <result> <status>" once the request is done.
EMSCRIPTEN_KEEPALIVE void WebCheck_Fetch(const char* url) {
    Later([url = Text(url)] {
        Engine::WebRequestOptions options;
        options.timeoutSeconds = 10;
        Engine::WebRequests::Send(url, options, [url](Engine::WebRequest& request) {
            Say("fetch " + url + " " + Engine::WebRequestResultName(request.Result()) + " " +
                std::to_string(request.ResponseCode()));
        });
    });
}

}  // extern "C"
#endif  // __EMSCRIPTEN__
