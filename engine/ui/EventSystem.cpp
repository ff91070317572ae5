/*
 * Turns a frame's keyboard, touch and mouse state into handler calls on scene objects. A frame
 * hook picks the most recently enabled system and runs Process, which serves the selected object's
 * keys first, then the queued touches, then the mouse. A pointer goes through a raycast into _top,
 * then Refresh, which copies position and hit into its record; Press, Drag, Release and Hover read
 * that record, so they must come after. The touch queue, finger slots and enabled list are static
 * and shared between systems. Handlers run in the middle of this and may change selection or press
 * objects, so the code reads those again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Raycast.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[EventSystem] "};

struct QueuedTouch {
    int id;
    TouchPhase phase;
    Vector2 position;
};

std::vector<QueuedTouch>& TouchQueue() {
    static std::vector<QueuedTouch> q;
    return q;
}

// The touchscreen's fingers as UI pointers 0..n: each finger takes the lowest
// free id while it is down, since the platform's finger ids can be anything.
struct FingerSlot {
    std::int64_t finger = 0;
    bool used = false;
};

std::array<FingerSlot, Touchscreen::kMaxTouches>& FingerSlots() {
    static std::array<FingerSlot, Touchscreen::kMaxTouches> slots{};
    return slots;
}

// Looks for the finger's own slot first and hands out a new one only when the touch begins. With
// fingers 70 and 90 on ids 0 and 1, lifting 70 frees 0; the next finger gets 0 while 90 keeps 1.
// The result is -1 for a finger not seen to begin, or when no slot is free.
int PointerIdOfFinger(std::int64_t finger, bool begins) {
    auto& slots = FingerSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].used && slots[i].finger == finger) return static_cast<int>(i);
    }
    if (!begins) return -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].used) {
            slots[i] = {finger, true};
            return static_cast<int>(i);
        }
    }
    return -1;
}

// This frame's changes of the touchscreen join the queued touches.
void QueueTouchscreenChanges() {
    const Touchscreen* screen = Touchscreen::current();
    if (screen == nullptr) return;
    for (const Touch& t : screen->touches()) {
        if (t.phase == TouchPhase::Stationary) continue;
        const int id = PointerIdOfFinger(t.id, t.phase == TouchPhase::Began);
        if (id < 0) continue;
        TouchQueue().push_back({id, t.phase, t.position});
        // The slot is freed only after the entry is queued under its id, so a later finger in the
        // same list can take that id and its start still follows this end in the queue.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) FingerSlots()[static_cast<std::size_t>(id)].used = false;
    }
}

// Applying the queue must not lose touches queued by handlers meanwhile.
std::vector<QueuedTouch>& TouchBatch() {
    static std::vector<QueuedTouch> q;
    return q;
}

// Enabled systems in the order they were enabled, the last being the current one. The pointers do
// not own; OnDisable and the destructor take them out again.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> all;
    return all;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    for (const auto& r : list) {
        if (r.Get() == o) return true;
    }
    return false;
}

}  // namespace

// A copy takes the settings only. Pointers, selection and the mouse state start fresh, so a copy
// never shares a press in progress with its source.
EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other),
      dragThresholdOverride(other.dragThresholdOverride),
      sendMouseEvents(other.sendMouseEvents),
      sendKeyboardEvents(other.sendKeyboardEvents) {}

EventSystem::~EventSystem() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

EventSystem* EventSystem::current() {
    auto& all = Enabled();
    return all.empty() ? nullptr : all.back();
}

void EventSystem::OnEnable() {
    auto& all = Enabled();
    // Removing first keeps one entry per system and moves a system enabled again to the back,
    // where current() looks.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    all.push_back(this);
}

void EventSystem::OnDisable() {
    auto& all = Enabled();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// A positive override wins. Otherwise 480 dpi gives 10 * 480 / 160 = 30 pixels, and an unknown dpi
// of 0 falls back to 10.
float EventSystem::pixelDragThreshold() const {
    if (dragThresholdOverride > 0.0f) return dragThresholdOverride;
    const float dpi = Screen::Dpi();
    return dpi > 0.0f ? kDragThresholdAt160Dpi * dpi / kReferenceDpi : kDragThresholdAt160Dpi;
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* data) {
    if (_selecting) {
        kTag.Error(Format("Attempting to select {0} while already selecting an object",
                          selected != nullptr ? selected->Path() : std::string("nothing")));
        return;
    }
    if (selected == _selected.Get()) return;
    _selecting = true;
    BaseEventData& d = data != nullptr ? *data : _baseData;
    if (data == nullptr) _baseData.Reset();
    // The old object hears its deselect while it is still the stored selection; the new one is
    // stored before its select is sent. The flag set above refuses nested calls between the two.
    ExecuteEvents::Execute(_selected.Get(), d, EventKind::Deselect);
    _selected = Ref<SceneObject>(selected);
    d.selected = _selected;
    ExecuteEvents::Execute(selected, d, EventKind::Select);
    _selecting = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    UI::RaycastAll(data.position, results);
}

// Reads pointerEnter, which only Hover sets. For the mouse that is done on the left button's
// record, so the ids of the other buttons answer false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& p : _pointers) {
        if (p.inUse && p.data.pointerId == pointerId) return p.data.pointerEnter.Get() != nullptr;
    }
    return false;
}

// The record stays owned by this system. Once a touch ends, its record can be reused for another
// id, so the pointer should not be kept across dispatches.
PointerEventData* EventSystem::GetPointerData(int pointerId) {
    Pointer* p = FindPointer(pointerId);
    return p != nullptr ? &p->data : nullptr;
}

void EventSystem::QueueTouch(int touchId, TouchPhase phase, Vector2 position) {
    TouchQueue().push_back({touchId, phase, position});
}

void EventSystem::ClearTouchQueue() {
    TouchQueue().clear();
    // Forgetting the slots also drops fingers that are still down: their later moves and ends find
    // no id and are ignored until they begin again.
    FingerSlots() = {};
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (auto& p : _pointers) {
        if (p.inUse && p.data.pointerId == id) return &p;
    }
    return nullptr;
}

// Reuses a free record before growing the deque. A reused record gets default data, so the last
// press, click time and hover list of the former pointer do not leak into the new one.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    if (Pointer* p = FindPointer(id)) return *p;
    for (auto& p : _pointers) {
        if (!p.inUse) {
            p.inUse = true;
            p.down = false;
            p.data = PointerEventData{};
            p.data.pointerId = id;
            return p;
        }
    }
    _pointers.emplace_back();
    Pointer& p = _pointers.back();
    p.inUse = true;
    p.data.pointerId = id;
    return p;
}

// ---- the frame's dispatch ---------------------------------------------------------

void EventSystem::Process() {
    // Handlers called in one stage may destroy this component, so the reference is checked before
    // the next stage touches a member.
    const Ref<EventSystem> self(this);
    ProcessKeyboard();
    // The finger slots and the queue are shared, so only the current system may read the
    // touchscreen; a second reader would queue the same changes twice. The test comes after the
    // keyboard stage because its handlers can change which system is current.
    if (self.Get() != nullptr && current() == this) QueueTouchscreenChanges();
    if (self.Get() != nullptr) ProcessTouches();
    if (self.Get() != nullptr) ProcessMouse();
}

void EventSystem::ProcessKeyboard() {
    SceneObject* selected = _selected.Get();
    if (selected == nullptr) return;
    _baseData.Reset();
    _baseData.selected = _selected;
    ExecuteEvents::Execute(selected, _baseData, EventKind::UpdateSelected);
    if (_baseData.Used() || !sendKeyboardEvents) return;
    const Keyboard* k = Keyboard::current();
    if (k == nullptr) return;
    // The selection is read again for each key, since the update or submit handler may have moved
    // it.
    if ((*k)[Key::Enter].wasPressedThisFrame()) ExecuteEvents::Execute(_selected.Get(), _baseData, EventKind::Submit);
    if ((*k)[Key::Escape].wasPressedThisFrame()) ExecuteEvents::Execute(_selected.Get(), _baseData, EventKind::Cancel);
}

void EventSystem::Raycast(Vector2 position) {
    UI::RaycastAll(position, _hits);
    if (_hits.empty()) {
        _top.Clear();
    } else {
        _top = _hits.front();
    }
}

void EventSystem::Refresh(Pointer& p, Vector2 position, bool positionKnown) {
    PointerEventData& d = p.data;
    d.Reset();
    d.selected = _selected;
    // Without a known earlier position the delta is zero; otherwise a new touch at (50, 50) would
    // report a jump from wherever the record last stood.
    d.delta = positionKnown ? position - d.position : Vector2::Zero();
    d.position = position;
    d.scrollDelta = Vector2::Zero();
    d.pointerCurrentRaycast = _top;
}

void EventSystem::ProcessTouches() {
    auto& batch = TouchBatch();
    // An earlier call can return before its final clear, so old entries are dropped here. The swap
    // then leaves the queue empty for handlers to fill for the next dispatch, and both vectors
    // keep their capacity.
    batch.clear();
    std::swap(batch, TouchQueue());
    const Ref<EventSystem> self(this);
    for (const QueuedTouch& t : batch) {
        if (self.Get() == nullptr) return;
        // Whether the record existed must be known before PointerFor creates it, because that
        // decides if Refresh may compute a delta.
        Pointer* existing = FindPointer(t.id);
        Pointer& p = existing != nullptr ? *existing : PointerFor(t.id);
        p.data.button = InputButton::Left;
        Raycast(t.position);
        Refresh(p, t.position, existing != nullptr);
        switch (t.phase) {
            case TouchPhase::Began:
                // A second start without an end between them closes the old press first, so its
                // target still gets pointer-up.
                if (p.down) Release(p);
                Hover(p.data, p.data.pointerCurrentRaycast.gameObject.Get());
                Press(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p.down) Drag(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (p.down) Release(p);
                // A lifted finger hovers nothing.
                Hover(p.data, nullptr);
                p.inUse = false;
                break;
        }
    }
    batch.clear();
}

void EventSystem::ProcessMouse() {
    const Mouse* m = Mouse::current();
    if (m == nullptr || !sendMouseEvents) {
        // Forgetting the mouse makes its next frame start with a zero delta instead of a jump from
        // the old position.
        _mouseSeen = false;
        return;
    }
    const Ref<EventSystem> self(this);
    const Vector2 position = m->position();
    Raycast(position);
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b) {
        if (self.Get() == nullptr) return;
        Pointer& p = PointerFor(kMouseLeftId - b);
        p.data.button = static_cast<InputButton>(b);
        Refresh(p, position, _mouseSeen);
        const ButtonControl& button = (*m)[static_cast<MouseButton>(b)];
        const bool pressed = button.wasPressedThisFrame();
        const bool released = button.wasReleasedThisFrame();
        // When both edges fall in one frame, the earlier state tells them apart. A held button was
        // released and pressed again, so it ends held; a button that was up goes through Press and
        // then Release below and gives a whole click.
        if (pressed && released && p.down) {
            // Up and down again within the frame.
            Release(p);
            Press(p);
        } else {
            if (pressed && !p.down) Press(p);
            if (released && p.down) Release(p);
        }
        // The left button's record carries hovering and the wheel for the mouse.
        if (b == 0) Hover(p.data, p.data.pointerCurrentRaycast.gameObject.Get());
        if (p.down) Drag(p);
    }
    _mouseSeen = true;
    if (self.Get() == nullptr) return;
    const Vector2 scroll = m->scroll();
    if (scroll.SqrMagnitude() > 0.0f) {
        // The loop's Refresh calls zeroed scrollDelta, so the wheel is written after them. The
        // event climbs from the hit to the nearest scroll handler.
        PointerEventData& d = PointerFor(kMouseLeftId).data;
        d.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy(d.pointerCurrentRaycast.gameObject.Get(), d, EventKind::Scroll);
    }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* over, BaseEventData& data) {
    // Compares the object that would be selected, not the hit itself, so pressing a label inside
    // the selected button keeps the selection.
    if (ExecuteEvents::GetEventHandler(over, EventKind::Select) != _selected.Get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    d.eligibleForClick = true;
    d.delta = Vector2::Zero();
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    p.down = true;
    DeselectIfSelectionChanged(hit, d);

    SceneObject* target = ExecuteEvents::GetEventHandler(hit, EventKind::PointerDown);
    if (target == nullptr) target = ExecuteEvents::GetEventHandler(hit, EventKind::PointerClick);
    const float now = Time::UnscaledTime();
    // Counts repeated presses on one target. Presses at 1.0 and 1.2 seconds give 1 and 2; a third
    // at 1.6 is 0.4 later and starts again at 1. This needs lastPress to outlive the release,
    // which is why Release leaves it alone.
    if (target != nullptr && target == d.lastPress.Get() && now - d.clickTime < kMultiClickTime) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = Ref<SceneObject>(target);
    d.rawPointerPress = Ref<SceneObject>(hit);
    d.lastPress = Ref<SceneObject>(target);
    SceneObject* dragTarget = ExecuteEvents::GetEventHandler(hit, EventKind::Drag);
    d.pointerDrag = Ref<SceneObject>(dragTarget);
    // A target that handles only clicks gets no down: Execute finds no handler.
    ExecuteEvents::Execute(target, d, EventKind::PointerDown);
    if (d.pointerDrag.Get() != nullptr) ExecuteEvents::Execute(d.pointerDrag.Get(), d, EventKind::InitializePotentialDrag);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    if (d.pointerDrag.Get() == nullptr || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const float t = pixelDragThreshold();
        // Squares are compared to avoid a root. With a threshold of 10, a move of 6 gives 36 < 100
        // and waits, while 25 gives 625 and begins. Once dragging is set this test is skipped, so
        // moving back near the press point still drags.
        if (d.useDragThreshold && Vector2::SqrDistance(d.pressPosition, d.position) < t * t) return;
        ExecuteEvents::Execute(d.pointerDrag.Get(), d, EventKind::BeginDrag);
        d.dragging = true;
        SceneObject* press = d.pointerPress.Get();
        if (press != d.pointerDrag.Get()) {
            ExecuteEvents::Execute(press, d, EventKind::PointerUp);
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        // A drag never ends in a click.
        d.eligibleForClick = false;
    }
    // Read again because the begin-drag or pointer-up handler may have cleared the drag target.
    if (d.pointerDrag.Get() != nullptr) ExecuteEvents::Execute(d.pointerDrag.Get(), d, EventKind::Drag);
}

void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    SceneObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    p.down = false;
    ExecuteEvents::Execute(d.pointerPress.Get(), d, EventKind::PointerUp);
    // Read after pointer-up, so a handler that clears pointerPress there also cancels the click.
    SceneObject* press = d.pointerPress.Get();
    if (press != nullptr && d.eligibleForClick &&
        ExecuteEvents::GetEventHandler(hit, EventKind::PointerClick) == press) {
        ExecuteEvents::Execute(press, d, EventKind::PointerClick);
    }
    // Drop comes while dragging and pointerDrag are still set, so the receiver can see what was
    // dragged. They are cleared only after end-drag.
    if (d.dragging && d.pointerDrag.Get() != nullptr) ExecuteEvents::ExecuteHierarchy(hit, d, EventKind::Drop);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging && d.pointerDrag.Get() != nullptr) ExecuteEvents::Execute(d.pointerDrag.Get(), d, EventKind::EndDrag);
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::Hover(PointerEventData& d, SceneObject* over) {
    SceneObject* old = d.pointerEnter.Get();
    // Objects destroyed while hovered drop out silently.
    d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [](const Ref<SceneObject>& r) { return !r; }),
                    d.hovered.end());
    // The old object can be null although ancestors are still listed, namely when it was
    // destroyed. Those ancestors then exit, and the new chain enters from scratch.
    if (over == nullptr || old == nullptr) {
        for (std::size_t i = 0; i < d.hovered.size(); ++i) {
            ExecuteEvents::Execute(d.hovered[i].Get(), d, EventKind::PointerExit);
        }
        d.hovered.clear();
        d.pointerEnter = nullptr;
        if (over == nullptr) return;
        old = nullptr;
    }
    if (old == over) return;
    // The nearest ancestor of both stays hovered; below it, the old chain
    // exits and the new one enters.
    SceneObject* common = nullptr;
    // Climbs from the new object to the first one already hovered. Going from a child to its
    // parent finds the parent at once, so only the child exits and nothing enters.
    for (SceneObject* a = over; a != nullptr && common == nullptr; a = a->Parent()) {
        if (old != nullptr && Contains(d.hovered, a)) common = a;
    }
    for (SceneObject* e = old; e != nullptr && e != common; e = e->Parent()) {
        ExecuteEvents::Execute(e, d, EventKind::PointerExit);
        // Entries are only nulled here and erased after the loop, so the list keeps its size while
        // handlers run.
        for (auto& r : d.hovered) {
            if (r.Get() == e) r = nullptr;
        }
    }
    d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [](const Ref<SceneObject>& r) { return !r; }),
                    d.hovered.end());
    d.pointerEnter = Ref<SceneObject>(over);
    for (SceneObject* e = over; e != nullptr && e != common; e = e->Parent()) {
        ExecuteEvents::Execute(e, d, EventKind::PointerEnter);
        d.hovered.push_back(Ref<SceneObject>(e));
    }
}

namespace UI {

void InstallEventStage(IFrameLoop& loop) {
    EventSystem::ClearTouchQueue();
    // The hook looks up the current system each frame, so systems may come and go after it is
    // installed.
    loop.AddFrameHook(FrameSlot::PointerDispatch, "EventSystem", [] {
        EventSystem* es = EventSystem::current();
        if (es == nullptr) {
            // Touches with nobody to hear them would replay stale later.
            EventSystem::ClearTouchQueue();
            return;
        }
        es->Process();
    });
}

}  // namespace UI

}  // namespace Engine
