/*
 * Checks Matrix4x4 against values worked out by hand: storage layout, transform order, inversion
 * and the GL projections. Two Near overloads compare vectors and matrices within a tolerance and
 * report the differing values on failure. Results that floats represent exactly are compared with
 * EXPECT_EQ instead.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    // A NaN component makes its comparison false, so it lands in the failure branch.
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult Near(const Matrix4x4& got, const Matrix4x4& want, float tol = 1e-5f) {
    // The test inside is written as !(difference <= tol) so that a NaN element fails; difference >
    // tol would let it pass. Only the first bad element is reported.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(got(r, c) - want(r, c)) <= tol))
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << ") is " << got(r, c) << ", want " << want(r, c);
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, StorageIsColumnMajorWithRowColElements) {
    Matrix4x4 m = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(m(0, 3), 5.0f);
    // Column 3 starts at index 3 * 4 = 12, so the translation sits in elements 12 to 14.
    EXPECT_EQ(m.Data()[12], 5.0f);
    EXPECT_EQ(m.Data()[14], 7.0f);
    m(1, 2) = 9.0f;
    EXPECT_EQ(m.Data()[2 * 4 + 1], 9.0f);
    EXPECT_EQ(m.GetColumn(2), Vector4(0, 9, 1, 0));
    // Row 1 gathers the diagonal 1, the 9 just written and the y translation 6.
    EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 9, 6));
    EXPECT_EQ(m.GetPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(m.Transpose()(3, 0), 5.0f);
}

TEST(Matrix4x4, TransformsAgainstHandComputedValues) {
    const Quaternion z90 = Quaternion::AngleAxis(90, Vector3::Forward());
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, z90, {2, 3, 4});
    struct Case {
        const char* name;
        Vector3 got, want;
    };
    // In the first row (1, 1, 1) scales to (2, 3, 4), turns to (-3, 2, 4) and moves to (-2, 4, 7).
    // The two product rows show that the right-hand matrix applies first: 1 * 2 + 1 = 3 against (1
    // + 1) * 2 = 4.
    const Case cases[] = {
        // scale (2, 3, 4), turn (x, y) -> (-y, x), then move by (1, 2, 3).
        {"TRS point", trs.MultiplyPoint3x4({1, 1, 1}), {-2, 4, 7}},
        {"TRS point with divide", trs.MultiplyPoint({1, 1, 1}), {-2, 4, 7}},
        {"TRS vector ignores translation", trs.MultiplyVector({1, 0, 0}), {0, 2, 0}},
        {"T*S scales then moves", (Matrix4x4::Translate({1, 0, 0}) * Matrix4x4::Scale({2, 2, 2})).MultiplyPoint({1, 1, 1}),
         {3, 2, 2}},
        {"S*T moves then scales", (Matrix4x4::Scale({2, 2, 2}) * Matrix4x4::Translate({1, 0, 0})).MultiplyPoint({1, 1, 1}),
         {4, 2, 2}},
        {"rotate matches the quaternion", Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).MultiplyVector({1, 2, 3}),
         Quaternion::Euler(10, 20, 30) * Vector3{1, 2, 3}},
        {"lossy scale", trs.LossyScale(), {2, 3, 4}},
        {"rotation read back", trs.Rotation() * Vector3{1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.got, c.want));
    }
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 3 * 4 = 24.
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-4f);
    EXPECT_EQ(Matrix4x4::Identity() * trs, trs);
}

TEST(Matrix4x4, InverseUndoesAndSingularGivesZero) {
    // Powers of two have exact reciprocals, so no tolerance is needed.
    EXPECT_EQ(Matrix4x4::Scale({2, 4, 8}).Inverse(), Matrix4x4::Scale({0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(Matrix4x4::Translate({1, -2, 3}).Inverse(), Matrix4x4::Translate({-1, 2, -3}));
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 60, 90), {2, 0.5f, 3});
    EXPECT_TRUE(Near(trs.Inverse() * trs, Matrix4x4::Identity()));
    EXPECT_TRUE(Near(trs * trs.Inverse(), Matrix4x4::Identity()));
    EXPECT_TRUE(Near(trs.Inverse().MultiplyPoint(trs.MultiplyPoint({4, 5, 6})), {4, 5, 6}, 1e-4f));
    // A zero scale on one axis makes the determinant 0.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
    const Matrix4x4 persp = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(Near(persp.Inverse() * persp, Matrix4x4::Identity(), 1e-4f));
}

TEST(Matrix4x4, ProjectionsMapToGLClipSpace) {
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, 10, 0, 20, 0.5f, 100);
    // The camera looks down -z, so the near plane at distance 0.5 is z = -0.5. The centre case
    // below uses the mean depth, (0.5 + 100) / 2 = 50.25, because orthographic depth is linear.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({10, 20, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, -100}), {-1, -1, 1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({5, 10, -50.25f}), {0, 0, 0}));

    const Matrix4x4 persp = Matrix4x4::Perspective(90, 2, 1, 100);  // tan 45° = 1
    // With f = 1 and an aspect of 2, the x factor is 1 / 2.
    EXPECT_NEAR(persp(0, 0), 0.5f, 1e-6f);
    EXPECT_EQ(persp(3, 2), -1.0f);
    EXPECT_EQ(persp(3, 3), 0.0f);
    EXPECT_TRUE(Near(persp.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(persp.MultiplyPoint({0, 0, -100}), {0, 0, 1}));
    // At distance 1 the view reaches 1 up and 2 sideways, so this point is the top right corner.
    EXPECT_TRUE(Near(persp.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    // Twice as far away, the corner is twice as far out. Depth is not linear here (about 0.01 at
    // distance 2), so the expected z comes from a point on the axis.
    EXPECT_TRUE(Near(persp.MultiplyPoint({4, 2, -2}), {1, 1, persp.MultiplyPoint({0, 0, -2}).z}));
}

}  // namespace
}  // namespace Engine
