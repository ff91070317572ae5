#include "framework/utils/App.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Application.h"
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
    _audioPushed = false;
    _audioPause = {};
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
    if (paused) {
        Utils::TimeUtils::PushTimeScale(0.0f);
        _audioPushed = false;  // a push that throws has not reached the player
        _audioPushed = _audioPause.pushPaused && _audioPause.pushPaused(true);
    } else {
        Utils::TimeUtils::PopTimeScale();
        // Only a push that reached a player gets its pop: the player's stack stays balanced.
        if (_audioPushed && _audioPause.popPaused) _audioPause.popPaused();
        _audioPushed = false;
    }
}

void App::SetAudioPauseHooks(AudioPauseHooks hooks) { _audioPause = std::move(hooks); }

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
