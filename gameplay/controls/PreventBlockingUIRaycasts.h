#pragma once
// Pointer events that pass through a UI object. PreventBlockingUIRaycasts
// handles each pointer event on its own object (its configured triggers still
// run) and then hands it to the first object below the pointer that handles
// that kind and has not had it yet this frame; paired events (up after down,
// click after up, drag and end-drag after begin-drag) go to the objects that
// took the first half. A frame-wide registry per event kind keeps two stacked
// pass-through objects from delivering one press twice.
//
// PointerInputRedirector forwards every pointer and selection event to another
// object. UIInputBlocker is an empty marker: an object carrying it counts as
// UI cover for the input manager's "is the pointer over UI" check.
#include <cstdint>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/UIBehaviour.h"

namespace Framework::Input {

class PreventBlockingUIRaycasts : public Engine::EventTrigger {
    SA_COMPONENT(PreventBlockingUIRaycasts, "Framework.Input.PreventBlockingUIRaycasts", Engine::EventTrigger)

public:
    PreventBlockingUIRaycasts() = default;
    PreventBlockingUIRaycasts(const PreventBlockingUIRaycasts&) = default;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnDrop(Engine::PointerEventData& e) override;
    void OnScroll(Engine::PointerEventData& e) override;

    bool IsPressed() const { return _isPressed; }
    bool IsDragged() const { return _isDragged; }

    // The frame-wide registry: `object` handled `kind` in the current frame.
    static void RegisterExecution(Engine::EventKind kind, const Engine::SceneObject* object);
    static bool AlreadyExecuted(Engine::EventKind kind, const Engine::SceneObject* object);

private:
    // Hands the event to the first handler below that has not had it.
    void RepeatEvent(Engine::EventKind kind, Engine::PointerEventData& e);

    bool _isPressed = false;
    bool _isDragged = false;
    Engine::Ref<Engine::SceneObject> _pressed;
    Engine::Ref<Engine::SceneObject> _endDragObj;
    Engine::Ref<Engine::SceneObject> _dragObj;
    Engine::Ref<Engine::SceneObject> _lastPointerUpObj;
    // Scratch, reused by every event: capacity is kept.
    std::vector<Engine::RaycastResult> _raycastResults;
};

// Sends every pointer and selection event it receives on to `inputTarget`.
class PointerInputRedirector : public Engine::UIBehaviour,
                               public Engine::ICanvasRaycastFilter,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IPointerClickHandler,
                               public Engine::IInitializePotentialDragHandler,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler,
                               public Engine::IDropHandler,
                               public Engine::IScrollHandler,
                               public Engine::IUpdateSelectedHandler,
                               public Engine::ISelectHandler,
                               public Engine::IDeselectHandler,
                               public Engine::IMoveHandler,
                               public Engine::ISubmitHandler,
                               public Engine::ICancelHandler {
    SA_COMPONENT(PointerInputRedirector, "Framework.Input.PointerInputRedirector", Engine::UIBehaviour,
                 Engine::ICanvasRaycastFilter, Engine::IPointerEnterHandler, Engine::IPointerExitHandler,
                 Engine::IPointerDownHandler, Engine::IPointerUpHandler, Engine::IPointerClickHandler,
                 Engine::IInitializePotentialDragHandler, Engine::IBeginDragHandler, Engine::IDragHandler,
                 Engine::IEndDragHandler, Engine::IDropHandler, Engine::IScrollHandler,
                 Engine::IUpdateSelectedHandler, Engine::ISelectHandler, Engine::IDeselectHandler,
                 Engine::IMoveHandler, Engine::ISubmitHandler, Engine::ICancelHandler)

public:
    PointerInputRedirector() = default;
    PointerInputRedirector(const PointerInputRedirector&) = default;

    Engine::Ref<Engine::SceneObject> inputTarget;

    bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const Engine::Camera* eventCamera) override;

    void OnPointerEnter(Engine::PointerEventData& e) override { Forward(Engine::EventKind::PointerEnter, e); }
    void OnPointerExit(Engine::PointerEventData& e) override { Forward(Engine::EventKind::PointerExit, e); }
    void OnPointerDown(Engine::PointerEventData& e) override { Forward(Engine::EventKind::PointerDown, e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Forward(Engine::EventKind::PointerUp, e); }
    void OnPointerClick(Engine::PointerEventData& e) override { Forward(Engine::EventKind::PointerClick, e); }
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override {
        Forward(Engine::EventKind::InitializePotentialDrag, e);
    }
    void OnBeginDrag(Engine::PointerEventData& e) override { Forward(Engine::EventKind::BeginDrag, e); }
    void OnDrag(Engine::PointerEventData& e) override { Forward(Engine::EventKind::Drag, e); }
    void OnEndDrag(Engine::PointerEventData& e) override { Forward(Engine::EventKind::EndDrag, e); }
    void OnDrop(Engine::PointerEventData& e) override { Forward(Engine::EventKind::Drop, e); }
    void OnScroll(Engine::PointerEventData& e) override { Forward(Engine::EventKind::Scroll, e); }
    void OnUpdateSelected(Engine::BaseEventData& e) override { Forward(Engine::EventKind::UpdateSelected, e); }
    void OnSelect(Engine::BaseEventData& e) override { Forward(Engine::EventKind::Select, e); }
    void OnDeselect(Engine::BaseEventData& e) override { Forward(Engine::EventKind::Deselect, e); }
    void OnMove(Engine::AxisEventData& e) override { Forward(Engine::EventKind::Move, e); }
    void OnSubmit(Engine::BaseEventData& e) override { Forward(Engine::EventKind::Submit, e); }
    void OnCancel(Engine::BaseEventData& e) override { Forward(Engine::EventKind::Cancel, e); }

private:
    void Forward(Engine::EventKind kind, Engine::BaseEventData& e);
};

// Marks an object as UI cover: pointers over it do not steer the game.
class UIInputBlocker : public Engine::Behaviour {
    SA_COMPONENT(UIInputBlocker, "Framework.Input.UIInputBlocker", Engine::Behaviour)

public:
    UIInputBlocker() = default;
    UIInputBlocker(const UIInputBlocker&) = default;
};

}  // namespace Framework::Input
