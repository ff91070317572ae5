#include "engine/platform/UrlOpener.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"

namespace Engine {

namespace {

constexpr LogTag kLog{"[OpenURL] "};

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page (noopener). With
// noopener the browser answers null whether or not the tab opened, so only a
// refused call counts as a failure.
EM_JS(int, OpenInNewTab, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
#endif

struct State {
    UrlOpenMode mode = UrlOpenMode::Record;
    std::vector<OpenedUrl> recorded;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool UrlOpener::OpenURL(std::string_view url) {
    State& s = S();
    OpenedUrl entry;
    entry.url = std::string(url);
    const auto parts = Url::Parse(url);
    const bool web = parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
    if (!web) {
        // The query may carry identifiers; the scheme says enough.
        const std::string shown = parts ? parts->scheme + ":" : std::string("(malformed)");
        kLog.Warning(Format("Not opening a {0} address outside the game", shown));
        entry.refused = true;
        s.recorded.push_back(std::move(entry));
        return false;
    }
    if (s.mode == UrlOpenMode::Record) {
        kLog.Info(Format("Recorded instead of opening: {0}", Url::WithoutQuery(url)));
        s.recorded.push_back(std::move(entry));
        return true;
    }
#ifdef __EMSCRIPTEN__
    const bool ok = OpenInNewTab(entry.url.c_str()) != 0;
#else
    // SDL runs xdg-open with the address as its one argument: no shell sees it,
    // and Url::Parse has refused spaces and control characters already.
    const bool ok = SDL_OpenURL(entry.url.c_str()) == 0;
#endif
    if (!ok) kLog.Error(Format("Could not open {0}: {1}", Url::WithoutQuery(url), SDL_GetError()));
    entry.opened = ok;
    s.recorded.push_back(std::move(entry));
    return ok;
}

void UrlOpener::SetMode(UrlOpenMode mode) { S().mode = mode; }
UrlOpenMode UrlOpener::Mode() { return S().mode; }
const std::vector<OpenedUrl>& UrlOpener::Recorded() { return S().recorded; }
void UrlOpener::ClearRecorded() { S().recorded.clear(); }

}  // namespace Engine
