/*
 * Collects input events in a queue and applies them once a frame to the keyboard, mouse,
 * touchscreen and gamepads held in one static State. Update raises a frame counter, ages the
 * touches, applies the events in the order they came and then runs the actions, which therefore
 * see the finished frame. A button stores the counter value of its last press and release, so the
 * "this frame" flags expire when the counter moves on. Events name their device by kind or id and
 * are matched to it only when applied, so one whose device has gone by then has no effect.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/input/InputActions.h"
#include "engine/input/VirtualGamepad.h"

#include "engine/input/TextInput.h"

namespace Engine {

namespace {

enum class EventKind : std::uint8_t {
    Key, MouseMove, MouseButton, MouseScroll, Touch, GamepadAxis, GamepadButton, FocusLost,
};

struct QueuedEvent {
    EventKind kind = EventKind::Key;
    std::uint8_t code = 0;  // the key, button, axis or touch phase
    bool down = false;
    Vector2 value;          // position, wheel delta or axis value (x)
    std::int64_t id = 0;    // the finger or the gamepad
};

struct State {
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Mouse> mouse;
    std::unique_ptr<Touchscreen> touchscreen;
    // This list owns the pads; gamepadViews and currentGamepad only point at them. Both lists keep
    // the same order and must change together, because RemoveGamepad uses one index for both.
    std::vector<std::unique_ptr<Gamepad>> gamepads;
    std::vector<Gamepad*> gamepadViews;  // the same, for Gamepad::all()
    Gamepad* currentGamepad = nullptr;
    std::vector<QueuedEvent> queue;
    // Counts applies; a control's flags compare against it, so nothing needs
    // clearing when a frame ends.
    std::uint64_t update = 0;
};

State& S() {
    static State s = [] {
        State fresh;
        fresh.queue.reserve(256);  // a frame's events without allocating
        // AddGamepad stops at this many pads, so neither list has to grow beyond its reservation.
        fresh.gamepads.reserve(Gamepad::kMaxGamepads);
        fresh.gamepadViews.reserve(Gamepad::kMaxGamepads);
        return fresh;
    }();
    return s;
}

// The index operators return references, so an out-of-range code needs a real object to refer to.
// This one stays up and its flags stay false.
const ButtonControl kNeverPressed{};

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Inside the dead zone the result is zero; outside it the remaining length is stretched to 0..1,
// so there is no jump at the edge. With a dead zone of 0.2, {0.6, 0} has length 0.6 and becomes
// (0.6 - 0.2) / 0.8 = 0.5, giving {0.5, 0}. A corner push of {1, 1} is capped at length 1, about
// {0.71, 0.71}.
Vector2 ApplyRadialDeadZone(Vector2 raw, float deadZone) {
    if (!Finite(raw)) return {};
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (length <= deadZone || length <= 0.0f) return {};
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return {raw.x / length * scaled, raw.y / length * scaled};
}

Touchscreen* Touchscreen::current() { return S().touchscreen.get(); }

// Only the first _count slots are live. The pointer leads into the touch array, which Update
// compacts, so after the next frame the slot may hold another finger.
const Touch* Touchscreen::Find(std::int64_t id) const {
    for (std::size_t i = 0; i < _count; ++i) {
        if (_touches[i].id == id) return &_touches[i];
    }
    return nullptr;
}

Gamepad* Gamepad::current() { return S().currentGamepad; }
std::span<Gamepad* const> Gamepad::all() { return S().gamepadViews; }

Gamepad* Gamepad::Find(int id) {
    for (Gamepad* pad : S().gamepadViews) {
        if (pad->_id == id) return pad;
    }
    return nullptr;
}

const ButtonControl& Gamepad::operator[](GamepadButton button) const {
    const auto i = static_cast<std::size_t>(button);
    return i < _buttons.size() ? _buttons[i] : kNeverPressed;
}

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
    // A key added to the enum without a name here stops the build. The check covers the count
    // only, so the names must be kept in the enum's order by hand.
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count));
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kNames) ? kNames[i] : "None";
}

// Zero means "never pressed". Without that test a fresh button would seem just pressed while the
// counter itself is still 0, before the first Update or after ResetState.
bool ButtonControl::wasPressedThisFrame() const { return _pressedIn != 0 && _pressedIn == S().update; }
bool ButtonControl::wasReleasedThisFrame() const { return _releasedIn != 0 && _releasedIn == S().update; }

// A repeat of the current state returns before the stamp, so a held key that repeats isn't a new
// press. Down and up within one frame set both stamps, so both flags are true although the button
// ends up released.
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

void Input::AddTouchscreen() {
    if (!S().touchscreen) S().touchscreen.reset(new Touchscreen());
}
void Input::RemoveTouchscreen() { S().touchscreen.reset(); }

void Input::AddGamepad(int id) {
    State& s = S();
    // A second add of a connected id changes nothing, not even which pad is current. A pad beyond
    // the limit is ignored, and its later events find no pad.
    if (Gamepad::Find(id) != nullptr || s.gamepads.size() >= Gamepad::kMaxGamepads) return;
    s.gamepads.emplace_back(new Gamepad(id));
    s.gamepadViews.push_back(s.gamepads.back().get());
    s.currentGamepad = s.gamepadViews.back();
}

// The current pad is compared before the erase, while its object still exists. If it is the one
// removed, the last pad in the list takes over: with pads 1, 2 and 3 and 3 current, removing 3
// makes 2 current.
void Input::RemoveGamepad(int id) {
    State& s = S();
    for (std::size_t i = 0; i < s.gamepads.size(); ++i) {
        if (s.gamepads[i]->_id != id) continue;
        const bool wasCurrent = s.currentGamepad == s.gamepads[i].get();
        s.gamepadViews.erase(s.gamepadViews.begin() + static_cast<std::ptrdiff_t>(i));
        s.gamepads.erase(s.gamepads.begin() + static_cast<std::ptrdiff_t>(i));
        if (wasCurrent) s.currentGamepad = s.gamepadViews.empty() ? nullptr : s.gamepadViews.back();
        return;
    }
}

void Input::QueueTouch(std::int64_t id, TouchPhase phase, Vector2 position) {
    // Stationary isn't accepted as an event, because Update sets it itself on fingers that stay
    // down. A non-finite position would spoil the delta that ApplyTouch adds up.
    if (phase == TouchPhase::Stationary || phase > TouchPhase::Canceled || !Finite(position)) return;
    QueuedEvent e{EventKind::Touch, static_cast<std::uint8_t>(phase), false, position, id};
    S().queue.push_back(e);
}

void Input::QueueGamepadAxis(int id, GamepadAxis axis, float value) {
    // NaN has to be refused here, since std::clamp would let it through. An infinite value is
    // dropped as well, while a finite 1.5 is stored as 1.
    if (axis >= GamepadAxis::Count || !std::isfinite(value)) return;
    S().queue.push_back({EventKind::GamepadAxis, static_cast<std::uint8_t>(axis), false,
                         {std::clamp(value, -1.0f, 1.0f), 0.0f}, id});
}

void Input::QueueGamepadButton(int id, GamepadButton button, bool down) {
    if (button >= GamepadButton::Count) return;
    S().queue.push_back({EventKind::GamepadButton, static_cast<std::uint8_t>(button), down, {}, id});
}

// Focus loss takes its place in the queue like any event. Keys queued as down before it are
// released, and a key queued after it stays down.
void Input::QueueFocusLost() { S().queue.push_back({EventKind::FocusLost, 0, false, {}, 0}); }

void Input::QueueKey(Key key, bool down) {
    // Update indexes the key array with the stored code and doesn't check it again, so codes out
    // of range must stop here.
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
    // Raised before any event is applied, so the stamps of this frame match it. The first frame is
    // 1, which keeps 0 free for "never".
    const std::uint64_t update = ++s.update;
    // The wheel holds one frame's movement and starts again from zero; the mouse position carries
    // over until the next move.
    if (s.mouse) s.mouse->_scroll = {};
    if (Touchscreen* screen = s.touchscreen.get()) {
        // Fingers lifted last frame go; the rest start the frame still.
        std::size_t kept = 0;
        // Compacts in place: kept never passes i, so no unread touch is overwritten. With finger 3
        // Ended in slot 0 and finger 5 in slot 1, finger 5 moves to slot 0 and the count becomes
        // 1.
        for (std::size_t i = 0; i < screen->_count; ++i) {
            Touch t = screen->_touches[i];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            t.phase = TouchPhase::Stationary;
            t.delta = {};
            screen->_touches[kept++] = t;
        }
        screen->_count = kept;
    }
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
            case EventKind::Touch:
                if (s.touchscreen) ApplyTouch(*s.touchscreen, e.id, static_cast<TouchPhase>(e.code), e.value);
                break;
            case EventKind::GamepadAxis:
                if (Gamepad* pad = Gamepad::Find(static_cast<int>(e.id))) {
                    (e.code == static_cast<std::uint8_t>(GamepadAxis::LeftStickX) ? pad->_rawStick.x
                                                                                  : pad->_rawStick.y) = e.value.x;
                    // The pad with the latest axis or button event becomes current, and a release
                    // or a return to centre counts too.
                    s.currentGamepad = pad;
                }
                break;
            case EventKind::GamepadButton:
                if (Gamepad* pad = Gamepad::Find(static_cast<int>(e.id))) {
                    pad->_buttons[e.code].Set(e.down, update);
                    s.currentGamepad = pad;
                }
                break;
            case EventKind::FocusLost: ReleaseEverything(update); break;
        }
    }
    // Cleared before the actions run, so an event that an action listener queues is kept for the
    // next frame.
    s.queue.clear();
    // Actions read the devices as this frame left them.
    InputActions::Update();
}

void Input::ApplyTouch(Touchscreen& screen, std::int64_t id, TouchPhase phase, Vector2 position) {
    Touch* touch = nullptr;
    for (std::size_t i = 0; i < screen._count; ++i) {
        if (screen._touches[i].id == id) touch = &screen._touches[i];
    }
    if (phase == TouchPhase::Began) {
        // A finger that went down again within the frame of its lift comes
        // back as a new touch in the same slot.
        if (touch == nullptr) {
            // With no free slot the finger is dropped, and its later moves and lift are dropped
            // too because no touch carries its id.
            if (screen._count >= Touchscreen::kMaxTouches) return;
            touch = &screen._touches[screen._count++];
        }
        *touch = Touch{id, position, {}, TouchPhase::Began};
        return;
    }
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    // The delta adds up over all moves of a frame: from x 40 to 45 and then 52 it is 5 + 7 = 12.
    // It must be worked out before the position is overwritten.
    touch->delta.x += position.x - touch->position.x;
    touch->delta.y += position.y - touch->position.y;
    touch->position = position;
    if (phase == TouchPhase::Moved) {
        // A finger that went down this frame stays Began until the next one.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    } else {
        touch->phase = phase;
    }
}

// Goes through Set, so a held button reports its release in this frame while one already up keeps
// its old stamp. Fingers stay listed as Canceled for the rest of the frame and leave at the next
// Update; one already Ended keeps that phase.
void Input::ReleaseEverything(std::uint64_t update) {
    State& s = S();
    if (s.keyboard) {
        for (ButtonControl& key : s.keyboard->_keys) key.Set(false, update);
    }
    if (s.mouse) {
        for (ButtonControl& button : s.mouse->_buttons) button.Set(false, update);
    }
    for (Gamepad* pad : s.gamepadViews) {
        for (ButtonControl& button : pad->_buttons) button.Set(false, update);
        pad->_rawStick = {};
    }
    if (s.touchscreen) {
        for (std::size_t i = 0; i < s.touchscreen->_count; ++i) {
            Touch& t = s.touchscreen->_touches[i];
            if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
            t.delta = {};
        }
    }
}

void Input::ResetState() {
    TextInput::Reset();
    State& s = S();
    s.queue.clear();
    // The counter may go back to 0 only because the devices are replaced as well. An old stamp
    // left in a button could otherwise match a coming frame and report a press again.
    s.update = 0;
    if (s.keyboard) *s.keyboard = Keyboard();
    if (s.mouse) *s.mouse = Mouse();
    if (s.touchscreen) *s.touchscreen = Touchscreen();
    // Assigned in place, so pointers to the pad stay good, and built from its own id so later
    // events still find it.
    for (Gamepad* pad : s.gamepadViews) *pad = Gamepad(pad->_id);
}

void Input::Reset() {
    ResetState();
    RemoveKeyboard();
    RemoveMouse();
    RemoveTouchscreen();
    // The views go before the owners, so the list handed out by Gamepad::all() never points at
    // destroyed pads.
    S().gamepadViews.clear();
    S().gamepads.clear();
    S().currentGamepad = nullptr;
    VirtualGamepad::ResetWriters();
}

}  // namespace Engine
