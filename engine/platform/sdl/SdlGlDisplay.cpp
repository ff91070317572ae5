#include "engine/platform/sdl/SdlGlDisplay.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/gpu/Gles2.h"
#include "engine/platform/sdl/SdlInput.h"

namespace Engine::Platform {

namespace {

constexpr LogTag kTag{"[Display] "};

// One GL context per process: the function table is process-wide.
bool g_displayAlive = false;

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// Keeps every library loaded so far (the GL driver and what it brought in)
// mapped until the process ends. Destroying the window shuts the driver down,
// which joins the worker threads of Mesa's software rasterizer, and lets SDL
// close the driver's libraries; pinned, they stay mapped, so a later display
// reuses them and the leak check of a sanitizer build can still name them in
// the stacks of what the driver keeps for the process's life.
void PinLoadedLibraries() {
#ifdef __EMSCRIPTEN__
    // A page loads no shared libraries.
#else
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    // The handles are kept on purpose: nothing closes them.
    for (const std::string& name : names) (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

std::unique_ptr<SdlGlDisplay> SdlGlDisplay::Create(Mode mode, const DisplayOptions& options, std::string& error) {
    if (g_displayAlive) {
        error = "a display with a GL context already exists";
        return nullptr;
    }
    if (options.width <= 0 || options.height <= 0) {
        error = Format("bad screen size {0}x{1}", options.width, options.height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Format("cannot start the video driver: {0}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlGlDisplay> display(new SdlGlDisplay());
    display->_mode = mode;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode == Mode::Window) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
    if (display->_window == nullptr) {
        error = Format("cannot open a window: {0}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    display->_context = SDL_GL_CreateContext(display->_window);
    if (display->_context == nullptr) {
        error = Format("cannot create an OpenGL ES 2 context: {0}", SDL_GetError());
        SDL_DestroyWindow(display->_window);
        display->_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(display->_window, display->_context);
    PinLoadedLibraries();
    std::string glError;
    if (!Gl::Load(&GetProc, glError)) {
        error = glError;
        return nullptr;  // the destructor releases the context and window
    }
    g_displayAlive = true;
    if (mode == Mode::Window) {
        // A desktop has a keyboard and a mouse; SDL merges every attached one into these two.
        Input::AddKeyboard();
        Input::AddMouse();
        // Fingers arrive on touch screens and, with SDL's mouse-to-touch
        // events turned on, from the mouse.
        Input::AddTouchscreen();
        display->_addedInputDevices = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            display->_controllersStarted = true;
            OpenSdlGameControllers();
        } else {
            kTag.Warning(Format("no game controllers: {0}", SDL_GetError()));
        }
    }
    display->_fullscreen = options.fullscreen && mode == Mode::Window;
    display->SetVSyncCount(mode == Mode::Window ? options.vsyncCount : 0);

    float ddpi = 0.0f;
    const int index = SDL_GetWindowDisplayIndex(display->_window);
    if (mode == Mode::Window && index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        display->_dpi = ddpi;
    }

    const auto& gl = Gl::Get();
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    GLint stencil = 0;
    gl.GetIntegerv(GL_STENCIL_BITS, &stencil);
    kTag.Info(Format("{0} on {1}: {2}, {3}, {4} stencil bits", display->BackendName(), SDL_GetCurrentVideoDriver(),
                     version != nullptr ? version : "?", renderer != nullptr ? renderer : "?", stencil));
    if (mode == Mode::Window) InstallSdlTextInput();
    return display;
}

SdlGlDisplay::~SdlGlDisplay() {
    if (_addedInputDevices) {
        Input::RemoveKeyboard();
        Input::RemoveMouse();
        Input::RemoveTouchscreen();
    }
    if (_controllersStarted) {
        CloseSdlGameControllers();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (_context != nullptr) {
        Gl::Unload();
        SDL_GL_DeleteContext(_context);
        g_displayAlive = false;
    }
    // Shuts the GL driver down (its threads end) but leaves its libraries
    // mapped (see PinLoadedLibraries). The video subsystem stays up until the
    // process ends, and a later display in the same process reuses both.
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

void SdlGlDisplay::GetDrawableSize(int& width, int& height) const {
    if (_minimized || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) {
        width = 0;
        height = 0;
        return;
    }
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlGlDisplay::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        kTag.Warning(Format("ignored screen size {0}x{1}", width, height));
        return;
    }
    if (_mode == Mode::Headless) {
        ResizeHeadless(width, height);
        return;
    }
    SDL_SetWindowSize(_window, width, height);
}

// The offscreen driver draws into a surface made once with its window, at the
// window's first size: resizing the window changes the size it reports but
// not the surface, so drawing and read-back stay clipped to the first size.
// A new window brings a surface of the new size; the context (and every
// texture, buffer and shader in it) moves over to it.
void SdlGlDisplay::ResizeHeadless(int width, int height) {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w == width && h == height) return;
    SDL_Window* window = SDL_CreateWindow(SDL_GetWindowTitle(_window), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        kTag.Warning(Format("screen size {0}x{1} kept: {2}", width, height, SDL_GetError()));
        return;
    }
    if (SDL_GL_MakeCurrent(window, _context) != 0) {
        kTag.Warning(Format("screen size {0}x{1} kept: {2}", width, height, SDL_GetError()));
        SDL_GL_MakeCurrent(_window, _context);
        SDL_DestroyWindow(window);
        return;
    }
    SDL_DestroyWindow(_window);
    _window = window;
}

void SdlGlDisplay::SetFullscreen(bool fullscreen) {
    if (_mode != Mode::Window || fullscreen == _fullscreen) return;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        kTag.Warning(Format("full screen {0} failed: {1}", fullscreen, SDL_GetError()));
        return;
    }
    _fullscreen = fullscreen;
}

void SdlGlDisplay::SetVSyncCount(int count) {
    count = std::clamp(count, 0, 4);
    if (_mode == Mode::Headless) count = 0;  // nothing to wait for
    if (SDL_GL_SetSwapInterval(count) != 0 && count != 0) {
        kTag.Warning(Format("vsync {0} not available: {1}", count, SDL_GetError()));
        SDL_GL_SetSwapInterval(0);
        count = 0;
    }
    _vsyncCount = count;
}

void SdlGlDisplay::HandleWindowEvent(const SDL_WindowEvent& e, std::vector<DisplayEvent>& out) {
    if (e.windowID != SDL_GetWindowID(_window)) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(_window, &w, &h);
            out.push_back({DisplayEventType::Resized, w, h});
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!_minimized) {
                _minimized = true;
                out.push_back({DisplayEventType::Minimized, 0, 0});
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (_minimized) {
                _minimized = false;
                out.push_back({DisplayEventType::Restored, 0, 0});
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({DisplayEventType::FocusGained, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({DisplayEventType::FocusLost, 0, 0}); break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back({DisplayEventType::Quit, 0, 0}); break;
        default: break;
    }
}

void SdlGlDisplay::PollEvents(std::vector<DisplayEvent>& out) {
    SdlSurfaceSize size;
    SDL_GetWindowSize(_window, &size.windowWidth, &size.windowHeight);
    SDL_GL_GetDrawableSize(_window, &size.drawableWidth, &size.drawableHeight);
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (_rawHandler) _rawHandler(&e);
        QueueSdlInputEvent(e, size);
        switch (e.type) {
            case SDL_QUIT: out.push_back({DisplayEventType::Quit, 0, 0}); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window, out); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0 && _mode == Mode::Window) {
                    SetFullscreen(!_fullscreen);
                    out.push_back({DisplayEventType::FullscreenChanged, _fullscreen ? 1 : 0, 0});
                }
                break;
            default: break;
        }
    }
}

void SdlGlDisplay::Present() { SDL_GL_SwapWindow(_window); }

std::unique_ptr<Display> CreateWindowDisplay(const DisplayOptions& options, std::string& error) {
    return SdlGlDisplay::Create(SdlGlDisplay::Mode::Window, options, error);
}

}  // namespace Engine::Platform
