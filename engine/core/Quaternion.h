#pragma once
// Rotations as unit quaternions (x, y, z, w). `p * q` applies q first, then
// p; `q * v` rotates v. Euler angles are degrees applied z, then x, then y,
// and read back wrapped into [0, 360), so a pure z rotation reads
// (0, 0, z) and writing z alone keeps x and y.
#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // Conjugate over the squared norm: the exact inverse also of a quaternion
    // that drifted from unit length. A zero quaternion stays zero.
    static constexpr Quaternion Inverse(const Quaternion& q) {
        const float n = Dot(q, q);
        if (n == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }

    Quaternion Normalized() const {
        const float len = Mathf::Sqrt(Dot(*this, *this));
        if (len < Mathf::Epsilon) return Identity();
        return {x / len, y / len, z / len, w / len};
    }
    void Normalize() { *this = Normalized(); }

    // Rotation by angleDegrees about axis (normalised here; a zero axis gives
    // the identity).
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Each component in [0, 360); -0 and 360 read as 0.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    // The rotation whose +z looks along forward with +y as close to up as
    // possible. A zero forward gives the identity; an up parallel to forward
    // falls back to the shortest arc from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest arc turning the direction of from into that of to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Angle between two rotations in degrees, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; Slerp clamps t.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalised linear interpolation along the shorter arc (t clamped).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    friend constexpr Quaternion operator*(const Quaternion& p, const Quaternion& q) {
        return {p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y,
                p.w * q.y + p.y * q.w + p.z * q.x - p.x * q.z,
                p.w * q.z + p.z * q.w + p.x * q.y - p.y * q.x,
                p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z};
    }
    Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }

    // Rotates v (q assumed unit): v + w t + u x t with u = (x, y, z), t = 2 u x v.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

}  // namespace Engine
