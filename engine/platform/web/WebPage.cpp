#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/StorageSync.h"

namespace Engine::Platform::WebPage {

namespace {

constexpr LogTag kTag{"[WebPage] "};

EM_JS(char*, HostPageUrlJs, (), {
    var url = "";
    try {
        url = window.top.location.href;  // throws when the top page is of another origin
    } catch (e) {
        url = document.referrer || "";
    }
    if (!url) url = window.location.href;
    var size = lengthBytesUTF8(url) + 1;
    var out = _malloc(size);
    stringToUTF8(url, out, size);
    return out;
});

EM_JS(int, OnLineJs, (), { return navigator.onLine ? 1 : 0; });
// The canvas fills the page's viewport (web/index.html). Read from the
// viewport, not the canvas, whose style SDL sets to the size it was given.
EM_JS(int, ViewportWidthJs, (), { return Math.round(window.innerWidth || 0); });
EM_JS(int, ViewportHeightJs, (), { return Math.round(window.innerHeight || 0); });
EM_JS(double, DevicePixelRatioJs, (), { return window.devicePixelRatio || 1; });
EM_JS(int, StorageLoadedJs, (), { return Module.saStorageLoaded ? 1 : 0; });
EM_JS(int, StorageLoadFailedJs, (), { return Module.saStorageLoadFailed ? 1 : 0; });

// FS.syncfs(false): the memory folder to IndexedDB; the end is reported to
// WebPage_StorageCopied with an empty text or the error.
EM_JS(void, StartStorageCopyJs, (), {
    FS.syncfs(false, function(err) {
        var text = err ? String(err.message || err.errno || err) : "";
        Module.ccall("WebPage_StorageCopied", null, ["string"], [text]);
    });
});

// What the page (and the browser test) can read of the running game.
EM_JS(void, PublishFrameStepJs, (double mean, int count), {
    Module.saFrameStepMs = mean;
    Module.saFrameSteps = count;
    if (count == 300) Module.saFrameStepMean300 = mean;
});
EM_JS(void, PublishStorageJs, (int copying, int finished), {
    Module.saStorageCopying = copying != 0;
    Module.saStorageCopies = finished;
});

StorageSync& Sync() {
    static StorageSync sync([] { StartStorageCopyJs(); });
    return sync;
}

void PublishStorage() {
    const StorageSync& s = Sync();
    PublishStorageJs(s.Running() ? 1 : 0, s.CopiesStarted() - (s.Running() ? 1 : 0));
}

}  // namespace

std::string HostPageUrl() {
    char* raw = HostPageUrlJs();
    std::string url = raw != nullptr ? raw : "";
    std::free(raw);
    return url;
}

bool OnLine() { return OnLineJs() != 0; }

void CanvasCssSize(int& width, int& height) {
    width = ViewportWidthJs();
    height = ViewportHeightJs();
}

double DevicePixelRatio() { return DevicePixelRatioJs(); }

bool StorageLoaded() { return StorageLoadedJs() != 0; }
bool StorageLoadFailed() { return StorageLoadFailedJs() != 0; }

void RequestStorageCopy() {
    if (StorageLoadFailed()) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            kTag.Error("the saves were not loaded from the browser's storage, so nothing is written back this run");
        }
        return;
    }
    if (!StorageLoaded()) return;  // the load is still running; it would be overwritten
    Sync().Request();
    PublishStorage();
}

void RecordFrameStep(double milliseconds) {
    static double total = 0.0;
    static int count = 0;
    total += milliseconds;
    ++count;
    PublishFrameStepJs(total / count, count);
}

}  // namespace Engine::Platform::WebPage

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebPage_StorageCopied(const char* error) {
    const std::string text = error != nullptr ? error : "";
    if (!text.empty()) Engine::Log::Error("[WebPage] the saves could not be copied to the browser's storage: " + text);
    Engine::Platform::WebPage::Sync().Finished(text);
    Engine::Platform::WebPage::PublishStorage();
}

// The page is going away (pagehide): one last copy.
EMSCRIPTEN_KEEPALIVE void WebPage_PageHidden() { Engine::Platform::WebPage::RequestStorageCopy(); }

}  // extern "C"
#endif  // __EMSCRIPTEN__
