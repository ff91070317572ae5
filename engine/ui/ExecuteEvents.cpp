/*
 * Delivers a UI event by asking each component of an object whether it implements the interface of
 * that kind. Dispatch pairs a kind with its interface and hands the cast handler to a callable:
 * Handles passes one that does nothing, as a test, and Execute passes a Caller, which makes the
 * real call. Execute settles the type of the event data before its loop, so Caller can dereference
 * its pointers unchecked. GetEventHandler walks up the parents to pick the one object that
 * ExecuteHierarchy sends to.
 */
#include "engine/ui/ExecuteEvents.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ExceptionBarrier.h"

namespace Engine {

namespace {

constexpr LogTag kTag{"[EventSystem] "};

// Indexed by the numeric value of EventKind, so the order must follow the enum. The assert below
// checks only the count: two swapped names would still compile and give wrong text.
const char* const kNames[] = {
    "PointerEnter", "PointerExit", "PointerDown", "PointerUp",      "PointerClick", "InitializePotentialDrag",
    "BeginDrag",    "Drag",        "EndDrag",     "Drop",           "Scroll",       "UpdateSelected",
    "Select",       "Deselect",    "Move",        "Submit",         "Cancel",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(EventKind::Count));

// Indexed like kNames; gives the method name for the report when a handler throws.
const char* const kMethods[] = {
    "OnPointerEnter", "OnPointerExit", "OnPointerDown", "OnPointerUp",    "OnPointerClick",
    "OnInitializePotentialDrag",       "OnBeginDrag",   "OnDrag",         "OnEndDrag",
    "OnDrop",         "OnScroll",      "OnUpdateSelected",                "OnSelect",
    "OnDeselect",     "OnMove",        "OnSubmit",      "OnCancel",
};
static_assert(sizeof(kMethods) / sizeof(kMethods[0]) == static_cast<std::size_t>(EventKind::Count));

// A Behaviour answers for itself. For any other component the object's active state decides, and
// one without an object is not live.
bool Live(const Component& c) {
    if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->IsActiveAndEnabled();
    const SceneObject* o = c.GetSceneObject();
    return o != nullptr && o->ActiveInHierarchy();
}

// The handler interface of a kind on a component, or null.
template <typename F>
bool Dispatch(Component& c, EventKind kind, F&& call) {
    switch (kind) {
// Each case returns on both paths, so no kind falls through to the next. The cast goes sideways
// from Component to the interface, which needs the object's runtime type and gives null when it is
// not implemented.
#define SA_KIND_(K, I)          \
    case EventKind::K:          \
        if (auto* h = dynamic_cast<I*>(&c)) { \
            call(*h);           \
            return true;        \
        }                       \
        return false;
        SA_KIND_(PointerEnter, IPointerEnterHandler)
        SA_KIND_(PointerExit, IPointerExitHandler)
        SA_KIND_(PointerDown, IPointerDownHandler)
        SA_KIND_(PointerUp, IPointerUpHandler)
        SA_KIND_(PointerClick, IPointerClickHandler)
        SA_KIND_(InitializePotentialDrag, IInitializePotentialDragHandler)
        SA_KIND_(BeginDrag, IBeginDragHandler)
        SA_KIND_(Drag, IDragHandler)
        SA_KIND_(EndDrag, IEndDragHandler)
        SA_KIND_(Drop, IDropHandler)
        SA_KIND_(Scroll, IScrollHandler)
        SA_KIND_(UpdateSelected, IUpdateSelectedHandler)
        SA_KIND_(Select, ISelectHandler)
        SA_KIND_(Deselect, IDeselectHandler)
        SA_KIND_(Move, IMoveHandler)
        SA_KIND_(Submit, ISubmitHandler)
        SA_KIND_(Cancel, ICancelHandler)
#undef SA_KIND_
        case EventKind::Count: break;
    }
    return false;
}

// Relies on enum order: Scroll must stay the last kind that carries PointerEventData. PointerEnter
// (0) to Scroll (10) pass, UpdateSelected (11) does not.
bool IsPointerKind(EventKind k) {
    return k <= EventKind::Scroll;
}

// Calls the handler's method with the data cast to what the kind carries.
struct Caller {
    BaseEventData& data;
    // Null when the data is of another type; Execute returns before a handler could be called with
    // it.
    PointerEventData* pointer;
    AxisEventData* axis;

