#pragma once
// The screen in pixels, from the bottom-left with y up: the drawable size of
// the display, read once per frame, or a virtual size without one.
#include "engine/core/Geometry.h"

namespace Engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Dots per inch; 0 when unknown.
    static float Dpi();
    static bool FullScreen();
    // The area free of notches and bars; the whole screen unless simulated.
    static Rect SafeArea();

    // Set by the frame from the display; tests and no-render runs set them directly.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFullScreenState(bool fullScreen);
    // A simulated safe area; an empty rect means the whole screen.
    static void SimulateSafeArea(const Rect& area);
};

}  // namespace Engine
