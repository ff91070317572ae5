#pragma once
// What is under a screen point: every raycast-target graphic whose rect holds
// the point, topmost first, in exactly the reverse of the drawing order
// (UI::RootCanvasesTopFirst across canvases, UI::WalkInDrawOrder within one).
// A canvas group with blocksRaycasts off (enabled) removes its subtree; a
// raycast filter on the graphic's object or above it (masks, touch zones)
// can refuse the point, so a point clipped by a mask misses.
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventData.h"

namespace Engine {

class Camera;

// A component that decides whether a point counts as a hit on its object's
// graphics and those below it. Only enabled behaviours are asked.
class ICanvasRaycastFilter {
    SA_INTERFACE(ICanvasRaycastFilter, "Engine.UI.ICanvasRaycastFilter")

public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

namespace UI {

// Clears `results` and fills it, topmost first (index 0 is the top). Warm
// calls allocate nothing once the vector has grown.
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);

}  // namespace UI
}  // namespace Engine
