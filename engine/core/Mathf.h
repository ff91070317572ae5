#pragma once
// Single-precision scalar maths and the checked float-to-int conversions.
//
// Rules every caller can rely on:
// - NaN never becomes an index: conversions give 0 (or -1 for ToIndex, lo
//   for TruncToIntClamped) and saturate out-of-range values, as the ARM
//   phones the game was tuned on do, instead of the x86 INT_MIN.
// - Clamp and Clamp01 map NaN to their lower bound, so a NaN cannot poison a
//   heading or a colour.
// - Min/Max keep std::min/std::max's rule: with a NaN they return the first
//   argument.
// - Every libm transcendental goes through here (Mathf.cpp), so a change of
//   maths library for cross-platform repeatability is one file.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.1415927f;
inline constexpr float TwoPI = 6.2831855f;
inline constexpr float HalfPI = 1.5707964f;
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
// The smallest normal float: a tolerance no larger than that is what the
// ranged value types need (FLT_EPSILON would be far too coarse).
inline constexpr float Epsilon = FLT_MIN;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// ---- classification -------------------------------------------------------

inline bool IsNaN(float v) { return std::isnan(v); }
inline bool IsNaN(double v) { return std::isnan(v); }
inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(double v) { return std::isfinite(v); }

// Equality for values kept in maps and change checks: NaN equals NaN, and
// +0 equals -0.
inline bool SameValue(float a, float b) { return a == b || (a != a && b != b); }
inline bool SameValue(double a, double b) { return a == b || (a != a && b != b); }

// ---- basic scalar helpers -------------------------------------------------

inline float Abs(float v) { return std::fabs(v); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
inline float Trunc(float v) { return std::trunc(v); }
// sqrt is correctly rounded by IEEE 754, so inlining it keeps results exact.
inline float Sqrt(float v) { return std::sqrt(v); }
inline double Sqrt(double v) { return std::sqrt(v); }

// The first argument wins when the comparison involves a NaN (std rule).
inline constexpr float Min(float a, float b) { return (b < a) ? b : a; }
inline constexpr float Max(float a, float b) { return (a < b) ? b : a; }
inline constexpr int Min(int a, int b) { return (b < a) ? b : a; }
inline constexpr int Max(int a, int b) { return (a < b) ? b : a; }
inline constexpr float Min(float a, float b, float c) { return Min(Min(a, b), c); }
inline constexpr float Max(float a, float b, float c) { return Max(Max(a, b), c); }

// NaN gives lo.
inline constexpr float Clamp(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return v;
}
inline constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline constexpr std::int64_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// 0 when t < 0 (and for NaN), otherwise min(t, 1).
inline constexpr float Clamp01(float t) {
    if (!(t >= 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// 0 when a == b; otherwise where v lies between a and b, clamped to [0, 1].
inline constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

// floorWrap: t - floor(t / length) * length, clamped to [0, length]. Unlike C
// fmod the result never takes the sign of t.
inline float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

// +1 for t >= 0 (zero included), -1 otherwise (NaN too).
inline constexpr float Sign(float t) { return t >= 0.0f ? 1.0f : -1.0f; }

// c moved towards t by at most maxDelta, without overshoot.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// The one "approximately equal" of the game: a relative tolerance of 1e-6
// with a floor of eight smallest-normal floats.
inline bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Ties to even; nearbyint uses the current mode, which the game never changes.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }
inline double RoundHalfEven(double v) { return std::nearbyint(v); }
inline float RoundHalfAway(float v) { return std::round(v); }
inline double RoundHalfAway(double v) { return std::round(v); }

// ---- transcendentals (Mathf.cpp) -----------------------------------------

float Sin(float v);
float Cos(float v);
float Tan(float v);
float Asin(float v);
float Acos(float v);
float Atan(float v);
float Atan2(float y, float x);
float Pow(float x, float y);
float Exp(float v);
float Exp2(float v);
float Log(float v);
float Log(float v, float base);
float Log10(float v);
float Log2(float v);
double Pow(double x, double y);
double Exp(double v);
double Log(double v);

// ---- checked float-to-int conversions -------------------------------------
// All compare in double, where every int32 and the int64 limits are exact.

inline std::int32_t TruncToInt(double v) {
    if (v != v) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
inline std::int32_t TruncToInt(float v) { return TruncToInt(static_cast<double>(v)); }
inline std::int32_t FloorToInt(double v) { return TruncToInt(std::floor(v)); }
inline std::int32_t FloorToInt(float v) { return FloorToInt(static_cast<double>(v)); }
inline std::int32_t CeilToInt(double v) { return TruncToInt(std::ceil(v)); }
inline std::int32_t CeilToInt(float v) { return CeilToInt(static_cast<double>(v)); }
// Half-even, like every rounding that names no tie rule.
inline std::int32_t RoundToInt(double v) { return TruncToInt(std::nearbyint(v)); }
inline std::int32_t RoundToInt(float v) { return RoundToInt(static_cast<double>(v)); }

inline std::int64_t TruncToInt64(double v) {
    if (v != v) return 0;
    // 2^63 is exact in double; every double below -2^63 is out of range.
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}
inline std::int64_t TruncToInt64(float v) { return TruncToInt64(static_cast<double>(v)); }
inline std::int64_t FloorToInt64(double v) { return TruncToInt64(std::floor(v)); }
inline std::int64_t FloorToInt64(float v) { return FloorToInt64(static_cast<double>(v)); }
inline std::int64_t CeilToInt64(double v) { return TruncToInt64(std::ceil(v)); }
inline std::int64_t CeilToInt64(float v) { return CeilToInt64(static_cast<double>(v)); }
inline std::int64_t RoundToInt64(double v) { return TruncToInt64(std::nearbyint(v)); }
inline std::int64_t RoundToInt64(float v) { return RoundToInt64(static_cast<double>(v)); }

// 0..255, NaN gives 0.
inline std::uint8_t TruncToUInt8(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return static_cast<std::uint8_t>(v);
}
inline std::uint8_t TruncToUInt8(float v) { return TruncToUInt8(static_cast<double>(v)); }
inline std::uint8_t RoundToUInt8(double v) { return TruncToUInt8(std::nearbyint(v)); }
inline std::uint8_t RoundToUInt8(float v) { return RoundToUInt8(static_cast<double>(v)); }

// An index into n elements: trunc(v) when v is finite and 0 <= v < n,
// otherwise -1. Check the result before using it.
inline std::int32_t ToIndex(double v, std::int32_t n) {
    if (!(v >= 0.0) || !(v < static_cast<double>(n))) return -1;
    return static_cast<std::int32_t>(v);
}
inline std::int32_t ToIndex(float v, std::int32_t n) { return ToIndex(static_cast<double>(v), n); }

// trunc(v) clamped to [lo, hi], NaN gives lo: for callers that add to the
// result (a grid column plus or minus one) and must not overflow.
inline std::int32_t TruncToIntClamped(double v, std::int32_t lo, std::int32_t hi) {
    if (!(v > static_cast<double>(lo))) return lo;
    if (v >= static_cast<double>(hi)) return hi;
    const std::int32_t r = static_cast<std::int32_t>(v);
    return r < lo ? lo : r;
}
inline std::int32_t TruncToIntClamped(float v, std::int32_t lo, std::int32_t hi) {
    return TruncToIntClamped(static_cast<double>(v), lo, hi);
}

}  // namespace Engine::Mathf
