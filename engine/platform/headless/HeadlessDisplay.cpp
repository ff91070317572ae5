// Headless: SDL's offscreen video driver, which renders through EGL into a
// surface of its own; Mesa's llvmpipe does the drawing without a GPU. The same
// renderer runs as with a window; there is nothing to wait for, so no vsync.
#include <SDL2/SDL.h>

#include "engine/gpu/Display.h"
#include "engine/platform/sdl/SdlGlDisplay.h"

namespace Engine::Platform {

std::unique_ptr<Display> CreateHeadlessDisplay(int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    DisplayOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.vsyncCount = 0;
    return SdlGlDisplay::Create(SdlGlDisplay::Mode::Headless, options, error);
}

}  // namespace Engine::Platform