    void operator()(IPointerEnterHandler& h) const { h.OnPointerEnter(*pointer); }
    void operator()(IPointerExitHandler& h) const { h.OnPointerExit(*pointer); }
    void operator()(IPointerDownHandler& h) const { h.OnPointerDown(*pointer); }
    void operator()(IPointerUpHandler& h) const { h.OnPointerUp(*pointer); }
    void operator()(IPointerClickHandler& h) const { h.OnPointerClick(*pointer); }
    void operator()(IInitializePotentialDragHandler& h) const { h.OnInitializePotentialDrag(*pointer); }
    void operator()(IBeginDragHandler& h) const { h.OnBeginDrag(*pointer); }
    void operator()(IDragHandler& h) const { h.OnDrag(*pointer); }
    void operator()(IEndDragHandler& h) const { h.OnEndDrag(*pointer); }
    void operator()(IDropHandler& h) const { h.OnDrop(*pointer); }
    void operator()(IScrollHandler& h) const { h.OnScroll(*pointer); }
    void operator()(IUpdateSelectedHandler& h) const { h.OnUpdateSelected(data); }
    void operator()(ISelectHandler& h) const { h.OnSelect(data); }
    void operator()(IDeselectHandler& h) const { h.OnDeselect(data); }
    void operator()(IMoveHandler& h) const { h.OnMove(*axis); }
    void operator()(ISubmitHandler& h) const { h.OnSubmit(data); }
    void operator()(ICancelHandler& h) const { h.OnCancel(data); }
};

}  // namespace

const char* EventKindName(EventKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    // Count itself and values beyond it give "None" instead of reading past the table.
    return i < static_cast<std::size_t>(EventKind::Count) ? kNames[i] : "None";
}

namespace ExecuteEvents {

bool Handles(const Component& component, EventKind kind) {
    // Dispatch takes a mutable component, but the empty lambda changes nothing, so the cast does
    // not break the const promise.
    auto& c = const_cast<Component&>(component);
    return Dispatch(c, kind, [](auto&) {}) && Live(c);
}

bool CanHandle(const SceneObject* object, EventKind kind) {
    if (object == nullptr) return false;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        if (Handles(*object->ComponentAt(i), kind)) return true;
    }
    return false;
}

SceneObject* GetEventHandler(SceneObject* object, EventKind kind) {
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (CanHandle(o, kind)) return o;
    }
    return nullptr;
}

bool Execute(SceneObject* object, BaseEventData& data, EventKind kind) {
    if (object == nullptr) return false;
    Caller caller{data, dynamic_cast<PointerEventData*>(&data), dynamic_cast<AxisEventData*>(&data)};
    if ((IsPointerKind(kind) && caller.pointer == nullptr) || (kind == EventKind::Move && caller.axis == nullptr)) {
        // One flag shared by all kinds and objects: after the first mismatch, later ones return
        // false without a log line.
        static bool warned = false;
        if (!warned) {
            warned = true;
            kTag.Error(Format("{0} needs other event data; nothing was sent to {1}", EventKindName(kind),
                              object->Path()));
        }
        return false;
    }
    // Tested before each pass touches the object again, since the raw pointer cannot tell that a
    // handler has destroyed it.
    const Ref<SceneObject> keep(object);
    bool ran = false;
    // Handlers may add or remove components, or destroy the object, as they run.
    for (std::size_t i = 0; keep.Get() != nullptr && i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        // Asked at each component's turn, not up front, so one that an earlier handler has just
        // disabled is skipped.
        if (!Handles(*c, kind)) continue;
        // Set before the call, so a handler that throws still counts as run.
        ran = true;
        try {
            Dispatch(*c, kind, caller);
        } catch (...) {
            ReportHookException(c->GetType().Name(), kMethods[static_cast<std::size_t>(kind)], c->Path(),
                                std::current_exception());
        }
    }
    return ran;
}

// The target is chosen once, before sending. Parents above it do not get the event, even when they
// handle the same kind.
SceneObject* ExecuteHierarchy(SceneObject* root, BaseEventData& data, EventKind kind) {
    SceneObject* target = GetEventHandler(root, kind);
    if (target == nullptr) return nullptr;
    Execute(target, data, kind);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace Engine
