#pragma once
// The application: lifecycle events, frame pacing settings, and what the game
// may ask about the build and the device. Reset with the runtime's statics.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class Application {
public:
    Application() = delete;

    // After the OnApplicationQuit hooks, before everything is destroyed.
    static Event<>& Quitting();
    // After the OnApplicationPause / OnApplicationFocus hooks, on a change only.
    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& LowMemory();

    // Asks for a quit at the end of the frame.
    static void Quit();
    // True while the runtime runs, also during the quit teardown; tests may clear it.
    static bool IsPlaying();
    static void SetIsPlaying(bool playing);
    static bool IsPaused();
    static bool IsFocused();

    // -1: the platform default. The desktop loop paces to it.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // False: no steps while minimised.
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
    // Seconds before the screen dims; -2 keeps it on, -1 is the system setting.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    static const std::string& Platform();
    static const std::string& ProductName();
    static const std::string& Version();
    static bool IsDevelopmentBuild();
    static const std::string& PersistentDataPath();
    static const std::string& TemporaryCachePath();
    static const std::string& StreamingAssetsPath();
    // The page address on the web; empty elsewhere.
    static const std::string& AbsoluteUrl();
    static void SetAbsoluteUrl(std::string url);
    // Through the platform's URL opener (recorded in tests and headless runs).
    static bool OpenUrl(std::string_view url);

    // The device's, through the platform layer.
    static int SystemMemoryMegabytes();
    static std::string GraphicsDeviceName();
    static std::int64_t HeapBytes();

    // For the platform layer.
    static void RaiseLowMemory();

    static constexpr int kNeverSleep = -2;
    static constexpr int kSystemSleep = -1;

private:
    friend class Runtime;
    static void Reset();
};

}  // namespace Engine
