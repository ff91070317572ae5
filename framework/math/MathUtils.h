#pragma once
// Frame-rate independent smoothing and value remapping. moveRate is how many
// times per second the remaining distance halves: k = 1 - 2^(-dt * moveRate).
#include "engine/core/Vector.h"

namespace Framework::Math {

class MathUtils {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    // 0 for zero and NaN (unlike sgn).
    static float Sign(float a) { return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f); }

    static float TimeBasedLerp(float a, float b, float dt, float moveRate);
    static void TimeBasedLerp(float* a, float b, float dt, float moveRate);
    static Vector2 TimeBasedLerp(Vector2 a, Vector2 b, float dt, float moveRate);
    static void TimeBasedLerp(Vector2* a, Vector2 b, float dt, float moveRate);
    static Vector3 TimeBasedLerp(const Vector3& a, const Vector3& b, float dt, float moveRate);
    static void TimeBasedLerp(Vector3* a, const Vector3& b, float dt, float moveRate);

    // The shorter way; the difference considered (not the step) is limited
    // to maxSpeed. Not wrapped.
    static float TimeBasedLerpAngleRad(float a, float b, float dt, float moveRate, float maxSpeed);
    static float TimeBasedLerpAngleDeg(float a, float b, float dt, float moveRate);
    // k limited to maxRate.
    static float TimeBasedLerpAngleDeg(float a, float b, float dt, float moveRate, float maxRate);

    // Interpolation on a circle of circumference max, the shorter way.
    static float LerpClosest(float a, float b, float t, float max);

    // Not clamped.
    static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
    static float Remap(float from, Vector2 fromRange, Vector2 toRange);

    static float TimeFactor(float dt, float moveRate);
};

class Vector2Utils {
public:
    using Vector2 = Engine::Vector2;

    // [0, pi]; 0 when either vector is (nearly) zero.
    static float AngleUnsignedRad(Vector2 from, Vector2 to);
    // Positive when to lies counter-clockwise of from; collinear gives the positive value.
    static float AngleSignedRad(Vector2 from, Vector2 to);
    static Vector2 FromPolar(float angleDeg, float mag);
    static Vector2 FromPolar(float angleDeg);
    static Vector2 FromPolarRad(float angle, float mag);
    // The unit direction of a heading.
    static Vector2 FromPolarRad(float angle);
    static float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
};

class Vector3Utils {
public:
    using Vector3 = Engine::Vector3;

    static Vector3 Uniform(float value) { return {value, value, value}; }
    static Vector3 RotateXDegrees(const Vector3& vec, float angleDegrees);
    static Vector3 RotateXRadians(const Vector3& vec, float angleRadians);
    static Vector3 RotateZDegrees(const Vector3& vec, float angleDegrees);
    static Vector3 RotateZRadians(const Vector3& vec, float angleRadians);
    // A positive angle turns +X towards +Z, the opposite of the right-handed sense.
    static Vector3 RotateYDegrees(const Vector3& vec, float angleDegrees);
    // Degrees, [0, 180].
    static float Angle(const Vector3& from, const Vector3& to);
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // The signed angle from b to a about the plane's normal.
    static float AngleOnPlane(const Vector3& a, const Vector3& b, const Vector3& planeNormal);
    static Vector3 Perpendicular(const Vector3& v);
    static bool IsZero(const Vector3& vector);
    // Opposite directions count; a zero vector does not.
    static bool IsParallel(const Vector3& a, const Vector3& b);
    static Vector3 SmoothStep(const Vector3& from, const Vector3& to, float t);
    static Vector3 LerpClosest(const Vector3& a, const Vector3& b, float t, const Vector3& maximumPerAxis);
    static Vector3 FromPolarXYPlane(float angleDegrees, float mag, float z);
    // The angle grows from +X towards -Z.
    static Vector3 FromPolarXZPlane(float angleDegrees, float mag, float y);
    static Vector3 Rotate90CWAroundZ(const Vector3& v) { return {v.y, -v.x, v.z}; }
    static Vector3 Rotate90CCWAroundZ(const Vector3& v) { return {-v.y, v.x, v.z}; }
};

}  // namespace Framework::Math
