/*
 * Provides two-, three- and four-component float vectors as plain values with no shared mutable
 * state. The three types follow one pattern: SqrMagnitude is the basis for length, distance,
 * normalising and the tolerance test, and the static helpers return new vectors rather than
 * changing their arguments. Functions that need a square root or an arc cosine are not constexpr;
 * most of the rest are. Conversions link the types, and those that drop a component are defined at
 * the end, once all three types are complete.
 */
#pragma once
// Single-precision vectors. `==` is exact; use Approximately for "close
// enough" (squared distance below 1e-10). Normalising a vector of length at
// most 1e-5 gives the zero vector.
#include "engine/core/Mathf.h"

namespace Engine {

// Declared early because the converting constructors below name these types before their
// definitions.
struct Vector3;
struct Vector4;

// Shared tolerances of the vector types.
namespace VectorRules {
// Compared with a strict greater-than, so a length of exactly this value still normalises to zero.
// The test also keeps a zero length out of the division.
inline constexpr float NormalizeMinLength = 1e-5f;
// This is a squared distance, equal to a real distance of 1e-5. It does not scale with the
// coordinates: near 1000, neighbouring floats are about 6e-5 apart, so there only equal values
// pass.
inline constexpr float ApproximatelySqrDistance = 1e-10f;
}  // namespace VectorRules

// Small enough to be passed by value throughout, while the larger vectors go by const reference. A
// default-constructed vector is zero.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    constexpr Vector2(const Vector3& v);  // NOLINT: implicit, like the game's code expects

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Enough for comparing lengths, and it saves the square root. Components beyond roughly 1.8e19
    // overflow the square to infinity.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // For (3, 4) the length is 5 and the result is (0.6, 0.8). Callers that need a direction have
    // to be ready for the zero vector.
    Vector2 Normalized() const {
        const float len = Magnitude();
        if (len > VectorRules::NormalizeMinLength) return {x / len, y / len};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z of the 3D cross product: positive when b lies counter-clockwise of a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vector2 a, Vector2 b) {
        const Vector2 d{a.x - b.x, a.y - b.y};
        return d.Magnitude();
    }
    static constexpr float SqrDistance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.SqrMagnitude();
    }
    // t is not limited, so values outside 0 to 1 extrapolate: from (0, 0) to (10, 0) with t = 1.5
    // gives (15, 0). At t = 1 rounding can leave the result slightly off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Clamping t first keeps the result between the end points: the t = 1.5 example above stops at
    // (10, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Moves along the straight line without overshooting. From (0, 0) to (3, 4) with a step of 2
    // the distance is 5, giving (1.2, 1.6); a step of 5 or more returns the target. A negative
    // step moves away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d{target.x - current.x, target.y - current.y};
        const float sqr = d.SqrMagnitude();
        // The zero test comes first so that the division below never sees a zero distance. The
        // sign test is needed because squaring loses the sign: a step of -10 would otherwise pass
        // as 100 and jump to the target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float dist = Mathf::Sqrt(sqr);
        return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta};
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the product replaces two separate lengths. For (1, 0) and (0, 1) the dot
        // product is 0 and the denominator 1, which gives 90 degrees.
        const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the quotient for parallel vectors just past 1 or -1, where an arc
        // cosine has no result, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Shortens a vector that is too long and keeps its direction: (6, 8) with a limit of 5 has
    // length 10 and becomes (3, 4). Shorter vectors come back unchanged and cost no square root. A
    // zero vector never passes the test, so it is not divided.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) {
            const float len = Mathf::Sqrt(sqr);
            return {v.x / len * maxLength, v.y / len * maxLength};
        }
        return v;
    }
    static constexpr bool Approximately(Vector2 a, Vector2 b) {
        return SqrDistance(a, b) < VectorRules::ApproximatelySqrDistance;
    }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // The factor is passed by value, so v *= v.x scales both components by the old x.
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Division by zero follows float rules: non-zero components become infinite and zero ones NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // Component-wise.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // With float comparison, 0 equals -0, and a vector holding NaN is not equal even to itself.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit on purpose
    // Drops w without dividing by it. It is explicit, so a Vector4 never loses its last component
    // silently.
    constexpr explicit Vector3(const Vector4& v);

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    // The forward axis is +z, matching Cross(Right(), Up()), which gives (0, 0, 1).
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float len = Magnitude();
        if (len > VectorRules::NormalizeMinLength) return {x / len, y / len, z / len};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign. Parallel
    // vectors or a zero vector give zero, so check before using the result as a direction.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr float SqrDistance(const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.SqrMagnitude();
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Repeated calls end on the target exactly, because the last step returns the target itself
    // and not a computed point. From z = 0 to z = 10 with a step of 4 the results are 4, 8 and 10,
    // so a caller may test arrival with ==.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float sqr = d.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float dist = Mathf::Sqrt(sqr);
        return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta,
                current.z + d.z / dist * maxDistanceDelta};
    }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // For (1, 0, 0) and (1, 1, 0) the dot product is 1 and the denominator about 1.414; the
        // quotient of 0.707 gives 45 degrees. Input lengths cancel out, so neither vector has to
        // be normalised.
        const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) {
            const float len = Mathf::Sqrt(sqr);
            return {v.x / len * maxLength, v.y / len * maxLength, v.z / len * maxLength};
        }
        return v;
    }
    // Projection onto a direction; zero for a zero direction.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.SqrMagnitude();
        if (sqr < Mathf::Epsilon) return Zero();
        // Dividing by the squared length means onNormal need not be a unit vector. For v = (3, 4,
        // 0) on (2, 0, 0), k is 6 / 4 = 1.5 and the result (3, 0, 0).
        const float k = Dot(v, onNormal) / sqr;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal and keeps the rest: (3, 4, 0) with normal (2, 0, 0)
        // leaves (0, 4, 0). For a zero normal the projection is zero and v comes back unchanged.
        const Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Expects a unit normal, because unlike Project it does not divide by the normal's length. For
    // dir (1, -1, 0) and normal (0, 1, 0) the dot product is -1, k is 2, and the result is (1, 1,
    // 0). Flipping the normal's sign changes nothing.
    static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        const float k = -2.0f * Dot(normal, dir);
        return {normal.x * k + dir.x, normal.y * k + dir.y, normal.z * k + dir.z};
    }
    static constexpr bool Approximately(const Vector3& a, const Vector3& b) {
        return SqrDistance(a, b) < VectorRules::ApproximatelySqrDistance;
    }

    // The operand may be the vector itself: each line reads only the component it is about to
    // change, so v += v doubles it.
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Vector2 and Vector3 convert to each other implicitly, so a sum of one of each fits both
    // types' operators equally well and does not compile. Convert one side explicitly to choose
    // the result type.
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
};

