#pragma once
// The gamepad that on-screen controls (the touch joystick, the boost button)
// write. It exists while at least one writer is enabled: the first writer to
// turn on adds it, the last to turn off removes it. Writes queue like a real
// pad's events, so they reach the pad, and the actions reading it, at the
// next input step: every reader sees one state per frame.
#include <string_view>

#include "engine/core/Vector.h"

namespace Engine {

class VirtualGamepad {
public:
    VirtualGamepad() = delete;

    // Its id among the gamepads; real pads have SDL's ids, never negative.
    static constexpr int kId = -1;

    static void AddWriter();
    // Unmatched removals are ignored.
    static void RemoveWriter();
    static int writerCount();

    // By control path, matched without case: "<Gamepad>/buttonSouth" takes a
    // value (pressed from 0.5 up), "<Gamepad>/leftStick" a vector with y up
    // (the pad's dead zone applies when it is read). False, and nothing
    // written, when the pad is not there, the path names no control of the
    // right kind, or the value is not finite.
    static bool WriteValue(std::string_view path, float value);
    static bool WriteVector(std::string_view path, Vector2 value);

    // Forgets the writers (Input::Reset removes the pad itself).
    static void ResetWriters();
};

}  // namespace Engine
