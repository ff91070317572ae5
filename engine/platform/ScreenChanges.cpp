/*
 * Detects screen changes by comparing snapshots instead of listening for events. One shared state
 * holds the insets, the listeners and the last snapshot. Each poll first writes the safe area
 * derived from the insets into Screen, then reads everything back, so a resize and the safe area
 * that follows from it count as one change.
 */
#include "engine/platform/ScreenChanges.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace Engine {

namespace {

struct Seen {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
    Rect safeArea;
    bool operator==(const Seen& o) const {
        return width == o.width && height == o.height && dpi == o.dpi && safeArea.x == o.safeArea.x &&
               safeArea.y == o.safeArea.y && safeArea.width == o.safeArea.width &&
               safeArea.height == o.safeArea.height;
    }
};

struct State {
    Event<> changed;
    std::optional<ScreenInsets> insets;
    std::optional<Seen> last;
};

State& S() {
    static State s;
    return s;
}

Seen Read() { return {Screen::Width(), Screen::Height(), Screen::Dpi(), Screen::SafeArea()}; }

void ApplyInsets() {
    State& s = S();
    if (s.insets) {
        Screen::SimulateSafeArea(ScreenChanges::SafeAreaFromInsets(Screen::Width(), Screen::Height(), *s.insets));
    }
}

}  // namespace

Event<>& ScreenChanges::Changed() { return S().changed; }

void ScreenChanges::SetSafeAreaInsets(std::optional<ScreenInsets> insets) {
    State& s = S();
    // Clearing insets that were never set leaves Screen alone, so a safe area simulated by other
    // code survives.
    const bool had = s.insets.has_value();
    s.insets = insets;
    if (insets) {
        ApplyInsets();
    } else if (had) {
        Screen::SimulateSafeArea(Rect());  // back to the whole screen
    }
}

std::optional<ScreenInsets> ScreenChanges::SafeAreaInsets() { return S().insets; }

Rect ScreenChanges::SafeAreaFromInsets(int width, int height, const ScreenInsets& insets) {
    // Insets wider than the screen leave an empty area at the clamped corner, never a negative one.
    const int left = std::clamp(insets.left, 0, width);
    const int bottom = std::clamp(insets.bottom, 0, height);
    // Negative insets count as 0, and width must not be negative for the clamp above. On a 1000
    // wide screen, left 100 and right 950 give max(0, 1000 - 100 - 950) = 0.
    const int w = std::max(0, width - left - std::max(0, insets.right));
    const int h = std::max(0, height - bottom - std::max(0, insets.top));
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(w), static_cast<float>(h)};
}

bool ScreenChanges::Poll() {
    State& s = S();
    ApplyInsets();
    const Seen now = Read();
    if (!s.last) {  // the first frame sets the baseline
        s.last = now;
        return false;
    }
    if (*s.last == now) return false;
    // Stored before the listeners run, so a listener that calls Poll again compares with the new
    // state and does not raise the same change twice.
    s.last = now;
    s.changed.Invoke();
    return true;
}

// Listeners stay subscribed; the next Poll only takes a new baseline and returns false.
void ScreenChanges::Reset() {
    State& s = S();
    if (s.insets) Screen::SimulateSafeArea(Rect());
    s.insets.reset();
    s.last.reset();
}

}  // namespace Engine
