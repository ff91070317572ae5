#include "engine/input/Input.h"

#include <iterator>
#include <memory>
#include <vector>

#include "engine/input/TextInput.h"

namespace Engine {

namespace {

enum class EventKind : std::uint8_t { Key, MouseMove, MouseButton, MouseScroll };

struct QueuedEvent {
    EventKind kind = EventKind::Key;
    std::uint8_t code = 0;  // the key or the button
    bool down = false;
    Vector2 value;          // position or wheel delta
};

struct State {
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Mouse> mouse;
    std::vector<QueuedEvent> queue;
    // Counts applies; a control's flags compare against it, so nothing needs
    // clearing when a frame ends.
    std::uint64_t update = 0;
};

State& S() {
    static State s = [] {
        State fresh;
        fresh.queue.reserve(128);  // a frame's events without allocating
        return fresh;
    }();
    return s;
}

const ButtonControl kNeverPressed{};

}  // namespace

const char* KeyName(Key key) {
    static constexpr const char* kNames[] = {
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
        "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
        "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
        "Space", "Enter", "Escape", "Delete", "Backspace", "Tab",
        "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
        "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "Menu",
    };
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "None";
}

bool ButtonControl::wasPressedThisFrame() const { return _pressedIn != 0 && _pressedIn == S().update; }
bool ButtonControl::wasReleasedThisFrame() const { return _releasedIn != 0 && _releasedIn == S().update; }

void ButtonControl::Set(bool down, std::uint64_t update) {
    if (down == _down) return;
    _down = down;
    (down ? _pressedIn : _releasedIn) = update;
}

Keyboard* Keyboard::current() { return S().keyboard.get(); }

const ButtonControl& Keyboard::operator[](Key key) const {
    const auto i = static_cast<std::size_t>(key);
    return key != Key::None && i < _keys.size() ? _keys[i] : kNeverPressed;
}

Mouse* Mouse::current() { return S().mouse.get(); }

const ButtonControl& Mouse::operator[](MouseButton button) const {
    const auto i = static_cast<std::size_t>(button);
    return i < _buttons.size() ? _buttons[i] : kNeverPressed;
}

void Input::AddKeyboard() {
    if (!S().keyboard) S().keyboard.reset(new Keyboard());
}
void Input::RemoveKeyboard() { S().keyboard.reset(); }
void Input::AddMouse() {
    if (!S().mouse) S().mouse.reset(new Mouse());
}
void Input::RemoveMouse() { S().mouse.reset(); }

void Input::QueueKey(Key key, bool down) {
    if (key == Key::None || key >= Key::Count) return;
    S().queue.push_back({EventKind::Key, static_cast<std::uint8_t>(key), down, {}});
}

void Input::QueueMouseMove(Vector2 position) { S().queue.push_back({EventKind::MouseMove, 0, false, position}); }

void Input::QueueMouseButton(MouseButton button, bool down) {
    if (button >= MouseButton::Count) return;
    S().queue.push_back({EventKind::MouseButton, static_cast<std::uint8_t>(button), down, {}});
}

void Input::QueueMouseScroll(Vector2 delta) { S().queue.push_back({EventKind::MouseScroll, 0, false, delta}); }

void Input::Update() {
    TextInput::Update();
    State& s = S();
    const std::uint64_t update = ++s.update;
    if (s.mouse) s.mouse->_scroll = {};
    for (const QueuedEvent& e : s.queue) {
        switch (e.kind) {
            case EventKind::Key:
                if (s.keyboard) s.keyboard->_keys[e.code].Set(e.down, update);
                break;
            case EventKind::MouseMove:
                if (s.mouse) s.mouse->_position = e.value;
                break;
            case EventKind::MouseButton:
                if (s.mouse) s.mouse->_buttons[e.code].Set(e.down, update);
                break;
            case EventKind::MouseScroll:
                if (s.mouse) {
                    s.mouse->_scroll.x += e.value.x;
                    s.mouse->_scroll.y += e.value.y;
                }
                break;
        }
    }
    s.queue.clear();
}

void Input::ResetState() {
    TextInput::Reset();
    State& s = S();
    s.queue.clear();
    s.update = 0;
    if (s.keyboard) *s.keyboard = Keyboard();
    if (s.mouse) *s.mouse = Mouse();
}

void Input::Reset() {
    ResetState();
    RemoveKeyboard();
    RemoveMouse();
}

}  // namespace Engine
