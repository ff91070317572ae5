/*
 * Offers stateless helpers that build new vectors from old ones, with the short ones inline and
 * the trigonometric ones and the rectangle test defined in the source file. Results are returned
 * by value, so calls can be nested; Scale is the exception and changes its argument.
 */
#pragma once
// Component-wise, swizzle and angle operations on the vector types. The
// value acted on comes first, as the game's call sites read.
#include "engine/core/Vector.h"

namespace Framework::Math {

class VectorExtensions {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Vector4 = Engine::Vector4;

    // Counter-clockwise.
    static Vector2 RotateDegrees(Vector2 vec, float angleDegrees);
    // RotateDegrees converts its angle and ends here.
    static Vector2 RotateRadians(Vector2 vec, float angleRadians);
    // The heading in [0, 2pi) / [0, 360).
    static float AngleRadians(Vector2 vec);
    static float AngleDegrees(Vector2 vec);
    // The clockwise perpendicular.
    static Vector2 Right(Vector2 v) { return {v.y, -v.x}; }
    // Works in place through the reference and returns nothing, unlike Multiply.
    static void Scale(Vector2& v, float s) { v = v * s; }
    static Vector2 Multiply(Vector2 v, Vector2 scale) { return {v.x * scale.x, v.y * scale.y}; }
    // Zero components in scale are not caught: 1 / 0 gives infinity and 0 / 0 gives NaN.
    static Vector2 Divide(Vector2 v, Vector2 scale) { return {v.x / scale.x, v.y / scale.y}; }
    static Vector3 Multiply(const Vector3& a, const Vector3& scale) {
        return {a.x * scale.x, a.y * scale.y, a.z * scale.z};
    }
    static Vector3 Divide(const Vector3& a, const Vector3& scale) {
        return {a.x / scale.x, a.y / scale.y, a.z / scale.z};
    }
    static Vector3 ExpandZ(Vector2 lhs, float z) { return {lhs.x, lhs.y, z}; }
    // The second component lands in z, not y: (1, 2) with y = 3 becomes (1, 3, 2).
    static Vector3 ToVector3XZ(Vector2 lhs, float y) { return {lhs.x, y, lhs.y}; }
    // Both components move up one place: (1, 2) with x = 3 becomes (3, 1, 2).
    static Vector3 ToVector3YZ(Vector2 lhs, float x) { return {x, lhs.x, lhs.y}; }
    // Edges included.
    static bool InsideRect(Vector2 point, Vector2 rectCenter, Vector2 rectHalfSize);
    static Vector2 YX(Vector2 vec) { return {vec.y, vec.x}; }

    // Ignores z, so a vector along the z axis is measured as (0, 0).
    static float AngleXYDegrees(const Vector3& vec) { return AngleDegrees({vec.x, vec.y}); }
    // The heading of (x, -z) in degrees.
    static float AngleXZDegrees(const Vector3& vec);
    // The heading of (-x, z): half a turn from AngleXZDegrees.
    static float AngleXZRadians(const Vector3& vec);

    // The letters in these names give the order in which source components are read, so ZY of (1,
    // 2, 3) is (3, 2) and WX of (1, 2, 3, 4) is (4, 1).
    static Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
    static Vector2 XZ(const Vector3& v) { return {v.x, v.z}; }
    static Vector2 YZ(const Vector3& v) { return {v.y, v.z}; }
    static Vector2 ZY(const Vector3& v) { return {v.z, v.y}; }
    static Vector2 XY(const Vector4& v) { return {v.x, v.y}; }
    static Vector2 YX(const Vector4& v) { return {v.y, v.x}; }
    static Vector2 WX(const Vector4& v) { return {v.w, v.x}; }
    static Vector2 ZW(const Vector4& v) { return {v.z, v.w}; }
    static Vector2 YZ(const Vector4& v) { return {v.y, v.z}; }

    // lhs is a copy taken by value: the assignment changes that copy, and the comma expression
    // then returns it. The caller's vector stays as it was, so the result has to be used.
    static Vector3 SetX(Vector3 lhs, float x) { return lhs.x = x, lhs; }
    static Vector3 SetY(Vector3 lhs, float y) { return lhs.y = y, lhs; }
    static Vector3 SetZ(Vector3 lhs, float z) { return lhs.z = z, lhs; }
    static Vector3 SetXY(const Vector3& lhs, float x, float y) { return {x, y, lhs.z}; }
    static Vector3 SetXY(const Vector3& lhs, Vector2 v) { return {v.x, v.y, lhs.z}; }
    static Vector3 SetXZ(const Vector3& lhs, float x, float z) { return {x, lhs.y, z}; }
    static Vector3 SetYZ(const Vector3& lhs, float y, float z) { return {lhs.x, y, z}; }
    static Vector4 SetZW(const Vector4& lhs, float z, float w) { return {lhs.x, lhs.y, z, w}; }
    // The pair fills z and w in that order, whatever its own components are called.
    static Vector4 SetZW(const Vector4& lhs, Vector2 zw) { return {lhs.x, lhs.y, zw.x, zw.y}; }
};

}  // namespace Framework::Math
