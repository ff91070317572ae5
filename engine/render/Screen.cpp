/*
 * Holds one process-wide set of screen values that the setters write and the getters read, without
 * any locking.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
struct State {
    int width = 1280;
    int height = 720;
    float dpi = 0.0f;
    bool fullScreen = false;
    Rect safeArea;
};
// Built on first call, so the defaults are there even before a display has reported anything.
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }
bool Screen::FullScreen() { return S().fullScreen; }

Rect Screen::SafeArea() {
    const State& s = S();
    // One non-positive side is enough to fall back to the whole screen, which then follows later
    // SetSize calls.
    if (s.safeArea.width <= 0.0f || s.safeArea.height <= 0.0f) {
        return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    return s.safeArea;
}

void Screen::SetSize(int width, int height) {
    // A zero-sized drawable (minimised) keeps the last size.
    if (width <= 0 || height <= 0) return;
    S().width = width;
    S().height = height;
}

// Negative values and NaN fail the comparison and are stored as 0, meaning unknown.
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0.0f ? dpi : 0.0f; }
void Screen::SetFullScreenState(bool fullScreen) { S().fullScreen = fullScreen; }
void Screen::SimulateSafeArea(const Rect& area) { S().safeArea = area; }

}  // namespace Engine
