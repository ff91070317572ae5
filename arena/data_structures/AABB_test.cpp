/*
 * Checks the box against hand-worked edges: growth circle by circle, answers on an empty box,
 * behaviour exactly on an edge, and the moves and conversions, plus the starting values of a
 * render point. The expected edges are exactly representable floats, which is why plain equality
 * works on them.
 */
#include "arena/data_structures/AABB.h"

#include <gtest/gtest.h>

#include "arena/data_structures/RenderPoint.h"

namespace DataStructures {
namespace {

TEST(AABB, GrowsAroundCircles) {
    AABB box;
    EXPECT_TRUE(box.Empty);
    box.Add(0.0f, 0.0f, 5.0f);
    EXPECT_EQ((std::vector<float>{box.Left, box.Right, box.Top, box.Bottom}),
              (std::vector<float>{-5.0f, 5.0f, 5.0f, -5.0f}));
    box.Add(0.0f, 0.0f, 20.0f);  // one horizontal and one vertical edge per call
    // Left moves to -20, so the else branch for Right is skipped and it stays at 5; Top moves to
    // 20 and Bottom stays at -5 in the same way.
    EXPECT_EQ((std::vector<float>{box.Left, box.Right, box.Top, box.Bottom}),
              (std::vector<float>{-20.0f, 5.0f, 20.0f, -5.0f}));

    box.Clear();
    box.Add(100.0f, 100.0f, 1.0f);  // old edges discarded
    EXPECT_EQ(box.Left, 99.0f);
    EXPECT_EQ(box.Bottom, 99.0f);

    AABB chain;  // same radius after the first: the exact union
    // The point at -10 gives Left -12 and Bottom -5 - 2 = -7, the one at 10 gives Right 12 and Top
    // 7; the last lies within and moves nothing.
    for (float x : {0.0f, 10.0f, -10.0f, 3.0f}) chain.Add(x, x * 0.5f, 2.0f);
    EXPECT_EQ(chain.Left, -12.0f);
    EXPECT_EQ(chain.Right, 12.0f);
    EXPECT_EQ(chain.Top, 7.0f);
    EXPECT_EQ(chain.Bottom, -7.0f);
}

TEST(AABB, EmptyBoxAnswersFalse) {
    AABB empty;
    AABB other;
    other.Set(-100.0f, 100.0f, -100.0f, 100.0f);
    EXPECT_FALSE(empty.IsPointInside(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(empty.IsPointCrossEdgeOrOutside(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(empty.Intersect(other, 1000.0f));
    EXPECT_TRUE(other.Intersect(empty, 0.0f));  // the other's Empty is not looked at
}

TEST(AABB, PointAndBoxTestsIncludeEdges) {
    AABB box;
    box.Set(0.0f, 10.0f, 0.0f, 10.0f);
    struct Case {
        float x, y, r;
        bool inside, crosses;
    };
    // At radius 5 the circle just fits and at 5.1 it sticks out; from x = -1 a radius of 1 reaches
    // Left exactly, from -1.1 it falls 0.1 short.
    const Case cases[] = {
        {5.0f, 5.0f, 5.0f, true, true},   {5.0f, 5.0f, 5.1f, false, true}, {-1.0f, 5.0f, 1.0f, false, true},
        {-1.1f, 5.0f, 1.0f, false, false}, {10.0f, 10.0f, 0.0f, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.IsPointInside(c.x, c.y, c.r), c.inside) << c.x << "," << c.y << " r" << c.r;
        EXPECT_EQ(box.IsPointCrossEdgeOrOutside(c.x, c.y, c.r), c.crosses) << c.x << "," << c.y << " r" << c.r;
    }
    AABB touching;
    touching.Set(10.0f, 20.0f, 0.0f, 10.0f);
    EXPECT_FALSE(box.Intersect(touching, 0.0f));  // strict
    EXPECT_TRUE(box.Intersect(touching, 0.01f));
}

TEST(AABB, TransformsAndConversions) {
    AABB box;
    box.Set(-2.0f, 4.0f, -1.0f, 3.0f);
    EXPECT_EQ(box.Center(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(box.Size(), Engine::Vector2(6.0f, 4.0f));
    const Engine::Bounds b = box.ToBounds(1.0f);
    EXPECT_EQ(b.center, Engine::Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(b.size(), Engine::Vector3(8.0f, 6.0f, 0.0f));
    // The edges go to -1, 5, 2 and -2 for Left, Right, Top and Bottom, and then each moves outward
    // by 0.5.
    box.Translate(1.0f, -1.0f);
    box.Expand(0.5f);
    EXPECT_EQ(box.LeftTop(), Engine::Vector2(-1.5f, 2.5f));
    EXPECT_EQ(box.RightBottom(), Engine::Vector2(5.5f, -2.5f));
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(box.IsPointInside(box.GetRandomPointInside(0.5f), 0.5f));
}

TEST(RenderPoint, StartsWhiteAndOpaque) {
    RenderPoint p;
    EXPECT_EQ(p.alpha, 1.0f);
    EXPECT_TRUE(p.justAdded);
    EXPECT_EQ(p.color, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(p.fadedColor, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    p.renderRadius = 3.0f;
    p.animatedScale = 0.5f;
    EXPECT_EQ(p.Radius(), 1.5f);
}

}  // namespace
}  // namespace DataStructures
