/*
 * Keeps named axes and buttons, and the frame's touches, in one process-wide registry and answers
 * queries by comparing frame stamps. A setter stores its value or state with the frame it counts
 * for, and a reader compares that stamp with the current frame, so axes and buttons need no
 * clearing when a frame ends. The setters and value readers that take a name register a missing
 * one on first use. The world-space and UI helpers work from the camera and the event system and
 * leave axes and buttons alone.
 */
#include "gameplay/controls/InputManager.h"

#include <map>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycast.h"
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

namespace Framework::Input {

namespace {

struct Registry {
    // Entries are held by pointer, so a reference handed out stays valid while other names come
    // and go. std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<InputManager::VirtualAxis>, std::less<>> axes;
    std::map<std::string, std::unique_ptr<InputManager::VirtualButton>, std::less<>> buttons;
    std::vector<Engine::Touch> touches;
    long long lastFrameCount = -1;
    std::vector<Engine::RaycastResult> hits;
};

Registry& R() {
    static Registry r;
    return r;
}

long long Frame() { return Engine::Time::FrameCount(); }

}  // namespace

// --- axes and buttons --------------------------------------------------------

void InputManager::VirtualAxis::Update(float value, int updatedInFrameAdd) {
    _value = value;
    // With an add of 1 in frame 10, GetAxis gives 0 in frame 10, the value in 11 and 0 again in
    // 12.
    _updatedInFrame = Frame() + updatedInFrameAdd;
}

bool InputManager::VirtualAxis::UpdatedInTheCurrentFrame() const { return _updatedInFrame == Frame(); }

// The erase destroys a registered axis, so the caller must not use it afterwards.
void InputManager::VirtualAxis::Remove() { UnRegisterVirtualAxis(_name); }

void InputManager::VirtualButton::Pressed(int updatedInFrameAdd) {
    _pressedFrame = Frame() + updatedInFrameAdd;
    // Only a press that starts a hold moves _lastPressedFrame: pressed in frames 10 and 11 with no
    // release between, GetButtonDown is true in 10 and false in 11. LLONG_MAX keeps the hold open
    // until Released.
    if (!_down) {
        _lastPressedFrame = Frame() + updatedInFrameAdd;
        _down = true;
        _releasedFrame = LLONG_MAX;
    }
}

void InputManager::VirtualButton::Released(int updatedInFrameAdd) {
    // The state drops at once even when the stamp lies ahead: released with an add of 1 in frame
    // 12, the manager's GetButton is false in 12 and its GetButtonUp true in 13.
    _down = false;
    _releasedFrame = Frame() + updatedInFrameAdd;
}

bool InputManager::VirtualButton::GetButtonDown() const { return _lastPressedFrame == Frame(); }
bool InputManager::VirtualButton::GetButtonUp() const { return _releasedFrame == Frame(); }
bool InputManager::VirtualButton::PressedInThisFrame() const { return _pressedFrame == Frame(); }
bool InputManager::VirtualButton::ReleasedInThisFrame() const { return _releasedFrame == Frame(); }
bool InputManager::VirtualButton::StillDownInThisFrame() const {
    // A half-open range: the press frame counts, the release frame does not. A new button has -5
    // in both stamps, so its range is empty.
    return _pressedFrame <= Frame() && Frame() < _releasedFrame;
}

void InputManager::VirtualButton::Remove() { UnRegisterVirtualButton(_name); }

InputManager::VirtualAxis& InputManager::RegisterVirtualAxis(std::string_view name) {
    auto& axes = R().axes;
    if (const auto it = axes.find(name); it != axes.end()) return *it->second;
    auto axis = std::make_unique<VirtualAxis>(std::string(name));
    VirtualAxis& ref = *axis;
    axes.emplace(std::string(name), std::move(axis));
    return ref;
}

void InputManager::UnRegisterVirtualAxis(std::string_view name) {
    // A default-constructed view has a null pointer and throws; an empty literal has a non-null
    // one and goes on to the lookup.
    if (name.data() == nullptr) throw Engine::ArgumentNullError("Value cannot be null.", "name");
    auto& axes = R().axes;
    if (const auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

bool InputManager::AxisExists(std::string_view name) { return R().axes.contains(name); }

InputManager::VirtualAxis* InputManager::VirtualAxisReference(std::string_view name) {
    auto& axes = R().axes;
    const auto it = axes.find(name);
    return it == axes.end() ? nullptr : it->second.get();
}

InputManager::VirtualButton* InputManager::AddButton(std::string_view name) {
    auto button = std::make_unique<VirtualButton>(std::string(name));
    VirtualButton* raw = button.get();
    // A refused button is destroyed along with the parameter that owned it, so raw must not be
    // handed out then.
    return RegisterVirtualButton(std::move(button)) ? raw : nullptr;
}

bool InputManager::RegisterVirtualButton(std::unique_ptr<VirtualButton> button) {
    if (!button) return false;
    auto& buttons = R().buttons;
    if (buttons.contains(button->name())) {
        Engine::Log::Error("There is already a virtual button named " + button->name() + " registered.");
        return false;
    }
    const std::string name = button->name();
    buttons.emplace(name, std::move(button));
    return true;
}

void InputManager::UnRegisterVirtualButton(std::string_view name) {
    auto& buttons = R().buttons;
    if (const auto it = buttons.find(name); it != buttons.end()) buttons.erase(it);
}

bool InputManager::ButtonExists(std::string_view name) { return R().buttons.contains(name); }

void InputManager::SetAxis(std::string_view name, float value, int updatedInFrameAdd) {
    RegisterVirtualAxis(name).Update(value, updatedInFrameAdd);
}

float InputManager::GetAxis(std::string_view name) {
    VirtualAxis& axis = RegisterVirtualAxis(name);
    return axis.UpdatedInTheCurrentFrame() ? axis.GetValue() : 0.0f;
}

float InputManager::GetAxisRaw(std::string_view name) {
    VirtualAxis& axis = RegisterVirtualAxis(name);
    return axis.UpdatedInTheCurrentFrame() ? axis.GetValueRaw() : 0.0f;
}

namespace {
InputManager::VirtualButton& ButtonFor(std::string_view name) {
    // The name was just found missing, so AddButton is not refused and the find below has an entry
    // to return.
    if (!InputManager::ButtonExists(name)) InputManager::AddButton(name);
    return *R().buttons.find(name)->second;
}
}  // namespace

void InputManager::SetButtonDown(std::string_view name, int updatedInFrameAdd) {
    ButtonFor(name).Pressed(updatedInFrameAdd);
}

void InputManager::SetButtonUp(std::string_view name, int updatedInFrameAdd) {
    ButtonFor(name).Released(updatedInFrameAdd);
}

bool InputManager::GetButton(std::string_view name) {
    if (!ButtonExists(name)) {
        AddButton(name);
        return false;
    }
    const VirtualButton& b = ButtonFor(name);
    // Both tests are needed. Pressed with an add of 1 in frame 20, _down is already true but the
    // range starts at 21; released with an add, the range is still open but _down is already
    // false.
    return b.StillDownInThisFrame() && b.GetButton();
}

bool InputManager::GetButtonDown(std::string_view name) {
    if (!ButtonExists(name)) {
        AddButton(name);
        return false;
    }
    const VirtualButton& b = ButtonFor(name);
    // A press and a release within frame 10 still read as down here and as up in GetButtonUp,
    // while GetButton is false.
    return b.PressedInThisFrame() && b.GetButtonDown();
}

bool InputManager::GetButtonUp(std::string_view name) {
    if (!ButtonExists(name)) {
        AddButton(name);
        return false;
    }
    return ButtonFor(name).ReleasedInThisFrame();
}

// --- touches -----------------------------------------------------------------

const std::vector<Engine::Touch>& InputManager::GetTouches() {
    Registry& r = R();
    // The first call in a frame refills the list and later calls reuse it. Callers hold a
    // reference to this shared list, so its contents, and the pointer from GetTouch, last only
    // until the next refill or Reset.
    if (r.lastFrameCount != Frame()) {
        r.lastFrameCount = Frame();
        r.touches.clear();
        if (const Engine::Touchscreen* screen = Engine::Touchscreen::current()) {
            r.touches.assign(screen->touches().begin(), screen->touches().end());
        }
    }
    return r.touches;
}

const Engine::Touch* InputManager::GetTouch() {
    const auto& touches = GetTouches();
    return touches.empty() ? nullptr : &touches.front();
}

Engine::Vector2 InputManager::GetWorldSpaceTouchDeltaPosition(Engine::Vector2 delta, Engine::Vector3 planePoint,
                                                              const Engine::Camera* camera) {
    if (camera == nullptr) camera = Engine::Camera::Main();
    if (camera == nullptr) return {};
    const Engine::Vector3 eye = camera->GetTransform()->Position();
    // The plane through the point facing the camera: its distance from the eye.
    const Engine::Vector3 toEye = eye - planePoint;
    const float d = toEye.Magnitude();
    const Engine::Vector2 centre{static_cast<float>(Engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(Engine::Screen::Height()) * 0.5f};
    // Both points use the same depth, so their difference is the movement alone: on a 1280x720
    // screen a delta of (10, 0) compares (650, 360) with (640, 360). The z part is dropped.
    const Engine::Vector3 a = camera->ScreenToWorldPoint({centre.x + delta.x, centre.y + delta.y, d});
    const Engine::Vector3 b = camera->ScreenToWorldPoint({centre.x, centre.y, d});
    return {a.x - b.x, a.y - b.y};
}

bool InputManager::IsInputBlocked(Engine::Vector2 screenPosition) {
    if (Engine::EventSystem::current() == nullptr) return false;
    Registry& r = R();
    Engine::UI::RaycastAll(screenPosition, r.hits);
    for (const Engine::RaycastResult& hit : r.hits) {
        Engine::SceneObject* object = hit.gameObject.Get();
        if (object == nullptr) continue;
        const Engine::Graphic* graphic = object->GetComponent<Engine::Graphic>();
        // A hit without a Graphic is passed over, even when it carries a Button or a
        // UIInputBlocker, and the scan goes on.
        if (graphic == nullptr) continue;
        if (graphic->raycastTarget || object->GetComponent<Engine::Button>() != nullptr ||
            object->GetComponent<UIInputBlocker>() != nullptr) {
            return true;
        }
    }
    return false;
}

void InputManager::Reset() {
    Registry& r = R();
    r.axes.clear();
    r.buttons.clear();
    r.touches.clear();
    // Makes the next GetTouches gather again, even within the same frame. Pointers and references
    // to axes and buttons taken before the reset are dangling by now.
    r.lastFrameCount = -1;
}

}  // namespace Framework::Input
