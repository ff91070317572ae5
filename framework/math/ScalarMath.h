#pragma once
// The few scalar building blocks every angle, camera and sprite helper is
// written with. They are spelled out once here so that each caller wraps,
// steps and damps the same way, to the last bit.
#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

namespace Framework::Math {

// x - floor(x / L) * L clamped to [0, L]: never negative, unlike C fmod.
inline float floorWrap(float x, float length) {
    return Engine::Mathf::Clamp(x - Engine::Mathf::Floor(x / length) * length, 0.0f, length);
}

// x - trunc(x / L) * L with the quotient truncated to a 32-bit integer, then
// + L when negative: [0, L). 360 uses the reciprocal, as the degree wraps do.
inline float truncWrap(float x, float length) {
    const float quotient = length == 360.0f ? x * 0.0027777778f : x / length;
    const float r = x - static_cast<float>(Engine::Mathf::TruncToInt(quotient)) * length;
    return r < 0.0f ? r + length : r;
}

// Signed shortest turn in degrees, (-180, 180].
inline float shortestDeg(float current, float target) {
    const float d = floorWrap(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// +1 for zero too.
inline constexpr float sgn(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

inline float stepTowards(float current, float target, float maxDelta) {
    if (Engine::Mathf::Abs(target - current) <= maxDelta) return target;
    return current + sgn(target - current) * maxDelta;
}

inline constexpr float clamp01(float t) { return Engine::Mathf::Clamp01(t); }
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

inline Engine::Vector2 normalize(Engine::Vector2 v) { return v.Normalized(); }
inline Engine::Vector3 normalize(const Engine::Vector3& v) { return v.Normalized(); }
inline constexpr float cross(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.y - a.y * b.x; }
inline constexpr float dot(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.x + a.y * b.y; }
inline constexpr float dot(const Engine::Vector3& a, const Engine::Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Critically damped approach of current towards target; velocity is the
// caller's state. Never overshoots the target.
float springDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace Framework::Math
