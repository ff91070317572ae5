/*
 * Frame-rate independent smoothing, range mapping and vector helpers, with angles converted to
 * radians before any trigonometry. The TimeBasedLerp family shares one factor, 1 - 2^(-dt *
 * moveRate), which is the part of the remaining gap closed in a step. Two steps of half the time
 * therefore end where one full step does, if the target stands still. The pointer overloads update
 * the caller's value in place, and the others return the new one.
 */
#include "framework/math/MathUtils.h"

#include "framework/math/GeomUtils.h"
#include "framework/math/ScalarMath.h"

namespace Framework::Math {

using Engine::Vector2;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kPi = 3.1415927f;
}  // namespace

// ---- MathUtils -------------------------------------------------------------

float MathUtils::TimeFactor(float dt, float moveRate) { return 1.0f - Mathf::Exp2(-(dt * moveRate)); }

// When dt * moveRate is 1 the factor is 0.5, so half the gap closes; when dt is 0, a comes back
// unchanged.
float MathUtils::TimeBasedLerp(float a, float b, float dt, float moveRate) {
    return a + (b - a) * TimeFactor(dt, moveRate);
}

// a is both read and written, so it must point to an initialised value.
void MathUtils::TimeBasedLerp(float* a, float b, float dt, float moveRate) {
    *a = *a + TimeFactor(dt, moveRate) * (b - *a);
}

Vector2 MathUtils::TimeBasedLerp(Vector2 a, Vector2 b, float dt, float moveRate) {
    const float k = TimeFactor(dt, moveRate);
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
}

void MathUtils::TimeBasedLerp(Vector2* a, Vector2 b, float dt, float moveRate) {
    const float k = TimeFactor(dt, moveRate);
    a->x = a->x + k * (b.x - a->x);
    a->y = a->y + k * (b.y - a->y);
}

