#pragma once
// The process's headless GL display for render tests. Made on first use and
// kept for the whole run; it goes as the process exits, before the leak check
// (see HeadlessGraphics.cpp), while Mesa's driver stays loaded.
#include "engine/gpu/Display.h"

namespace Engine::Testing {

// The headless display, resized to width x height; null (with the reason
// in `error`) when this machine cannot make a GL context.
Platform::Display* HeadlessDisplay(int width, int height, std::string* error = nullptr);

}  // namespace Engine::Testing
