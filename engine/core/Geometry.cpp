#include "engine/core/Geometry.h"

namespace Engine::Geometry {

namespace {

// Plane from (a, b, c, d) with a x + b y + c z + d >= 0 inside, normalised.
Plane FromRow(const Vector4& p) {
    const Vector3 n{p.x, p.y, p.z};
    const float len = n.Magnitude();
    Plane plane;
    if (len > 0.0f) {
        plane.normal = n / len;
        plane.distance = p.w / len;
    } else {
        plane.normal = Vector3::Zero();
        plane.distance = p.w;
    }
    return plane;
}

}  // namespace

std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {FromRow(r3 + r0), FromRow(r3 - r0), FromRow(r3 + r1),
            FromRow(r3 - r1), FromRow(r3 + r2), FromRow(r3 - r2)};
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // Distance of the box's most inward corner.
        const float reach = Mathf::Abs(p.normal.x) * bounds.extents.x + Mathf::Abs(p.normal.y) * bounds.extents.y +
                            Mathf::Abs(p.normal.z) * bounds.extents.z;
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine::Geometry
