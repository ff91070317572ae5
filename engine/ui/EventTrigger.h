#pragma once
// Listeners per event kind, set up on an object without a component class of
// its own: each entry names a kind and holds the listeners that run when the
// object gets that event. The trigger handles every kind, so (as with any
// handler) events of all kinds stop at its object rather than going on to
// its parents.
#include <deque>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    SA_COMPONENT(EventTrigger, "Engine.EventSystems.EventTrigger", Behaviour, IPointerEnterHandler,
                 IPointerExitHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                 IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IEndDragHandler, IDropHandler,
                 IScrollHandler, IUpdateSelectedHandler, ISelectHandler, IDeselectHandler, IMoveHandler,
                 ISubmitHandler, ICancelHandler)

public:
    struct Entry {
        EventKind eventID = EventKind::PointerClick;
        Event<BaseEventData&> callback;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    // Entries run in list order; several may share a kind. A deque: adding
    // an entry leaves the others (and their listeners) where they are.
    std::deque<Entry> triggers;
    // The entry of the kind (made when missing).
    Entry& EntryFor(EventKind kind);

    void OnPointerEnter(PointerEventData& e) override { Run(EventKind::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventKind::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventKind::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventKind::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventKind::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventKind::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventKind::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventKind::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventKind::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventKind::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventKind::Scroll, e); }
    void OnUpdateSelected(BaseEventData& e) override { Run(EventKind::UpdateSelected, e); }
    void OnSelect(BaseEventData& e) override { Run(EventKind::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventKind::Deselect, e); }
    void OnMove(AxisEventData& e) override { Run(EventKind::Move, e); }
    void OnSubmit(BaseEventData& e) override { Run(EventKind::Submit, e); }
    void OnCancel(BaseEventData& e) override { Run(EventKind::Cancel, e); }

private:
    void Run(EventKind kind, BaseEventData& e);
};

}  // namespace Engine
