#pragma once
// SDL keyboard and mouse events into the engine's input queue
// (engine/input/Input.h). Keys go by scancode, the key's place on the board.
#include <SDL2/SDL.h>

#include "engine/input/InputDevices.h"

namespace Engine::Platform {

// Key::None for keys the game has no name for.
Key KeyFromScancode(SDL_Scancode scancode);

// What mouse positions are measured against: the window in screen
// coordinates (SDL's mouse units) and the drawable in pixels (high-dpi
// windows have more pixels than coordinates).
struct SdlSurfaceSize {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// Window coordinates from the top-left into screen pixels from the bottom-left.
Vector2 SdlMouseToScreen(int x, int y, const SdlSurfaceSize& size);

// Makes SDL the text input's backend (text entry, clipboard, IME rect).
void InstallSdlTextInput();

// Queues what a key, mouse button, motion, wheel, text or composition event
// says; true when the event was one of those.
bool QueueSdlInputEvent(const SDL_Event& event, const SdlSurfaceSize& size);

}  // namespace Engine::Platform
