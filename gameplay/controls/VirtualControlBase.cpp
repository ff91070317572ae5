/*
 * Carries pointer events from a touch zone to a control and the control's output to the virtual
 * gamepad. WireTouchZone points the zone's delegates at this object; they copy each event into a
 * queue, and LateUpdate hands the queue to the virtual processors and then calls AfterPostUpdate.
 * Output passes through CustomOnScreenButton components on a child holder object that is created
 * on first use. Switching the holder on registers them as gamepad writers, and switching it off
 * sends their defaults and withdraws them.
 */
#include "gameplay/controls/VirtualControlBase.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/VirtualGamepad.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "gameplay/controls/UITouchZone.h"

namespace Framework::Input {

namespace {
constexpr float kFarOffScreen = 1000000.0f;
// Space reserved up front, not a limit: the queues grow beyond it if more events arrive in a
// frame.
constexpr std::size_t kQueueCapacity = 32;
}  // namespace

// Copies what is needed, because the record is read later in the frame, when the event object may
// already have been reused.
PointerRecord PointerRecord::From(const Engine::PointerEventData& e) {
    PointerRecord r;
    r.pointerId = e.pointerId;
    r.button = e.button;
    r.position = e.position;
    r.pressEventCamera = e.pointerPressRaycast.camera;
    return r;
}

// --- the on-screen control ---------------------------------------------------

void CustomOnScreenButton::OnEnable() {
    // The flag pairs each AddWriter with one RemoveWriter, so the count of writers stays balanced.
    if (!_writing) Engine::VirtualGamepad::AddWriter();
    _writing = true;
}

void CustomOnScreenButton::OnDisable() {
    // Sent while this is still a writer, so the control is not left at its last held value.
    InternalSendDefaultValueToControl();
    if (_writing) Engine::VirtualGamepad::RemoveWriter();
    _writing = false;
}

void CustomOnScreenButton::RefuseOnce(const char* what) {
    // One warning per component for its whole life; a bad value in every frame would otherwise
    // flood the log.
    if (_warned) return;
    _warned = true;
    Engine::Log::Warning(std::string("[CustomOnScreenButton] a ") + what + " that is not finite was not written to \"" +
                         _controlPath + "\"; the control keeps its last value");
}

void CustomOnScreenButton::InternalSendValueToControl(float value) {
    // Checked before the path, so a bad value is reported even when no path is set.
    if (!std::isfinite(value)) return RefuseOnce("value");
    if (_controlPath.empty()) return;
    Engine::VirtualGamepad::WriteValue(_controlPath, value);
}

void CustomOnScreenButton::InternalSendValueToControl(Engine::Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return RefuseOnce("vector");
    if (_controlPath.empty()) return;
    Engine::VirtualGamepad::WriteVector(_controlPath, value);
}

void CustomOnScreenButton::InternalSendDefaultValueToControl() {
    if (_controlPath.empty()) return;
    // Whichever kind the path names takes its default.
    if (!Engine::VirtualGamepad::WriteValue(_controlPath, 0.0f)) {
        Engine::VirtualGamepad::WriteVector(_controlPath, {});
    }
}

void CustomOnScreenButton::EmulateMouseClick() {
    if (Engine::Mouse::current() == nullptr) return;
    Engine::Input::QueueMouseMove({kFarOffScreen, kFarOffScreen});
    Engine::Input::QueueMouseButton(Engine::MouseButton::Left, true);
    // The move is repeated so that the release, like the press, lands far from anything on the
    // screen.
    Engine::Input::QueueMouseMove({kFarOffScreen, kFarOffScreen});
    Engine::Input::QueueMouseButton(Engine::MouseButton::Left, false);
}

// --- the control base --------------------------------------------------------

VirtualControlBase::VirtualControlBase(const VirtualControlBase& other)
    : Behaviour(other), _blockRaycastsIfActive(other._blockRaycastsIfActive), _touchZone(other._touchZone) {}

void VirtualControlBase::Awake() {
    _inputEventQueue.reserve(kQueueCapacity);
    _processing.reserve(kQueueCapacity);
    if (UITouchZone* zone = _touchZone.Get()) zone->GetSceneObject()->SetActive(true);
}

void VirtualControlBase::Queue(InputEventType type, const PointerRecord& record) {
    const bool always = type == InputEventType::Up || type == InputEventType::DbTap;
    if (!always && !IsActiveAndEnabled()) return;
    _inputEventQueue.push_back({type, record});
}

// With _blockRaycastsIfActive set, an enabled control keeps catching raycasts while held; with it
// cleared, a held control lets them through to what lies below.
bool VirtualControlBase::ShouldReactToRaycast() { return IsActiveAndEnabled() && !(_active && !_blockRaycastsIfActive); }

void VirtualControlBase::LateUpdate() { ProcessQueue(); }

void VirtualControlBase::ProcessQueue() {
    // Handlers may queue more (a synthetic up): those wait for the next frame.
    _processing.clear();
    // Swapping gives the handlers an empty queue to add to while this loop walks the other one,
    // and both vectors keep their reserved space. AfterPostUpdate follows even when nothing was
    // queued.
    std::swap(_processing, _inputEventQueue);
    for (const InputEvent& e : _processing) {
        switch (e.type) {
            case InputEventType::Down: OnDownEventProcessor(e.data); break;
            case InputEventType::Up: OnUpEventProcessor(e.data); break;
            case InputEventType::DbTap: OnDoubleTapEventProcessor(e.data); break;
            case InputEventType::Drag: OnDragEventProcessor(e.data); break;
        }
    }
    _processing.clear();
    AfterPostUpdate();
}

Engine::Canvas* VirtualControlBase::ParentCanvas() {
    // The canvas is looked up again when the cached one is gone.
    if (_parentCanvas.Get() == nullptr) _parentCanvas = Engine::Canvas::FindCanvasOf(*GetSceneObject());
    return _parentCanvas.Get();
}

Engine::RectTransform* VirtualControlBase::GetRectTransform() {
    return dynamic_cast<Engine::RectTransform*>(GetTransform());
}

// The holder is created inactive, so components added to it do not start writing before
// WireTouchZone has given them their paths and switched it on.
void VirtualControlBase::CreateCustomOnScreenButtonsHolder() {
    if (_customOnscreenButtonsHolder.Get() != nullptr) return;
    _customOnscreenButtonsHolder =
        Engine::SceneObject::Create("Custom OnScreen Buttons Holder", GetTransform(), false);
}

CustomOnScreenButton* VirtualControlBase::GetCustomOnScreenButton() {
    // Also true when the component was destroyed, in which case a new one is made on the holder.
    if (_customOnScreenButton.Get() == nullptr) {
        CreateCustomOnScreenButtonsHolder();
        _customOnScreenButton = _customOnscreenButtonsHolder.Get()->AddComponent<CustomOnScreenButton>();
    }
    return _customOnScreenButton.Get();
}

CustomOnScreenButton* VirtualControlBase::GetCustomOnScreenButtonDoubleTap() {
    if (_customOnScreenButtonDoubleTap.Get() == nullptr) {
        CreateCustomOnScreenButtonsHolder();
        _customOnScreenButtonDoubleTap = _customOnscreenButtonsHolder.Get()->AddComponent<CustomOnScreenButton>();
    }
    return _customOnScreenButtonDoubleTap.Get();
}

void VirtualControlBase::WireTouchZone(const std::string& controlPath, const std::string& doubleTapControlPath) {
    CreateCustomOnScreenButtonsHolder();
    GetCustomOnScreenButton()->SetControlPathInternal(controlPath);
    // Without a double-tap path the second component is not created here.
    if (!doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->SetControlPathInternal(doubleTapControlPath);
    _customOnscreenButtonsHolder.Get()->SetActive(true);
    UITouchZone* zone = _touchZone.Get();
    if (zone == nullptr) return;
    // Clearing first keeps repeated enabling from adding the same handler twice. It also means
    // that a control sharing the zone must add its handlers after this one is enabled.
    zone->OnPointerDoubleTapHandler.Clear();
    zone->OnPointerDoubleTapHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerDoubleTap>(this));
    zone->OnPointerDownHandler.Clear();
    zone->OnPointerDownHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerDown>(this));
    zone->OnPointerUpHandler.Clear();
    zone->OnPointerUpHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnPointerUp>(this));
    zone->OnPointerDragHandler.Clear();
    zone->OnPointerDragHandler.Add(Engine::Delegate::Of<&VirtualControlBase::OnDrag>(this));
    zone->ClearRaycastFilters();
    zone->AddRaycastFilter(Engine::Delegate::Of<&VirtualControlBase::ShouldReactToRaycast>(this));
}

// Clears the lists whole, so handlers that another control added beside these go as well.
void VirtualControlBase::UnwireTouchZone() {
    UITouchZone* zone = _touchZone.Get();
    if (zone == nullptr) return;
    zone->OnPointerDoubleTapHandler.Clear();
    zone->OnPointerDownHandler.Clear();
    zone->OnPointerUpHandler.Clear();
    zone->OnPointerDragHandler.Clear();
    zone->ClearRaycastFilters();
}

void VirtualControlBase::DeactivateHolder() {
    // Switching the holder off disables its components, which send their defaults and stop being
    // writers.
    if (Engine::SceneObject* holder = _customOnscreenButtonsHolder.Get()) holder->SetActive(false);
}

}  // namespace Framework::Input
