#pragma once
// The executable's host: opens the display (a window when a desktop session
// exists, headless otherwise or when asked), runs the engine frame by frame,
// turns window events into pause, focus and quit, paces the frames, and takes
// the closing screenshot.
#include <functional>
#include <string>

#include "engine/platform/AudioDevice.h"
#include "engine/runtime/Runtime.h"

namespace Engine::Platform {

struct HostOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    // Frames to run before quitting; 0 runs until the window closes or the game quits.
    long long frames = 0;
    // Every frame a fixed 1/60 s, with a window too (scripted runs); headless always is.
    bool fixedStep = false;
    // Written after the last frame's drawing.
    std::string screenshotPath;
    int vsyncCount = 1;
    // With vsync off the loop sleeps to this rate.
    int targetFrameRate = 60;
    std::string title = "Snake Arena";
    AudioDeviceChoice audio = AudioDeviceChoice::Default;
    // The run's whole mix as a 48 kHz stereo float WAV, written atomically at exit.
    std::string audioCapturePath;
    RuntimeOptions runtime;
};

// Runs until quit; returns the process exit code. `registerGame` runs after
// the runtime exists and before it starts (scenes, start-up hooks).
int RunHost(const HostOptions& options, const std::function<void(Runtime&)>& registerGame);

// Frame pacing of the desktop loop with vsync off: the rate the game asked for
// (Application::SetTargetFrameRate), else the host's option; 0 means unpaced.
double PacedFrameSeconds(int applicationRate, int hostRate);
// A hidden window steps the game only when it runs in the background.
bool StepsWhileHidden(bool runInBackground);

}  // namespace Engine::Platform
