/*
 * Passes pointer events through a UI object to what lies below it, and forwards events to one
 * fixed target. Each pointer override runs the base trigger, registers an object for the current
 * frame and then calls RepeatEvent, which raycasts for unpaired kinds and uses remembered targets
 * for paired ones. The press and drag flags and the stored references carry a gesture from one
 * event to the next, while the registry is shared by all instances.
 */
#include "gameplay/controls/PreventBlockingUIRaycasts.h"

#include <algorithm>
#include <array>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"

namespace Framework::Input {

using Engine::EventKind;
using Engine::ExecuteEvents::Execute;
using Engine::ExecuteEvents::GetEventHandler;
using Engine::PointerEventData;
using Engine::SceneObject;

namespace {

// Objects are only compared, never reached through these pointers, and the
// whole registry is dropped when the frame changes.
struct ExecutionRegistry {
    // Indexed by the numeric value of EventKind, one list per kind.
    std::array<std::vector<const SceneObject*>, static_cast<std::size_t>(EventKind::Count)> executed;
    std::int64_t lastFrame = -1;
};

ExecutionRegistry& Registry() {
    static ExecutionRegistry registry;
    return registry;
}

std::vector<const SceneObject*>& SetOf(EventKind kind) {
    return Registry().executed[static_cast<std::size_t>(kind)];
}

}  // namespace

// The first registration in a new frame clears the lists of all kinds, not just the one given.
void PreventBlockingUIRaycasts::RegisterExecution(EventKind kind, const SceneObject* object) {
    ExecutionRegistry& r = Registry();
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame != r.lastFrame) {
        for (auto& set : r.executed) set.clear();  // keeps capacity: nothing allocates once warm
    }
    r.lastFrame = frame;
    auto& set = SetOf(kind);
    if (std::find(set.begin(), set.end(), object) == set.end()) set.push_back(object);
}

bool PreventBlockingUIRaycasts::AlreadyExecuted(EventKind kind, const SceneObject* object) {
    const ExecutionRegistry& r = Registry();
    // Lists from an earlier frame can still be filled, because only RegisterExecution clears them;
    // this test keeps them from counting.
    if (r.lastFrame != Engine::Time::FrameCount()) return false;
    const auto& set = r.executed[static_cast<std::size_t>(kind)];
    return std::find(set.begin(), set.end(), object) != set.end();
}

void PreventBlockingUIRaycasts::OnPointerDown(PointerEventData& e) {
    EventTrigger::OnPointerDown(e);
    // Has to come before RepeatEvent: the raycast there can hit this object too, and without the
    // entry it would be chosen as its own handler and called again.
    RegisterExecution(EventKind::PointerDown, GetSceneObject());
    _isPressed = true;
    RepeatEvent(EventKind::PointerDown, e);
}

void PreventBlockingUIRaycasts::OnPointerUp(PointerEventData& e) {
    EventTrigger::OnPointerUp(e);
    RegisterExecution(EventKind::PointerUp, GetSceneObject());
    RepeatEvent(EventKind::PointerUp, e);
    // Dropped last, because RepeatEvent delivers the release only while it is set.
    _isPressed = false;
}

void PreventBlockingUIRaycasts::OnPointerClick(PointerEventData& e) {
    EventTrigger::OnPointerClick(e);
    RegisterExecution(EventKind::PointerClick, GetSceneObject());
    RepeatEvent(EventKind::PointerClick, e);
}

void PreventBlockingUIRaycasts::OnInitializePotentialDrag(PointerEventData& e) {
    EventTrigger::OnInitializePotentialDrag(e);
    RegisterExecution(EventKind::InitializePotentialDrag, GetSceneObject());
    RepeatEvent(EventKind::InitializePotentialDrag, e);
}

void PreventBlockingUIRaycasts::OnBeginDrag(PointerEventData& e) {
    EventTrigger::OnBeginDrag(e);
    RegisterExecution(EventKind::BeginDrag, GetSceneObject());
    _isDragged = true;
    RepeatEvent(EventKind::BeginDrag, e);
}

void PreventBlockingUIRaycasts::OnDrag(PointerEventData& e) {
    EventTrigger::OnDrag(e);
    RegisterExecution(EventKind::Drag, GetSceneObject());
    RepeatEvent(EventKind::Drag, e);
}

