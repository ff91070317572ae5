#pragma once
// The way in for input events. The platform backend (and tests, headless)
// queue events as they arrive; the runtime applies the queue at the start of
// each frame, so every change shows in exactly one frame's "this frame"
// flags. Events for a device that does not exist are dropped.
#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/input/InputDevices.h"

namespace Engine {

class Input {
public:
    Input() = delete;

    // Devices. Adding one that exists does nothing; removing one forgets its state.
    static void AddKeyboard();
    static void RemoveKeyboard();
    static void AddMouse();
    static void RemoveMouse();

    // Touch and gamepads. Gamepad ids are the platform's (SDL's joystick
    // instance ids); a test picks any.
    static void AddTouchscreen();
    static void RemoveTouchscreen();
    static void AddGamepad(int id);
    static void RemoveGamepad(int id);

    // Main thread. Repeats of a held key and releases of a key that is up change nothing.
    static void QueueKey(Key key, bool down);
    // Screen pixels from the bottom-left.
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(MouseButton button, bool down);
    // Notches; several in one frame add up.
    static void QueueMouseScroll(Vector2 delta);

    // A finger going down, moving, lifting or being cancelled, at screen
    // pixels from the bottom-left. A move or lift of a finger that is not
    // down, and a finger past the touchscreen's limit, are dropped.
    static void QueueTouch(std::int64_t id, TouchPhase phase, Vector2 position);
    // One stick axis in -1..1 with y up; the dead zone applies on reading.
    static void QueueGamepadAxis(int id, GamepadAxis axis, float value);
    static void QueueGamepadButton(int id, GamepadButton button, bool down);
    // The window lost focus: every held key and button goes up, every finger
    // is cancelled and the sticks centre, so nothing stays held while the
    // game cannot see the release.
    static void QueueFocusLost();

    // Stage 1 of the frame: applies the queued events in order.
    static void Update();

    // Drops the queue and every key, button and wheel state; the devices stay
    // (they belong to the platform). The runtime's earliest start-up stage.
    static void ResetState();
    // ResetState and removes the devices (tests).
    static void Reset();

private:
    static void ApplyTouch(Touchscreen& screen, std::int64_t id, TouchPhase phase, Vector2 position);
    static void ReleaseEverything(std::uint64_t update);
};

}  // namespace Engine
