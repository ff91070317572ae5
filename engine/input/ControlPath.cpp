/*
 * Turns a text path such as "<Gamepad>/leftStick/x" into a small control value, then reads that
 * control from the current devices on request. Parsing fixes the device, the kind and the part,
 * plus up to two key or button numbers. Reading looks the device up afresh each time, so a control
 * holds no device pointer and gives zero while its device is absent. With several gamepads, the
 * one pushed furthest supplies a stick reading.
 */
#include "engine/input/ControlPath.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/input/Input.h"

namespace Engine {

namespace {

// Ignores case. The casts matter because tolower is undefined for a negative char.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Tries the keys in enum order and returns the first match. Value 0 is skipped, so it can't be
// bound by name.
std::optional<Key> KeyByName(std::string_view name) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        const std::string_view full = KeyName(key);
        if (Same(name, full)) return key;
        // "Digit1" is also "1".
        if (full.starts_with("Digit") && Same(name, full.substr(5))) return key;
    }
    return std::nullopt;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The pad pushed furthest on a control; null when there is none.
template <typename Measure>
const Gamepad* MostPushed(Measure measure) {
    const Gamepad* best = nullptr;
    // Below any real reading, so a pad at rest (0) is still chosen and null means no pads. On a
    // tie the earlier pad stays.
    float bestValue = -1.0f;
    for (const Gamepad* pad : Gamepad::all()) {
        const float v = measure(*pad);
        if (v > bestValue) {
            best = pad;
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

// Gives nullopt for a malformed path or an unknown device or control. In "<Keyboard>/shift" the
// ">/" is at 9, so the device is the 8 characters from 1 and the control starts at 11.
std::optional<InputControl> InputControl::Parse(std::string_view path) {
    if (path.size() < 3 || path[0] != '<') return std::nullopt;
    const std::size_t close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view device = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    if (Same(device, "Keyboard")) {
        struct Either {
            const char* name;
            Key left;
            Key right;
        };
        static constexpr Either kEither[] = {
            {"shift", Key::LeftShift, Key::RightShift},
            {"ctrl", Key::LeftCtrl, Key::RightCtrl},
            {"alt", Key::LeftAlt, Key::RightAlt},
        };
        // Checked before the single keys, so a name without a side stands for both keys of the
        // pair.
        for (const Either& e : kEither) {
            if (Same(control, e.name)) {
                return InputControl(Device::Keyboard, ControlKind::Button, Part::EitherKey,
                                    static_cast<std::uint8_t>(e.left), static_cast<std::uint8_t>(e.right));
            }
        }
        if (const auto key = KeyByName(control)) {
            return InputControl(Device::Keyboard, ControlKind::Button, Part::Key, static_cast<std::uint8_t>(*key));
        }
        return std::nullopt;
    }
    if (Same(device, "Mouse")) {
        // The last argument is cast to MouseButton when read, so these numbers must match that
        // enum's values.
        if (Same(control, "leftButton")) return InputControl(Device::Mouse, ControlKind::Button, Part::MouseButton, 0);
        if (Same(control, "rightButton")) return InputControl(Device::Mouse, ControlKind::Button, Part::MouseButton, 1);
        if (Same(control, "middleButton")) return InputControl(Device::Mouse, ControlKind::Button, Part::MouseButton, 2);
        if (Same(control, "position")) return InputControl(Device::Mouse, ControlKind::Vector2, Part::MousePosition);
        if (Same(control, "scroll")) return InputControl(Device::Mouse, ControlKind::Vector2, Part::MouseScroll);
        return std::nullopt;
    }
    if (Same(device, "Gamepad")) {
        if (Same(control, "leftStick")) return InputControl(Device::Gamepad, ControlKind::Vector2, Part::StickVector);
        if (Same(control, "leftStick/x")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickX);
        if (Same(control, "leftStick/y")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickY);
        if (Same(control, "leftStick/up")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickUp);
        if (Same(control, "leftStick/down")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickDown);
        if (Same(control, "leftStick/left")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickLeft);
        if (Same(control, "leftStick/right")) return InputControl(Device::Gamepad, ControlKind::Axis, Part::StickRight);
        if (Same(control, "buttonSouth")) return InputControl(Device::Gamepad, ControlKind::Button, Part::PadButton, 0);
        return std::nullopt;
    }
    if (Same(device, "Touchscreen")) {
        if (Same(control, "press")) return InputControl(Device::Touchscreen, ControlKind::Button, Part::TouchPress);
        if (Same(control, "position")) {
            return InputControl(Device::Touchscreen, ControlKind::Vector2, Part::TouchPosition);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Vector parts are read here; the rest come from ReadValue with the value in x and 0 in y.
// ReadValue's default calls back here, so a new Part needs its own case in one of the two
// switches, or they would call each other without end.
Vector2 InputControl::ReadVector() const {
    switch (_part) {
        case Part::MousePosition: return Mouse::current() != nullptr ? Mouse::current()->position() : Vector2{};
        case Part::MouseScroll: return Mouse::current() != nullptr ? Mouse::current()->scroll() : Vector2{};
        case Part::StickVector: {
            const Gamepad* pad = MostPushed([](const Gamepad& p) { return Length(p.leftStick()); });
            return pad != nullptr ? pad->leftStick() : Vector2{};
        }
        case Part::TouchPosition: {
            const Touchscreen* screen = Touchscreen::current();
            // Takes the first touch in the list, whatever its phase.
            return screen != nullptr && !screen->touches().empty() ? screen->touches()[0].position : Vector2{};
        }
        default: return {ReadValue(), 0.0f};
    }
}

float InputControl::ReadValue() const {
    switch (_part) {
        case Part::Key: {
            const Keyboard* k = Keyboard::current();
            return k != nullptr && (*k)[static_cast<Key>(_a)].isPressed() ? 1.0f : 0.0f;
        }
        case Part::EitherKey: {
            const Keyboard* k = Keyboard::current();
            // Holding both keys still reads 1, not 2.
            return k != nullptr && ((*k)[static_cast<Key>(_a)].isPressed() || (*k)[static_cast<Key>(_b)].isPressed())
                       ? 1.0f
                       : 0.0f;
        }
        case Part::MouseButton: {
            const Mouse* m = Mouse::current();
            return m != nullptr && (*m)[static_cast<MouseButton>(_a)].isPressed() ? 1.0f : 0.0f;
        }
        case Part::StickX:
        case Part::StickY: {
            const bool x = _part == Part::StickX;
            const auto axis = [x](const Gamepad& p) { return x ? p.leftStick().x : p.leftStick().y; };
            // Pads are ranked by size but the signed value is returned: with x at 0.3 and -0.8 the
            // result is -0.8.
            const Gamepad* pad = MostPushed([&](const Gamepad& p) { return std::fabs(axis(p)); });
            return pad != nullptr ? axis(*pad) : 0.0f;
        }
        case Part::StickUp:
        case Part::StickDown:
        case Part::StickLeft:
        case Part::StickRight: {
            // One half of an axis: how far the stick leans that way, 0..1.
            const Part part = _part;
            // The opposite lean counts as 0: y = -0.4 gives 0 for up and 0.4 for down. Pads are
            // therefore ranked by their push in this direction only.
            const auto lean = [part](const Gamepad& p) {
                const Vector2 v = p.leftStick();
                switch (part) {
                    case Part::StickUp: return v.y > 0.0f ? v.y : 0.0f;
                    case Part::StickDown: return v.y < 0.0f ? -v.y : 0.0f;
                    case Part::StickLeft: return v.x < 0.0f ? -v.x : 0.0f;
                    default: return v.x > 0.0f ? v.x : 0.0f;
                }
            };
            const Gamepad* pad = MostPushed(lean);
            return pad != nullptr ? lean(*pad) : 0.0f;
        }
        case Part::PadButton: {
            // Any pad with the button down is enough, so no pad has to be picked first.
            for (const Gamepad* pad : Gamepad::all()) {
                if ((*pad)[static_cast<GamepadButton>(_a)].isPressed()) return 1.0f;
            }
            return 0.0f;
        }
        case Part::TouchPress: {
            const Touchscreen* screen = Touchscreen::current();
            if (screen == nullptr) return 0.0f;
            // Ended and cancelled touches can still be in the list, so a list with entries alone
            // doesn't mean a press.
            for (const Touch& t : screen->touches()) {
                if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return 1.0f;
            }
            return 0.0f;
        }
        // A vector part read as one number gives its length, so it is never negative.
        default: return Length(ReadVector());
    }
}

float InputControl::Magnitude() const {
    // Never negative, so controls of different kinds can be compared by how far they are pushed:
    // an axis at -0.8 gives 0.8, a stick at (0.6, 0.8) gives 1.
    return _kind == ControlKind::Vector2 ? Length(ReadVector()) : std::fabs(ReadValue());
}

}  // namespace Engine