// w is an ordinary fourth component here: it counts in lengths, dot products, distances and
// comparisons, and nothing divides by it.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    // Explicit, with w set to 0 unless the caller passes another value.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vector4(Vector2 v, float z_ = 0.0f, float w_ = 0.0f) : x(v.x), y(v.y), z(z_), w(w_) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    constexpr Vector3 XYZ() const { return {x, y, z}; }
    constexpr Vector2 XY() const { return {x, y}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Scales all four components by the four-dimensional length, so (0, 0, 0, 2) becomes (0, 0, 0,
    // 1). To normalise only the first three, go through XYZ().
    Vector4 Normalized() const {
        const float len = Magnitude();
        if (len > VectorRules::NormalizeMinLength) return {x / len, y / len, z / len, w / len};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }
    void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Magnitude();
    }
    static constexpr float SqrDistance(const Vector4& a, const Vector4& b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.SqrMagnitude();
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 d{target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w};
        const float sqr = d.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // One shared factor replaces the division per component used in the smaller types. For a
        // difference of (0, 3, 0, 4) and a step of 2.5, k is 0.5 and the move (0, 1.5, 0, 2).
        const float k = maxDistanceDelta / Mathf::Sqrt(sqr);
        return {current.x + d.x * k, current.y + d.y * k, current.z + d.z * k, current.w + d.w * k};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // A difference in w alone is enough to make this false.
    static constexpr bool Approximately(const Vector4& a, const Vector4& b) {
        return SqrDistance(a, b) < VectorRules::ApproximatelySqrDistance;
    }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    // Defined as the negation of ==, so a vector holding NaN counts as different from itself.
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
};

// These bodies read members of the source type, so they must follow its full definition. Being
// constexpr makes them implicitly inline, so several source files can include this header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
constexpr Vector3::Vector3(const Vector4& v) : x(v.x), y(v.y), z(v.z) {}

}  // namespace Engine
