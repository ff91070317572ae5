#include "framework/utils/App.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/time/Application.h"
#include "engine/time/Time.h"
#include "framework/utils/TimeUtils.h"

namespace Framework {

void App::EnsureInitialized() {
    if (_initialized) return;
    _initialized = true;
    _allowGcCallTime = Engine::Time::UnscaledTime();
}

void App::ReInitStatic() {
    _paused = false;
    _initialized = false;
    _allowGcCallTime = 0.0f;
}

void App::Start(int fps, bool runInBackground) {
    EnsureInitialized();
    // A restart while paused would otherwise leave a time-scale push unmatched.
    if (_paused) SetPaused(false);
    _paused = false;
    Engine::Application::SetRunInBackground(runInBackground);
    Engine::Application::SetTargetFrameRate(fps);
    // Follow the device's own sleep setting rather than keeping the screen on.
    Engine::Application::SetSleepTimeout(Engine::Application::kSystemSleep);
    Engine::Log::Info("Game '" + Engine::Application::ProductName() + " " + Engine::Application::Version() +
                      "' started");
}

void App::SetPaused(bool paused) {
    EnsureInitialized();
    if (paused == _paused) return;
    _paused = paused;
    // Sound joins the pause through the audio player once the game has one.
    if (paused) {
        Utils::TimeUtils::PushTimeScale(0.0f);
    } else {
        Utils::TimeUtils::PopTimeScale();
    }
}

void App::OnLowMemory() {
    EnsureInitialized();
    const float now = Engine::Time::UnscaledTime();
    if (_allowGcCallTime >= now) return;
    _allowGcCallTime = now + outOfMemoryGcCallTimeout;
    Engine::Log::Warning(Engine::Format("!!!    OUT OF MEMORY. UNLOAD UNUSED ASSETS. TOTAL MEMORY {0}    !!!",
                                        Engine::Application::HeapBytes()));
    Engine::Resources::UnloadUnused();
    Engine::Log::Warning(
        Engine::Format("!!!    TOTAL MEMORY after GC Collect: {0}", Engine::Application::HeapBytes()));
}

}  // namespace Framework
