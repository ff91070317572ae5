/*
 * Turns the pointer events queued by the base class into press state, control values and feedback
 * looks. The base calls the event processors while it empties its queue in LateUpdate; they store
 * the touch position before anything is placed, because PlaceAtTouch reads it, and then change
 * state, mostly through OnInputDown, OnInputDrag and OnInputUp. AfterPostUpdate runs once that
 * batch is done and repeats the held value. OnEnable wires the zone and reads the gating list, and
 * OnDisable undoes both. Everything hangs on _active: drags and ups that arrive without it are
 * dropped.
 */
#include "gameplay/controls/VirtualButton.h"

#include "engine/core/Delegate.h"
#include "engine/input/InputActions.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"

namespace Framework::Input {

namespace {
// One scratch list for every button's look-up of the enabled actions.
std::vector<Engine::InputAction*>& Scratch() {
    // The list keeps its capacity between look-ups. ValidateInputActions empties it when done, so
    // no action pointers stay behind, and a second look-up must not start while one is still
    // walking it.
    static std::vector<Engine::InputAction*> list;
    return list;
}
}  // namespace

// Copies settings and leaves run-time state at its defaults. A copied _listening would make
// ValidateInputActions skip the subscription for the new button, and copied child references would
// still point at the source's children.
VirtualButton::VirtualButton(const VirtualButton& other)
    : VirtualControlBase(other),
      _controlPath(other._controlPath),
      _doubleTapControlPath(other._doubleTapControlPath),
      _inputActions(other._inputActions),
      _activateObjectOnPressed(other._activateObjectOnPressed),
      _activateOnlyOnDbTap(other._activateOnlyOnDbTap),
      _objectToActivate(other._objectToActivate),
      _activeObjectSpawnAtTouch(other._activeObjectSpawnAtTouch),
      _activeObjectFollowTouch(other._activeObjectFollowTouch),
      _activeObjectFollowTouchOffset(other._activeObjectFollowTouchOffset),
      _doActionObjectsData(other._doActionObjectsData) {}

// The stamp is set while the queue is processed. A down and an up handled in the same frame leave
// Down() false and Up() true, because _active is already cleared.
bool VirtualButton::Down() const { return _active && _downFrame == Engine::Time::FrameCount(); }
bool VirtualButton::Up() const { return !_active && _upFrame == Engine::Time::FrameCount(); }
bool VirtualButton::JustDoubleTap() const { return _doubleTap && _dbTapFrame == Engine::Time::FrameCount(); }

// The child buttons are collected before the feedback object is hidden: the false argument leaves
// inactive children out, so a button inside that object would be missed the other way round.
void VirtualButton::Awake() {
    VirtualControlBase::Awake();
    std::vector<Engine::Button*> buttons;
    GetSceneObject()->GetComponentsInChildren(buttons, false);
    for (Engine::Button* b : buttons) _childrenButtons.emplace_back(b);
    if (_activateObjectOnPressed) {
        if (Engine::SceneObject* o = _objectToActivate.Get()) o->SetActive(false);
    }
    EmulateUnPressVisualState();
}

void VirtualButton::OnEnable() {
    WireTouchZone(_controlPath, _doubleTapControlPath);
    // Action changes are not heard while the button is disabled, so the enabled states are read
    // afresh each time.
    ValidateInputActions();
}

void VirtualButton::OnDisable() {
    // Goes out while the zone and holder are still set up; the holder is switched off last.
    if (_active) GetCustomOnScreenButton()->InternalSendDefaultValueToControl();
    // Unwired, it will never hear this touch's up: a button left pressed would
    // write 1 again in every frame once enabled.
    _active = false;
    EndDoubleTap();
    StopGating();
    UnwireTouchZone();
    DeactivateHolder();
}

void VirtualButton::OnApplicationPause(bool paused) {
    if (!paused || !_active) return;
    // Stands in for the up that has not come. OnInputUp is called directly, so the release does
    // not wait for the queue, and an up from the zone that arrives later finds _active false and
    // is dropped.
    PointerRecord record;
    record.position = _lastTouchPosition;
    OnInputUp(record);
    // The child buttons let go too (no click), or they would keep their pressed look.
    Forward(record, {Engine::EventKind::PointerUp, Engine::EventKind::PointerExit});
}

// --- gating ------------------------------------------------------------------

void VirtualButton::ValidateInputActions() {
    // Maps each action id to its place in _inputActions. A duplicate id keeps its first place, and
    // the flag of the later one stays false, which does no harm because one true flag is enough.
    _inputActionsMap.clear();
    for (std::size_t i = 0; i < _inputActions.size(); ++i) {
        if (!_inputActions[i].empty()) _inputActionsMap.emplace(_inputActions[i], i);
    }
    // Despite its name this says that there is a gating list, not that one of its actions is
    // enabled.
    _hasEnabledInputActions = !_inputActionsMap.empty();
    if (!_hasEnabledInputActions) return;
    // Sized by the list and not by the map, since empty ids are skipped but still take a place:
    // for {"", "a"} the map holds a -> 1 and needs two flags.
    _inputActionsEnableStates.assign(_inputActions.size(), false);
    auto& enabled = Scratch();
    Engine::InputActions::ListEnabledActions(enabled);
    for (const Engine::InputAction* a : enabled) {
        if (const auto it = _inputActionsMap.find(a->id()); it != _inputActionsMap.end()) {
            _inputActionsEnableStates[it->second] = true;
        }
    }
    enabled.clear();
    // Guards against a second subscription when this runs again without a StopGating in between.
    if (!_listening) {
        Engine::InputActions::onActionChange().Add(Engine::Delegate::Of<&VirtualButton::OnActionChange>(this));
        _listening = true;
    }
}

void VirtualButton::StopGating() {
    if (_listening) {
        Engine::InputActions::onActionChange().Remove(Engine::Delegate::Of<&VirtualButton::OnActionChange>(this));
        _listening = false;
    }
    _inputActionsEnableStates.clear();
    _inputActionsMap.clear();
    _hasEnabledInputActions = false;
}

void VirtualButton::OnActionChange(const Engine::InputActionChangeInfo& info) {
    // Map-wide changes are not looked at, only single actions.
    if (info.action == nullptr) return;
    if (info.change != Engine::InputActionChange::ActionEnabled &&
        info.change != Engine::InputActionChange::ActionDisabled) {
        return;
    }
    const auto it = _inputActionsMap.find(info.action->id());
    if (it == _inputActionsMap.end()) return;
    // The flags are read when a down arrives, so an action switched off during a press does not
    // end that press.
    _inputActionsEnableStates[it->second] = info.change == Engine::InputActionChange::ActionEnabled;
}

bool VirtualButton::AnyGatingActionEnabled() const {
    for (bool on : _inputActionsEnableStates) {
        if (on) return true;
    }
    return false;
}

// --- events ------------------------------------------------------------------

void VirtualButton::OnDownEventProcessor(const PointerRecord& e) {
    // A refused down leaves _active false, so the drags and the up of the same touch are ignored
    // as well and the child buttons see nothing of it.
    if (_hasEnabledInputActions && !AnyGatingActionEnabled()) return;
    if (_active) return;
    _lastTouchPosition = e.position;
    OnInputDown(e);
    Forward(e, {Engine::EventKind::PointerEnter, Engine::EventKind::PointerDown});
}

void VirtualButton::OnInputDown(const PointerRecord& /*e*/) {
    _active = true;
    _downFrame = Engine::Time::FrameCount();
    GetCustomOnScreenButton()->InternalSendValueToControl(1.0f);
    if (_activateObjectOnPressed && !_activateOnlyOnDbTap) {
        // An object that is already showing is left where it is; only one that this press switches
        // on is moved to the touch.
        if (Engine::SceneObject* o = _objectToActivate.Get(); o != nullptr && !o->ActiveSelf()) {
            o->SetActive(true);
            if (_activeObjectSpawnAtTouch) PlaceAtTouch(*o, _activeObjectFollowTouchOffset);
        }
    }
    PressLook(false, true);
}

void VirtualButton::AfterPostUpdate() {
    // Runs after the queue, so a release in this frame has already cleared _active and its default
    // is not overwritten with 1.
    if (_active) GetCustomOnScreenButton()->InternalSendValueToControl(1.0f);
}

void VirtualButton::OnDragEventProcessor(const PointerRecord& e) {
    if (!_active) return;
    _lastTouchPosition = e.position;
    OnInputDrag(e);
}

void VirtualButton::OnInputDrag(const PointerRecord& /*e*/) {
    if (_activeObjectSpawnAtTouch && _activeObjectFollowTouch) {
        if (Engine::SceneObject* o = _objectToActivate.Get(); o != nullptr && o->ActiveSelf()) {
            PlaceAtTouch(*o, _activeObjectFollowTouchOffset);
        }
    }
    for (const DoActionObjectData& d : _doActionObjectsData) {
        Engine::SceneObject* o = d.objectRef.Get();
        // Entries that are hidden during a press (activate false) are not moved.
        if (o != nullptr && d.activate && d.spawnAtTouch && d.followTouch) PlaceAtTouch(*o, d.followTouchOffset);
    }
}

void VirtualButton::OnUpEventProcessor(const PointerRecord& e) {
    // A late synthetic up (the zone let go on pause) after a release: nothing.
    if (!_active) return;
    _lastTouchPosition = e.position;
    OnInputUp(e);
    Forward(e, {Engine::EventKind::PointerClick, Engine::EventKind::PointerUp, Engine::EventKind::PointerExit});
}

void VirtualButton::OnInputUp(const PointerRecord& /*e*/) {
    _upFrame = Engine::Time::FrameCount();
    _active = false;
    GetCustomOnScreenButton()->InternalSendDefaultValueToControl();
    if (Engine::SceneObject* o = _objectToActivate.Get(); o != nullptr && _activateObjectOnPressed) o->SetActive(false);
    // Resets the double-tap entries too, so a release needs no second pass for them.
    EmulateUnPressVisualState();
    EndDoubleTap();
}

void VirtualButton::OnDoubleTapEventProcessor(const PointerRecord& e) {
    _doubleTap = true;
    _lastTouchPosition = e.position;
    _dbTapFrame = Engine::Time::FrameCount();
    if (_activateObjectOnPressed && _activateOnlyOnDbTap) {
        if (Engine::SceneObject* o = _objectToActivate.Get()) {
            o->SetActive(true);
            if (_activeObjectSpawnAtTouch) PlaceAtTouch(*o, _activeObjectFollowTouchOffset);
        }
    }
    PressLook(true, true);
}

void VirtualButton::EndDoubleTap() {
    if (!_doubleTap) return;
    _doubleTap = false;
    // The path check keeps a button without a double-tap path from creating the second on-screen
    // control just to reset it.
    if (!_doubleTapControlPath.empty()) GetCustomOnScreenButtonDoubleTap()->InternalSendDefaultValueToControl();
}

// --- looks -------------------------------------------------------------------

void VirtualButton::PressLook(bool doubleTapOnly, bool atTouch) {
    for (const DoActionObjectData& d : _doActionObjectsData) {
        // Each call handles one group: the plain press entries or the double-tap ones. Objects
        // already in the wanted state are skipped and so are not placed again.
        if (d.actionOnlyOnDbTap != doubleTapOnly) continue;
        Engine::SceneObject* o = d.objectRef.Get();
        if (o == nullptr) continue;
        if (d.activate && !o->ActiveSelf()) {
            o->SetActive(true);
            if (atTouch && d.spawnAtTouch) PlaceAtTouch(*o, d.followTouchOffset);
        } else if (!d.activate && o->ActiveSelf()) {
            o->SetActive(false);
        }
    }
}

void VirtualButton::EmulatePressVisualState() { PressLook(false, false); }

void VirtualButton::EmulateUnPressVisualState() {
    for (const DoActionObjectData& d : _doActionObjectsData) {
        if (Engine::SceneObject* o = d.objectRef.Get()) o->SetActive(!d.activate);
    }
}

// The offset is in canvas units and the touch in pixels: a touch at y 80 with offset y 10 and
// scale 2 gives 100. On an overlay canvas the pixels serve as the position directly; otherwise the
// canvas camera, if there is one, converts them. The object keeps its own z.
void VirtualButton::PlaceAtTouch(Engine::SceneObject& object, Engine::Vector2 offset) {
    Engine::Canvas* canvas = ParentCanvas();
    const float scale = canvas != nullptr ? canvas->scaleFactor : 1.0f;
    Engine::Vector3 p{_lastTouchPosition.x + offset.x * scale, _lastTouchPosition.y + offset.y * scale, 0.0f};
    if (canvas != nullptr && canvas->renderMode != Engine::RenderMode::ScreenSpaceOverlay) {
        if (const Engine::Camera* camera = canvas->worldCamera.Get()) p = camera->ScreenToWorldPoint(p);
    }
    Engine::Transform* t = object.GetTransform();
    t->SetPosition({p.x, p.y, t->Position().z});
}

void VirtualButton::Forward(const PointerRecord& e, std::initializer_list<Engine::EventKind> kinds) {
    if (_childrenButtons.empty()) return;
    // The one event object is reused, so it is reset first and nothing of the previous press
    // carries over.
    _forwardData = Engine::PointerEventData();
    _forwardData.pointerId = e.pointerId;
    _forwardData.button = e.button;
    _forwardData.position = e.position;
    _forwardData.pressPosition = e.position;
    _forwardData.eligibleForClick = true;
    for (const auto& ref : _childrenButtons) {
        Engine::Button* b = ref.Get();
        // A child may have been destroyed since Awake collected it.
        if (b == nullptr) continue;
        for (Engine::EventKind k : kinds) Engine::ExecuteEvents::Execute(b->GetSceneObject(), _forwardData, k);
    }
}

}  // namespace Framework::Input
