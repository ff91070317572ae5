#pragma once
// Screen points against UI rectangles: the mapping that pointer handlers use
// to turn an event's screen position into a rect's local space. A null camera
// means a screen-overlay canvas, where world space is screen pixels; with a
// camera the point becomes the camera's ray through it, met with the rect's
// plane.
#include "engine/core/Geometry.h"
#include "engine/core/Vector.h"

namespace Engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The ray a screen point stands for: from the camera, or straight into an
// overlay canvas (+z) from in front of it.
Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
// Where that ray meets the rect's plane, in world space; false when it runs
// parallel to the plane or meets it behind the camera.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& world);
// The same point in the rect's local space (the space of GetRect()).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);
// The point maps into the rect (edges included).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
// A world point on the screen, in pixels from the bottom-left.
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);

}  // namespace RectTransformUtility
}  // namespace Engine
