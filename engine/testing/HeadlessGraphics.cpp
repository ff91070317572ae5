#include "engine/testing/HeadlessGraphics.h"

#include <memory>
#include <string>

namespace Engine::Testing {

namespace {

// Made on first use and destroyed with the other statics as the process
// exits, before the leak check runs: destroying the GL context joins the
// worker threads of Mesa's software rasterizer, which must not still be
// running when the leak check stops every thread to scan them. The driver
// itself stays loaded (see SdlGlDisplay's destructor), so its own
// allocations stay covered by the suppressions in LeakSuppressions.cpp.
struct Headless {
    Headless() { display = Platform::CreateHeadlessDisplay(64, 64, reason); }
    std::string reason;
    std::unique_ptr<Platform::Display> display;
};

}  // namespace

Platform::Display* HeadlessDisplay(int width, int height, std::string* error) {
    static Headless headless;
    Platform::Display* display = headless.display.get();
    if (display == nullptr) {
        if (error != nullptr) *error = headless.reason;
        return nullptr;
    }
    int w = 0;
    int h = 0;
    display->GetDrawableSize(w, h);
    if (w != width || h != height) display->SetSize(width, height);
    return display;
}

}  // namespace Engine::Testing
