#pragma once
// 4x4 matrix acting on column vectors (M * v), stored column-major so the
// array goes to GL untransposed. Element (row, col) is what the maths
// writes; m(1, 2) is row 1, column 2.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace Engine {

class Matrix4x4 {
public:
    // All zero; use Identity() for the neutral matrix.
    constexpr Matrix4x4() = default;
    static constexpr Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
        Matrix4x4 m;
        m.SetColumn(0, c0);
        m.SetColumn(1, c1);
        m.SetColumn(2, c2);
        m.SetColumn(3, c3);
        return m;
    }
    static constexpr Matrix4x4 Identity() {
        return FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
    }
    static constexpr Matrix4x4 Zero() { return {}; }

    constexpr float& operator()(int row, int col) { return _m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return _m[col * 4 + row]; }
    // 16 floats, column-major.
    constexpr const float* Data() const { return _m; }

    constexpr Vector4 GetColumn(int c) const { return {_m[c * 4], _m[c * 4 + 1], _m[c * 4 + 2], _m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {_m[r], _m[4 + r], _m[8 + r], _m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        _m[c * 4] = v.x;
        _m[c * 4 + 1] = v.y;
        _m[c * 4 + 2] = v.z;
        _m[c * 4 + 3] = v.w;
    }
    constexpr void SetRow(int r, const Vector4& v) {
        _m[r] = v.x;
        _m[4 + r] = v.y;
        _m[8 + r] = v.z;
        _m[12 + r] = v.w;
    }

    static constexpr Matrix4x4 Translate(const Vector3& t) {
        Matrix4x4 m = Identity();
        m.SetColumn(3, {t.x, t.y, t.z, 1.0f});
        return m;
    }
    static constexpr Matrix4x4 Scale(const Vector3& s) {
        return FromColumns({s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1});
    }
    // q is taken as a unit quaternion.
    static Matrix4x4 Rotate(const Quaternion& q);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // GL clip space: x, y and z map to [-1, 1], the camera looks down -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    float Determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 t;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
        return t;
    }
    constexpr bool IsIdentity() const { return *this == Identity(); }

    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: ignores the bottom row (faster, exact for TRS matrices).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        const Matrix4x4& m = *this;
        return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    }
    // Direction: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        const Matrix4x4& m = *this;
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
    }

    constexpr Vector3 GetPosition() const { return {_m[12], _m[13], _m[14]}; }
    // Column lengths: the scale of a TRS matrix, without the sign of a mirror.
    Vector3 LossyScale() const;
    // The rotation of a TRS matrix (from its z and y columns).
    Quaternion Rotation() const;

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r(row, c) = a(row, 0) * b(0, c) + a(row, 1) * b(1, c) + a(row, 2) * b(2, c) + a(row, 3) * b(3, c);
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
                m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
                m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
    }
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a._m[i] != b._m[i]) return false;
        return true;
    }
    friend constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

private:
    float _m[16] = {};
};

}  // namespace Engine
