#pragma once
// The process's headless GL display for render tests. Made once and kept for
// the whole run: Mesa's software driver is loaded once per process, and
// unloading it at exit would only produce leak reports from inside Mesa.
#include "engine/gpu/Display.h"

namespace Engine::Testing {

// The headless display, resized to width x height; null (with the reason
// in `error`) when this machine cannot make a GL context.
Platform::Display* HeadlessDisplay(int width, int height, std::string* error = nullptr);

}  // namespace Engine::Testing
