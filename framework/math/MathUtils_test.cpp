/*
 * Checks the scalar, vector, rectangle and quaternion helpers against values worked out by hand.
 * Inputs are mostly unit axes, right angles and round numbers, so that a wrong sign, axis order or
 * turning sense shows up as a clearly different result. Computed angles and rotations are compared
 * within a tolerance, while plain component copies and simple arithmetic are compared exactly. The
 * tests share no state and can run in any order.
 */
#include "framework/math/MathUtils.h"

#include <gtest/gtest.h>

#include "framework/math/VectorExtensions.h"

namespace Framework::Math {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;
constexpr float kPi = 3.1415927f;
// An absolute tolerance, used for radians, degrees and coordinates alike.
constexpr float kTol = 1e-4f;

// A failure is reported at the line in here and not at the caller's, so the test name is what
// tells which case broke.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

TEST(MathUtils, TimeBasedSmoothing) {
    // Half a second at rate 2 is one halving, k = 1 - 2^-1 = 0.5; the next line has two halvings,
    // k = 1 - 2^-2 = 0.75.
    EXPECT_FLOAT_EQ(MathUtils::TimeBasedLerp(0.0f, 1.0f, 0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(MathUtils::TimeBasedLerp(0.0f, 1.0f, 1.0f, 2.0f), 0.75f);
    EXPECT_EQ(MathUtils::TimeBasedLerp(0.0f, 1.0f, 0.0f, 2.0f), 0.0f);
    // The pointer overloads write the result back into their first argument.
    float a = 0.0f;
    MathUtils::TimeBasedLerp(&a, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Vector3 v(0, 0, 0);
    MathUtils::TimeBasedLerp(&v, Vector3(2, 4, 8), 1.0f, 1.0f);
    EXPECT_EQ(v, Vector3(1, 2, 4));

    // The short way round (negative), limited before the factor applies.
    EXPECT_NEAR(MathUtils::TimeBasedLerpAngleRad(0.1f, 6.2f, 1.0f, 1.0f, 0.05f), 0.1f - 0.025f, 1e-6f);
    // From 350 to 10 the shorter way is +20; half of it gives 360, which is left as it is and not
    // wrapped to 0.
    EXPECT_NEAR(MathUtils::TimeBasedLerpAngleDeg(350.0f, 10.0f, 1.0f, 1.0f), 360.0f, kTol);
    // maxRate 0.1 moves at most a tenth of the remaining shorter difference.
    EXPECT_NEAR(MathUtils::TimeBasedLerpAngleDeg(0.0f, 100.0f, 10.0f, 10.0f, 0.1f), 10.0f, kTol);
}

TEST(MathUtils, SignRemapAndLerpClosest) {
    EXPECT_EQ(MathUtils::Sign(0.0f), 0.0f);
    EXPECT_EQ(MathUtils::Sign(-3.0f), -1.0f);
    EXPECT_FLOAT_EQ(MathUtils::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // An input beyond the source range extrapolates: 20 is twice the way through 0..10, so 100 + 2
    // * 100 = 300.
    EXPECT_FLOAT_EQ(MathUtils::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 300.0f);
    EXPECT_FLOAT_EQ(MathUtils::Remap(20.0f, Vector2(0, 10), Vector2(100, 200)), 300.0f);
    EXPECT_FLOAT_EQ(MathUtils::LerpClosest(350.0f, 10.0f, 0.5f, 360.0f), 360.0f);
    // Each axis has its own circumference: x goes +20 across 360 and stops halfway at 360, y goes
    // from 0 to 1 on a circle of 4 and stops at 0.5.
    ExpectNear(Vector3Utils::LerpClosest({350, 0, 0}, {10, 1, 0}, 0.5f, {360, 4, 1}), {360, 0.5f, 0});
}

TEST(Vector2Utils, AnglesAndPolar) {
    EXPECT_EQ(Vector2Utils::AngleUnsignedRad({0, 0}, {0, 0}), 0.0f);
    EXPECT_NEAR(Vector2Utils::AngleSignedRad({1, 0}, {0, 1}), kPi / 2, kTol);
    // Mirrors the line before to pin the sign: clockwise is negative.
    EXPECT_NEAR(Vector2Utils::AngleSignedRad({1, 0}, {0, -1}), -kPi / 2, kTol);
    EXPECT_NEAR(Vector2Utils::AngleSignedRad({1, 0}, {-1, 0}), kPi, kTol);  // collinear: positive
    const Vector2 p = Vector2Utils::FromPolar(90.0f, 2.0f);
    EXPECT_NEAR(p.x, 0.0f, kTol);
    EXPECT_NEAR(p.y, 2.0f, kTol);
}

TEST(Vector3Utils, RotationsAndAngles) {
    // Together these three pin the turning sense: X and Z rotations follow the right-hand rule,
    // while Y turns +X to +Z.
    ExpectNear(Vector3Utils::RotateYDegrees({1, 0, 0}, 90.0f), {0, 0, 1});
    ExpectNear(Vector3Utils::RotateZDegrees({1, 0, 0}, 90.0f), {0, 1, 0});
    ExpectNear(Vector3Utils::RotateXDegrees({0, 1, 0}, 90.0f), {0, 0, 1});
    EXPECT_EQ(Vector3Utils::Rotate90CCWAroundZ({1, 0, 0}), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3Utils::Rotate90CWAroundZ({1, 0, 0}), Vector3(0, -1, 0));
    EXPECT_NEAR(Vector3Utils::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, kTol);
    // The axis points along -Z, so a turn that is counter-clockwise about +Z counts as negative.
    EXPECT_NEAR(Vector3Utils::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, kTol);
    // The z parts 5 and -3 drop out when projected on the plane, leaving the turn from (1, 0) to
    // (0, 1).
    EXPECT_NEAR(Vector3Utils::AngleOnPlane({0, 1, 5}, {1, 0, -3}, {0, 0, 1}), 90.0f, kTol);  // from b to a
    // The input has length 2 but the result has length 1.
    ExpectNear(Vector3Utils::Perpendicular({2, 0, 0}), {0, 1, 0});
    ExpectNear(Vector3Utils::FromPolarXZPlane(90.0f, 2.0f, 7.0f), {0, 7, -2});
    ExpectNear(Vector3Utils::SmoothStep({0, 0, 0}, {2, 2, 2}, 0.5f), {1, 1, 1});
}

TEST(Vector3Utils, ZeroAndParallel) {
    EXPECT_TRUE(Vector3Utils::IsParallel({1, 0, 0}, {-2, 0, 0}));
    EXPECT_FALSE(Vector3Utils::IsParallel({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(Vector3Utils::IsParallel({1, 0, 0}, {1, 1, 0}));
    // The length here is about 0.0071, so the check allows a small tolerance around zero, while
    // 0.011 on a single axis is already too much.
    EXPECT_TRUE(Vector3Utils::IsZero({0.005f, 0.005f, 0}));
    EXPECT_FALSE(Vector3Utils::IsZero({0.011f, 0.0f, 0.0f}));
}

TEST(VectorExtensions, HeadingsAndSwizzles) {
    EXPECT_NEAR(VectorExtensions::AngleRadians({0, -1}), 3 * kPi / 2, kTol);
    EXPECT_NEAR(VectorExtensions::AngleDegrees({-1, 0}), 180.0f, kTol);
    // The degree and radian versions use different zero directions: +Z is 270 degrees in one and
    // pi / 2, or 90 degrees, in the other.
    EXPECT_NEAR(VectorExtensions::AngleXZDegrees({0, 0, 1}), 270.0f, kTol);
    EXPECT_NEAR(VectorExtensions::AngleXZRadians({0, 0, 1}), kPi / 2, kTol);
    EXPECT_NEAR(VectorExtensions::AngleXZDegrees({1, 0, 0}), 0.0f, kTol);
    EXPECT_NEAR(VectorExtensions::AngleXZRadians({1, 0, 0}), kPi, kTol);
    EXPECT_EQ(VectorExtensions::Right({1, 0}), Vector2(0, -1));
    const Vector2 r = VectorExtensions::RotateDegrees({1, 0}, 90.0f);
    EXPECT_NEAR(r.x, 0.0f, kTol);
    EXPECT_NEAR(r.y, 1.0f, kTol);
    EXPECT_TRUE(VectorExtensions::InsideRect({2, 1}, {1, 1}, {1, 1}));  // on the edge
    EXPECT_FALSE(VectorExtensions::InsideRect({2.01f, 1}, {1, 1}, {1, 1}));
    EXPECT_EQ(VectorExtensions::ToVector3XZ({1, 2}, 3), Vector3(1, 3, 2));
    EXPECT_EQ(VectorExtensions::WX(Vector4(1, 2, 3, 4)), Vector2(4, 1));
    EXPECT_EQ(VectorExtensions::SetXY(Vector3(1, 2, 3), Vector2(7, 8)), Vector3(7, 8, 3));
    EXPECT_EQ(VectorExtensions::SetZW(Vector4(1, 2, 3, 4), 5, 6), Vector4(1, 2, 5, 6));
    // Division by a zero component is not guarded and yields infinity.
    EXPECT_EQ(VectorExtensions::Divide(Vector2(1, 2), Vector2(0, 4)).x, Engine::Mathf::Infinity);
}

}  // namespace
}  // namespace Framework::Math

#include "framework/math/QuaternionUtils.h"
#include "framework/math/RectExtensions.h"

namespace Framework::Math {
namespace {

using Engine::Quaternion;
using Engine::Rect;

// Compares components, not rotations: q and -q turn a vector the same way but do not match here,
// so the sign of a result is tested too.
void ExpectNear(const Quaternion& got, const Quaternion& want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
    EXPECT_NEAR(got.w, want.w, kTol);
}

TEST(RectExtensions, CornersScaleTrimUnion) {
    const Rect r(0, 0, 10, 20);
    EXPECT_EQ(RectExtensions::MiddleTop(r), Vector2(5, 0));
    EXPECT_EQ(RectExtensions::MiddleBottom(r), Vector2(5, 20));
    EXPECT_EQ(RectExtensions::LeftBottom(r), Vector2(0, 20));
    EXPECT_EQ(RectExtensions::RightTop(r), Vector2(10, 0));
    // The centre (5, 10) stays put; the half sizes become 2.5 and 5, which moves the corner to
    // (2.5, 5).
    EXPECT_EQ(RectExtensions::Scale(r, 0.5f), Rect(2.5f, 5, 5, 10));
    Rect cut;
    EXPECT_EQ(RectExtensions::TrimRight(Rect(0, 0, 10, 5), 3, cut), Rect(0, 0, 7, 5));
    EXPECT_EQ(cut, Rect(7, 0, 3, 5));
    // The edges are x 0..3 and y -1..1, so the gap between the two rectangles is covered as well.
    EXPECT_EQ(RectExtensions::Union(Rect(0, 0, 1, 1), Rect(2, -1, 1, 1)), Rect(0, -1, 3, 2));
}

TEST(QuaternionUtils, NormaliseSplitAndFromTo) {
    Quaternion tiny(0.0001f, 0, 0, 0);
    EXPECT_FALSE(QuaternionUtils::Normalize(tiny));
    EXPECT_EQ(tiny, Quaternion(0.0001f, 0, 0, 0));
    Quaternion q(0, 0, 3, 4);
    EXPECT_TRUE(QuaternionUtils::Normalize(q));
    ExpectNear(q, {0, 0, 0.6f, 0.8f});

    // A rotation purely about the direction is all twist.
    const Quaternion aboutZ = Quaternion::AngleAxis(40.0f, {0, 0, 1});
    Quaternion swing, twist;
    // The direction has length 2 to show that it need not be a unit vector.
    QuaternionUtils::SwingTwistDecomposition(aboutZ, {0, 0, 2}, swing, twist);
    ExpectNear(twist, aboutZ);
    ExpectNear(swing, Quaternion::Identity());
    // A half turn across the direction: no twist to normalise.
    QuaternionUtils::SwingTwistDecomposition(Quaternion(1, 0, 0, 0), {0, 0, 1}, swing, twist);
    ExpectNear(twist, {0, 0, 1, 0});

    // For opposite vectors w is 0 and the cross product vanishes, so the axis is built as (-y, x,
    // 0) of the first vector, here +Y.
    ExpectNear(QuaternionUtils::FromToRotation(Vector3(1, 0, 0), Vector3(-1, 0, 0)), {0, 1, 0, 0});
    ExpectNear(QuaternionUtils::FromToRotation(Vector3(1, 0, 0), Vector3(0, 1, 0)), {0, 0, 0.7071068f, 0.7071068f});
    ExpectNear(QuaternionUtils::FromToRotation(Vector3(0, 0, 0), Vector3(0, 1, 0)), Quaternion::Identity());
    // The unnormalised quaternion is only about 1.4e-6 long, far below the 0.001 limit of
    // Normalize, and must still give the quarter turn.
    ExpectNear(QuaternionUtils::FromToRotation(Vector3(0.001f, 0, 0), Vector3(0, 0.001f, 0)),
               {0, 0, 0.7071068f, 0.7071068f});
    const Quaternion a = Quaternion::AngleAxis(30.0f, {0, 1, 0});
    const Quaternion b = Quaternion::AngleAxis(-100.0f, {0, 1, 0});
    const Quaternion d = QuaternionUtils::FromToRotation(a, b);
    // The turn is -100 - 30 = -130 degrees, so w is cos(65 degrees), about 0.42.
    EXPECT_GE(d.w, 0.0f);
    ExpectNear(d, Quaternion::AngleAxis(-130.0f, {0, 1, 0}));
}

}  // namespace
}  // namespace Framework::Math
