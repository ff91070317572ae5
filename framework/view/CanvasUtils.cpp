/*
 * Converts positions between canvases, the screen and the world by way of screen points. A
 * position is projected to a screen point by the camera that sees it, then turned back into a
 * world point by the other camera. Where the result must lie on the plane of an element or canvas,
 * OntoPlane casts a ray instead of using a depth. An overlay canvas skips one of the two
 * projections, because its positions are screen points already.
 */
#include "framework/view/CanvasUtils.h"

#include "engine/core/Geometry.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace Framework::View {

namespace {

using Engine::Camera;
using Engine::Canvas;
using Engine::RenderMode;
using Engine::Vector2;
using Engine::Vector3;

bool IsScreenSpace(const Canvas& c) { return c.renderMode != RenderMode::WorldSpace; }

// The camera assigned to a camera or world canvas; an overlay canvas has none.
Camera* CanvasCamera(const Canvas& c) {
    return c.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : c.worldCamera.Get();
}

// Can still be null when there is no main camera, so callers check the result or compare it before
// use.
Camera* OrMain(Camera* cam) { return cam != nullptr ? cam : Camera::Main(); }

// The smallest size of the dot product of ray direction and plane normal that still counts as a
// meeting.
constexpr float kEdgeOn = 1e-5f;

// Where the ray of `cam` through screen point `s` meets the plane through
// `point` facing `back`; `point` when it misses.
Vector3 OntoPlane(const Camera& cam, const Vector3& s, const Vector3& point, const Vector3& back) {
    const Engine::Ray r = cam.ScreenPointToRay(s);
    const Engine::Plane plane(back, point);
    // A plane seen edge-on is missed, also when rounding leaves the ray a
    // hair off parallel and its meeting point far beyond any view.
    if (Engine::Mathf::Abs(Vector3::Dot(r.direction, plane.normal)) < kEdgeOn) return point;
    float enter = 0.0f;
    if (plane.Raycast(r, enter)) return r.GetPoint(enter);
    return point;
}

Vector3 BackOf(const Engine::Transform& t) { return t.Rotation() * Vector3(0.0f, 0.0f, -1.0f); }

}  // namespace

Vector3 CanvasUtils::RectToWorldPosition(Engine::RectTransform& rectTransform, Camera* worldSpaceCamera) {
    Engine::SceneObject* o = rectTransform.GetSceneObject();
    Canvas* canvas = o != nullptr ? Canvas::FindCanvasOf(*o) : nullptr;
    if (canvas == nullptr) return rectTransform.Position();
    return RectToWorldPosition(*canvas, rectTransform, worldSpaceCamera);
}

Vector3 CanvasUtils::RectToWorldPosition(Canvas& parentCanvas, Engine::RectTransform& rectTransform,
                                         Camera* worldSpaceCamera) {
    // Serves twice: as a point on the element's plane, and as the answer when a conversion is not
    // possible.
    const Vector3 p = rectTransform.Position();
    if (!IsScreenSpace(parentCanvas)) return p;
    Camera* world = OrMain(worldSpaceCamera);
    if (world == nullptr) return p;
    Vector3 s = p;
    // An overlay element's world position is already its screen point.
    if (parentCanvas.renderMode == RenderMode::ScreenSpaceCamera) {
        // A camera canvas without a camera of its own is read through the main camera.
        const Camera* c = OrMain(CanvasCamera(parentCanvas));
        if (c == nullptr) return p;
        s = c->WorldToScreenPoint(p);
    }
    // For example, an element at x 102.5 under a canvas camera at x 100 projects to the same pixel
    // as x 2.5 under a main camera at x 0, so the result is x 2.5.
    return OntoPlane(*world, s, p, BackOf(rectTransform));
}

Vector3 CanvasUtils::CanvasPositionToWorldPosition(Canvas& canvas, const Vector3& canvasPosition,
                                                   Camera* worldSpaceCamera) {
    Camera* cam = OrMain(worldSpaceCamera);
    if (cam == nullptr) return canvasPosition;
    // The z of canvasPosition is the depth in front of the camera, not a world z: depth 10 from a
    // camera at z -10 lands on z 0.
    if (canvas.renderMode == RenderMode::ScreenSpaceOverlay) return cam->ScreenToWorldPoint(canvasPosition);
    Camera* own = CanvasCamera(canvas);
    // Compared before the main camera stands in for a missing one, so a canvas without a camera
    // goes on to the projection below.
    if (own == cam) return canvasPosition;
    const Camera* c = OrMain(own);
    const Engine::Transform* t = canvas.GetTransform();
    if (c == nullptr || t == nullptr) return canvasPosition;
    // The canvas position itself marks the plane, so the result lies on the plane through that
    // position, facing as the canvas does.
    const Vector3 s = c->WorldToScreenPoint(canvasPosition);
    return OntoPlane(*cam, s, canvasPosition, BackOf(*t));
}

Vector2 CanvasUtils::WorldPositionToCanvasPosition(Canvas& canvas, const Vector3& worldPosition, Camera* worldCamera) {
    const Camera* cam = OrMain(worldCamera);
    const Camera* c = CanvasCamera(canvas);
    const bool hasCameraMode = canvas.renderMode != RenderMode::ScreenSpaceOverlay;
    // With one camera on both sides the two projections would cancel out, so x and y are passed on
    // directly.
    if (cam == nullptr || (hasCameraMode && c == cam)) return {worldPosition.x, worldPosition.y};
    Vector3 s = cam->WorldToScreenPoint(worldPosition);
    // The screen point keeps the depth seen by the world camera, and the canvas camera places the
    // result at that same depth. A world or camera canvas without a camera keeps screen pixels.
    if (hasCameraMode && c != nullptr) s = c->ScreenToWorldPoint(s);
    return {s.x, s.y};
}

Vector2 CanvasUtils::ScreenPositionToCanvasPosition(Canvas& canvas, Vector2 screenPosition) {
    const Camera* c = CanvasCamera(canvas);
    if (c == nullptr) return screenPosition;
    const Vector3 w = c->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0.0f});
    return {w.x, w.y};
}

}  // namespace Framework::View
