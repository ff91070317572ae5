/*
 * Compares quaternion results with hand-worked values, mostly through quarter and half turns,
 * whose components are 0, 0.5, 0.7071 or 1. The Near helpers allow for rounding, and the
 * quaternion form also accepts the negated result, because both signs describe one rotation. Many
 * tests rotate a vector as well as comparing components, so they pin the direction of turn and the
 * order of application. Tables of cases use SCOPED_TRACE so that a failure names its row.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

constexpr float kS45 = 0.70710677f;  // sin 45° = cos 45°

::testing::AssertionResult Near(const Quaternion& got, const Quaternion& want, float tol = 2e-6f) {
    // q and -q are the same rotation.
    const float same = std::fabs(got.x - want.x) + std::fabs(got.y - want.y) + std::fabs(got.z - want.z) +
                       std::fabs(got.w - want.w);
    // Adding instead of subtracting makes the sum vanish when got is exactly -want.
    const float flipped = std::fabs(got.x + want.x) + std::fabs(got.y + want.y) + std::fabs(got.z + want.z) +
                          std::fabs(got.w + want.w);
    // The limit is on the sum over four components, hence tol times 4, or 8e-6 by default. A NaN
    // component makes both comparisons false and so fails.
    if (same <= tol * 4 || flipped <= tol * 4) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ", " << got.w
                                         << ") want (" << want.x << ", " << want.y << ", " << want.z << ", "
                                         << want.w << ")";
}

::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    // The limit applies to x, y and z separately here, unlike the summed one for quaternions. NaN
    // fails here too.
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

// Quarter turns about x and z do not commute, so swapping the operands changes the result: (0, 1,
// 0) goes to (0, 0, 1) under qz * qx but to (-1, 0, 0) under qx * qz.
TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion qx = Quaternion::AngleAxis(90.0f, Vector3::Right());
    const Quaternion qz = Quaternion::AngleAxis(90.0f, Vector3::Forward());
    EXPECT_TRUE(Near(qz, {0.0f, 0.0f, kS45, kS45}));
    // Hand-computed Hamilton product.
    EXPECT_TRUE(Near(qz * qx, {0.5f, 0.5f, 0.5f, 0.5f}));

    struct Case {
        const char* name;
        Quaternion q;
        Vector3 v, want;
    };
    const Case cases[] = {
        {"x then z", qz * qx, {0, 1, 0}, {0, 0, 1}},   // y -> z by x, z stays under z
        {"z then x", qx * qz, {0, 1, 0}, {-1, 0, 0}},  // y -> -x by z, -x stays under x
        {"z turns x to y", qz, {1, 0, 0}, {0, 1, 0}},
        {"y turns z to x", Quaternion::AngleAxis(90.0f, Vector3::Up()), {0, 0, 1}, {1, 0, 0}},
        {"identity", Quaternion::Identity(), {1, 2, 3}, {1, 2, 3}},
        {"half turn about y", Quaternion{0, 1, 0, 0}, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.q * c.v, c.want));
    }
}

TEST(Quaternion, InverseIsConjugateOverSquaredNorm) {
    // The squared norm is 1 + 4 + 9 + 16 = 30, the divisor in the expected inverse. The conjugate
    // alone would give a product of (0, 0, 0, 30) instead of the identity.
    const Quaternion q{1.0f, 2.0f, 3.0f, 4.0f};  // not unit on purpose
    const Quaternion inv = Quaternion::Inverse(q);
    EXPECT_TRUE(Near(inv, {-1.0f / 30.0f, -2.0f / 30.0f, -3.0f / 30.0f, 4.0f / 30.0f}));
    EXPECT_TRUE(Near(q * inv, Quaternion::Identity()));
    // Checked on both sides because quaternion multiplication depends on order.
    EXPECT_TRUE(Near(inv * q, Quaternion::Identity()));
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Near(Quaternion::Inverse(r) * (r * Vector3{1, 2, 3}), {1, 2, 3}));
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler, v, want;
    };
    // The single-axis rows fix the sign of each turn; the two-axis rows fix the order, since
    // another order would send the vector elsewhere.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x: y -> z, then y: z -> x
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z: x -> y, then x: y -> z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.v, c.want));
    }
    // Spells out the order as a product, y on the left and z on the right, with three different
    // angles so that swapped arguments would show.
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::Up()) * Quaternion::AngleAxis(10, Vector3::Right()) *
                                Quaternion::AngleAxis(30, Vector3::Forward());
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30), composed));
}

TEST(Quaternion, EulerAnglesReadBackWrappedIntoOneTurn) {
    struct Case {
        Vector3 in, want;
    };
    // 765 is two full turns plus 45. A y of 370 has a half angle of 185 degrees, which yields a
    // negated quaternion; EulerAngles works from products of two components, so the sign cancels
    // and 10 is read.
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 765}, {0, 0, 45}},
        {{0, 0, 180}, {0, 0, 180}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 370, 0}, {0, 10, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 0, 30}, {90, 330, 0}},  // gimbal: z folds into y (y - z about the same axis)
        {{-90, 40, 0}, {270, 40, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.EulerAngles();
        // The tolerance is in degrees and wider than the default, as the angles pass through sine,
        // cosine and their inverses in single precision.
        EXPECT_TRUE(Near(e, c.want, 2e-3f));
        // Whatever the reading, it is the same rotation.
        EXPECT_TRUE(Near(Quaternion::Euler(e) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3}, 1e-4f));
        // The range is half open, so a reading of exactly 360 fails.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // Pure z reads back with x and y exactly 0 (+0, not -0), so writing z keeps them.
    for (float z : {0.0f, -0.0f, 10.0f, -170.0f, 359.0f}) {
        const Vector3 e = Quaternion::Euler(0, 0, z).EulerAngles();
        EXPECT_EQ(e.x, 0.0f);
        EXPECT_EQ(e.y, 0.0f);
        // EXPECT_EQ treats -0 and +0 as equal, so the sign bit needs its own check.
        EXPECT_FALSE(std::signbit(e.x));
        EXPECT_FALSE(std::signbit(e.y));
        EXPECT_FALSE(std::signbit(e.z));
    }
    // Reads the angles, changes z alone and converts back: x and y must come through the round
    // trip unchanged.
    Vector3 e = Quaternion::Euler(10, 20, 30).EulerAngles();
    e.z = 75.0f;
    EXPECT_TRUE(Near(Quaternion::Euler(e).EulerAngles(), {10, 20, 75}, 2e-3f));
}

TEST(Quaternion, LookRotationPointsZAlongForward) {
    struct Case {
        const char* name;
        Vector3 forward, up;
        Quaternion want;
    };
    // The back row gives a matrix with diagonal (-1, 1, -1), so it runs the branch of FromColumns
    // for a dominant y. With up along +x the right vector becomes -y, a quarter turn of -90
    // degrees about z. The parallel row takes the FromToRotation fallback, turning +z to +y about
    // -x.
    const Case cases[] = {
        {"forward", {0, 0, 1}, {0, 1, 0}, {0, 0, 0, 1}},
        {"right", {1, 0, 0}, {0, 1, 0}, {0, kS45, 0, kS45}},
        {"back", {0, 0, -1}, {0, 1, 0}, {0, 1, 0, 0}},
        {"unnormalised", {0, 0, 5}, {0, 3, 0}, {0, 0, 0, 1}},
        {"up is +x", {0, 0, 1}, {1, 0, 0}, {0, 0, -kS45, kS45}},
        {"up parallel to forward", {0, 1, 0}, {0, 1, 0}, {-kS45, 0, 0, kS45}},
        {"zero forward", {0, 0, 0}, {0, 1, 0}, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q, c.want));
        // A zero forward has no direction to compare; its row only expects the identity.
        if (c.forward != Vector3::Zero()) {
            EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        }
    }
    // Forward is level here, so +y can match up exactly and not merely lean towards it.
    const Quaternion q = Quaternion::LookRotation({1, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(Near(q * Vector3::Up(), {0, 1, 0}));
}

TEST(Quaternion, FromToSlerpAndAngle) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0}), {0, 0, kS45, kS45}));
    // Opposite vectors have a zero cross product, so this takes the half-turn branch, which picks
    // (0, 1, 0) as the axis for from = +x.
    EXPECT_TRUE(Near(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}), {0, 1, 0, 0}));
    EXPECT_TRUE(Near(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::Identity()));

    const Quaternion z90 = Quaternion::AngleAxis(90, Vector3::Forward());
    // Half of 90 degrees is a 45 degree turn, so the components are the sine and cosine of 22.5
    // degrees.
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::Identity(), z90, 0.5f), {0, 0, 0.38268343f, 0.9238795f}));
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::Identity(), z90, 2.0f), z90));
    // At t = 2 the weights are -1 and 1.4142, which carry the turn on to 180 degrees, while the
    // clamped Slerp above stops at 90.
    EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(Quaternion::Identity(), z90, 2.0f), {0, 0, 1, 0}));
    // The shorter arc: -q is the same rotation as q.
    const Quaternion negZ90{-z90.x, -z90.y, -z90.z, -z90.w};
    EXPECT_TRUE(Near(Quaternion::Slerp(Quaternion::Identity(), negZ90, 0.5f), {0, 0, 0.38268343f, 0.9238795f}));
    // Matches Slerp at the midpoint because both inputs get equal weights there and normalising
    // does the rest.
    EXPECT_TRUE(Near(Quaternion::Lerp(Quaternion::Identity(), z90, 0.5f), {0, 0, 0.38268343f, 0.9238795f}));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), z90), 90.0f, 1e-3f);
    // Exactly 0 although the dot product may round: Angle reports 0 once its absolute value is
    // within about 1e-6 of 1.
    EXPECT_EQ(Quaternion::Angle(z90, negZ90), 0.0f);
    // The step covers 30 of 90 degrees, so RotateTowards interpolates with t = 1/3.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::Identity(), z90, 30.0f), Quaternion::Identity()),
                30.0f, 1e-2f);
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity()));
}

}  // namespace
}  // namespace Engine
