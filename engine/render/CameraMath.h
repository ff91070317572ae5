#pragma once
// The maths of one camera view, apart from the component: view and
// projection matrices (GL convention, clip = P V p), the pixel rect, and the
// conversions between world, screen (pixels from the bottom-left of the
// target) and viewport (0..1 of the camera rect) points. The camera looks
// along its +z with +y up; view space looks along -z, as GL's does.
#include "engine/core/Geometry.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace Engine::Render {

struct CameraView {
    Matrix4x4 worldToCamera = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
    Rect pixelRect{0.0f, 0.0f, 1.0f, 1.0f};

    // From a camera's world position and rotation (unit scale).
    static Matrix4x4 WorldToCameraFrom(const Vector3& position, const Quaternion& rotation);
    // Orthographic: size is half the view height.
    static Matrix4x4 OrthographicProjection(float size, float aspect, float zNear, float zFar);
    static Matrix4x4 PerspectiveProjection(float fovYDegrees, float aspect, float zNear, float zFar);

    Matrix4x4 ViewProjection() const { return projection * worldToCamera; }

    // z of a screen or viewport result is the distance along the camera's
    // forward axis; z of an input is the same distance (orthographic z 0 is
    // the camera's plane).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    // Left, right, bottom, top, near, far; normals point inwards, unit length.
    void FrustumPlanes(Plane planes[6]) const;
};

// True when the box touches the frustum (conservative: may say true for a
// box just outside a corner).
bool BoundsInFrustum(const Plane planes[6], const Bounds& bounds);

}  // namespace Engine::Render
