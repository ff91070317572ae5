/*
 * Maps screen points onto rect planes and back through a chain in which each step feeds the next:
 * ray, world point, local point, containment test. The conversions report failure through their
 * return value, and a null camera selects the overlay mapping throughout.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

namespace Engine::RectTransformUtility {

namespace {
// Overlay canvases lie at z = 0; their rays start well in front of any child.
constexpr float kOverlayRayStart = -10000.0f;
}  // namespace

Ray ScreenPointToRay(const Camera* camera, Vector2 p) {
    if (camera != nullptr) return camera->ScreenPointToRay({p.x, p.y, 0.0f});
    // For p = (100, 50) the ray starts at (100, 50, -10000) and runs along +z.
    return Ray({p.x, p.y, kOverlayRayStart}, Vector3::Forward());
}

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world) {
    // Zeroed first, so the caller gets a defined value even when false is returned.
    world = Vector3::Zero();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect.Rotation() * Vector3::Back(), rect.Position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    world = ray.GetPoint(enter);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local) {
    local = Vector2::Zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Working in local space lets the containment test compare plain edges even when the rect is
    // rotated or scaled.
    local = Vector2(rect.InverseTransformPoint(world));
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    if (camera != nullptr) return Vector2(camera->WorldToScreenPoint(world));
    return {world.x, world.y};
}

}  // namespace Engine::RectTransformUtility
