/*
 * Pins the numbers that Rect, Bounds, Plane and the frustum helpers must produce, using shapes
 * small enough to work out by hand. Each test builds its own values and shares no state, so their
 * order does not matter. Ray distances and the plane offsets taken from a matrix are compared with
 * a tolerance, because rounding can enter there.
 */
#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(Rect, AccessorsFollowXMinYMinWidthHeight) {
    const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4.0f));
    Rect s = r;
    s.SetXMin(0);  // keeps xMax
    EXPECT_EQ(s, Rect(0, 2, 4, 4));
    s.SetCenter({0, 0});
    EXPECT_EQ(s, Rect(-2, -2, 4, 4));
    const Rect inverted(10, 0, -10, 10);  // kept as given
    EXPECT_EQ(inverted.xMax(), 0.0f);
    EXPECT_EQ(inverted.center(), Vector2(5, 5));
}

TEST(Rect, ContainsIsHalfOpenSoTilesShareNoPoint) {
    const Rect left(0, 0, 10, 10), right(10, 0, 10, 10);
    struct Case {
        Vector2 p;
        bool inLeft, inRight;
    };
    // The point (10, 5) lies on the shared edge and belongs to the right tile only. NaN fails
    // every ordered comparison, so it is in neither.
    const Case cases[] = {
        {{0, 0}, true, false},      {{10, 5}, false, true},   {{5, 10}, false, false},
        {{9.999f, 9.999f}, true, false}, {{-0.001f, 5}, false, false}, {{20, 5}, false, false},
        {{std::numeric_limits<float>::quiet_NaN(), 5}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(left.Contains(c.p), c.inLeft);
        EXPECT_EQ(right.Contains(c.p), c.inRight);
    }
    const Rect inverted(10, 10, -10, -10);
    EXPECT_FALSE(inverted.Contains({5, 5}));
    // With the flag the negative size is read as the span 0..10, still closed at the low end and
    // open at the high one: 0 is in, 10 is out.
    EXPECT_TRUE(inverted.Contains({5, 5}, true));
    EXPECT_TRUE(inverted.Contains({0, 0}, true));
    EXPECT_FALSE(inverted.Contains({10, 10}, true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));  // touching edge
    EXPECT_TRUE(a.Overlaps({2, 2, 1, 1}));    // inside
    EXPECT_FALSE(a.Overlaps({20, 20, 1, 1}));
    const Rect inverted(15, 15, -10, -10);  // covers 5..15
    EXPECT_FALSE(a.Overlaps(inverted));
    EXPECT_TRUE(a.Overlaps(inverted, true));
}

TEST(Bounds, DefaultIsAZeroBoxAtTheOriginThatEncapsulateGrows) {
    Bounds b;
    EXPECT_EQ(b.center, Vector3::Zero());
    EXPECT_EQ(b.size(), Vector3::Zero());
    // The origin stays inside, since the default box already holds that point: x spans 0..2 and z
    // spans -2..0.
    b.Encapsulate(Vector3{2, 4, -2});
    EXPECT_EQ(b.min(), Vector3(0, 0, -2));
    EXPECT_EQ(b.max(), Vector3(2, 4, 0));
    EXPECT_EQ(b.center, Vector3(1, 2, -1));
    EXPECT_EQ(b.size(), Vector3(2, 4, 2));
    // The amount is split between both sides, so max y goes from 4 to 4.5, which the last check
    // here relies on.
    b.Expand(1.0f);  // size += 1
    EXPECT_EQ(b.size(), Vector3(3, 5, 3));
    EXPECT_EQ(b.center, Vector3(1, 2, -1));
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(11, 4.5f, 1));
}

TEST(Bounds, ContainsAndIntersectsIncludeFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({2.5f, 0, 0}, {0.9f, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
}

TEST(Plane, SignedDistanceAndRaycast) {
    const Plane p({0, 2, 0}, Vector3{0, 5, 0});
    EXPECT_EQ(p.normal, Vector3(0, 1, 0));
    EXPECT_EQ(p.distance, -5.0f);
    EXPECT_EQ(p.GetDistanceToPoint({1, 7, 1}), 2.0f);
    EXPECT_EQ(p.GetDistanceToPoint({0, 3, 0}), -2.0f);
    EXPECT_TRUE(p.GetSide({0, 6, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({3, 9, 4}), Vector3(3, 5, 4));

    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // Distances are in world units because Ray normalises its direction: (0, -2, 0) still gives 5,
    // not 2.5. The slanted ray drops 5 at 45 degrees, so it travels 5 * sqrt(2).
    const Case cases[] = {
        {"down onto it", Ray({0, 10, 0}, {0, -2, 0}), true, 5.0f},
        {"slanted", Ray({0, 10, 0}, {1, -1, 0}), true, 7.0710678f},
        {"parallel", Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},
        {"behind", Ray({0, 10, 0}, {0, 1, 0}), false, -5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no case expects, so the misses also prove that Raycast writes enter:
        // 0 when parallel, negative when the plane lies behind.
        float enter = 123.0f;
        EXPECT_EQ(p.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 3}).direction, Vector3(0, 0, 1));
    const Plane tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(tri.normal, Vector3(0, 0, 1));
}

TEST(Geometry, FrustumPlanesFromAnOrthographicCamera) {
    // No view matrix is applied, so the camera sits at the origin looking along -z. Normals point
    // inwards: at z = -0.1 the near plane gives 0.1 - 0.1 = 0, and deeper points are positive.
    const auto planes = Geometry::CalculateFrustumPlanes(Matrix4x4::Ortho(-10, 10, -5, 5, 0.1f, 100));
    struct Case {
        const char* name;
        Vector3 normal;
        float distance;
    };
    const Case want[] = {
        {"left", {1, 0, 0}, 10},  {"right", {-1, 0, 0}, 10}, {"bottom", {0, 1, 0}, 5},
        {"top", {0, -1, 0}, 5},   {"near", {0, 0, -1}, -0.1f}, {"far", {0, 0, 1}, 100},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_TRUE(Vector3::Approximately(planes[static_cast<std::size_t>(i)].normal, want[i].normal));
        EXPECT_NEAR(planes[static_cast<std::size_t>(i)].distance, want[i].distance, 1e-4f);
    }
    EXPECT_TRUE(Geometry::TestPlanesAABB(planes, Bounds({0, 0, -50}, {1, 1, 1})));
    EXPECT_TRUE(Geometry::TestPlanesAABB(planes, Bounds({10.4f, 0, -50}, {1, 1, 1})));  // straddles the edge
    // The centre is at -20 + 10 = -10 from the right plane, far more than the half size of 0.5.
    EXPECT_FALSE(Geometry::TestPlanesAABB(planes, Bounds({20, 0, -50}, {1, 1, 1})));
    EXPECT_FALSE(Geometry::TestPlanesAABB(planes, Bounds({0, 0, 5}, {1, 1, 1})));  // behind the camera
}

}  // namespace
}  // namespace Engine
