/*
 * Converts points between world, viewport and screen space, and derives rays and culling planes
 * from the same two matrices. World points pass through worldToCamera, then projection, then the
 * divide by w; the way back inverts both. Screen conversions go through viewport space, so the
 * pixel rect enters in just two methods. Depth travels beside x and y as a distance along the
 * forward axis, not as a clip-space depth, which is what lets a projected point be turned back
 * into the same world point.
 */
#include "engine/render/CameraMath.h"

#include "engine/core/Mathf.h"

namespace Engine::Render {

Matrix4x4 CameraView::WorldToCameraFrom(const Vector3& position, const Quaternion& rotation) {
    // Inverse of the camera's rigid transform, then z flipped into GL's view space.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(position, rotation, Vector3::One());
    // The flip is applied last, on the left: a point 10 units in front of the camera has z = 10
    // after the inverse and -10 in view space.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
}

Matrix4x4 CameraView::OrthographicProjection(float size, float aspect, float zNear, float zFar) {
    return Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, zNear, zFar);
}

Matrix4x4 CameraView::PerspectiveProjection(float fovYDegrees, float aspect, float zNear, float zFar) {
    return Matrix4x4::Perspective(fovYDegrees, aspect, zNear, zFar);
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCamera.MultiplyPoint3x4(world);
    const Vector4 clip = projection * Vector4{view.x, view.y, view.z, 1.0f};
    // A point level with a perspective camera has w = 0; the tiny divisor avoids dividing by zero,
    // though x and y then become huge unless they are zero.
    const float w = clip.w != 0.0f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraView::ViewportToScreenPoint(const Vector3& v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vector3 CameraView::ScreenToViewportPoint(const Vector3& s) const {
    // An empty pixel rect divides by 1, so the result stays finite.
    const float w = pixelRect.width != 0.0f ? pixelRect.width : 1.0f;
    const float h = pixelRect.height != 0.0f ? pixelRect.height : 1.0f;
    return {(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z};
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& v) const {
    // The points on the near and far planes under the viewport point, then
    // the one at the asked distance along the camera's forward axis.
    const Matrix4x4 invProj = projection.Inverse();
    const float nx = v.x * 2.0f - 1.0f;
    const float ny = v.y * 2.0f - 1.0f;
    const Vector4 n4 = invProj * Vector4{nx, ny, -1.0f, 1.0f};
    const Vector4 f4 = invProj * Vector4{nx, ny, 1.0f, 1.0f};
    const Vector3 nearView{n4.x / n4.w, n4.y / n4.w, n4.z / n4.w};
    const Vector3 farView{f4.x / f4.w, f4.y / f4.w, f4.z / f4.w};
    const float dz = farView.z - nearView.z;
    // Solves for the fraction of the near-to-far segment whose view z is -v.z. With near 0.3, far
    // 1000 and a distance of 10, dz is -999.7 and t = (-10 + 0.3) / -999.7, about 0.0097. The same
    // line serves both projections, because view z runs linearly along the segment.
    const float t = dz != 0.0f ? (-v.z - nearView.z) / dz : 0.0f;
    const Vector3 view = nearView + (farView - nearView) * t;
    return worldToCamera.Inverse().MultiplyPoint3x4(view);
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray CameraView::ScreenPointToRay(const Vector3& s) const {
    const Vector3 v = ScreenToViewportPoint(s);
    const Matrix4x4 invVP = ViewProjection().Inverse();
    const float nx = v.x * 2.0f - 1.0f;
    const float ny = v.y * 2.0f - 1.0f;
    const Vector3 nearPoint = invVP.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 farPoint = invVP.MultiplyPoint({nx, ny, 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

void CameraView::FrustumPlanes(Plane planes[6]) const {
    // Rows of clip = M p: -w <= x, y, z <= w.
    const Matrix4x4 m = ViewProjection();
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    // Each sum restates one clip inequality: x >= -w becomes (r3 + r0) · p >= 0, so the normals
    // already point inwards.
    const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n{p[i].x, p[i].y, p[i].z};
        const float len = n.Magnitude();
        Plane plane;
        // A degenerate matrix can give a zero normal; that plane keeps its default values instead
        // of being divided by zero.
        if (len > 0.0f) {
            plane.normal = n / len;
            plane.distance = p[i].w / len;
        }
        planes[i] = plane;
    }
}

bool BoundsInFrustum(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = planes[i].normal;
        // The box corner farthest along the plane's normal.
        const Vector3 c{b.center.x + (n.x >= 0.0f ? b.extents.x : -b.extents.x),
                        b.center.y + (n.y >= 0.0f ? b.extents.y : -b.extents.y),
                        b.center.z + (n.z >= 0.0f ? b.extents.z : -b.extents.z)};
        // If even this corner lies behind one plane, the whole box does, so a single failure
        // settles the answer.
        if (planes[i].GetDistanceToPoint(c) < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine::Render
