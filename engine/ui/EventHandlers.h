#pragma once
// The seventeen kinds of UI event and the interface a component implements to
// handle each. The event system sends a kind to the nearest object (the hit
// itself first, then its parents) that has an active and enabled handler of
// it, and there to every such handler in component order (ExecuteEvents.h).
//
//   class Knob : public Engine::Behaviour, public Engine::IDragHandler {
//       SA_COMPONENT(Knob, "Game.Knob", Engine::Behaviour, Engine::IDragHandler)
//   public:
//       void OnDrag(Engine::PointerEventData& e) override { ... }
//   };
#include <cstdint>

#include "engine/core/TypeInfo.h"
#include "engine/ui/EventData.h"

namespace Engine {

enum class EventKind : std::uint8_t {
    PointerEnter = 0,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    Submit,
    Cancel,
    Count,
};

// "PointerDown", "BeginDrag", ...; "None" out of range.
const char* EventKindName(EventKind kind);

#define SA_UI_HANDLER_(Name, Method, DataType)                                                     \
    class Name {                                                                                   \
        SA_INTERFACE(Name, "Engine.EventSystems." #Name)                                           \
                                                                                                   \
    public:                                                                                        \
        virtual ~Name() = default;                                                                 \
        virtual void Method(DataType& eventData) = 0;                                              \
    };

SA_UI_HANDLER_(IPointerEnterHandler, OnPointerEnter, PointerEventData)
SA_UI_HANDLER_(IPointerExitHandler, OnPointerExit, PointerEventData)
SA_UI_HANDLER_(IPointerDownHandler, OnPointerDown, PointerEventData)
SA_UI_HANDLER_(IPointerUpHandler, OnPointerUp, PointerEventData)
SA_UI_HANDLER_(IPointerClickHandler, OnPointerClick, PointerEventData)
SA_UI_HANDLER_(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
SA_UI_HANDLER_(IBeginDragHandler, OnBeginDrag, PointerEventData)
SA_UI_HANDLER_(IDragHandler, OnDrag, PointerEventData)
SA_UI_HANDLER_(IEndDragHandler, OnEndDrag, PointerEventData)
SA_UI_HANDLER_(IDropHandler, OnDrop, PointerEventData)
SA_UI_HANDLER_(IScrollHandler, OnScroll, PointerEventData)
SA_UI_HANDLER_(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
SA_UI_HANDLER_(ISelectHandler, OnSelect, BaseEventData)
SA_UI_HANDLER_(IDeselectHandler, OnDeselect, BaseEventData)
SA_UI_HANDLER_(IMoveHandler, OnMove, AxisEventData)
SA_UI_HANDLER_(ISubmitHandler, OnSubmit, BaseEventData)
SA_UI_HANDLER_(ICancelHandler, OnCancel, BaseEventData)

#undef SA_UI_HANDLER_

}  // namespace Engine
