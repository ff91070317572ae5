#pragma once
// The one order of a canvas's graphics. Drawing walks it forwards (later
// graphics on top); raycasts walk the same order and read it backwards, so
// the topmost drawn graphic is the first hit. An object comes before its
// children; its own graphics go in component order; children by index.
// Inactive subtrees are skipped. Canvases below the root are part of the
// root's walk.
//
// The visitor decides what a level carries (a matrix, an alpha, a clip) and
// whether a subtree is walked at all:
//   bool Enter(SceneObject& o, const State& parent, State& own, bool root);
//   void Visit(Graphic& g, State& own);
//   void Leave(SceneObject& o, State& own);   after the children
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

template <typename State, typename Visitor>
void WalkInDrawOrder(SceneObject& o, const State& parent, Visitor& visitor, bool root = true) {
    if (!o.ActiveInHierarchy()) return;
    State own = parent;
    if (!visitor.Enter(o, parent, own, root)) return;
    if (o.GetRectTransform() != nullptr) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
            if (g != nullptr && g->IsActiveAndEnabled()) visitor.Visit(*g, own);
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) WalkInDrawOrder(*o.ChildAt(i), own, visitor, false);
    visitor.Leave(o, own);
}

}  // namespace Engine::UI
