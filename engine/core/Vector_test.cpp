/*
 * Pins down the edge behaviour of the vector types with small hand-checked cases: length limits,
 * tolerance, conversions, clamping and zero or NaN input. The tests share no state and can run in
 * any order. Results that pass through a division or square root are mostly compared with a
 * tolerance, simple arithmetic exactly.
 */
#include "engine/core/Vector.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(Vector, NormalizedIsZeroAtOrBelowTheMinimumLength) {
    struct Case {
        Vector3 v;
        Vector3 want;
    };
    // The first row has length 5, so it divides to (0.6, 0, 0.8). The next two sit on either side
    // of the limit 1e-5.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},
        {{1e-5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // exactly at the limit: zero
        {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 n = c.v.Normalized();
        EXPECT_TRUE(Vector3::Approximately(n, c.want)) << n.x << "," << n.y << "," << n.z;
    }
    Vector2 v{0.0f, -5.0f};
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.0f, -1.0f));
    EXPECT_EQ(Vector2(1e-6f, 0.0f).Normalized(), Vector2::Zero());
}

TEST(Vector, ApproximatelyUsesSquaredDistance) {
    EXPECT_TRUE(Vector2::Approximately({1.0f, 1.0f}, {1.0f + 9e-6f, 1.0f}));   // 8.1e-11 < 1e-10
    EXPECT_FALSE(Vector2::Approximately({1.0f, 1.0f}, {1.0f + 2e-5f, 1.0f}));  // 4e-10
    // 2 x 4.9e-11 = 9.8e-11 passes, while 8e-6 twice gives 1.28e-10 and fails. Each component
    // alone is under 1e-5, so a per-component check would wrongly accept both.
    EXPECT_TRUE(Vector3::Approximately({0.0f, 0.0f, 0.0f}, {7e-6f, 7e-6f, 0.0f}));
    EXPECT_FALSE(Vector3::Approximately({0.0f, 0.0f, 0.0f}, {8e-6f, 8e-6f, 0.0f}));
    // Exact equality does not tolerate anything.
    EXPECT_NE(Vector2(1.0f, 1.0f), Vector2(1.0f + 1.2e-7f, 1.0f));
    // NaN never equals itself, so two vectors built alike still differ.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(Vector2(nan, 0.0f), Vector2(nan, 0.0f));
}

TEST(Vector, CrossDotAndConversions) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    // 4 - 10 + 18 = 12.
    EXPECT_EQ(Vector3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
    EXPECT_EQ(Vector2::Cross({1.0f, 0.0f}, {0.0f, 1.0f}), 1.0f);

    // Copy initialisation compiles only while the conversion stays implicit.
    const Vector3 widened = Vector2(1.0f, 2.0f);
    EXPECT_EQ(widened, Vector3(1.0f, 2.0f, 0.0f));
    const Vector2 dropped = Vector3(1.0f, 2.0f, 9.0f);
    EXPECT_EQ(dropped, Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f).XYZ(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector, LerpClampsAndUnclampedExtrapolates) {
    const Vector2 a{0.0f, 10.0f}, b{10.0f, 20.0f};
    EXPECT_EQ(Vector2::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 1.5f), Vector2(15.0f, 25.0f));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {4, 8, 12}, 0.25f), Vector3(1.0f, 2.0f, 3.0f));
    // NaN fails every ordered comparison, so this fixes which end the clamp falls to: the start.
    EXPECT_EQ(Vector2::Lerp(a, b, std::numeric_limits<float>::quiet_NaN()), a);
}

TEST(Vector, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3.0f), Vector2(3.0f, 0.0f));
    // The step equals the distance, so the result must be the exact target.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 100.0f), Vector2(3.0f, 4.0f));
    // Start and target coincide, so there is no direction to divide out.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1.0f), Vector3(1, 1, 1));
    EXPECT_TRUE(Vector3::Approximately(Vector3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2.5f), {0, 0, 2.5f}));
}

TEST(Vector, ComponentWiseHelpers) {
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 2, -1}), Vector3(1, 2, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 2, -1}), Vector3(3, 5, -1));
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, -1}), Vector2(8, -3));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).SqrMagnitude(), 25.0f);
    // The angle is unsigned: a clockwise quarter turn is still +90.
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, -1}), 90.0f);
    EXPECT_EQ(Vector2::Angle({0, 0}, {0, 1}), 0.0f);
    // The normal has length 2 on purpose. The dot product 6 over the squared length 4 gives 1.5,
    // and 1.5 x (0, 0, 2) removes exactly z = 3.
    EXPECT_TRUE(Vector3::Approximately(Vector3::ProjectOnPlane({1, 2, 3}, {0, 0, 2}), {1, 2, 0}));
    EXPECT_EQ(Vector3::Project({1, 2, 3}, {0, 0, 0}), Vector3::Zero());
    EXPECT_TRUE(Vector2::Approximately(Vector2::ClampMagnitude({30, 40}, 5.0f), {3, 4}));
}

}  // namespace
}  // namespace Engine
