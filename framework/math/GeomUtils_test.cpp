/*
 * Checks the scalar helpers, the angle functions and the plane intersection tests against values
 * worked out by hand. Angle cases sit in tables run by a loop, while the damping tests feed each
 * result and velocity back into the next step. Output parameters are preset to unlikely values, so
 * a test can tell an untouched output from a written one. Several cases pin behaviour at exact
 * limits, such as half turns, touching shapes and zero-length input, on which callers may depend.
 */
#include "framework/math/GeomUtils.h"

#include <gtest/gtest.h>

#include "framework/math/Intersections2D.h"

namespace Framework::Math {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTol = 1e-4f;

TEST(ScalarMath, WrapsAndSteps) {
    EXPECT_FLOAT_EQ(floorWrap(-90.0f, 360.0f), 270.0f);
    EXPECT_FLOAT_EQ(floorWrap(720.0f, 360.0f), 0.0f);
    // Clamped, so a tiny negative input cannot give exactly L + rounding.
    EXPECT_LE(floorWrap(-1e-8f, 360.0f), 360.0f);
    EXPECT_FLOAT_EQ(truncWrap(-90.0f, 360.0f), 270.0f);
    EXPECT_FLOAT_EQ(truncWrap(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(shortestDeg(10.0f, 350.0f), -20.0f);
    // Both directions of a half turn give +180 here, unlike DifferenceBetweenAnglesDeg, which
    // gives -180 for 180 to 0.
    EXPECT_FLOAT_EQ(shortestDeg(0.0f, 180.0f), 180.0f);  // (-180, 180]
    EXPECT_FLOAT_EQ(shortestDeg(180.0f, 0.0f), 180.0f);
    // Zero counts as positive. The signed angle functions multiply by sgn, so a result of 0 here
    // would turn the angle between opposite vectors into 0.
    EXPECT_EQ(sgn(0.0f), 1.0f);
    EXPECT_EQ(sgn(-0.5f), -1.0f);
    EXPECT_FLOAT_EQ(stepTowards(0.0f, 3.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(stepTowards(0.0f, -3.0f, 0.5f), -0.5f);
    EXPECT_FLOAT_EQ(stepTowards(0.0f, 0.3f, 0.5f), 0.3f);
    // lerp clamps t, so 1.5 stops at the end value.
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
    // Very short vectors become zero instead of being scaled up; the degenerate closest-point
    // cases below rest on this.
    EXPECT_EQ(normalize(Engine::Vector2(0.0f, 0.000001f)), Engine::Vector2(0.0f, 0.0f));
}

TEST(ScalarMath, SpringDampReachesTargetWithoutOvershoot) {
    float v = 0.0f;
    float c = 0.0f;
    float previous = c;
    for (int i = 0; i < 200; ++i) {
        // The velocity in v must survive between calls, and 1e30 stands in for no speed limit. The
        // 200 steps cover about 3.3 seconds, over 16 times the smoothing time.
        c = springDamp(c, 1.0f, v, 0.2f, 1e30f, 1.0f / 60.0f);
        EXPECT_LE(c, 1.0f);
        EXPECT_GE(c, previous);
        previous = c;
    }
    EXPECT_NEAR(c, 1.0f, 1e-3f);
    // A step that would pass the target lands on it and stops.
    v = 100.0f;
    EXPECT_EQ(springDamp(0.9f, 1.0f, v, 0.1f, 1e30f, 0.5f), 1.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST(GeomUtils, AngleWraps) {
    struct Case {
        const char* what;
        float got, want;
    };
    // The got values are computed while the table is built, and what names the failing row. In the
    // row 0.1 -> 6.2 with step 0.05, the short turn is -0.183, so the heading moves down to 0.05.
    const Case cases[] = {
        {"AngleRad (0,-1)", GeomUtils::AngleRad(0.0f, -1.0f), 4.712389f},
        {"AngleRad (0,0)", GeomUtils::AngleRad(0.0f, 0.0f), 0.0f},
        {"AngleFrom0ToPi -0.5", GeomUtils::AngleFrom0ToPi(-0.5f), GeomUtils::TWO_PI - 0.5f},
        {"AngleFrom0To360 720", GeomUtils::AngleFrom0To360(720.0f), 0.0f},
        {"AngleFrom0To360 -90", GeomUtils::AngleFrom0To360(-90.0f), 270.0f},
        {"DifferenceRad 6.0 -> 0.2", GeomUtils::DifferenceBetweenAnglesRad(6.0f, 0.2f), 0.4831853f},
        {"DifferenceDeg 10 -> 350", GeomUtils::DifferenceBetweenAnglesDeg(10.0f, 350.0f), -20.0f},
        {"DeltaAngleRad half turn", GeomUtils::DeltaAngleRad(0.0f, kPi), kPi},
        {"MoveTowardsRad 0 -> 3", GeomUtils::MoveTowardsAngleRad(0.0f, 3.0f, 0.1f), 0.1f},
        {"MoveTowardsRad 6.2 -> 0.05", GeomUtils::MoveTowardsAngleRad(6.2f, 0.05f, 0.5f), 0.05f},
        {"MoveTowardsRad 0.1 -> 6.2", GeomUtils::MoveTowardsAngleRad(0.1f, 6.2f, 0.05f), 0.05f},
        {"MoveTowards deg 350 -> 10", GeomUtils::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"LerpAngle 10 350", GeomUtils::LerpAngle(10.0f, 350.0f, 0.5f), 180.0f},
        {"LerpAngle 350 10", GeomUtils::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f},
        {"LerpAngle 200 100", GeomUtils::LerpAngle(200.0f, 100.0f, 0.5f), 150.0f},
        {"LerpAngle t not clamped", GeomUtils::LerpAngle(0.0f, 90.0f, 2.0f), 180.0f},
        {"LerpAngleRad 0.1 6.2", GeomUtils::LerpAngleRad(0.1f, 6.2f, 0.5f), 0.0084073f},
        {"LerpAngleRad t clamped", GeomUtils::LerpAngleRad(0.0f, 1.0f, 2.0f), 1.0f},
        {"ClampAngleRad 6.0 [-1,1]", GeomUtils::ClampAngleRad(6.0f, -1.0f, 1.0f), 6.0f - GeomUtils::TWO_PI},
        {"ClampAngleRad -3 [-1,1]", GeomUtils::ClampAngleRad(-3.0f, -1.0f, 1.0f), -1.0f},
        {"ClampAngleRad inside", GeomUtils::ClampAngleRad(0.5f, -1.0f, 1.0f), 0.5f},
        {"ClampAngleDeg 350 [-45,45]", GeomUtils::ClampAngleDeg(350.0f, -45.0f, 45.0f), -10.0f},
        {"ClampAngleDeg 5 [10,80]", GeomUtils::ClampAngleDeg(5.0f, 10.0f, 80.0f), 10.0f},
        {"ClampAngleDeg -350 [-45,45]", GeomUtils::ClampAngleDeg(-350.0f, -45.0f, 45.0f), 10.0f},
        {"ClampAngleDeg 200 [10,80]", GeomUtils::ClampAngleDeg(200.0f, 10.0f, 80.0f), 80.0f},
    };
    // The tolerance is absolute, so rows that expect 0 work like the others.
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, kTol) << c.what;
}

TEST(GeomUtils, HalfTurnDifferenceSignFollowsWrappedOrder) {
    EXPECT_NEAR(GeomUtils::DifferenceBetweenAnglesRad(0.0f, kPi), kPi, kTol);
    EXPECT_NEAR(GeomUtils::DifferenceBetweenAnglesDeg(0.0f, 180.0f), 180.0f, kTol);
    // Wrapped, the angles are 180 and 0. Their gap is not greater than half a turn, so neither
    // shift applies and 0 - 180 stays negative.
    EXPECT_NEAR(GeomUtils::DifferenceBetweenAnglesDeg(180.0f, 0.0f), -180.0f, kTol);
}

TEST(GeomUtils, IsAngleInRangeSeams) {
    struct Case {
        float angle, min, max;
        bool want;
    };
    // 180 folds to -180, which is below the folded upper end -170, so it is inside 170..-170. The
    // range 170..190 folds to the same pair of ends, and so its own lower bound 170 is outside.
    const Case deg[] = {
        {175.0f, 170.0f, -170.0f, true},  {180.0f, 170.0f, -170.0f, true},
        {170.0f, 170.0f, -170.0f, false}, {-170.0f, 170.0f, -170.0f, false},
        {10.0f, 10.0f, 20.0f, true},      {20.0f, 10.0f, 20.0f, true},
        {21.0f, 10.0f, 20.0f, false},     {170.0f, 170.0f, 190.0f, false},
        {-200.0f, 150.0f, 170.0f, false},  // fmod keeps the sign: -200 (160) is not folded into range
    };
    for (const auto& c : deg) {
        EXPECT_EQ(GeomUtils::IsAngleInRangeDeg(c.angle, c.min, c.max), c.want)
            << c.angle << " in " << c.min << ".." << c.max;
    }
    EXPECT_TRUE(GeomUtils::IsAngleInRangeRad(3.1f, 3.0f, -3.0f));
    EXPECT_FALSE(GeomUtils::IsAngleInRangeRad(0.0f, 3.0f, -3.0f));
    EXPECT_TRUE(GeomUtils::IsAngleInRangeRad(0.5f, 0.0f, 1.0f));
}

using Engine::Vector2;
using Engine::Vector4;

TEST(Intersections2D, ClosestPoints) {
    EXPECT_EQ(Intersections2D::ClosestPointOnSegment({5, 5}, {0, 0}, {10, 0}), Vector2(5, 0));
    EXPECT_EQ(Intersections2D::ClosestPointOnSegment({-5, 5}, {0, 0}, {10, 0}), Vector2(0, 0));
    EXPECT_EQ(Intersections2D::ClosestPointOnSegment({15, 5}, {0, 0}, {10, 0}), Vector2(10, 0));
    // The same point as in the segment case before it, but the line has no ends, so x runs on to
    // 15.
    EXPECT_EQ(Intersections2D::ClosestPointOnLine({0, 0}, {10, 0}, {15, 5}), Vector2(15, 0));
    EXPECT_EQ(Intersections2D::ClosestPointOnCircle({1, 1}, 2.0f, {1, 5}), Vector2(1, 3));
    // Degenerate directions normalise to zero.
    EXPECT_EQ(Intersections2D::ClosestPointOnSegment({5, 5}, {1, 1}, {1, 1}), Vector2(1, 1));
    // At the centre there is no direction to follow, so the result is the centre and not a point
    // on the circle.
    EXPECT_EQ(Intersections2D::ClosestPointOnCircle({1, 1}, 2.0f, {1, 1}), Vector2(1, 1));
}

TEST(Intersections2D, RayAndSegments) {
    float dist = -7.0f;
    EXPECT_FALSE(Intersections2D::RayVsSegment({0, 0}, {1, 0}, {0, 1}, {5, 1}, dist));
    // This has to be checked before the first hit, since later calls overwrite dist.
    EXPECT_EQ(dist, -7.0f);  // parallel: untouched
    // Here den = -2, u = 0.5 and t = 3: the ray meets the middle of the segment three direction
    // lengths away.
    EXPECT_TRUE(Intersections2D::RayVsSegment({0, 0}, {1, 0}, {3, -1}, {3, 1}, dist));
    EXPECT_FLOAT_EQ(dist, 3.0f);
    EXPECT_TRUE(Intersections2D::RayVsSegment({0, 0}, {1, 0}, {3, 0}, {3, 1}, dist));  // at an end
    // The same segment with the ray reversed gives t = -3, which is rejected as behind the start.
    EXPECT_FALSE(Intersections2D::RayVsSegment({0, 0}, {-1, 0}, {3, -1}, {3, 1}, dist));

    Vector2 p(-1, -1);
    // The shared end has t = 1 on the first segment and u = 0 on the second, both inclusive
    // limits.
    EXPECT_TRUE(Intersections2D::SegmentVsSegment({0, 0}, {2, 2}, {2, 2}, {4, 0}, p));
    EXPECT_EQ(p, Vector2(2, 2));
    p = Vector2(-1, -1);
    EXPECT_FALSE(Intersections2D::SegmentVsSegment({0, 0}, {2, 0}, {0, 1}, {2, 1}, p));
    EXPECT_EQ(p, Vector2(-1, -1));

    // The crossing is at t = 5, well past lineEnd, because the first pair of points only gives the
    // line's direction.
    EXPECT_TRUE(Intersections2D::LineSegmentIntersection({0, 0}, {1, 0}, {5, -1}, {5, 1}, p));
    EXPECT_EQ(p, Vector2(5, 0));
    EXPECT_FALSE(Intersections2D::LineSegmentIntersection({0, 0}, {1, 0}, {5, 1}, {5, 2}, p));
    EXPECT_TRUE(Intersections2D::SegmentVsLine({5, -1}, {5, 1}, {0, 0}, {1, 0}, p));
    EXPECT_EQ(p, Vector2(5, 0));
    EXPECT_FALSE(Intersections2D::SegmentVsLine({5, 1}, {5, 2}, {0, 0}, {1, 0}, p));
    EXPECT_TRUE(Intersections2D::LineVsLine({0, 0}, {1, 1}, {0, 2}, {1, 1}, p));
    EXPECT_NEAR(p.x, 1.0f, kTol);
    EXPECT_NEAR(p.y, 1.0f, kTol);
    // Parallel lines: det = 1 * -1 - (-1 * 1) = 0.
    EXPECT_FALSE(Intersections2D::LineVsLine({0, 0}, {1, 1}, {0, 1}, {1, 2}, p));
}

TEST(Intersections2D, Circles) {
    EXPECT_TRUE(Intersections2D::RayVsCircle({0, 0}, {1, 0}, {5, 0.5f}, 1.0f));
    EXPECT_FALSE(Intersections2D::RayVsCircle({0, 0}, {-1, 0}, {5, 0}, 1.0f));  // behind
    // The centre lies exactly sideways from the start, so p is 0 and the squared distance 0.25 is
    // within the radius.
    EXPECT_TRUE(Intersections2D::RayVsCircle({5, 0}, {-1, 0}, {5, 0.5f}, 1.0f));  // starts inside
    EXPECT_FALSE(Intersections2D::RayVsCircle({0, 0}, {1, 0}, {5, 2}, 1.0f));

    Vector2 p(-9, -9);
    // With a = 16, b = 0 and c = -4 the roots are -0.5 and 0.5. Only the second lies on the
    // segment.
    EXPECT_TRUE(Intersections2D::SegmentVsCircle({0, 0}, {4, 0}, {0, 0}, 2.0f, p));
    EXPECT_EQ(p, Vector2(2, 0));  // from the centre outwards: the exit point
    EXPECT_TRUE(Intersections2D::SegmentVsCircle({-4, 0}, {4, 0}, {0, 0}, 2.0f, p));
    EXPECT_EQ(p, Vector2(-2, 0));  // the entry point first
    EXPECT_TRUE(Intersections2D::SegmentVsCircle({-4, 2}, {4, 2}, {0, 0}, 2.0f, p));
    EXPECT_EQ(p, Vector2(0, 2));  // tangent
    p = Vector2(-9, -9);
    // The roots are -0.5 and 1.5, so the outline is crossed only beyond the two ends.
    EXPECT_FALSE(Intersections2D::SegmentVsCircle({-1, 0}, {1, 0}, {0, 0}, 2.0f, p));  // wholly inside
    // Zero length makes both roots 0/0. A NaN fails every range comparison, so the result is false
    // without a separate check.
    EXPECT_FALSE(Intersections2D::SegmentVsCircle({1, 1}, {1, 1}, {0, 0}, 2.0f, p));   // zero length
    EXPECT_EQ(p, Vector2(-9, -9));

    EXPECT_TRUE(Intersections2D::CircleVsCircle(0, 0, 1, 2, 0, 1));  // touching
    EXPECT_FALSE(Intersections2D::CircleVsCircle(0, 0, 1, 2.01f, 0, 1));
}

TEST(Intersections2D, CircleInsideBoxReportsCrossedSidesOnly) {
    Vector4 overlap(0, 0, 0, 0);
    EXPECT_TRUE(Intersections2D::IsCircleInsideAABB({0, 0}, 1.0f, {0, 0}, {1, 1}, overlap));  // touching walls
    // The 7s mark the bottom and right components, which this circle does not cross and which must
    // therefore stay as they are.
    overlap = Vector4(0, 7, 7, 0);
    // The circle reaches x = -5.5 and y = 5.25 against walls at -5 and 5, hence 0.5 on the left
    // and 0.25 at the top.
    EXPECT_FALSE(Intersections2D::IsCircleInsideAABB({-4.5f, 4.25f}, 1.0f, {0, 0}, {5, 5}, overlap));
    EXPECT_FLOAT_EQ(overlap.x, 0.5f);
    EXPECT_FLOAT_EQ(overlap.w, 0.25f);
    EXPECT_EQ(overlap.y, 7.0f);
    EXPECT_EQ(overlap.z, 7.0f);
}

}  // namespace
}  // namespace Framework::Math

namespace Framework::Math {
namespace {

TEST(GeomUtils, SmoothDampingTakesTheShortWayRound) {
    float v = 0.0f;
    float a = 6.2f;
    // The target is expressed anew relative to a on each step, so the motion continues smoothly
    // once a passes a full turn. It climbs about 0.183 from 6.2 instead of falling by 6.1.
    for (int i = 0; i < 120; ++i) a = GeomUtils::SmoothDampingAngleRad(a, 0.1f, v, 0.1f, 1e30f, 1.0f / 60.0f);
    EXPECT_NEAR(a, 0.1f + GeomUtils::TWO_PI, 1e-3f);  // not wrapped, and never through pi
}

}  // namespace
}  // namespace Framework::Math
