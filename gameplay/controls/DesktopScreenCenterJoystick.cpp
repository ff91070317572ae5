/*
 * Turns pointer events from a touch zone into values on one or two virtual controls: a steering
 * direction and, when its path is set, a double-tap press. Enabling builds the button holder,
 * assigns the paths and then hooks the zone; disabling unhooks, sends the defaults and deactivates
 * the holder. The down and double-tap processors set _active and _doubleTapMode, the up processor
 * clears both, and the raycast filter and the per-frame update read them.
 */
#include "gameplay/controls/DesktopScreenCenterJoystick.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/controls/UITouchZone.h"

namespace Framework::Input {

void DesktopScreenCenterJoystick::OnEnable() {
    if (const Engine::Mouse* m = Engine::Mouse::current()) _prevMousePosition = m->position();
    // The holder comes first because the buttons fetched below belong to it.
    CreateCustomOnScreenButtonsHolder();
    GetCustomOnScreenButton()->SetControlPathInternal(_controlPath);
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->SetControlPathInternal(_doubleTapControlPath);
    GetCustomOnScreenButton()->GetSceneObject()->SetActive(true);
    ResetPaths();
    AddHandlers();
    _active = false;
    _doubleTapMode = false;
}

void DesktopScreenCenterJoystick::OnDisable() {
    RemoveHandlers();
    ResetPaths();
    DeactivateHolder();
}

void DesktopScreenCenterJoystick::OnDestroy() { ResetPaths(); }

void DesktopScreenCenterJoystick::AddHandlers() {
    UITouchZone* zone = TouchZone();
    // The flag is set only once a zone was found, so enabling without a zone leaves the next
    // enable free to try again, and a second call cannot hook twice.
    if (zone == nullptr || _handlersAdded) return;
    // Down and drag both go to the down handler: every move re-aims.
    zone->OnPointerDoubleTapHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerDoubleTap>(this));
    zone->OnPointerDownHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerDown>(this));
    zone->OnPointerDragHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerDown>(this));
    zone->OnPointerUpHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerUp>(this));
    zone->AddRaycastFilter(Engine::Delegate::Of<&VirtualControlBase::ShouldReactToRaycast>(this));
    _handlersAdded = true;
}

void DesktopScreenCenterJoystick::RemoveHandlers() {
    UITouchZone* zone = TouchZone();
    if (zone == nullptr || !_handlersAdded) return;
    zone->OnPointerDoubleTapHandler.Remove(Engine::Delegate::Of<&VirtualControlBase::OnPointerDoubleTap>(this));
    zone->OnPointerDownHandler.Remove(Engine::Delegate::Of<&VirtualControlBase::OnPointerDown>(this));
    // The drag event was given the down handler, so that is the one to take off here; this list
    // has to mirror AddHandlers.
    zone->OnPointerDragHandler.Remove(Engine::Delegate::Of<&VirtualControlBase::OnPointerDown>(this));
    zone->OnPointerUpHandler.Remove(Engine::Delegate::Of<&VirtualControlBase::OnPointerUp>(this));
    zone->RemoveRaycastFilter(Engine::Delegate::Of<&VirtualControlBase::ShouldReactToRaycast>(this));
    _handlersAdded = false;
}

void DesktopScreenCenterJoystick::ResetPaths() {
    if (CustomOnScreenButton* b = GetCustomOnScreenButton()) b->InternalSendDefaultValueToControl();
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->InternalSendDefaultValueToControl();
}

bool DesktopScreenCenterJoystick::ShouldReactToRaycast() { return !_active && !_doubleTapMode; }

void DesktopScreenCenterJoystick::OnDownEventProcessor(const PointerRecord& e) {
    _active = true;
    // Stays the raw pixel offset, which Direction() returns; only the value sent is normalised. On
    // a 1280x720 screen a pointer at (670, 400) gives (30, 40), length 50, and sends (0.6, 0.8).
    _direction = {e.position.x - static_cast<float>(Engine::Screen::Width()) * 0.5f,
                  e.position.y - static_cast<float>(Engine::Screen::Height()) * 0.5f};
    const float length = std::sqrt(_direction.x * _direction.x + _direction.y * _direction.y);
    const Engine::Vector2 unit = length > 0.0f ? Engine::Vector2{_direction.x / length, _direction.y / length}
                                               : Engine::Vector2{};
    GetCustomOnScreenButton()->InternalSendValueToControl(unit);
}

void DesktopScreenCenterJoystick::OnDoubleTapEventProcessor(const PointerRecord& /*e*/) {
    _doubleTapMode = true;
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->InternalSendValueToControl(1.0f);
}

void DesktopScreenCenterJoystick::AfterPostUpdate() {
    if (_doubleTapMode && !_doubleTapControlPath.empty()) {
        // Sends the press again on each update until the pointer goes up.
        GetCustomOnScreenButtonDoubleTap()->InternalSendValueToControl(1.0f);
    }
}

void DesktopScreenCenterJoystick::OnUpEventProcessor(const PointerRecord& /*e*/) {
    _active = false;
    GetCustomOnScreenButton()->InternalSendDefaultValueToControl();
    // Reads _doubleTapMode before it is cleared below; clearing it first would leave the
    // double-tap control pressed.
    if (_doubleTapMode && !_doubleTapControlPath.empty()) {
        GetCustomOnScreenButtonDoubleTap()->InternalSendDefaultValueToControl();
    }
    _doubleTapMode = false;
}

}  // namespace Framework::Input
