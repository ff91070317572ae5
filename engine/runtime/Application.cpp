/*
 * Holds the application-wide settings and events behind static accessors. Values come from three
 * places: settings live in one process-wide state, build facts and paths are read from the current
 * runtime's options, and device facts are passed on from the platform layer. Queries also work
 * with no runtime, giving a neutral answer instead of failing. Reset returns settings and
 * listeners to their starting point.
 */
#include "engine/runtime/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

struct AppState {
    int targetFrameRate = -1;
    int vsync = 1;
    int sleepTimeout = Application::kSystemSleep;
    bool runInBackground = false;
    bool playing = true;
    std::string absoluteUrl;
};

// Built on first use, so static initialisers elsewhere can call in without depending on
// initialisation order.
AppState& State() {
    static AppState s;
    return s;
}

// Events live for the process; their listeners are reset with the statics.
struct AppEvents {
    Event<> quitting;
    Event<bool> pause;
    Event<bool> focus;
    Event<> lowMemory;
};

AppEvents& Events() {
    static AppEvents e;
    return e;
}

// The string getters return references, so their fallback has to be an object that outlives the
// call.
const std::string& Empty() {
    static const std::string s;
    return s;
}

// Looked up on each call and null when no runtime is current, so callers must check before
// reading.
const RuntimeOptions* Options() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt != nullptr ? &rt->Options() : nullptr;
}

}  // namespace

Event<>& Application::Quitting() { return Events().quitting; }
Event<bool>& Application::PauseChanged() { return Events().pause; }
Event<bool>& Application::FocusChanged() { return Events().focus; }
Event<>& Application::LowMemory() { return Events().lowMemory; }

// The state is replaced first, since that also wipes the URL, which is then filled again from the
// options if a runtime is current. The event objects stay in place and lose only their listeners,
// so references to them remain valid.
void Application::Reset() {
    State() = AppState{};
    if (const RuntimeOptions* o = Options()) State().absoluteUrl = o->absoluteUrl;
    Events().quitting.Clear();
    Events().pause.Clear();
    Events().focus.Clear();
    Events().lowMemory.Clear();
}

void Application::Quit() {
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->RequestQuit();
}

bool Application::IsPlaying() { return State().playing && Runtime::CurrentOrNull() != nullptr; }
void Application::SetIsPlaying(bool playing) { State().playing = playing; }
bool Application::IsPaused() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt != nullptr && rt->IsPaused();
}
bool Application::IsFocused() {
    Runtime* rt = Runtime::CurrentOrNull();
    // With no runtime the answer is focused, while IsPaused answers false: both mean running
    // normally.
    return rt == nullptr || rt->IsFocused();
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates are stored as -1, which PacedFrameSeconds treats as no request and falls
// back to the host's rate; 30 gives 1/30 s per frame.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps <= 0 ? -1 : fps; }
int Application::VSyncCount() { return State().vsync; }
// Clamped to 0 to 4, so -1 becomes 0 and 9 becomes 4. The desktop loop compares this with the
// value it last applied and tells the display only on a change.
void Application::SetVSyncCount(int count) { State().vsync = count < 0 ? 0 : (count > 4 ? 4 : count); }
bool Application::RunInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }
int Application::SleepTimeout() { return State().sleepTimeout; }
void Application::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

const std::string& Application::Platform() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->platform : Empty();
}
const std::string& Application::ProductName() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->productName : Empty();
}
const std::string& Application::Version() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->version : Empty();
}
bool Application::IsDevelopmentBuild() {
    const RuntimeOptions* o = Options();
    return o != nullptr && o->developmentBuild;
}
const std::string& Application::PersistentDataPath() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->persistentDataPath : Empty();
}
const std::string& Application::TemporaryCachePath() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->temporaryCachePath : Empty();
}
const std::string& Application::StreamingAssetsPath() {
    const RuntimeOptions* o = Options();
    return o != nullptr ? o->streamingAssetsPath : Empty();
}

const std::string& Application::AbsoluteUrl() { return State().absoluteUrl; }
// Kept in the state rather than the options, so it can change during a run; Reset overwrites it.
void Application::SetAbsoluteUrl(std::string url) { State().absoluteUrl = std::move(url); }

bool Application::OpenUrl(std::string_view url) { return UrlOpener::OpenURL(url); }

int Application::SystemMemoryMegabytes() { return Device::SystemMemoryMB(); }
std::string Application::GraphicsDeviceName() { return Device::GraphicsApi(); }
std::int64_t Application::HeapBytes() { return Device::ProcessMemoryBytes(); }

void Application::RaiseLowMemory() { Events().lowMemory.Invoke(); }

}  // namespace Engine
