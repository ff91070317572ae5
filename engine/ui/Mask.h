#pragma once
// Clipping on the canvas.
//   RectMask2D: graphics below it draw only inside its rect, through a GPU
//     scissor; nested masks intersect; a graphic wholly outside is not drawn.
//     The scissor is the screen box around the rect's corners (a rotated
//     mask clips to that box). Overlay and camera canvases only: a world
//     canvas, seen by several cameras, is not clipped.
//   Mask: shaped by the graphic on its object (where that graphic's pixels
//     are not transparent), through the stencil: the graphic writes the
//     stencil before the graphics below it and clears it after them, so masks
//     nest to 255 levels. showMaskGraphic off keeps the graphic itself unseen.
// Both refuse raycasts outside their rect, so a clipped point misses.
#include "engine/scene/Component.h"
#include "engine/ui/Raycast.h"

namespace Engine {

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
    SA_COMPONENT(RectMask2D, "Engine.UI.RectMask2D", Behaviour, ICanvasRaycastFilter)

public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;
};

class Mask : public Behaviour, public ICanvasRaycastFilter {
    SA_COMPONENT(Mask, "Engine.UI.Mask", Behaviour, ICanvasRaycastFilter)

public:
    Mask() = default;
    Mask(const Mask&) = default;
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;
};

}  // namespace Engine
