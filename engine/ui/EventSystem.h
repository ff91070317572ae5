#pragma once
// The UI event system: once per frame, after Update, it turns the mouse
// (engine/input), queued touches and the keyboard into UI events.
//
// Pointers: the mouse's left, right and middle buttons are pointers -1, -2
// and -3, each with its own press and drag; touches keep their ids 0..n. All
// pointers raycast the canvases (Raycast.h) at their position.
//
// A press: the press target is the nearest object at or above the hit that
// handles pointer-down, else the nearest that handles click. It gets
// pointer-down. The drag target, fixed here, is the nearest handler of drag
// above the hit; it gets initialise-potential-drag right after the down.
// Moving past the drag threshold begins the drag: the drag target gets
// begin-drag; when it is not the press target, the press target gets
// pointer-up at once and the press is cleared (no click); when it is, the
// press only loses its click. Drags follow the pointer wherever it goes.
// A release, in this order: pointer-up to the press target; click to it when
// the nearest click handler above the release hit is that same object and the
// press is still eligible; drop on the release hit's handler; end-drag to the
// drag target. A handler may clear the data's press objects to cancel a press.
//
// Selection: one selected object, told by select and deselect; a press on
// something that is not it deselects it (Selectables then select themselves).
// The selected object gets update-selected every frame, then Enter submits
// and Escape cancels on it unless that update used the event.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace Engine {

class IFrameLoop;

class EventSystem : public Behaviour {
    SA_COMPONENT(EventSystem, "Engine.EventSystems.EventSystem", Behaviour)

public:
    static constexpr bool DisallowMultiple = true;
    // The drag threshold on a 160 dpi screen; it grows with the screen's dpi.
    static constexpr float kDragThresholdAt160Dpi = 10.0f;
    static constexpr float kReferenceDpi = 160.0f;
    // Presses on one object closer than this (unscaled seconds) count up clickCount.
    static constexpr float kMultiClickTime = 0.3f;

    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    // The most recently enabled active event system; null when none.
    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag begins.
    float pixelDragThreshold() const;
    // Set to a positive number to override the dpi-scaled threshold.
    float dragThresholdOverride = 0.0f;
    // Whether the mouse drives pointers (it does whenever a mouse exists).
    bool sendMouseEvents = true;
    bool sendKeyboardEvents = true;

    SceneObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Deselect goes to the old object, then select to the new one. A call made
    // from inside a select or deselect handler is refused (logged).
    void SetSelectedGameObject(SceneObject* selected, BaseEventData* data = nullptr);
    bool alreadySelecting() const { return _selecting; }

    // Everything under the event's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // The pointer is over a UI graphic (its last raycast hit something).
    bool IsPointerOverGameObject(int pointerId = kMouseLeftId) const;
    // The pointer's data as the last dispatch left it; null for an unknown id.
    PointerEventData* GetPointerData(int pointerId);

    // Touches enter here: the current event system takes each frame's
    // changes of the touchscreen (engine/input) as pointers 0..n, and tests
    // may queue more; the next dispatch applies them in order. Main thread.
    static void QueueTouch(int touchId, TouchPhase phase, Vector2 position);
    static void ClearTouchQueue();

    // One dispatch; the frame runs it after Update (FrameSlot::PointerDispatch).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool inUse = false;
    };

    Pointer& PointerFor(int id);
    Pointer* FindPointer(int id);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessKeyboard();
    // Everything under the point into _hits; the top one into _top.
    void Raycast(Vector2 position);
    // New frame data for a pointer at the position, over _top.
    void Refresh(Pointer& p, Vector2 position, bool positionKnown);
    void Press(Pointer& p);
    void Release(Pointer& p);
    void Drag(Pointer& p);
    void Hover(PointerEventData& data, SceneObject* over);
    void DeselectIfSelectionChanged(SceneObject* over, BaseEventData& data);

    // A deque: records stay put while handlers hold their event data.
    std::deque<Pointer> _pointers;
    std::vector<RaycastResult> _hits;
    RaycastResult _top;
    Ref<SceneObject> _selected;
    BaseEventData _baseData;
    bool _selecting = false;
    bool _mouseSeen = false;
};

namespace UI {
// Adds the pointer dispatch to a runtime's frame (after Update).
void InstallEventStage(IFrameLoop& loop);
}  // namespace UI

}  // namespace Engine
