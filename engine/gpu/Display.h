#pragma once
// The screen the renderer draws to: a desktop window, a headless offscreen
// surface, or none at all (no-render mode). Platform-neutral: no SDL or GL here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Platform {

enum class DisplayEventType : std::uint8_t {
    Quit,               // the window was closed
    Resized,            // the drawable size changed (width, height in pixels)
    Minimized,          // hidden: the game pauses
    Restored,           // shown again: the game resumes
    FocusGained,
    FocusLost,
    FullscreenChanged,  // width = 1 when now full screen
};

struct DisplayEvent {
    DisplayEventType type = DisplayEventType::Quit;
    int width = 0;
    int height = 0;
};

struct DisplayOptions {
    std::string title = "Snake Arena";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    // Swap interval in vertical blanks; 0 turns vsync off and the frame pacer
    // sleeps to the target frame rate instead.
    int vsyncCount = 1;
};

class Display {
public:
    virtual ~Display() = default;

    // "sdl", "headless" or "none".
    virtual const char* BackendName() const = 0;
    virtual bool HasContext() const = 0;
    virtual bool IsHeadless() const = 0;

    // Drawable size in pixels; 0 x 0 while a window is minimised.
    virtual void GetDrawableSize(int& width, int& height) const = 0;
    // Dots per inch; 0 when unknown.
    virtual float Dpi() const = 0;
    // The window's size in screen coordinates, or the headless screen size.
    virtual void SetSize(int width, int height) = 0;

    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual int VSyncCount() const = 0;

    // Window events since the last call, appended to `out`.
    virtual void PollEvents(std::vector<DisplayEvent>& out) = 0;
    // Shows the frame (swaps buffers).
    virtual void Present() = 0;

    // Every raw platform event (an SDL_Event for the SDL backends) goes here
    // too, for what needs more than the window events and the keyboard and
    // mouse state that PollEvents queues for the input devices.
    using RawEventHandler = std::function<void(const void* event)>;
    void SetRawEventHandler(RawEventHandler handler) { _rawHandler = std::move(handler); }

protected:
    RawEventHandler _rawHandler;
};

// True when a desktop session is there to open a window on.
bool HasDesktopSession();

// Each returns null with a reason in `error` on failure. One display with a GL
// context exists per process at a time; it loads the GL function table.
std::unique_ptr<Display> CreateWindowDisplay(const DisplayOptions& options, std::string& error);
std::unique_ptr<Display> CreateHeadlessDisplay(int width, int height, std::string& error);
// No context: cameras still map points against this virtual screen.
std::unique_ptr<Display> CreateNullDisplay(int width, int height);

}  // namespace Engine::Platform
