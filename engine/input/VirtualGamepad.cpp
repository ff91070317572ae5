/*
 * Counts the enabled writers to decide when the virtual pad is added and removed, and turns writes
 * by control path into queued gamepad events for it.
 */
#include "engine/input/VirtualGamepad.h"

#include <cctype>
#include <cmath>

#include "engine/input/Input.h"

namespace Engine {

namespace {

int g_writers = 0;

bool SameWithoutCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, which a
        // plain char can hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void VirtualGamepad::AddWriter() {
    ++g_writers;
    // Looks for the pad itself instead of testing for the first writer, so a pad removed elsewhere
    // comes back with the next writer.
    if (Gamepad::Find(kId) == nullptr) Input::AddGamepad(kId);
}

void VirtualGamepad::RemoveWriter() {
    if (g_writers == 0) return;
    if (--g_writers == 0) Input::RemoveGamepad(kId);
}

int VirtualGamepad::writerCount() { return g_writers; }

bool VirtualGamepad::WriteValue(std::string_view path, float value) {
    if (!std::isfinite(value) || Gamepad::Find(kId) == nullptr) return false;
    if (!SameWithoutCase(path, "<Gamepad>/buttonSouth")) return false;
    Input::QueueGamepadButton(kId, GamepadButton::South, value >= 0.5f);
    return true;
}

bool VirtualGamepad::WriteVector(std::string_view path, Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || Gamepad::Find(kId) == nullptr) return false;
    if (!SameWithoutCase(path, "<Gamepad>/leftStick")) return false;
    // Both components were checked above, so a stick never gets one axis of a refused vector.
    Input::QueueGamepadAxis(kId, GamepadAxis::LeftStickX, value.x);
    Input::QueueGamepadAxis(kId, GamepadAxis::LeftStickY, value.y);
    return true;
}

void VirtualGamepad::ResetWriters() { g_writers = 0; }

}  // namespace Engine
