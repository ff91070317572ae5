/*
 * Collects the graphics under a screen point by walking each root canvas in draw order and then
 * reversing what that canvas added. The visitor carries one shared filter stack through the walk,
 * and each level stores just the stack length that applies to it. The canvas and filter vectors
 * are static and reused between calls, so a filter must not call RaycastAll itself.
 */
#include "engine/ui/Raycast.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI {

namespace {

// One level of the raycast walk: how many filters of the stack lie above.
struct HitLevel {
    std::size_t filters = 0;
};

struct HitVisitor {
    Vector2 point;
    const Camera* camera;
    Canvas* canvas;
    std::vector<ICanvasRaycastFilter*>& filters;
    std::vector<RaycastResult>& results;

    bool Enter(SceneObject& o, const HitLevel& parent, HitLevel& own, bool /*root*/) {
        // Cuts off what an earlier sibling's subtree pushed: if the parent holds 2 filters and a
        // sibling left 5, this object starts again from 2.
        filters.resize(parent.filters);
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            const auto* b = dynamic_cast<const Behaviour*>(c);
            // This check comes before the group and filter tests, so a disabled component neither
            // blocks the subtree nor gets a say.
            if (b != nullptr && !b->IsEnabled()) continue;
            if (const auto* g = dynamic_cast<const CanvasGroup*>(c); g != nullptr && !g->blocksRaycasts) return false;
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c)) filters.push_back(f);
        }
        own.filters = filters.size();
        return true;
    }

    void Leave(SceneObject&, HitLevel&) {}

    void Visit(Graphic& g, HitLevel& own) {
        if (!g.raycastTarget) return;
        const RectTransform& rt = g.GetRectTransform();
        if (!RectTransformUtility::RectangleContainsScreenPoint(rt, point, camera)) return;
        // The walk has moved on only below this object, so the stack still
        // holds exactly the filters at and above it.
        for (std::size_t i = 0; i < own.filters && i < filters.size(); ++i) {
            if (!filters[i]->IsRaycastLocationValid(point, camera)) return;
        }
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(g.GetSceneObject());
        r.graphic = Ref<Graphic>(&g);
        r.canvas = Ref<Canvas>(canvas);
        r.camera = Ref<Camera>(const_cast<Camera*>(camera));
        r.screenPosition = point;
        results.push_back(r);
    }
};

std::vector<Canvas*>& CanvasScratch() {
    static std::vector<Canvas*> v;
    return v;
}

std::vector<ICanvasRaycastFilter*>& FilterScratch() {
    static std::vector<ICanvasRaycastFilter*> v;
    return v;
}

}  // namespace

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    auto& canvases = CanvasScratch();
    RootCanvasesTopFirst(canvases);
    for (Canvas* c : canvases) {
        SceneObject* o = c->GetSceneObject();
        if (o == nullptr) continue;
        // Marks where this canvas starts. With B, A already stored, first is 2, and newly added C,
        // D become B, A, D, C, so upper canvases stay in front.
        const std::size_t first = results.size();
        auto& filters = FilterScratch();
        filters.clear();
        HitVisitor visitor{screenPoint, c->EventCamera(), c, filters, results};
        WalkInDrawOrder(*o, HitLevel{}, visitor);
        // Drawn last is on top.
        std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
    }
    // Numbered last, because the reversals above move entries.
    for (std::size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

}  // namespace Engine::UI
