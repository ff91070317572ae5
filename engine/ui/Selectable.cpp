/*
 * Tracks pointer, press and selection flags and turns them into one visible state, which tints the
 * target graphic. The event handlers each change a flag and then call EvaluateAndTransition, which
 * records the state in _shown and passes it to the virtual DoStateTransition. Update compares the
 * current state with _shown to catch changes that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Copies the settings but not the pointer, press, selection or _shown members, so a copy starts
// out untouched in the Normal state.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      ISelectHandler(other),
      IDeselectHandler(other),
      transition(other.transition),
      colors(other.colors),
      _targetGraphic(other._targetGraphic),
      _interactable(other._interactable) {}

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    if (!value) {
        EventSystem* es = EventSystem::current();
        // An object that can no longer be used gives up the selection, but only if it is the one
        // holding it.
        if (es != nullptr && es->currentSelectedGameObject() == GetSceneObject()) es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(true);
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    // Climbs to the root without stopping early at a group that allows interaction, so one enabled
    // group with interactable off anywhere above is enough to disable it.
    for (const SceneObject* o = GetSceneObject(); o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
            if (g != nullptr && g->IsEnabled() && !g->interactable) return false;
        }
    }
    return true;
}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = Ref<Graphic>(graphic);
    EvaluateAndTransition(true);
}

// The order of the tests is the priority: a selected object under the pointer shows Selected, and
// while pressed it shows Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while the event system is in the middle of a selection change, so selections do
    // not nest.
    if (es == nullptr || es->alreadySelecting()) return;
    es->SetSelectedGameObject(GetSceneObject());
}

void Selectable::Awake() {
    if (_targetGraphic.Get() == nullptr) _targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    EventSystem* es = EventSystem::current();
    // OnDisable clears this flag, so it is read back from the event system here.
    _hasSelection = es != nullptr && es->currentSelectedGameObject() == GetSceneObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    _hasSelection = false;
    // Called directly, since EvaluateAndTransition does nothing on an inactive component. _shown
    // keeps its old value until the next evaluation.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Canvas groups above may change without telling anyone.
    if (currentSelectionState() != _shown) EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* es = EventSystem::current();
        if (es != nullptr && !es->alreadySelecting()) es->SetSelectedGameObject(GetSceneObject(), &e);
    }
    // Recorded even when not interactable. The state stays Disabled then, and becomes Pressed if
    // interaction is allowed before the release.
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActiveAndEnabled()) return;
    _shown = currentSelectionState();
    DoStateTransition(_shown, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = _targetGraphic.Get();
    if (g == nullptr) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, true);
}

}  // namespace Engine
