/*
 * Turns SDL events and text services into the engine's input: QueueSdlInputEvent translates one
 * event at a time and puts the result on the Input or TextInput queue, using the small conversion
 * functions above it for keys, positions and stick values. Positions depend on the surface size
 * the caller passes with the event, so that size has to match the window at that moment. Game
 * controllers are tracked in one shared map keyed by joystick instance id, filled by device-added
 * events or OpenSdlGameControllers and emptied by device-removed events or
 * CloseSdlGameControllers. Text entry runs the other way as well: after InstallSdlTextInput, the
 * engine calls back into SDL through a backend object.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <map>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"

namespace Engine::Platform {

// Letters, digits 1 to 9 and F1 to F12 are mapped by offset from the first of each run, so Key
// must list each run consecutively in the same order as SDL. SDL_SCANCODE_D, three past A, becomes
// Key::A + 3. Reordering those enumerators would silently give wrong keys.
Key KeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL counts the number row from 1 up to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    // F13 and up are not next to F12 in SDL's numbering; they reach the default case and give
    // Key::None.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        // The context-menu key of PC keyboards, and the Menu key some boards have.
        case SDL_SCANCODE_APPLICATION:
        case SDL_SCANCODE_MENU: return Key::Menu;
        default: return Key::None;
    }
}

// Scales by pixels per window coordinate, then flips y. With a 360-high window and 720 pixels, y 0
// gives 720 and y 359 gives 720 - 718 = 2.
Vector2 SdlMouseToScreen(int x, int y, const SdlSurfaceSize& size) {
    // A zero window size would divide by zero below, so the position is then taken as pixels
    // without scaling.
    if (size.windowWidth <= 0 || size.windowHeight <= 0 || size.drawableWidth <= 0 || size.drawableHeight <= 0) {
        return {static_cast<float>(x), static_cast<float>(size.drawableHeight - y)};
    }
    const float sx = static_cast<float>(size.drawableWidth) / static_cast<float>(size.windowWidth);
    const float sy = static_cast<float>(size.drawableHeight) / static_cast<float>(size.windowHeight);
    return {static_cast<float>(x) * sx, static_cast<float>(size.drawableHeight) - static_cast<float>(y) * sy};
}

// Fingers arrive as fractions of the window, so only the drawable size matters here; the window
// size is not read.
Vector2 SdlFingerToScreen(float x, float y, const SdlSurfaceSize& size) {
    const float w = static_cast<float>(size.drawableWidth);
    const float h = static_cast<float>(size.drawableHeight);
    return {x * w, (1.0f - y) * h};
}

// The two halves are divided by different limits because Sint16 reaches one further below zero;
// this way both ends land exactly on -1 and 1. Only LEFTY is negated.
float SdlAxisToStick(SDL_GameControllerAxis axis, Sint16 value) {
    const float v = value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
    return axis == SDL_CONTROLLER_AXIS_LEFTY ? -v : v;
}

namespace {

// The controllers we opened, by joystick instance id.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
    // Built on first use and shared by the functions below. An entry means one SDL open that
    // CloseController has to undo, and one gamepad added to Input.
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// Takes a device index, which is only a position in SDL's current list and can shift as devices
// come and go. The instance id read after opening stays with the device, so that is what gets
// stored.
void OpenController(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A controller can be met twice, by the startup scan and again by its added event. The second
    // emplace fails, the extra open is given back, and no second gamepad is added.
    if (!Controllers().emplace(id, controller).second) {
        SDL_GameControllerClose(controller);  // already open: SDL counts opens
        return;
    }
    Input::AddGamepad(static_cast<int>(id));
}

// An id that was never opened is ignored. The id is taken by value, so erasing the map entry it
// was read from does not disturb it.
void CloseController(SDL_JoystickID id) {
    const auto it = Controllers().find(id);
    if (it == Controllers().end()) return;
    SDL_GameControllerClose(it->second);
    Controllers().erase(it);
    Input::RemoveGamepad(static_cast<int>(id));
}

// For other buttons it returns false and leaves `out` untouched.
bool ToButton(Uint8 sdlButton, MouseButton& out) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: out = MouseButton::Left; return true;
        case SDL_BUTTON_RIGHT: out = MouseButton::Right; return true;
        case SDL_BUTTON_MIDDLE: out = MouseButton::Middle; return true;
        default: return false;
    }
}

// SDL's text entry, clipboard and IME window behind the engine's text input.
class SdlTextInputBackend final : public TextInput::IBackend {
public:
    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
    void SetTextInputRect(const Rect& r) override {
        // SDL measures from the window's top-left in window units.
        SDL_Window* w = SDL_GL_GetCurrentWindow();
        int ww = 0;
        int wh = 0;
        int dw = 0;
        int dh = 0;
        // Without a current GL context there is no window to measure against, so the rect is left
        // as it was.
        if (w == nullptr) return;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (dw <= 0 || dh <= 0) return;
        const float kx = static_cast<float>(ww) / static_cast<float>(dw);
        const float ky = static_cast<float>(wh) / static_cast<float>(dh);
        // The engine's y grows upward, so the rect's top edge is yMax. In a 640 x 360 window with
        // 1280 x 720 pixels, xMin 200 and yMax 700 become x 100 and y (720 - 700) * 0.5 = 10.
        SDL_Rect rect{static_cast<int>(r.xMin() * kx), static_cast<int>((static_cast<float>(dh) - r.yMax()) * ky),
                      static_cast<int>(r.width * kx), static_cast<int>(r.height * ky)};
        SDL_SetTextInputRect(&rect);
    }
    std::string GetClipboardText() override {
        char* t = SDL_GetClipboardText();
        std::string out = t != nullptr ? t : "";
        // The caller owns SDL's clipboard buffer, so it is freed once the text has been copied
        // out.
        SDL_free(t);
        return out;
    }
    // A string_view need not end in a zero byte, so a std::string supplies the one SDL requires.
    void SetClipboardText(std::string_view text) override { SDL_SetClipboardText(std::string(text).c_str()); }
};

// SDL gives the composition cursor in characters; the engine counts bytes.
int ByteOffsetOfChar(const char* utf8, int chars) {
    int i = 0;
    // Steps over one lead byte and its continuation bytes per character: 2 characters into "aé" is
    // byte 3. It stops at the terminator, so a count past the end gives the text's length.
    for (int n = 0; utf8[i] != '\0' && n < chars; ++n) {
        ++i;
        while ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

void InstallSdlTextInput() {
    // SetBackend is handed a bare pointer, so the object is static to outlive this call.
    static SdlTextInputBackend backend;
    TextInput::SetBackend(&backend);
    // SDL starts with text entry on; the engine starts it per edit.
    SDL_StopTextInput();
}

void SetSdlMouseTouchEvents(bool on) { SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, on ? "1" : "0"); }

void OpenSdlGameControllers() {
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) OpenController(i);
}

void CloseSdlGameControllers() {
    while (!Controllers().empty()) CloseController(Controllers().begin()->first);
}

// True means the event was of a kind handled here, even when nothing was queued, as for an unnamed
// key.
bool QueueSdlInputEvent(const SDL_Event& e, const SdlSurfaceSize& size) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: {
            // All four carry `which` at the same place.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            break;
        }
        default: break;
    }
    switch (e.type) {
        case SDL_TEXTINPUT: TextInput::QueueCommit(e.text.text); return true;
        case SDL_TEXTEDITING:
            TextInput::QueueComposition(e.edit.text, ByteOffsetOfChar(e.edit.text, e.edit.start));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press.
            if (e.key.repeat != 0) return true;
            const Key key = KeyFromScancode(e.key.keysym.scancode);
            if (key != Key::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: Input::QueueMouseMove(SdlMouseToScreen(e.motion.x, e.motion.y, size)); return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The press lands where the button went down, even without a motion event first.
            Input::QueueMouseMove(SdlMouseToScreen(e.button.x, e.button.y, size));
            MouseButton button{};
            // The move above is queued even for a button without an engine name; only the press is
            // left out.
            if (ToButton(e.button.button, button)) Input::QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            Input::QueueTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase,
                              SdlFingerToScreen(e.tfinger.x, e.tfinger.y, size));
            return true;
        }
        // `which` is a device index in the added event but an instance id in the removed one,
        // matching what each function takes.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // `which` is the instance id here, the same number AddGamepad was given.
                Input::QueueGamepadAxis(e.caxis.which,
                                        axis == SDL_CONTROLLER_AXIS_LEFTX ? GamepadAxis::LeftStickX
                                                                          : GamepadAxis::LeftStickY,
                                        SdlAxisToStick(axis, e.caxis.value));
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                Input::QueueGamepadButton(e.cbutton.which, GamepadButton::South,
                                          e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::QueueFocusLost();
            return false;
        default: return false;
    }
}

}  // namespace Engine::Platform
