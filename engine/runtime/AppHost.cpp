#include "engine/runtime/AppHost.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/gpu/Display.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/text/GUI.h"
#include "engine/runtime/Application.h"

namespace Engine::Platform {

namespace {

constexpr LogTag kTag{"[Host] "};

}  // namespace

namespace {

std::unique_ptr<Display> OpenDisplay(const HostOptions& o) {
    std::string error;
    if (!o.headless && HasDesktopSession()) {
        DisplayOptions d;
        d.title = o.title;
        d.width = o.width;
        d.height = o.height;
        d.vsyncCount = o.vsyncCount;
        if (auto w = CreateWindowDisplay(d, error)) return w;
        kTag.Warning(Format("no window ({0}); running headless", error));
    }
    if (auto h = CreateHeadlessDisplay(o.width, o.height, error)) return h;
    // The game still runs: cameras map points against a virtual screen.
    kTag.Warning(Format("no GL context ({0}); running without drawing", error));
    return CreateNullDisplay(o.width, o.height);
}

}  // namespace

double PacedFrameSeconds(int applicationRate, int hostRate) {
    const int rate = applicationRate > 0 ? applicationRate : hostRate;
    return rate > 0 ? 1.0 / rate : 0.0;
}

bool StepsWhileHidden(bool runInBackground) { return runInBackground; }

#ifndef __EMSCRIPTEN__
// The browser's loop is in WebHost.cpp.
int RunHost(const HostOptions& options, const std::function<void(Runtime&)>& registerGame) {
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<Display> display = OpenDisplay(options);
    // Links leave the game only from a desktop window; headless runs record them.
    UrlOpener::SetMode(display->IsHeadless() ? UrlOpenMode::Record : UrlOpenMode::System);
    Graphics::Attach(display.get());
    kTag.Info(Format("display {0}, graphics API {1}", display->BackendName(), Graphics::DeviceApiName()));

    int exitCode = 0;
    bool screenshotTaken = options.screenshotPath.empty();
    {
        auto runtime = std::make_unique<Runtime>(options.runtime);
        Graphics::Install(*runtime);
        GUI::Install();
        Audio::Install(*runtime);
        OpenAudioOutput(options.audio, display->IsHeadless());
        kTag.Info(Format("audio output {0}", Audio::OutputName()));
        if (!options.audioCapturePath.empty()) Audio::StartCapture();
        if (registerGame) registerGame(*runtime);
        runtime->Start();

        const bool headless = display->IsHeadless();
        // Pushed to the window only when the game changes it: a driver without
        // vsync would otherwise be asked (and warn) every frame.
        int appliedVSync = options.vsyncCount;
        std::vector<DisplayEvent> events;
        bool minimized = false;
        long long frame = 0;
        double stepSeconds = 0.0;  // time spent in the frames' steps
        auto last = Clock::now();
        while (!runtime->HasQuit()) {
            events.clear();
            display->PollEvents(events);
            for (const auto& e : events) {
                switch (e.type) {
                    case DisplayEventType::Quit: runtime->RequestQuit(); break;
                    case DisplayEventType::Minimized:
                        minimized = true;
                        runtime->SetPaused(true);
                        break;
                    case DisplayEventType::Restored:
                        minimized = false;
                        runtime->SetPaused(false);
                        break;
                    case DisplayEventType::Resized: kTag.Info(Format("screen {0}x{1}", e.width, e.height)); break;
                    case DisplayEventType::FullscreenChanged:
                        kTag.Info(e.width != 0 ? "full screen" : "windowed");
                        break;
                    case DisplayEventType::FocusGained: runtime->SetFocused(true); break;
                    case DisplayEventType::FocusLost: runtime->SetFocused(false); break;
                    default: break;
                }
            }
            if (runtime->IsQuitRequested()) {
                runtime->Step(0.0f);  // the quit frame: end-of-frame work, then the quit hooks
                break;
            }
            if (minimized && !headless && !StepsWhileHidden(Application::RunInBackground())) {
                // No ticks while hidden; the pause hooks ran on the last frame.
                if (!runtime->IsPaused()) runtime->Step(0.0f);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = Clock::now();
                continue;
            }
            // Headless runs step a fixed 1/60 s, so a run repeats exactly.
            float dt = 1.0f / 60.0f;
            if (!headless && !options.fixedStep) {
                const auto now = Clock::now();
                dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
                last = now;
            }
            const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
            if (lastFrame && !screenshotTaken) {
                Graphics::Screenshot(options.screenshotPath);
                screenshotTaken = true;
            }
            const auto stepStart = Clock::now();
            try {
                runtime->Step(dt);
            } catch (const std::exception& e) {
                kTag.Error(Format("frame {0} failed: {1}", frame, FullDescription(e)));
                exitCode = 1;
                break;
            }
            stepSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count();
            ++frame;
            if (lastFrame) runtime->RequestQuit();
            if (!headless) {
                if (appliedVSync != Application::VSyncCount()) {
                    appliedVSync = Application::VSyncCount();
                    display->SetVSyncCount(appliedVSync);
                }
                const auto frameTime = std::chrono::duration<double>(
                    PacedFrameSeconds(Application::TargetFrameRate(), options.targetFrameRate));
                const auto elapsed = Clock::now() - last;
                if (display->VSyncCount() == 0 && elapsed < frameTime) std::this_thread::sleep_for(frameTime - elapsed);
            }
        }
        // Compared with the browser build's by its test (make web-test).
        if (frame > 0) {
            const double meanMs = stepSeconds * 1000.0 / static_cast<double>(frame);
            kTag.Info(Format("mean frame step {0} ms over {1} frames", meanMs, frame));
        }
        if (!options.screenshotPath.empty() && screenshotTaken &&
            !Render::FrameRenderer::Instance().LastScreenshotError().empty()) {
            exitCode = 1;
        }
        if (!screenshotTaken) {
            // Closed before a frame count was reached: the last drawn frame.
            std::string error;
            if (!Render::FrameRenderer::Instance().WriteScreenshot(options.screenshotPath, error)) {
                kTag.Error(error);
                exitCode = 1;
            }
        }
        if (!options.audioCapturePath.empty()) {
            Audio::StopCapture();
            std::string error;
            if (!Audio::WriteCapture(options.audioCapturePath, error)) {
                kTag.Error(Format("the audio capture was not written: {0}", error));
                exitCode = 1;
            }
        }
        runtime.reset();
    }
    // The device thread stops pulling before anything it mixes goes away.
    Audio::SetOutput(nullptr);
    Graphics::Attach(nullptr);
    // Before main returns: the GL context goes, and with it the worker threads
    // of Mesa's software rasterizer, so none is left running when the leak
    // check of a sanitizer build stops every thread. The driver stays loaded.
    display.reset();
    return exitCode;
}
#endif

}  // namespace Engine::Platform
