/*
 * Implements the rotation, heading and rectangle test for the vector helpers. Headings come from
 * Atan2, whose negative half is shifted by a full turn. The degree versions are built on the
 * radian ones, except for the XZ heading, where each unit has its own zero direction.
 */
#include "framework/math/VectorExtensions.h"

#include "engine/core/Mathf.h"

namespace Framework::Math {

using Engine::Vector2;
namespace Mathf = Engine::Mathf;

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kRad2Deg = 57.29578f;
}  // namespace

Vector2 VectorExtensions::RotateDegrees(Vector2 vec, float angleDegrees) {
    return RotateRadians(vec, angleDegrees * 0.017453292f);
}

Vector2 VectorExtensions::RotateRadians(Vector2 vec, float angleRadians) {
    const float c = Mathf::Cos(angleRadians);
    const float s = Mathf::Sin(angleRadians);
    return {vec.x * c - vec.y * s, vec.x * s + vec.y * c};
}

float VectorExtensions::AngleRadians(Vector2 vec) {
    const float a = Mathf::Atan2(vec.y, vec.x);
    return a < 0.0f ? a + kTwoPi : a;
}

float VectorExtensions::AngleDegrees(Vector2 vec) { return AngleRadians(vec) * kRad2Deg; }

bool VectorExtensions::InsideRect(Vector2 point, Vector2 rectCenter, Vector2 rectHalfSize) {
    const Vector2 lo = rectCenter - rectHalfSize;
    const Vector2 hi = rectCenter + rectHalfSize;
    // A negative half size puts lo above hi, so no point is inside.
    return lo.x <= point.x && point.x <= hi.x && lo.y <= point.y && point.y <= hi.y;
}

float VectorExtensions::AngleXZDegrees(const Engine::Vector3& vec) {
    const float a = Mathf::Atan2(vec.z, vec.x);
    // Negates the Atan2 angle and adds a turn where that would be negative: z = -1 gives 90, z = 1
    // gives 270.
    return a > 0.0f ? (kTwoPi - a) * kRad2Deg : -a * kRad2Deg;
}

float VectorExtensions::AngleXZRadians(const Engine::Vector3& vec) {
    const float a = Mathf::Atan2(vec.z, -vec.x);
    return a < 0.0f ? a + kTwoPi : a;
}

}  // namespace Framework::Math
