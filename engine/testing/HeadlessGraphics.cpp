#include "engine/testing/HeadlessGraphics.h"

#include <memory>

namespace Engine::Testing {

Platform::Display* HeadlessDisplay(int width, int height, std::string* error) {
    static std::string reason;
    // Deliberately never destroyed (see the header).
    static Platform::Display* display = [] {
        auto made = Platform::CreateHeadlessDisplay(64, 64, reason);
        return made.release();
    }();
    if (display == nullptr) {
        if (error != nullptr) *error = reason;
        return nullptr;
    }
    int w = 0;
    int h = 0;
    display->GetDrawableSize(w, h);
    if (w != width || h != height) display->SetSize(width, height);
    return display;
}

}  // namespace Engine::Testing
