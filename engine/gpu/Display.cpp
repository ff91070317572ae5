/*
 * Provides the display without a context, and the check for a desktop session. The null display
 * only remembers a size; events, presenting, fullscreen and vsync calls do nothing.
 */
#include "engine/gpu/Display.h"

#include <algorithm>
#include <cstdlib>

namespace Engine::Platform {

namespace {

class NullDisplay final : public Display {
public:
    // Raised to at least 1 x 1, so code dividing by the size, such as an aspect ratio, never meets
    // zero.
    NullDisplay(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}
    const char* BackendName() const override { return "none"; }
    bool HasContext() const override { return false; }
    bool IsHeadless() const override { return true; }
    void GetDrawableSize(int& width, int& height) const override {
        width = _width;
        height = _height;
    }
    float Dpi() const override { return 0.0f; }
    void SetSize(int width, int height) override {
        // A bad size is ignored as a whole: after 800 x 600, a call with 0 x 500 leaves 800 x 600.
        if (width > 0 && height > 0) {
            _width = width;
            _height = height;
        }
    }
    void SetFullscreen(bool) override {}
    bool IsFullscreen() const override { return false; }
    void SetVSyncCount(int) override {}
    int VSyncCount() const override { return 0; }
    void PollEvents(std::vector<DisplayEvent>&) override {}
    void Present() override {}

private:
    int _width;
    int _height;
};

}  // namespace

bool HasDesktopSession() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no session.
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Display> CreateNullDisplay(int width, int height) {
    return std::make_unique<NullDisplay>(width, height);
}

}  // namespace Engine::Platform
