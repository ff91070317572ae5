#pragma once
// Watches the screen (engine/render/Screen.h) once per frame and tells
// listeners once per change of size, dpi or safe area. Headless runs and
// tests can give the safe area as insets from the edges, which then follow
// the screen size.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace Engine {

class Runtime;

struct ScreenInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class ScreenChanges {
public:
    // Raised from Poll, at most once per frame.
    static Event<>& Changed();

    // Safe area = the screen less these insets, as a pixel rect from the
    // bottom-left: 1080 x 2400 with a top inset of 100 gives (0, 0, 1080, 2300).
    // None: the whole screen (the desktop).
    static void SetSafeAreaInsets(std::optional<ScreenInsets> insets);
    static std::optional<ScreenInsets> SafeAreaInsets();
    static Rect SafeAreaFromInsets(int width, int height, const ScreenInsets& insets);

    // Once per frame (the runtime's input slot): re-applies the insets to the
    // current size, then compares with the last frame. True on a change.
    static bool Poll();

    // Forgets the insets and the last seen state (tests).
    static void Reset();
};

}  // namespace Engine
