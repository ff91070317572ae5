#pragma once
// Control paths: "<Device>/control" names one control of the devices
// (engine/input/InputDevices.h), matched without case, as action bindings and
// on-screen controls give them. "<Keyboard>/w", "<Keyboard>/upArrow",
// "<Keyboard>/1", "<Keyboard>/shift" (either shift key; likewise ctrl and
// alt), "<Mouse>/leftButton", "<Mouse>/position", "<Gamepad>/leftStick",
// "<Gamepad>/leftStick/x", "<Gamepad>/leftStick/up" (the stick's push that
// way, 0..1; likewise down, left, right), "<Gamepad>/buttonSouth", "<Touchscreen>/press",
// "<Touchscreen>/position". "<Gamepad>" reads every connected pad and gives
// the one pushed furthest.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/input/InputDevices.h"

namespace Engine {

enum class ControlKind : std::uint8_t { Button, Axis, Vector2 };

class InputControl {
public:
    enum class Device : std::uint8_t { Keyboard, Mouse, Gamepad, Touchscreen };

    // Null for a path that names no control.
    static std::optional<InputControl> Parse(std::string_view path);

    Device device() const { return _device; }
    ControlKind kind() const { return _kind; }

    // Buttons read 0 or 1, axes -1..1; a vector reads its length here.
    float ReadValue() const;
    // Vectors; a button or axis reads as (value, 0).
    Vector2 ReadVector() const;
    // How far the control is pushed: a value's size, a vector's length. 0
    // when its device is missing.
    float Magnitude() const;
    // A button at or past the press point of 0.5 (for vectors and axes: their magnitude).
    bool IsPressed() const { return Magnitude() >= 0.5f; }

    bool operator==(const InputControl&) const = default;

private:
    enum class Part : std::uint8_t {
        Key, EitherKey, MouseButton, MousePosition, MouseScroll,
        StickVector, StickX, StickY, StickUp, StickDown, StickLeft, StickRight, PadButton, TouchPress, TouchPosition,
    };
    InputControl(Device device, ControlKind kind, Part part, std::uint8_t a = 0, std::uint8_t b = 0)
        : _device(device), _kind(kind), _part(part), _a(a), _b(b) {}

    Device _device;
    ControlKind _kind;
    Part _part;
    std::uint8_t _a;  // key, button or axis
    std::uint8_t _b;  // the second key of "either" controls
};

}  // namespace Engine
