#pragma once
// SDL keyboard, mouse, finger and game controller events into the engine's
// input queue (engine/input/Input.h). Keys go by scancode, the key's place on
// the board. Positions are flipped into the engine's screen space (origin at
// the bottom left, y up).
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

// A finger's normalised window position (0..1 from the top-left) into
// screen pixels from the bottom-left.
Vector2 SdlFingerToScreen(float x, float y, const SdlSurfaceSize& size);

// A stick axis value from SDL (-32768..32767, y down) into -1..1 with y up.
float SdlAxisToStick(SDL_GameControllerAxis axis, Sint16 value);

// SDL makes touches from the mouse too (its own touch device), so touch
// controls can be tried with a mouse. Before the window opens.
void SetSdlMouseTouchEvents(bool on);

// Opens every game controller already attached; later ones arrive as
// SDL_CONTROLLERDEVICEADDED events. Needs SDL's game controller subsystem.
void OpenSdlGameControllers();
// Closes the open controllers and removes their gamepads.
void CloseSdlGameControllers();

// Queues what a key, mouse button, motion, wheel, text, composition, finger
// or controller event says; true when the event was one of those. Mouse events SDL makes from
// touches are dropped, so a touch is not seen twice. A window's focus loss
// queues the release of everything held (and returns false: the display
// reports it too).
bool QueueSdlInputEvent(const SDL_Event& event, const SdlSurfaceSize& size);

}  // namespace Engine::Platform
