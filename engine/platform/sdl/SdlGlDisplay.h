#pragma once
// A display backed by an SDL window with an OpenGL ES 2 context. The desktop
// window and the headless offscreen surface share it; they differ in the video
// driver and in what the window may do (resize, full screen, vsync).
#include <SDL2/SDL.h>

#include <string>

#include "engine/gpu/Display.h"

namespace Engine::Platform {

class SdlGlDisplay final : public Display {
public:
    enum class Mode { Window, Headless };

    // Null with `error` set on failure.
    static std::unique_ptr<SdlGlDisplay> Create(Mode mode, const DisplayOptions& options, std::string& error);
    ~SdlGlDisplay() override;

    const char* BackendName() const override { return _mode == Mode::Window ? "sdl" : "headless"; }
    bool HasContext() const override { return _context != nullptr; }
    bool IsHeadless() const override { return _mode == Mode::Headless; }
    void GetDrawableSize(int& width, int& height) const override;
    float Dpi() const override { return _dpi; }
    void SetSize(int width, int height) override;
    void SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return _fullscreen; }
    void SetVSyncCount(int count) override;
    int VSyncCount() const override { return _vsyncCount; }
    void PollEvents(std::vector<DisplayEvent>& out) override;
    void Present() override;

private:
    SdlGlDisplay() = default;
    void HandleWindowEvent(const SDL_WindowEvent& e, std::vector<DisplayEvent>& out);
    void ResizeHeadless(int width, int height);

    Mode _mode = Mode::Window;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _fullscreen = false;
    bool _minimized = false;
    bool _addedInputDevices = false;
    int _vsyncCount = 0;
    bool _controllersStarted = false;
    float _dpi = 0.0f;
};

}  // namespace Engine::Platform
