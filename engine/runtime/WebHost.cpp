// The browser's host: the page's requestAnimationFrame drives Runtime::Step
// through emscripten's main loop. The first step waits until the page has
// loaded the saves folder from IndexedDB; from then on every good atomic write
// (and so every preferences save) copies the folder back, one copy at a time.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gpu/Display.h"
#include "engine/io/Files.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/web/WebPage.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/AppHost.h"
#include "engine/runtime/Application.h"
#include "engine/text/GUI.h"

namespace Engine::Platform {

namespace {

constexpr LogTag kTag{"[Host] "};

// State kept between animation frames. The times are in milliseconds, and the zero CSS size makes
// the first valid canvas size count as a change.
struct WebLoop {
    HostOptions options;
    std::function<void(Runtime&)> registerGame;
    std::unique_ptr<Display> display;
    std::unique_ptr<Runtime> runtime;
    std::vector<DisplayEvent> events;
    double last = 0.0;
    long long frame = 0;
    int cssWidth = 0;
    int cssHeight = 0;
    bool stopped = false;
};

void SavedFile(const std::string& path) {
    // Only the saves folder lives in the browser's storage.
    const std::string& saves = Application::PersistentDataPath();
    if (!saves.empty() && path.starts_with(saves + "/")) WebPage::RequestStorageCopy();
}

void FollowCanvas(WebLoop& loop) {
    int width = 0;
    int height = 0;
    WebPage::CanvasCssSize(width, height);
    // A canvas without a layout reports no usable size, so the last good one is kept. An unchanged
    // size returns early and avoids a resize and a log line every frame.
    if (width <= 0 || height <= 0 || (width == loop.cssWidth && height == loop.cssHeight)) return;
    loop.cssWidth = width;
    loop.cssHeight = height;
    // SDL makes the drawing buffer this size × devicePixelRatio (high-DPI window).
    loop.display->SetSize(width, height);
    int drawW = 0;
    int drawH = 0;
    loop.display->GetDrawableSize(drawW, drawH);
    kTag.Info(Format("canvas {0}x{1} css pixels, {2}x{3} drawn (device pixel ratio {4})", width, height, drawW, drawH,
                     WebPage::DevicePixelRatio()));
}

// Builds everything in dependency order: display, graphics, runtime, installed systems, the game's
// registration, then the runtime's own Start.
void Start(WebLoop& loop) {
    const HostOptions& o = loop.options;
    std::string error;
    DisplayOptions d;
    d.title = o.title;
    WebPage::CanvasCssSize(d.width, d.height);
    if (d.width <= 0 || d.height <= 0) {
        d.width = o.width;
        d.height = o.height;
    }
    d.vsyncCount = 0;  // the page's animation frames pace the loop
    loop.display = CreateWindowDisplay(d, error);
    if (!loop.display) {
        kTag.Error(Format("no WebGL context ({0})", error));
        EM_ASM({
            if (Module.saShowError) Module.saShowError("This game needs WebGL, which this browser does not offer.");
        });
        // The null display lets the rest of the start-up and the frame loop work without a drawing
        // surface.
        loop.display = CreateNullDisplay(d.width, d.height);
    }
    UrlOpener::SetMode(UrlOpenMode::System);
    Graphics::Attach(loop.display.get());
    kTag.Info(Format("display {0}, graphics API {1}", loop.display->BackendName(), Graphics::DeviceApiName()));

    RuntimeOptions runtimeOptions = o.runtime;
    runtimeOptions.absoluteUrl = WebPage::HostPageUrl();
    loop.runtime = std::make_unique<Runtime>(runtimeOptions);
    Graphics::Install(*loop.runtime);
    GUI::Install();
    Audio::Install(*loop.runtime);
    OpenAudioOutput(o.audio, false);
    kTag.Info(Format("audio output {0}", Audio::OutputName()));
    // Set before the game registers and starts, so files saved during start-up are copied as well.
    SetAtomicWriteListener(&SavedFile);
    if (loop.registerGame) loop.registerGame(*loop.runtime);
    loop.runtime->Start();
    // Read after start-up, so loading time does not count towards the first frame's delta.
    loop.last = emscripten_get_now();
}

// The listener goes before the runtime, so writes made while it shuts down ask for no copies of
// their own; the request at the end covers them. The runtime is freed while the audio output and
// display still exist.
void Stop(WebLoop& loop) {
    loop.stopped = true;
    emscripten_cancel_main_loop();
    SetAtomicWriteListener(nullptr);
    loop.runtime.reset();
    Audio::SetOutput(nullptr);
    Graphics::Attach(nullptr);
    loop.display.reset();
    WebPage::RequestStorageCopy();
}

void Frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    if (loop.stopped) return;
    if (!loop.runtime) {
        if (!WebPage::StorageLoaded()) return;  // the saves are still coming from IndexedDB
        Start(loop);
    }
    Runtime& runtime = *loop.runtime;
    FollowCanvas(loop);
    Reachability::Set(WebPage::OnLine() ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
    loop.events.clear();
    loop.display->PollEvents(loop.events);
    for (const auto& e : loop.events) {
        // These calls only record the wanted state. Runtime applies it at the start of the next
        // Step, so a minimize and restore in one poll cause no pause.
        switch (e.type) {
            case DisplayEventType::Minimized: runtime.SetPaused(true); break;
            case DisplayEventType::Restored: runtime.SetPaused(false); break;
            case DisplayEventType::FocusGained: runtime.SetFocused(true); break;
            case DisplayEventType::FocusLost: runtime.SetFocused(false); break;
            default: break;  // a page is not closed from inside
        }
    }
    if (runtime.IsQuitRequested() || runtime.HasQuit()) {
        // A zero-length frame carries out a pending quit in its last stage, before the host is
        // taken down.
        if (!runtime.HasQuit()) runtime.Step(0.0f);
        Stop(loop);
        return;
    }
    const double now = emscripten_get_now();
    // Converts milliseconds to seconds and limits the result: a 16 ms gap gives 0.016, while five
    // seconds in a hidden tab gives 0.25. The lower limit matters because Step throws on a
    // negative delta.
    const float dt = std::clamp(static_cast<float>((now - loop.last) / 1000.0), 0.0f, 0.25f);
    loop.last = now;
    try {
        runtime.Step(dt);
    } catch (const std::exception& e) {
        kTag.Error(Format("frame {0} failed: {1}", loop.frame, FullDescription(e)));
        Stop(loop);
        return;
    }
    WebPage::RecordFrameStep(emscripten_get_now() - now);
    if (loop.frame == 0) Log::Info("[Host] first frame");
    ++loop.frame;
    // Called outside a frame, so the quit happens at once and the next callback calls Stop. With a
    // limit of 3, that follows the third step; zero or less means no limit.
    if (loop.options.frames > 0 && loop.frame >= loop.options.frames) runtime.RequestQuit();
}

}  // namespace

int RunHost(const HostOptions& options, const std::function<void(Runtime&)>& registerGame) {
    // Lives as long as the page: the main loop never returns to main.
    auto* loop = new WebLoop();
    loop->options = options;
    loop->registerGame = registerGame;
    // A rate of 0 uses requestAnimationFrame. The final 1 makes emscripten leave this call by
    // unwinding the stack, so the loop state is on the heap and holds copies of both arguments.
    emscripten_set_main_loop_arg(&Frame, loop, 0, 1);
    return 0;
}

}  // namespace Engine::Platform
#endif  // __EMSCRIPTEN__
