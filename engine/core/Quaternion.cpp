/*
 * Builds quaternions from an axis, Euler angles or directions, reads Euler angles back, and
 * measures and interpolates between rotations. Angles enter and leave in degrees, and the
 * trigonometry runs on radians, mostly on half angles. Degenerate input such as a zero axis or
 * direction is caught before a division and gives a fixed result. LookRotation goes through a
 * matrix or falls back to FromToRotation, and RotateTowards combines Angle with SlerpUnclamped.
 */
#include "engine/core/Quaternion.h"

namespace Engine {
namespace {

// Degrees into [0, 360): a value that rounds to 360 after the shift reads 0,
// and -0 reads +0. NaN passes through.
float WrapDegrees(float deg) {
    // One correction is enough because the callers pass asin and atan2 results, which lie within
    // -180 to 180: -90 becomes 270. A tiny negative such as -1e-6 rounds to 360 when shifted, and
    // the next line brings it to 0.
    if (deg < 0.0f) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg + 0.0f;
}

// Quaternion of the rotation matrix with columns r, u, f (orthonormal).
Quaternion FromColumns(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Named by row, then column, so each input vector fills one column.
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Pick the largest diagonal term so the divisor stays away from zero.
    if (trace > 0.0f) {
        // The trace is 4w² - 1, so s equals 4w. For a quarter turn about y the trace is 1, s is
        // 2.828, and y = 2 / 2.828 = 0.7071, the same as w.
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // Here s equals 4y. A half turn about y has diagonal (-1, 1, -1), so s is 4 and y is 1,
        // where the trace formula would have divided by zero.
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    // A quaternion holds half the angle: 90 degrees about z gives (0, 0, sin 45°, cos 45°).
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    // The rightmost factor acts first, giving z, x, y. EulerAngles takes this same order apart, so
    // the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    const float n = Dot(*this, *this);
    if (n == 0.0f) return Vector3::Zero();
    // Rotation matrix elements of R = Ry * Rx * Rz; s normalises a drifted q.
    const float s = 2.0f / n;
    const float m00 = 1.0f - s * (y * y + z * z);
    const float m02 = s * (x * z + w * y);
    const float m10 = s * (x * y + w * z);
    const float m11 = 1.0f - s * (x * x + z * z);
    const float m12 = s * (y * z - w * x);
    const float m20 = s * (x * z - w * y);
    const float m22 = 1.0f - s * (x * x + y * y);

    // m12 is -sin(x). Rounding can push it just past 1, where Asin would return NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // The limit lies about 0.08 degrees from the pole. Below it cos(x) is positive and scales both
    // arguments of each Atan2, so it cancels; at the pole those arguments shrink to zero.
    if (Mathf::Abs(sinX) < 0.999999f) {
        ex = Mathf::Asin(sinX);
        ey = Mathf::Atan2(m02, m22);
        ez = Mathf::Atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so
        // all of it goes to y.
        ex = sinX > 0.0f ? Mathf::HalfPI : -Mathf::HalfPI;
        // At x = 90 these elements are the sine and cosine of y - z, so (90, 0, 30) reads y = -30,
        // wrapped to 330. At x = -90 they hold y + z.
        ey = Mathf::Atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 r = Vector3::Cross(up.Normalized(), f).Normalized();
    // The cross product vanishes when up is parallel to forward or is zero, leaving no right
    // vector to build on.
    if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    return FromColumns(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const float n = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (n == 0.0f) return Identity();
    // With n the product of both lengths, w is n(1 + cos) and the cross product has length n·sin,
    // whose ratio is the tangent of the half angle. So the inputs need no normalising; the final
    // Normalized removes n.
    const float w = n + Vector3::Dot(from, to);
    if (w < n * 1e-6f) {
        // Opposite directions: a half turn about any axis perpendicular to from.
        const Vector3 axis = Mathf::Abs(from.x) > Mathf::Abs(from.z) ? Vector3{-from.y, from.x, 0.0f}
                                                                     : Vector3{0.0f, -from.z, from.y};
        // Both candidates have a zero dot product with from. For from = (0, 1, 0) the second one
        // gives (0, 0, 1).
        const Vector3 a = axis.Normalized();
        return {a.x, a.y, a.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(from, to);
    return Quaternion{c.x, c.y, c.z, w}.Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle between the rotations. Abs treats q and -q
    // as one rotation, and Min keeps rounding from taking Acos out of range.
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion e = b;
    float d = Dot(a, b);
    // Negating b keeps its rotation but brings it to the near side, so the path takes the shorter
    // arc.
    if (d < 0.0f) {
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = Mathf::Acos(d);
        const float s = Mathf::Sin(theta);
        // From the identity to 90 degrees about z, theta is 45 degrees; at t = 0.5 both weights
        // are 0.5412, giving z = 0.3827 and w = 0.9239.
        wa = Mathf::Sin((1.0f - t) * theta) / s;
        wb = Mathf::Sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + e.x * wb, a.y * wa + e.y * wb, a.z * wa + e.z * wb, a.w * wa + e.w * wb}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    const float v = t * sign;
    return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below from a zero divisor.
    if (angle == 0.0f) return to;
    // The cap at 1 stops at the target: 90 degrees apart with a step of 30 gives t = 1/3. A
    // negative step turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Engine
