/*
 * Lets both masks filter raycasts with one shared test of the point against the component's own
 * rect; the graphic's shape and showMaskGraphic play no part.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {
bool InRect(const Component& c, Vector2 p, const Camera* cam) {
    const SceneObject* o = c.GetSceneObject();
    const RectTransform* rt = o != nullptr ? o->GetRectTransform() : nullptr;
    // Without a RectTransform nothing is refused.
    return rt == nullptr || RectTransformUtility::RectangleContainsScreenPoint(*rt, p, cam);
}
}  // namespace

bool RectMask2D::IsRaycastLocationValid(Vector2 p, const Camera* cam) { return InRect(*this, p, cam); }

bool Mask::IsRaycastLocationValid(Vector2 p, const Camera* cam) { return InRect(*this, p, cam); }

}  // namespace Engine
