/*
 * Measures and arranges a tree of rects. A change climbs through the enclosing layout groups and
 * queues the topmost one once, using a pool of reusable rebuilders handed to the canvas registry.
 * A rebuild makes two walks for widths and then two for heights: sizes are gathered from the
 * leaves up, then handed out from the root down. LayoutComplete must follow a queued rebuild, as
 * it frees the rebuilder for reuse. The size queries settle on one answer among the several
 * elements an object may carry.
 */
#include "engine/ui/Layout.h"

#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// A cast to an interface does not tell whether the component is switched on, so the walks ask
// here. A component that is no behaviour has no switch of its own and follows its object.
bool Live(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    if (b != nullptr) return b->IsActiveAndEnabled();
    return c->GetSceneObject() != nullptr && c->GetSceneObject()->ActiveInHierarchy();
}

template <typename T>
bool HasLive(const SceneObject* o) {
    if (o == nullptr) return false;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (dynamic_cast<T*>(c) != nullptr && Live(c)) return true;
    }
    return false;
}

RectTransform* ParentRect(const RectTransform& rect) {
    const SceneObject* o = rect.GetSceneObject();
    const SceneObject* p = o != nullptr ? o->Parent() : nullptr;
    return p != nullptr ? p->GetRectTransform() : nullptr;
}

// Bottom-up: children first, then the rect's own elements.
template <typename F>
void Calculate(RectTransform& rect, F&& action) {
    SceneObject* o = rect.GetSceneObject();
    if (o == nullptr || !o->ActiveInHierarchy()) return;
    // An object with neither ends the walk, so what lies below it is measured only from a root of
    // its own.
    if (!HasLive<ILayoutElement>(o) && !HasLive<ILayoutGroup>(o)) return;
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        if (RectTransform* child = o->ChildAt(i)->GetRectTransform()) Calculate(*child, action);
    }
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e != nullptr && Live(c)) action(*e);
    }
}

// Top-down: self controllers, then the other controllers, then the children.
template <typename F>
void Control(RectTransform& rect, F&& action) {
    SceneObject* o = rect.GetSceneObject();
    if (o == nullptr || !o->ActiveInHierarchy() || !HasLive<ILayoutController>(o)) return;
    // Self controllers go first because they set the object's own size, which the others can then
    // divide among the children.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (controller == nullptr || !Live(c)) continue;
            const bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            if (self == (pass == 0)) action(*controller);
        }
    }
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
        if (RectTransform* child = o->ChildAt(i)->GetRectTransform()) Control(*child, action);
    }
}

void RunPasses(RectTransform& root) {
    // Widths are handed out before heights are measured, so that a height can depend on the width
    // given, as with wrapped text.
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

struct PooledRebuilder {
    // Held by pointer so that the address given to the registry survives growth of the vector.
    std::unique_ptr<LayoutRebuilder> rebuilder;
    RectTransform* root = nullptr;  // identity only
    bool queued = false;
};

std::vector<PooledRebuilder>& Pool() {
    static std::vector<PooledRebuilder> pool;
    return pool;
}

}  // namespace

// ---- LayoutUtility ----------------------------------------------------------------

namespace LayoutUtility {

// Picks the answer of the highest priority; equal priorities give the larger value, and a negative
// value counts as no answer. With 100 at priority 0, a 50 at priority 1 wins, but a -1 there
// leaves the 100 standing.
float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&), float defaultValue,
                        ILayoutElement** source) {
    if (source != nullptr) *source = nullptr;
    const SceneObject* o = rect.GetSceneObject();
    if (o == nullptr) return 0.0f;
    float value = defaultValue;
    int best = INT32_MIN;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
        Component* c = o->ComponentAt(i);
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (e == nullptr) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->IsActiveAndEnabled()) continue;
        const int priority = e->layoutPriority();
        if (priority < best) continue;
        const float v = property(*e);
        if (!(v >= 0.0f)) continue;  // no opinion (NaN too)
        if (priority > best) {
            value = v;
            best = priority;
            if (source != nullptr) *source = e;
        } else if (v > value) {
            value = v;
            if (source != nullptr) *source = e;
        }
    }
    return value;
}

float GetMinWidth(const RectTransform& r) {
    return GetLayoutProperty(r, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
}
float GetPreferredWidth(const RectTransform& r) {
    // A preferred size never falls below the minimum: a minimum of 80 against a preferred 50 gives
    // 80.
    return std::max(GetMinWidth(r), GetLayoutProperty(r, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
}
float GetFlexibleWidth(const RectTransform& r) {
    return GetLayoutProperty(r, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
}
float GetMinHeight(const RectTransform& r) {
    return GetLayoutProperty(r, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}
float GetPreferredHeight(const RectTransform& r) {
    return std::max(GetMinHeight(r),
                    GetLayoutProperty(r, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}
float GetFlexibleHeight(const RectTransform& r) {
    return GetLayoutProperty(r, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

float GetMinSize(const RectTransform& r, int axis) { return axis == 0 ? GetMinWidth(r) : GetMinHeight(r); }
float GetPreferredSize(const RectTransform& r, int axis) {
    return axis == 0 ? GetPreferredWidth(r) : GetPreferredHeight(r);
}
float GetFlexibleSize(const RectTransform& r, int axis) {
    return axis == 0 ? GetFlexibleWidth(r) : GetFlexibleHeight(r);
}

}  // namespace LayoutUtility

// ---- LayoutRebuilder --------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    const SceneObject* o = rect.GetSceneObject();
    if (o == nullptr || !o->ActiveInHierarchy()) return;
    RectTransform* root = &rect;
    // Climbs only while the direct parent has a live group, since that group may have to place its
    // other children anew. A label in a row in a column queues the column.
    while (RectTransform* parent = ParentRect(*root)) {
        if (!HasLive<ILayoutGroup>(parent->GetSceneObject())) break;
        root = parent;
    }
    if (root == &rect && !HasLive<ILayoutController>(o)) return;
    MarkRootForRebuild(*root);
}

void LayoutRebuilder::MarkRootForRebuild(RectTransform& root) {
    auto& pool = Pool();
    PooledRebuilder* free = nullptr;
    for (PooledRebuilder& p : pool) {
        // A root already waiting is not queued again. The raw pointer alone could match a new rect
        // at a reused address, so the rebuilder's own reference must agree.
        if (p.queued && p.root == &root && p.rebuilder->_root.Get() == &root) return;
        if (!p.queued && free == nullptr) free = &p;
    }
    if (free == nullptr) {
        pool.push_back({std::make_unique<LayoutRebuilder>(), nullptr, false});
        free = &pool.back();
    }
    free->root = &root;
    free->rebuilder->_root = Ref<RectTransform>(&root);
    free->queued = true;
    // Owned by the pool: the registry need not watch it.
    CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(free->rebuilder.get(), nullptr);
}

// Runs at once on the given rect, without climbing to its root, and leaves a queued rebuild in
// place.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { RunPasses(rect); }

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    if (executing != CanvasUpdate::Layout) return;
    // A root gone since it was queued leaves nothing to do.
    if (RectTransform* root = _root.Get()) RunPasses(*root);
}

Transform* LayoutRebuilder::transform() { return _root.Get(); }

// Until this runs, new marks of the same root are dropped as duplicates. Clearing the entry
// returns the rebuilder to the pool.
void LayoutRebuilder::LayoutComplete() {
    for (PooledRebuilder& p : Pool()) {
        if (p.rebuilder.get() == this) {
            p.queued = false;
            p.root = nullptr;
        }
    }
    _root = nullptr;
}

}  // namespace Engine
