#include "arena/world/CirclesPacker.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"

namespace Packing {
namespace {

using Engine::Vector2;

struct CircleSpec {
    float x, y, r;
};

// Steps the routine until it ends; returns how many steps it took.
int RunToEnd(Engine::Routine& routine, int limit = 1000) {
    int steps = 0;
    while (steps < limit) {
        ++steps;
        if (!routine.MoveNext()) break;
    }
    return steps;
}

class CirclesPackerTest : public Engine::Testing::EngineTest {
protected:
    std::vector<std::unique_ptr<PackedCircle>> owned;

    std::vector<PackedCircle*> Make(const std::vector<CircleSpec>& specs) {
        std::vector<PackedCircle*> out;
        for (const CircleSpec& s : specs) {
            owned.push_back(std::make_unique<PackedCircle>(Vector2(s.x, s.y), s.r));
            out.push_back(owned.back().get());
        }
        return out;
    }
};

// The 14 start places of a fresh game: the player, 3 large, 5 medium and 5
// small bots, radius lerp(30, 2000, length / 350), scattered over (3500 - r) x 0.92.
std::vector<CircleSpec> DefaultBands(float& maxRadius) {
    Framework::Utils::RandomHelper::SetSeed(1234);
    const float lengths[] = {5, 180, 180, 180, 85, 95, 105, 115, 122, 44, 44, 44, 44, 44};
    std::vector<CircleSpec> specs;
    maxRadius = -FLT_MAX;
    for (float length : lengths) {
        const float r = Engine::Mathf::Lerp(30.0f, 2000.0f, length / 350.0f);
        const float s = (3500.0f - r) * 0.92f;
        const Vector2 p = Framework::Utils::RandomHelper::PointInRect(-s, -s, s, s);
        specs.push_back({p.x, p.y, r});
        maxRadius = Engine::Mathf::Max(maxRadius, r);
    }
    return specs;
}

TEST_F(CirclesPackerTest, PackingCases) {
    enum class Params { Any, Loose, Tight };
    struct Case {
        std::string name;
        std::vector<CircleSpec> circles;
        float zoneHalfSize;
        float maxRadius;
        int budget;
        int minSteps, maxSteps;         // MoveNext calls until it reports the end
        std::vector<Vector2> expected;  // final positions; none: only kept inside the zone
        Params params;
    };
    const float diag = 10.0f * 0.70710677f;
    float bandsMaxRadius = 0.0f;
    const std::vector<CircleSpec> bands = DefaultBands(bandsMaxRadius);
    const Case cases[] = {
        // Loose: done below (100 + 100) x 0.05 = 10; the zone push of 5 ends it after one iteration.
        {"single circle, zone only", {{95.0f, 0.0f, 10.0f}}, 100.0f, 10.0f, 20, 2, 2, {{90.0f, 0.0f}}, Params::Loose},
        // Zero direction, yet 2 x 20 x f of overlap every iteration: the whole budget of 5.
        {"coincident pair", {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}}, 100.0f, 10.0f, 5, 6, 6,
         {{0.0f, 0.0f}, {0.0f, 0.0f}}, Params::Loose},
        // Wider than the zone: the left and bottom overshoots win (pushed right and up).
        {"wider than the zone", {{0.0f, 0.0f, 20.0f}}, 10.0f, 20.0f, 1, 2, 2, {{diag, diag}}, Params::Tight},
        {"budget of 0", {{0.0f, 0.0f, 10.0f}, {5.0f, 0.0f, 10.0f}, {200.0f, 0.0f, 10.0f}}, 100.0f, 10.0f, 0, 1, 1,
         {{0.0f, 0.0f}, {5.0f, 0.0f}, {200.0f, 0.0f}}, Params::Loose},
        // Area 29,559 against 0.75 x 40,000; then 30,172: tight, done below 98 x 0.5.
        {"loose just below three quarters", {{0.0f, 0.0f, 97.0f}}, 100.0f, 97.0f, 20, 2, 2, {{0.0f, 0.0f}},
         Params::Loose},
        {"tight from three quarters", {{0.0f, 0.0f, 98.0f}}, 100.0f, 98.0f, 20, 2, 2, {{0.0f, 0.0f}}, Params::Tight},
        {"default bands", bands, 3500.0f * 0.91f, bandsMaxRadius, 20, 2, 21, {}, Params::Loose},
        // No circles: the largest radius is still the lowest float; nothing is made.
        {"no circles", {}, 100.0f, -FLT_MAX, 20, 1, 1, {}, Params::Any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto zone = std::make_shared<PackZoneSquare>(c.zoneHalfSize, Vector2());
        if (c.params != Params::Any) {
            std::vector<PackedCircle*> probe = Make(c.circles);
            PackingRelaxation setUp(probe, zone, c.maxRadius, c.budget);
            ASSERT_TRUE(setUp.SetUp());
            EXPECT_EQ(setUp.MaxPushForceIterations(), c.params == Params::Loose ? 4 : 3);
        }
        std::vector<PackedCircle*> circles = Make(c.circles);
        Engine::Routine routine = CirclesPacker::Pack(circles, zone, c.maxRadius, c.budget);
        const int steps = RunToEnd(routine);
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
        for (std::size_t i = 0; i < circles.size(); ++i) {
            if (!c.expected.empty()) {
                EXPECT_NEAR(circles[i]->position.x, c.expected[i].x, 1e-4f) << "circle " << i;
                EXPECT_NEAR(circles[i]->position.y, c.expected[i].y, 1e-4f) << "circle " << i;
            } else {
                EXPECT_TRUE(Engine::Mathf::Abs(circles[i]->position.x) + circles[i]->radius <= c.zoneHalfSize + 1e-2f &&
                            Engine::Mathf::Abs(circles[i]->position.y) + circles[i]->radius <= c.zoneHalfSize + 1e-2f)
                    << "circle " << i << " at " << circles[i]->position.x << "," << circles[i]->position.y;
            }
            // The routine is over: no circle links to its dropped grid.
            EXPECT_EQ(circles[i]->SpatialCell(), nullptr) << "circle " << i;
        }
    }
    // With nothing to pack no grid is made.
    PackingRelaxation empty({}, std::make_shared<PackZoneSquare>(100.0f, Vector2()), -FLT_MAX, 20);
    EXPECT_FALSE(empty.SetUp());
    EXPECT_EQ(empty.Grid(), nullptr);
}

TEST_F(CirclesPackerTest, CoincidentPairCountsItsOverlapAndSharesEnergy) {
    std::vector<PackedCircle*> circles = Make({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 30.0f}});
    PackingRelaxation packing(circles, std::make_shared<PackZoneSquare>(1000.0f, Vector2()), 30.0f, 3);
    ASSERT_TRUE(packing.SetUp());
    packing.Iterate();
    // Each circle meets the other once: 2 x (40 - 0) x the strong factor 2.
    EXPECT_FLOAT_EQ(packing.AccumulatedPushForce(), 160.0f);
    // The second meeting (b against a) writes last: b takes k = 30 / 40.
    EXPECT_FLOAT_EQ(circles[0]->energy, 0.25f);
    EXPECT_FLOAT_EQ(circles[1]->energy, 0.75f);
    EXPECT_EQ(circles[0]->position, Vector2());
}

TEST_F(CirclesPackerTest, PairPushUsesBothEnergiesFromBeforeThePair) {
    PackedCircle a({0.0f, 0.0f}, 10.0f);
    PackedCircle b({10.0f, 0.0f}, 30.0f);
    a.energy = 0.5f;
    b.energy = 0.25f;
    float overlap = 0.0f;
    ASSERT_TRUE(PackingRelaxation::PushPair(a, b, 1.0f, overlap));
    // rs = 40, dist = 10, u = (-1, 0), k = 0.25.
    EXPECT_FLOAT_EQ(overlap, 30.0f);
    EXPECT_FLOAT_EQ(a.position.x, -30.0f * (0.25f + 0.25f));
    EXPECT_FLOAT_EQ(b.position.x, 10.0f + 30.0f * (0.75f + 0.5f));
    EXPECT_FLOAT_EQ(a.energy, 0.25f);
    EXPECT_FLOAT_EQ(b.energy, 0.75f);

    // Closer than 0.001: the raw difference is the direction, so the push is tiny, not unit-sized.
    PackedCircle c({0.0f, 0.0f}, 10.0f);
    PackedCircle d({0.0005f, 0.0f}, 10.0f);
    ASSERT_TRUE(PackingRelaxation::PushPair(c, d, 1.0f, overlap));
    EXPECT_NEAR(c.position.x, -0.0005f * (20.0f - 0.0005f) * 0.5f, 1e-6f);

    // Touching exactly is not an overlap.
    PackedCircle e({0.0f, 0.0f}, 10.0f);
    PackedCircle f({20.0f, 0.0f}, 10.0f);
    EXPECT_FALSE(PackingRelaxation::PushPair(e, f, 1.0f, overlap));
}

TEST_F(CirclesPackerTest, LooseAndTightParameters) {
    struct Case {
        float radius;  // one circle in a zone of half size 100: area 40000, loose below 30000
        bool loose;
    };
    const Case cases[] = {{97.0f, true}, {98.0f, false}, {10.0f, true}};
    for (const Case& c : cases) {
        std::vector<PackedCircle*> circles = Make({{0.0f, 0.0f, c.radius}});
        PackingRelaxation packing(circles, std::make_shared<PackZoneSquare>(100.0f, Vector2()), c.radius, 20);
        ASSERT_TRUE(packing.SetUp()) << c.radius;
        EXPECT_EQ(packing.MaxPushForceIterations(), c.loose ? 4 : 3) << c.radius;
        EXPECT_EQ(packing.PushFactorMin(), c.loose ? 1.0f : 0.5f) << c.radius;
        EXPECT_EQ(packing.PushFactorMax(), c.loose ? 2.0f : 1.0f) << c.radius;
        EXPECT_FLOAT_EQ(packing.CompleteForceApproximated(), c.loose ? 10.0f : c.radius * 0.5f) << c.radius;
        // The strong factor serves the first maxPushForceIterations + 1 iterations.
        for (int i = 0; i <= packing.MaxPushForceIterations(); ++i) {
            EXPECT_EQ(packing.PushFactor(), packing.PushFactorMax()) << c.radius << " iteration " << i;
            packing.Advance();
        }
        EXPECT_EQ(packing.PushFactor(), packing.PushFactorMin()) << c.radius;
    }
}

TEST_F(CirclesPackerTest, GridCellsFromZoneAndLargestRadius) {
    struct Case {
        float half, maxRadius;
        int n;
        float cell;
    };
    // Cell = min(half size, 2 x largest radius).
    const Case cases[] = {{100.0f, 10.0f, 4, 20.0f}, {100.0f, 80.0f, 9, 100.0f}};
    for (const Case& c : cases) {
        std::vector<CircleSpec> specs(static_cast<std::size_t>(c.n), CircleSpec{0.0f, 0.0f, 1.0f});
        std::vector<PackedCircle*> circles = Make(specs);
        PackingRelaxation packing(circles, std::make_shared<PackZoneSquare>(c.half, Vector2()), c.maxRadius, 1);
        ASSERT_TRUE(packing.SetUp());
        ASSERT_NE(packing.Grid(), nullptr);
        EXPECT_EQ(packing.Grid()->CellWidth(), c.cell) << c.maxRadius;
        EXPECT_EQ(packing.Grid()->CellHeight(), c.cell) << c.maxRadius;
        EXPECT_NE(circles[0]->SpatialCell(), nullptr);
    }
}

TEST_F(CirclesPackerTest, DroppedRoutineTakesItsCirclesOutOfItsGrid) {
    std::vector<PackedCircle*> circles = Make({{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}});
    {
        Engine::Routine routine =
            CirclesPacker::Pack(circles, std::make_shared<PackZoneSquare>(100.0f, Vector2()), 10.0f, 20);
        ASSERT_TRUE(routine.MoveNext());
        EXPECT_NE(circles[0]->SpatialCell(), nullptr);
    }
    EXPECT_EQ(circles[0]->SpatialCell(), nullptr);
    EXPECT_EQ(circles[1]->SpatialCell(), nullptr);
}

TEST(PackZones, SquareOverlap) {
    struct Case {
        float x, y, r;
        bool overlaps;
        Vector2 push;
        float overlap;
    };
    const float d = 5.0f * 0.70710677f;
    // Zone of half size 10 at (0, 0).
    const Case cases[] = {
        {0.0f, 0.0f, 5.0f, false, {}, 0.0f},
        {8.0f, 0.0f, 5.0f, true, {-3.0f, 0.0f}, 3.0f},
        {-8.0f, 0.0f, 5.0f, true, {3.0f, 0.0f}, 3.0f},
        {0.0f, 9.0f, 5.0f, true, {0.0f, -4.0f}, 4.0f},
        // A corner: along (dx, dy) by the larger overshoot, not the vector sum.
        {-10.0f, -8.0f, 5.0f, true, {5.0f * 0.8574929f, 3.0f * 0.8574929f}, 5.0f},
        {10.0f, 10.0f, 5.0f, true, {-d, -d}, 5.0f},
        // Wider than the zone: left and bottom win.
        {0.0f, 0.0f, 15.0f, true, {d, d}, 5.0f},
        {5.0f, 0.0f, 5.0f, false, {}, 0.0f},  // touching the edge is inside
    };
    PackZoneSquare zone(10.0f, Vector2());
    for (const Case& c : cases) {
        PackedCircle circle({c.x, c.y}, c.r);
        Vector2 push(99.0f, 99.0f);
        float overlap = 99.0f;
        EXPECT_EQ(zone.CheckOverlap(circle, push, overlap), c.overlaps) << c.x << "," << c.y << " r " << c.r;
        if (!c.overlaps) {
            EXPECT_EQ(push, Vector2(99.0f, 99.0f)) << "nothing written";
            continue;
        }
        EXPECT_NEAR(push.x, c.push.x, 1e-4f) << c.x << "," << c.y << " r " << c.r;
        EXPECT_NEAR(push.y, c.push.y, 1e-4f) << c.x << "," << c.y << " r " << c.r;
        EXPECT_FLOAT_EQ(overlap, c.overlap) << c.x << "," << c.y << " r " << c.r;
    }
    EXPECT_EQ(zone.Left(), -10.0f);
    EXPECT_EQ(zone.Bottom(), -10.0f);
    EXPECT_EQ(zone.ZoneSquare(), 400.0f);
}

TEST(PackZones, CircleOverlapAndArea) {
    PackZoneCircle zone(10.0f, Vector2(1.0f, 0.0f));
    PackedCircle inside({1.0f, 0.0f}, 5.0f);
    PackedCircle out({9.0f, 0.0f}, 5.0f);
    Vector2 push;
    float overlap = 0.0f;
    EXPECT_FALSE(zone.CheckOverlap(inside, push, overlap));
    ASSERT_TRUE(zone.CheckOverlap(out, push, overlap));
    EXPECT_FLOAT_EQ(overlap, 3.0f);
    EXPECT_NEAR(push.x, -3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(zone.ZoneSquare(), 100.0f * 3.1415927f);
    EXPECT_EQ(zone.Left(), -9.0f);
}

TEST(PackZones, SquareRandomPointIgnoresTheInset) {
    Framework::Utils::RandomHelper::SetSeed(7);
    PackZoneSquare zone(10.0f, Vector2(100.0f, 0.0f));
    bool nearEdge = false;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 p = zone.GetRandomPointInside(9.0f);
        ASSERT_TRUE(p.x >= 90.0f && p.x <= 110.0f && p.y >= -10.0f && p.y <= 10.0f) << p.x << "," << p.y;
        // An inset of 9 would keep every point within 1 of the centre.
        if (Engine::Mathf::Abs(p.x - 100.0f) > 5.0f) nearEdge = true;
    }
    EXPECT_TRUE(nearEdge);
}

TEST(PackedCircleTest, RandomPointInsideKeepsTheInset) {
    Framework::Utils::RandomHelper::SetSeed(3);
    PackedCircle circle({50.0f, -20.0f}, 10.0f);
    for (int i = 0; i < 500; ++i) {
        const Vector2 p = circle.GetRandomPointInside(4.0f);
        EXPECT_LE((p - circle.position).Magnitude(), 6.0f + 1e-4f) << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace Packing
