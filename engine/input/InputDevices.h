#pragma once
// Keyboard, mouse, touchscreen and gamepads. A device exists only while the platform (or a test) has
// added it: Keyboard::current() is null in a headless run with none. States
// change once per frame, when the runtime applies the queued platform events
// (engine/input/Input.h); the "this frame" flags then hold until the next
// frame's apply.
#include <array>
#include <cstddef>
#include <cstdint>

#include <span>

#include "engine/core/Vector.h"

namespace Engine {

// Keys by their place on a US layout, so W/A/S/D stay where the fingers are
// on any layout.
enum class Key : std::uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Space, Enter, Escape, Delete, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Menu,
    Count,
};

// "A", "Digit0", "LeftArrow", ...; "None" for anything out of range.
const char* KeyName(Key key);

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2, Count = 3 };

// One key or button.
class ButtonControl {
public:
    bool isPressed() const { return _down; }
    // Went down (or up) in the current frame; a press and release within one
    // frame sets both while isPressed reads false.
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;

private:
    friend class Input;
    void Set(bool down, std::uint64_t update);

    bool _down = false;
    // The input update (frame) of the last press and release; 0: never.
    std::uint64_t _pressedIn = 0;
    std::uint64_t _releasedIn = 0;
};

class Keyboard {
public:
    // Null when no keyboard exists.
    static Keyboard* current();

    // Key::None and out-of-range values read as a key that is never pressed.
    const ButtonControl& operator[](Key key) const;

private:
    friend class Input;
    Keyboard() = default;
    std::array<ButtonControl, static_cast<std::size_t>(Key::Count)> _keys{};
};

class Mouse {
public:
    // Null when no mouse exists.
    static Mouse* current();

    // Screen pixels from the bottom-left with y up, as Screen has them.
    Vector2 position() const { return _position; }
    // Wheel movement in this frame, in notches; y is positive away from the user.
    Vector2 scroll() const { return _scroll; }

    const ButtonControl& leftButton() const { return (*this)[MouseButton::Left]; }
    const ButtonControl& rightButton() const { return (*this)[MouseButton::Right]; }
    const ButtonControl& middleButton() const { return (*this)[MouseButton::Middle]; }
    const ButtonControl& operator[](MouseButton button) const;

private:
    friend class Input;
    Mouse() = default;
    Vector2 _position;
    Vector2 _scroll;
    std::array<ButtonControl, static_cast<std::size_t>(MouseButton::Count)> _buttons{};
};

enum class TouchPhase : std::uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen. A touch that ended or was cancelled stays listed
// for the frame it ended in, then goes.
struct Touch {
    std::int64_t id = 0;
    // Screen pixels from the bottom-left with y up.
    Vector2 position;
    // Movement in this frame, in pixels.
    Vector2 delta;
    TouchPhase phase = TouchPhase::Began;
};

class Touchscreen {
public:
    static constexpr std::size_t kMaxTouches = 16;

    // Null when no touchscreen exists.
    static Touchscreen* current();

    // The fingers down (or lifted in this frame), in the order they went down.
    std::span<const Touch> touches() const { return {_touches.data(), _count}; }
    // Null when no finger has that id.
    const Touch* Find(std::int64_t id) const;

private:
    friend class Input;
    Touchscreen() = default;
    std::array<Touch, kMaxTouches> _touches{};
    std::size_t _count = 0;
};

enum class GamepadButton : std::uint8_t { South = 0, Count = 1 };
enum class GamepadAxis : std::uint8_t { LeftStickX = 0, LeftStickY = 1, Count = 2 };

// Sticks inside this distance from the centre read zero.
inline constexpr float kStickDeadZone = 0.15f;

// A stick's raw value past a radial dead zone: zero inside `deadZone`, then
// rescaled so the edge of the dead zone reads 0 and full tilt reads 1, the
// direction kept. Non-finite values read zero.
Vector2 ApplyRadialDeadZone(Vector2 raw, float deadZone = kStickDeadZone);

class Gamepad {
public:
    static constexpr std::size_t kMaxGamepads = 8;

    // The pad that was used last (or added last); null when there is none.
    static Gamepad* current();
    // Every connected pad, in the order they were added.
    static std::span<Gamepad* const> all();
    // Null when no pad has that id.
    static Gamepad* Find(int id);

    int id() const { return _id; }
    // The left stick with y up, past the dead zone; length at most 1.
    Vector2 leftStick() const { return ApplyRadialDeadZone(_rawStick); }
    Vector2 rawLeftStick() const { return _rawStick; }
    const ButtonControl& buttonSouth() const { return (*this)[GamepadButton::South]; }
    const ButtonControl& operator[](GamepadButton button) const;

private:
    friend class Input;
    explicit Gamepad(int id) : _id(id) {}
    int _id = 0;
    Vector2 _rawStick;
    std::array<ButtonControl, static_cast<std::size_t>(GamepadButton::Count)> _buttons{};
};

}  // namespace Engine