void PreventBlockingUIRaycasts::OnEndDrag(PointerEventData& e) {
    EventTrigger::OnEndDrag(e);
    RegisterExecution(EventKind::EndDrag, GetSceneObject());
    RepeatEvent(EventKind::EndDrag, e);
    // Dropped last, because RepeatEvent delivers the end of the drag only while it is set.
    _isDragged = false;
}

void PreventBlockingUIRaycasts::OnDrop(PointerEventData& e) {
    EventTrigger::OnDrop(e);
    // A drop belongs to what lies under the pointer, not to this object.
    RegisterExecution(EventKind::Drop, e.pointerCurrentRaycast.gameObject.Get());
    RepeatEvent(EventKind::Drop, e);
}

void PreventBlockingUIRaycasts::OnScroll(PointerEventData& e) {
    EventTrigger::OnScroll(e);
    RegisterExecution(EventKind::Scroll, GetSceneObject());
    RepeatEvent(EventKind::Scroll, e);
}

void PreventBlockingUIRaycasts::RepeatEvent(EventKind kind, PointerEventData& e) {
    // These kinds skip the raycast and go to stored targets, even when the pointer has since left
    // them.
    const bool paired = kind == EventKind::PointerUp || kind == EventKind::EndDrag || kind == EventKind::Drag ||
                        kind == EventKind::PointerClick;
    if (!paired) {
        Engine::UI::RaycastAll(e.position, _raycastResults);
        for (const Engine::RaycastResult& hit : _raycastResults) {
            SceneObject* hitObject = hit.gameObject.Get();
            if (hitObject == nullptr) continue;
            SceneObject* handler = GetEventHandler(hitObject, kind);
            if (handler != nullptr && AlreadyExecuted(kind, handler)) continue;
            if (handler != nullptr) {
                // Registered before the call, since the handler may be another pass-through object
                // that raycasts from inside Execute and must find this entry.
                RegisterExecution(kind, handler);
                Execute(handler, e, kind);
            }
            // Looked up by PointerUp, as the object that takes the release need not be the one
            // that took the press.
            if (kind == EventKind::PointerDown) _pressed = GetEventHandler(hitObject, EventKind::PointerUp);
            if (kind == EventKind::BeginDrag) {
                _endDragObj = GetEventHandler(hitObject, EventKind::EndDrag);
                _dragObj = GetEventHandler(hitObject, EventKind::Drag);
                if (handler != nullptr) {
                    // Something below took the drag: the press under the finger is
                    // cancelled, as the event system does for its own drags.
                    if (SceneObject* press = e.pointerPress.Get()) Execute(press, e, EventKind::PointerUp);
                    // If the press belongs to this object, the call above has re-entered
                    // OnPointerUp, which released _pressed and cleared _isPressed. The event now
                    // forgets the press as well.
                    e.eligibleForClick = false;
                    e.pointerPress = {};
                    e.rawPointerPress = {};
                }
            }
            // The first hit that was not skipped ends the search, with or without a handler, so
            // one call executes the raycast event on at most one object.
            break;
        }
    }

    // Relies on PointerUp coming first: that branch moves _pressed into _lastPointerUpObj, where
    // the click finds its target. The reference is emptied before the call, so it serves one
    // click.
    if (kind == EventKind::PointerClick && _lastPointerUpObj.Get() != nullptr) {
        SceneObject* target = _lastPointerUpObj.Get();
        _lastPointerUpObj = {};
        Execute(target, e, kind);
    } else if (kind == EventKind::PointerUp && _isPressed) {
        SceneObject* target = _pressed.Get();
        _lastPointerUpObj = _pressed;
        _pressed = {};
        if (target != nullptr) Execute(target, e, kind);
    } else if (_isDragged) {
        if (kind == EventKind::EndDrag) {
            SceneObject* target = _endDragObj.Get();
            _endDragObj = {};
            if (target != nullptr) Execute(target, e, kind);
        } else if (kind == EventKind::Drag) {
            // _dragObj is kept when the drag ends; _isDragged is what stops further delivery.
            if (SceneObject* target = _dragObj.Get()) Execute(target, e, kind);
        }
    }
}

bool PointerInputRedirector::IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) {
    const Engine::RectTransform* rect = rectTransform();
    return rect != nullptr && Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

// With no target the event is dropped.
void PointerInputRedirector::Forward(EventKind kind, Engine::BaseEventData& e) {
    if (SceneObject* target = inputTarget.Get()) Execute(target, e, kind);
}

}  // namespace Framework::Input
