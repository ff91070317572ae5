#include "framework/math/QuaternionUtils.h"

#include "framework/math/ScalarMath.h"

namespace Framework::Math {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// Unit length for any non-zero quaternion: tiny input vectors still give a rotation.
Quaternion Unit(const Quaternion& q) {
    const float len = Engine::Mathf::Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(len > 0.0f) || !Engine::Mathf::IsFinite(len)) return Quaternion::Identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

bool QuaternionUtils::Normalize(Quaternion& q) {
    const float len = Engine::Mathf::Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(len > 0.001f)) return false;
    const float inv = 1.0f / len;
    q = Quaternion(q.x * inv, q.y * inv, q.z * inv, q.w * inv);
    return true;
}

void QuaternionUtils::SwingTwistDecomposition(const Quaternion& rotation, const Vector3& direction, Quaternion& swing,
                                              Quaternion& twist) {
    const Vector3 d = normalize(direction);
    const float p = dot(Vector3(rotation.x, rotation.y, rotation.z), d);
    twist = Quaternion(d.x * p, d.y * p, d.z * p, rotation.w);
    // A half turn about an axis across the direction leaves no twist to
    // normalise: take the half turn about the direction instead.
    if (!Normalize(twist)) twist = Quaternion(d.x, d.y, d.z, 0.0f);
    swing = rotation * Quaternion::Inverse(twist);
}

Quaternion QuaternionUtils::FromToRotation(const Quaternion& from, const Quaternion& to) {
    const Quaternion q = to * Quaternion::Inverse(from);
    if (q.w < 0.0f) return {-q.x, -q.y, -q.z, -q.w};
    return q;
}

Quaternion QuaternionUtils::FromToRotation(const Vector3& from, const Vector3& to) {
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return Quaternion::Identity();
    const float n = Engine::Mathf::Sqrt(dot(from, from) * dot(to, to));
    const float w = n + dot(from, to);
    Quaternion q;
    if (static_cast<double>(n) * 0.000001 > static_cast<double>(w)) {
        // Opposite directions: half a turn about any perpendicular axis.
        q = Engine::Mathf::Abs(from.x) > Engine::Mathf::Abs(from.z) ? Quaternion(-from.y, from.x, 0.0f, 0.0f)
                                                                     : Quaternion(0.0f, -from.z, from.y, 0.0f);
    } else {
        const Vector3 c = Vector3::Cross(from, to);
        q = Quaternion(c.x, c.y, c.z, w);
    }
    return Unit(q);
}

}  // namespace Framework::Math