Vector3 MathUtils::TimeBasedLerp(const Vector3& a, const Vector3& b, float dt, float moveRate) {
    const float k = TimeFactor(dt, moveRate);
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

void MathUtils::TimeBasedLerp(Vector3* a, const Vector3& b, float dt, float moveRate) {
    const float k = TimeFactor(dt, moveRate);
    a->x = a->x + k * (b.x - a->x);
    a->y = a->y + k * (b.y - a->y);
    a->z = a->z + k * (b.z - a->z);
}

float MathUtils::TimeBasedLerpAngleRad(float a, float b, float dt, float moveRate, float maxSpeed) {
    const float k = TimeFactor(dt, moveRate);
    float d = floorWrap(b - a, GeomUtils::TWO_PI);
    if (d > kPi) d -= GeomUtils::TWO_PI;
    // The cap applies to the gap before scaling, so one step moves by at most k * maxSpeed. A gap
    // of 2 with maxSpeed 0.5 and k = 0.5 moves by 0.25.
    if (Mathf::Abs(d) > maxSpeed) d = sgn(d) * maxSpeed;
    return a + k * d;
}

float MathUtils::TimeBasedLerpAngleDeg(float a, float b, float dt, float moveRate) {
    return a + TimeFactor(dt, moveRate) * shortestDeg(a, b);
}

float MathUtils::TimeBasedLerpAngleDeg(float a, float b, float dt, float moveRate, float maxRate) {
    // maxRate limits the fraction of the gap and not the degrees: 0.1 on a gap of 90 moves at most
    // 9.
    return a + Mathf::Min(maxRate, TimeFactor(dt, moveRate)) * shortestDeg(a, b);
}

// Interpolates on a circle of length max, going the shorter way. From 0.9 to 0.1 with max 1 the
// gap is 0.2, so t = 0.5 gives 1.0; the result is not wrapped back.
float MathUtils::LerpClosest(float a, float b, float t, float max) {
    float d = floorWrap(b - a, max);
    if (d > max * 0.5f) d -= max;
    return a + clamp01(t) * d;
}

// The result is not clamped, so input outside the source range extrapolates. fromMin and fromMax
// must differ, as their difference is the divisor.
float MathUtils::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

float MathUtils::Remap(float from, Vector2 fromRange, Vector2 toRange) {
    return toRange.x + (toRange.y - toRange.x) * ((from - fromRange.x) / (fromRange.y - fromRange.x));
}

// ---- Vector2Utils ----------------------------------------------------------

float Vector2Utils::AngleUnsignedRad(Vector2 from, Vector2 to) {
    const float n = Mathf::Sqrt(dot(from, from) * dot(to, to));
    if (n < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where the arc cosine is undefined.
    return Mathf::Acos(Mathf::Clamp(dot(from, to) / n, -1.0f, 1.0f));
}

// Positive from +X towards +Y. Opposite vectors have a cross product of 0, which sgn counts as
// positive, so they give +pi.
float Vector2Utils::AngleSignedRad(Vector2 from, Vector2 to) { return AngleUnsignedRad(from, to) * sgn(cross(from, to)); }

Vector2 Vector2Utils::FromPolar(float angleDeg, float mag) { return FromPolarRad(angleDeg * kDeg2Rad, mag); }

Vector2 Vector2Utils::FromPolar(float angleDeg) { return FromPolarRad(angleDeg * kDeg2Rad); }

Vector2 Vector2Utils::FromPolarRad(float angle, float mag) {
    return {Mathf::Cos(angle) * mag, Mathf::Sin(angle) * mag};
}

Vector2 Vector2Utils::FromPolarRad(float angle) { return {Mathf::Cos(angle), Mathf::Sin(angle)}; }

// ---- Vector3Utils ----------------------------------------------------------

Vector3 Vector3Utils::RotateXDegrees(const Vector3& vec, float angleDegrees) {
    return RotateXRadians(vec, angleDegrees * kDeg2Rad);
}

Vector3 Vector3Utils::RotateXRadians(const Vector3& v, float angleRadians) {
    const float c = Mathf::Cos(angleRadians);
    const float s = Mathf::Sin(angleRadians);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vector3 Vector3Utils::RotateZDegrees(const Vector3& vec, float angleDegrees) {
    return RotateZRadians(vec, angleDegrees * kDeg2Rad);
}

Vector3 Vector3Utils::RotateZRadians(const Vector3& v, float angleRadians) {
    const float c = Mathf::Cos(angleRadians);
    const float s = Mathf::Sin(angleRadians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Turns +X towards +Z: (1, 0, 0) by 90 degrees gives (0, 0, 1). FromPolarXZPlane goes the other
// way and gives z = -1 for 90.
Vector3 Vector3Utils::RotateYDegrees(const Vector3& v, float angleDegrees) {
    const float r = angleDegrees * kDeg2Rad;
    const float c = Mathf::Cos(r);
    const float s = Mathf::Sin(r);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

float Vector3Utils::Angle(const Vector3& from, const Vector3& to) {
    // The arc tangent of both products needs no normalised input and stays accurate near 0 and
    // 180, where an arc cosine loses precision.
    return Mathf::Atan2(Vector3::Cross(from, to).Magnitude(), dot(from, to)) * kRad2Deg;
}

float Vector3Utils::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * sgn(dot(axis, Vector3::Cross(normalize(from), normalize(to))));
}

float Vector3Utils::AngleOnPlane(const Vector3& a, const Vector3& b, const Vector3& planeNormal) {
    const auto project = [&](const Vector3& v) {
        // Dividing by the normal's squared length lets planeNormal have any length except zero.
        // With normal (0, 0, 2), the vector (3, 0, 4) loses (0, 0, 4) and leaves (3, 0, 0).
        return normalize(v - planeNormal * (dot(v, planeNormal) / dot(planeNormal, planeNormal)));
    };
    // The arguments are swapped, so the angle is measured from b to a.
    return SignedAngle(project(b), project(a), planeNormal);
}

Vector3 Vector3Utils::Perpendicular(const Vector3& v) {
    // Choosing by the larger of x and z keeps the vector to normalise from being zero for any
    // non-zero v, including one along the Y axis.
    if (Mathf::Abs(v.x) > Mathf::Abs(v.z)) return normalize(Vector3(-v.y, v.x, 0.0f));
    return normalize(Vector3(0.0f, -v.z, v.y));
}

// The limit is on the squared length, so vectors shorter than 0.01 count as zero.
bool Vector3Utils::IsZero(const Vector3& vector) { return static_cast<double>(dot(vector, vector)) < 0.0001; }

bool Vector3Utils::IsParallel(const Vector3& a, const Vector3& b) {
    const float c = dot(a, b) / (a.Magnitude() * b.Magnitude());
    // Opposite directions count as parallel, and the limit allows about 0.8 degrees. A zero vector
    // gives NaN and so false.
    return static_cast<double>(Mathf::Abs(c)) > 0.9999;
}

Vector3 Vector3Utils::SmoothStep(const Vector3& from, const Vector3& to, float t) {
    const float u = clamp01(t);
    // This weight has zero slope at both ends, so motion starts and stops gently: u = 0.25 gives
    // 0.15625.
    const float h = 3.0f * u * u - 2.0f * u * u * u;
    return from * (1.0f - h) + to * h;
}

Vector3 Vector3Utils::LerpClosest(const Vector3& a, const Vector3& b, float t, const Vector3& maximumPerAxis) {
    const float u = clamp01(t);
    return {MathUtils::LerpClosest(a.x, b.x, u, maximumPerAxis.x), MathUtils::LerpClosest(a.y, b.y, u, maximumPerAxis.y),
            MathUtils::LerpClosest(a.z, b.z, u, maximumPerAxis.z)};
}

Vector3 Vector3Utils::FromPolarXYPlane(float angleDegrees, float mag, float z) {
    const float r = angleDegrees * kDeg2Rad;
    return {Mathf::Cos(r) * mag, Mathf::Sin(r) * mag, z};
}

Vector3 Vector3Utils::FromPolarXZPlane(float angleDegrees, float mag, float y) {
    const float r = angleDegrees * kDeg2Rad;
    return {Mathf::Cos(r) * mag, y, -(Mathf::Sin(r) * mag)};
}

}  // namespace Framework::Math
