/*
 * Queues UI elements that need a layout or graphic rebuild and runs them in one pass. Registration
 * fills process-wide lists, each holding an element at most once, and PerformUpdate drains the
 * layout list, then the graphic list, phase by phase. Flags in the shared state tell registration
 * which list is being walked: a layout request made during layout waits for the next update, while
 * a graphic request made during graphic rebuilding is refused.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {

struct Entry {
    ICanvasElement* element = nullptr;
    Ref<Object> owner;
    bool owned = false;
    int depth = 0;
    std::size_t order = 0;

    // The owned flag tells an entry whose owner has died from one that never had an owner. An
    // ownerless element must be unregistered before it is destroyed, because nothing here can
    // detect its death.
    bool Alive() const { return element != nullptr && (!owned || owner.GetObject() != nullptr); }
};

struct Queues {
    std::vector<Entry> layout;
    std::vector<Entry> nextLayout;  // registered while the layout ran
    std::vector<Entry> graphic;
    bool rebuildingLayout = false;
    bool rebuildingGraphics = false;
    bool performing = false;
};

Queues& Q() {
    static Queues q;
    return q;
}

bool Has(const std::vector<Entry>& list, const ICanvasElement* e) {
    for (const Entry& x : list) {
        if (x.element == e) return true;
    }
    return false;
}

bool Add(std::vector<Entry>& list, ICanvasElement* e, Object* owner) {
    // A repeated request keeps the first entry, with its place in the order and its owner.
    if (e == nullptr || Has(list, e)) return false;
    Entry entry;
    entry.element = e;
    entry.owner = Ref<Object>(owner);
    entry.owned = owner != nullptr;
    list.push_back(entry);
    return true;
}

int ParentCount(ICanvasElement* e) {
    int n = 0;
    for (const Transform* t = e->transform(); t != nullptr && t->Parent() != nullptr; t = t->Parent()) ++n;
    return n;
}

// Keeps one element's exception from leaving PerformUpdate, which would leave the performing flag
// set and make later updates return at once.
template <typename F>
void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(what, std::current_exception());
    }
}

}  // namespace

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element, Object* owner) {
    return TryRegisterCanvasElementForLayoutRebuild(element, owner);
}

// False during a layout rebuild does not mean the request is lost: it is held in nextLayout.
// Outside one, an element already queued still gives true.
bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element, Object* owner) {
    auto& q = Q();
    if (q.rebuildingLayout) {
        Add(q.nextLayout, element, owner);
        return false;
    }
    return Add(q.layout, element, owner) || Has(q.layout, element);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element, Object* owner) {
    auto& q = Q();
    // The list being walked is cleared at the end of the update, so a late entry could miss
    // phases. During the layout part requests are still accepted and run in the same update.
    if (q.rebuildingGraphics) return false;
    return Add(q.graphic, element, owner) || Has(q.graphic, element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    auto& q = Q();
    // Entries are blanked, not erased: a running update walks these lists.
    for (auto* list : {&q.layout, &q.nextLayout, &q.graphic}) {
        for (Entry& e : *list) {
            if (e.element == element) e.element = nullptr;
        }
    }
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return Q().rebuildingLayout; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return Q().rebuildingGraphics; }

// Drops pending work without rebuilding it. The flags are cleared as well, so that an update cut
// short cannot block the next one.
void CanvasUpdateRegistry::Reset() {
    auto& q = Q();
    // Pooled rebuilders wait for a LayoutComplete that will not come.
    for (Entry& e : q.layout) {
        if (e.element != nullptr && !e.owned) e.element->LayoutComplete();
    }
    for (Entry& e : q.nextLayout) {
        if (e.element != nullptr && !e.owned) e.element->LayoutComplete();
    }
    q.layout.clear();
    q.nextLayout.clear();
    q.graphic.clear();
    q.rebuildingLayout = false;
    q.rebuildingGraphics = false;
    q.performing = false;
}

void CanvasUpdateRegistry::PerformUpdate() {
    auto& q = Q();
    if (q.performing) return;
    q.performing = true;
    // Runs before the layout flag is set, so a layout request made in here joins this update and
    // not the next.
    UIBehaviour::PollDimensionChanges();

    q.rebuildingLayout = true;
    for (std::size_t i = 0; i < q.layout.size(); ++i) {
        Entry& e = q.layout[i];
        // Dead entries get depth 0 without a call into the element; the loops below skip them.
        e.depth = e.Alive() ? ParentCount(e.element) : 0;
        e.order = i;
    }
    // Ancestors first, else in the order registered (std::sort: no scratch buffer).
    std::sort(q.layout.begin(), q.layout.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    // Phases form the outer loop, so every live element finishes one phase before any starts the
    // next. Alive is tested each time because a Rebuild may unregister or destroy a later element.
    for (int phase = 0; phase <= static_cast<int>(CanvasUpdate::PostLayout); ++phase) {
        for (std::size_t i = 0; i < q.layout.size(); ++i) {
            if (!q.layout[i].Alive()) continue;
            // Copied out of the entry, which may be blanked while the element's own Rebuild is
            // running.
            ICanvasElement* e = q.layout[i].element;
            Guard("the canvas layout rebuild", [&] { e->Rebuild(static_cast<CanvasUpdate>(phase)); });
        }
    }
    for (std::size_t i = 0; i < q.layout.size(); ++i) {
        if (!q.layout[i].Alive()) continue;
        ICanvasElement* e = q.layout[i].element;
        Guard("the canvas layout rebuild", [&] { e->LayoutComplete(); });
    }
    // The finished entries go first, then the requests held back during layout take their place.
    // They are not run here but wait for the next PerformUpdate, so elements that keep asking for
    // layout cannot loop forever within one update.
    q.layout.clear();
    q.rebuildingLayout = false;
    // Both lists keep their capacity.
    q.layout.insert(q.layout.end(), q.nextLayout.begin(), q.nextLayout.end());
    q.nextLayout.clear();

    q.rebuildingGraphics = true;
    // Starts at PreRender and stops before MaxUpdateValue, which is only the end mark. This list
    // is not sorted, so elements run in the order registered.
    for (int phase = static_cast<int>(CanvasUpdate::PreRender); phase < static_cast<int>(CanvasUpdate::MaxUpdateValue);
         ++phase) {
        for (std::size_t i = 0; i < q.graphic.size(); ++i) {
            if (!q.graphic[i].Alive()) continue;
            ICanvasElement* e = q.graphic[i].element;
            Guard("the canvas graphic rebuild", [&] { e->Rebuild(static_cast<CanvasUpdate>(phase)); });
        }
    }
    for (std::size_t i = 0; i < q.graphic.size(); ++i) {
        if (!q.graphic[i].Alive()) continue;
        ICanvasElement* e = q.graphic[i].element;
        Guard("the canvas graphic rebuild", [&] { e->GraphicUpdateComplete(); });
    }
    q.graphic.clear();
    q.rebuildingGraphics = false;
    q.performing = false;
}

}  // namespace Engine
