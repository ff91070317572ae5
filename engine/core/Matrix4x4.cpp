/*
 * Builds rotation, TRS and projection matrices, inverts matrices, and reads scale and rotation
 * back out of them. TRS starts from Rotate and scales its columns, so the first three columns hold
 * the images of the x, y and z axes, which LossyScale and Rotation later read. Determinant and
 * Inverse share one cofactor expansion that works on the raw column-major array. Each function
 * returns a new value and leaves its inputs unchanged.
 */
#include "engine/core/Matrix4x4.h"

namespace Engine {

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // Doubling the components once lets every entry be built from plain products. For 90 degrees
    // about z, z = w = 0.7071, so zz and wz are both 1; m(0, 0) becomes 0 and m(1, 0) becomes 1,
    // turning x into y. A q that is not unit length gives a matrix that is not a pure rotation.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m = Identity();
    m(0, 0) = 1.0f - (yy + zz);
    m(1, 0) = xy + wz;
    m(2, 0) = xz - wy;
    m(0, 1) = xy - wz;
    m(1, 1) = 1.0f - (xx + zz);
    m(2, 1) = yz + wx;
    m(0, 2) = xz + wy;
    m(1, 2) = yz - wx;
    m(2, 2) = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = Rotate(rotation);
    // Scaling column c by the scale of axis c equals multiplying by a scale matrix on the right,
    // without the full product. Scaling rows instead would apply the scale after the rotation.
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = Identity();
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    // The sign is negative because visible points have negative z: z = -zNear maps to -1 and z =
    // -zFar to 1. Each pair of bounds must differ, since their difference is a divisor.
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // f is the cotangent of half the vertical angle; for 90 degrees, tan 45 = 1 and f = 1.
    const float f = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Starts from all zeros, not from Identity(), because m(3, 3) must stay 0.
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, so the later divide by w shrinks things with distance.
    m(3, 2) = -1.0f;
    return m;
}

namespace {

// Cofactor expansion; `inv` receives the adjugate, the result is the determinant.
float Adjugate(const float* m, float* inv) {
    // Each entry is a signed 3x3 minor, already transposed, so dividing by the determinant is all
    // that is left for an inverse. `inv` must not overlap `m`, since later entries still read all
    // of `m`.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands along the first column, m[0] to m[3], reusing the cofactors just stored in the first
    // row of `inv`.
    return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

}  // namespace

float Matrix4x4::Determinant() const {
    float adj[16];
    return Adjugate(_m, adj);
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    const float det = Adjugate(_m, r._m);
    // Catches NaN and infinite determinants as well as zero, before the division below could
    // spread them through the result. The adjugate already written to r is dropped.
    if (det == 0.0f || !Mathf::IsFinite(det)) return Zero();
    const float k = 1.0f / det;
    for (float& v : r._m) v *= k;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    // For an affine matrix w comes out as 1 and the divide changes nothing; a projection needs it.
    const Vector4 h = *this * Vector4(p, 1.0f);
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::LossyScale() const {
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
    // Column 2 is the image of +z and serves as forward; column 1 is the image of +y and serves as
    // up. The x column is not read, so a negative x scale leaves no trace in the result.
    return Quaternion::LookRotation(GetColumn(2).XYZ(), GetColumn(1).XYZ());
}

}  // namespace Engine
