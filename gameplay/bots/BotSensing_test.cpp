/*
 * Tests the sensor that turns walls and snake bodies around a head into distances in a ring of
 * angular sectors, and the caster that gathers nearby body points for it. A field helper files
 * fake snakes in a grid, a refresh casts around one head and writes sectors, and the tests read
 * them by index. With 64 sectors one spans 0.098 rad; sector 0 points along +x, 16 along +y and 32
 * along -x. The caster holds its results until they are disposed, and casting again before that
 * throws. All sensors share one update index, so a refresh of one makes the sectors of another
 * stale.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/LogCapture.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/SnakeCollisionPointsCaster.h"

namespace Gameplay {
namespace {

using Arena::Testing::FakeSnake;
using Arena::Testing::FakeSnakeView;
using Engine::Vector2;
using Sensor = AIObstaclesDistances;
using Type = AIObstaclesDistances::ObstacleType;

constexpr float kPi = 3.1415927f;

// Snakes filed in a grid as the world files them; every point counts as drawn.
class SnakesField {
public:
    SnakesField() : grid(-2000.0f, -2000.0f, 4000.0f, 4000.0f, 100.0f, 100.0f, 4) {}
    // The grid holds bare pointers to body points, so they are taken out while the snakes still
    // exist.
    ~SnakesField() {
        for (auto& s : snakes) {
            for (Arena::SnakePoint* p : s->body) grid.Remove(p);
        }
    }

    // Points run from the head backwards; each body point's previous position
    // lies one step further along the body, so it moves towards the head.
    FakeSnake& Add(std::vector<Vector2> points, float radius = 10.0f) {
        // Snakes and views live on the heap, so the references handed out by Add stay valid when a
        // later Add makes the vectors grow.
        snakes.push_back(std::make_unique<FakeSnake>());
        views.push_back(std::make_unique<FakeSnakeView>());
        FakeSnake& s = *snakes.back();
        std::vector<FakeSnake::PointSpec> spec;
        for (Vector2 p : points) spec.push_back({p.x, p.y, false});
        s.SetBody(spec);
        s.radius = radius;
        s.view = views.back().get();
        // The index is one past the last point, and points below it count as drawn. Three points
        // give 3, which covers indices 0 to 2; tests lower it to hide a tail.
        views.back()->smoothedLastSnakePointIndex = static_cast<int>(points.size());
        for (std::size_t i = 0; i < s.body.size(); ++i) {
            Arena::SnakePoint* p = s.body[i];
            if (i + 1 < s.body.size()) {
                p->SetPrevPos(s.body[i + 1]->Position());
            } else if (i > 0) {
                // The tail has no neighbour behind it, so its step is continued in a straight
                // line: a tail at (15, -28) after (15, -8) gets (15, -48). A lone point gets no
                // previous position here.
                p->SetPrevPos(p->Position() * 2.0f - s.body[i - 1]->Position());
            }
            if (i == 0 && s.body.size() > 1) {
                // The head looks away from the second point. For points at (50, 0) and (60, 0) the
                // difference is (-10, 0), which gives an angle of pi.
                const Vector2 d = p->Position() - s.body[1]->Position();
                p->SetHeadAngle(std::atan2(d.y, d.x));
            }
            // Filed last, once the point's position and history are set.
            grid.Add(p, p->posX, p->posY);
        }
        return s;
    }
    // A lone head looking along the given angle.
    FakeSnake& AddHead(Vector2 at, float angle = 0.0f, float radius = 10.0f) {
        // Add sets no angle for a single point, so it is given here afterwards.
        FakeSnake& s = Add({at}, radius);
        s.body[0]->SetHeadAngle(angle);
        return s;
    }
    FakeSnakeView& ViewOf(const FakeSnake& s) { return *static_cast<FakeSnakeView*>(s.view); }

    // Open and Walled differ in the last flag, which says whether there are walls at all. Both
    // results point at this field's grid and must not be used after the field is gone.
    Sensor::Surroundings Open() { return {&grid, Arena::GameMapType::Square, {}, 0.0f, false}; }
    Sensor::Surroundings Walled(Arena::GameMapType type, float radius) { return {&grid, type, {0, 0}, radius, true}; }

    // Declared first and so destroyed last, after the snakes and views.
    DataStructures::SpatialGrid grid;
    std::vector<std::unique_ptr<FakeSnake>> snakes;
    std::vector<std::unique_ptr<FakeSnakeView>> views;
};

// A straight body along y = yLine from x0 to x1, points every 5 units.
std::vector<Vector2> Line(float x0, float x1, float yLine) {
    // The head is at x0 and both ends are included: Line(100, 130, 0) gives seven points, with
    // index 3 at x = 115. The step's sign follows the direction, so a body can run either way.
    std::vector<Vector2> pts;
    const float step = x1 > x0 ? 5.0f : -5.0f;
    for (float x = x0; (step > 0 ? x <= x1 : x >= x1); x += step) pts.push_back({x, yLine});
    return pts;
}

// Lists the sectors written by the latest refresh, in rising index order. A band around angle 0
// therefore comes out as 0, 1, 63 and not as 63, 0, 1.
std::vector<int> WrittenSectors(const Sensor& sensor) {
    std::vector<int> out;
    for (int k = 0; k < sensor.NumSectors(); ++k) {
        if (!sensor.GetSectorAt(k).IsInfinityValue()) out.push_back(k);
    }
    return out;
}

// ----------------------------------------------------------------- sectors

TEST(ObstacleSensorSectors, AnglesMapToTheNearestSectorWithHalvesToEven) {
    Sensor sensor(64);
    const float size = sensor.SectorSizeRadians();
    struct Case {
        float angle;
        int sector;
    };
    // The angle is divided by the sector size, rounded and wrapped into 0 to 63. For 0.1 that is
    // 1.02, so 1; for -0.1 it is -1, so 63; 63.6 sizes round to 64, which wraps to 0; and 100 rad
    // is 1018.6 sizes, rounded to 1019, which leaves 59.
    const Case cases[] = {
        {0.0f, 0},          {0.1f, 1},          {-0.1f, 63},          {6.2831855f, 0},    {-6.2831855f, 0},
        {kPi, 32},          {3.0f * kPi, 32},   {-kPi / 2.0f, 48},    {63.6f * size, 0},  {63.4f * size, 63},
        {0.5f * size, 0},   {100.0f, 59},
    };
    for (const Case& c : cases) EXPECT_EQ(sensor.GetSectorIndexByAngle(c.angle), c.sector) << c.angle;
    // An exact half between two sectors picks the even one.
    Sensor four(4);
    // With four sectors the size is pi / 2, so these angles lie at 0.5 and 1.5 sizes. Rounding
    // halves upwards would give 1 for the first one.
    EXPECT_EQ(four.GetSectorIndexByAngle(kPi / 4.0f), 0);
    EXPECT_EQ(four.GetSectorIndexByAngle(3.0f * kPi / 4.0f), 2);
}

TEST(ObstacleSensorSectors, ANonFiniteAngleRaisesAnEmptyError) {
    Sensor sensor(64);
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        try {
            sensor.GetSectorIndexByAngle(bad);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "");
        }
    }
}

TEST(ObstacleSensorSectors, RangesRunAcrossTheSeamBothEndsIncluded) {
    Sensor sensor(64);
    struct Case {
        float from, to;
        std::vector<int> sectors;
    };
    // Both ends are first mapped to sectors: 6.1 is 62.1 sizes and 6.3 is 64.2, so the range runs
    // 62, 63 and over the seam to 0. In the reversed row the width of 0.2 is 2.04 sizes, which
    // gives sector 1 and two more.
    const Case cases[] = {
        {-0.1f, 0.1f, {63, 0, 1}},
        // Ends given the other way round still run upwards from the start.
        {0.1f, -0.1f, {1, 2, 3}},
        {kPi - 0.1f, kPi + 0.1f, {31, 32, 33}},
        {0.5f, 0.5f, {5}},
        {6.1f, 6.3f, {62, 63, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        sensor.ForEachSectorInRange(c.from, c.to, [&](Sensor::CircleSector& s) { got.push_back(s.Index()); });
        EXPECT_EQ(got, c.sectors) << c.from << " .. " << c.to;
    }
}

TEST(ObstacleSensorSectors, UntouchedSectorsReadClearAndGoStaleAfterAnyRefresh) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    Sensor first(64);
    Sensor second(64);
    first.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
    auto& writable = static_cast<Sensor::ICircleSector&>(first.GetSectorAt(5));
    // A sector counts as written only while its mark matches the shared update index, so a write
    // by hand has to set the mark as a refresh would.
    writable.SetUsedAtUpdate(Sensor::UpdateIndex());
    writable._Reset();
    writable._SetDistance(42.0f);
    writable.SetObstacleType(Type::SnakePart);
    writable._SetSnakeParticle(&me, {1, 2}, {0, 1});

    const auto& written = first.GetSectorAt(5);
    EXPECT_FALSE(written.IsInfinityValue());
    EXPECT_EQ(written.Distance(), 42.0f);
    // The argument is an upper limit: the result is the smaller of it and the stored 42, so a
    // limit of 10 gives 10 and a limit of 100 gives 42.
    EXPECT_EQ(written.GetDistance(10.0f), 10.0f);
    EXPECT_EQ(written.GetDistance(100.0f), 42.0f);
    EXPECT_EQ(written.ObstacleType(), Type::SnakePart);
    EXPECT_EQ(written.Snake(), &me);
    // The neighbours in this range are clear and read FLT_MAX, so the one written sector decides
    // the minimum.
    EXPECT_EQ(first.GetClosestDistanceInSectors(5.0f * first.SectorSizeRadians(), 0.2f), 42.0f);

    const auto& clear = first.GetSectorAt(6);
    EXPECT_TRUE(clear.IsInfinityValue());
    EXPECT_EQ(clear.Distance(), FLT_MAX);
    EXPECT_EQ(clear.ObstacleType(), Type::None);
    EXPECT_EQ(clear.Snake(), nullptr);
    EXPECT_EQ(clear.GetDistance(77.0f), 77.0f);
    EXPECT_EQ(first.GetClosestDistanceInSectors(kPi, 0.3f), FLT_MAX);

    // Only the second sensor is refreshed, yet the first one's sector goes clear, because the
    // index that moved on is common to both. Sector readings must be used before any sensor
    // refreshes again.
    second.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
    EXPECT_TRUE(written.IsInfinityValue());
    EXPECT_EQ(written.Distance(), FLT_MAX);
    EXPECT_EQ(written.Snake(), nullptr);
    // Going stale erases nothing. The old 42 is still stored, and it is the mark that keeps the
    // normal getters from returning it.
    EXPECT_EQ(writable.StoredDistance(), 42.0f);
}

// ----------------------------------------------------------------- walls

TEST(ObstacleSensorWalls, SquareArenaClearOneSideAndCorner) {
    const float radius = 1000.0f;
    struct Case {
        Vector2 head;
        int numWalls;
        std::vector<int> wallSectors;  // sectors that must read a wall
        std::vector<int> clearSectors;
    };
    // The walls stand at 1000 on either side of the origin, so 960 is near one and 0 is out of
    // reach. In the corner case both +x and +y must read as walls, while sector 40 points
    // diagonally away from both.
    const Case cases[] = {
        {{0, 0}, 0, {}, {0, 16, 32, 48}},
        {{960, 0}, 1, {0, 1, 63}, {32, 16, 48}},
        {{-960, 0}, 1, {32}, {0}},
        {{0, -960}, 1, {48}, {16}},
        {{0, 960}, 1, {16}, {48}},
        {{960, 960}, 2, {0, 1, 16, 15}, {32, 48, 40}},
    };
    for (const Case& c : cases) {
        SnakesField field;
        FakeSnake& me = field.AddHead(c.head);
        Sensor sensor(64);
        sensor.CalculateDistances(field.Walled(Arena::GameMapType::Square, radius), me, 200.0f, 50.0f);
        EXPECT_EQ(sensor.NumWallOverlaps(), c.numWalls) << c.head.x << "," << c.head.y;
        const Engine::Vector4 o = sensor.WallsOverlaps();
        // Without a wall in reach nothing may be written, so a sector cannot be left over with a
        // distance but no wall.
        if (c.numWalls == 0) {
            EXPECT_EQ(o.x + o.y + o.z + o.w, 0.0f);
            EXPECT_TRUE(WrittenSectors(sensor).empty());
        }
        for (int k : c.wallSectors) {
            EXPECT_EQ(sensor.GetSectorAt(k).ObstacleType(), Type::Wall) << k;
        }
        for (int k : c.clearSectors) EXPECT_NE(sensor.GetSectorAt(k).ObstacleType(), Type::Wall) << k;
    }
    // Straight at the right wall: the gap less the caster's radius.
    SnakesField field;
    FakeSnake& me = field.AddHead({960, 0});
    Sensor sensor(64);
    sensor.CalculateDistances(field.Walled(Arena::GameMapType::Square, radius), me, 200.0f, 50.0f);
    // The gap is 1000 - 960 = 40, and taking off the radius of 10 leaves 30.
    EXPECT_FLOAT_EQ(sensor.GetSectorAt(0).Distance(), 30.0f);
    // The normal points from the wall back at the caster, hence pi for a wall along +x.
    EXPECT_FLOAT_EQ(sensor.GetSectorAt(0).Normal(), kPi);
    EXPECT_FLOAT_EQ(sensor.WallsOverlaps().z, 30.0f);  // 960 + 10 - (1000 - 10 - 50)
    // The wall band spans 1.5 rad either side: 1.5 / (2 pi / 64) = 15.3 sectors.
    EXPECT_EQ(sensor.GetSectorAt(15).ObstacleType(), Type::None);  // parallel rays never meet the wall
    // Sector 20 lies beyond the 15.3 sectors of the band, so it is not written at all.
    EXPECT_TRUE(sensor.GetSectorAt(20).IsInfinityValue());
}

TEST(ObstacleSensorWalls, RoundArenaWritesTheBandFacingTheWall) {
    SnakesField field;
    FakeSnake& me = field.AddHead({970, 0});
    Sensor sensor(64);
    sensor.CalculateDistances(field.Walled(Arena::GameMapType::Round, 1000.0f), me, 200.0f, 50.0f);
    EXPECT_EQ(sensor.NumWallOverlaps(), 1);
    // The round arena measures its overlap differently: the square arena's sum would give 970 + 10
    // - 940 = 40 for this head.
    EXPECT_FLOAT_EQ(sensor.WallsOverlaps().z, 30.0f);
    EXPECT_EQ(sensor.GetSectorAt(0).ObstacleType(), Type::Wall);
    EXPECT_FLOAT_EQ(sensor.GetSectorAt(0).Distance(), 20.0f);  // 1000 - 10 - 970
    EXPECT_EQ(sensor.GetSectorAt(12).ObstacleType(), Type::Wall);  // 3 pi / 8 = 12 sectors
    EXPECT_TRUE(sensor.GetSectorAt(13).IsInfinityValue());
    EXPECT_EQ(sensor.GetSectorAt(32).ObstacleType(), Type::None);

    // The same sensor is used again, so this also shows that the old wall band is dropped by the
    // refresh. The first head is 470 units away, outside the scan of 200, and does not appear as
    // an obstacle.
    FakeSnake& inner = field.AddHead({500, 0});
    sensor.CalculateDistances(field.Walled(Arena::GameMapType::Round, 1000.0f), inner, 200.0f, 50.0f);
    EXPECT_EQ(sensor.NumWallOverlaps(), 0);
    EXPECT_TRUE(WrittenSectors(sensor).empty());
}

// ----------------------------------------------------------------- bodies

TEST(ObstacleSensorBodies, ABodyAcrossTheWayReadsItsNearRim) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    // A body crossing x = 100 from y = 60 down to y = -60, head at the top.
    std::vector<Vector2> pts;
    // Steps of 5 put a point exactly at (100, 0), on the ray of sector 0; the closest part is
    // expected there.
    for (float y = 60.0f; y >= -60.0f; y -= 5.0f) pts.push_back({100.0f, y});
    FakeSnake& other = field.Add(pts);
    Sensor sensor(64);
    sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
    const auto& ahead = sensor.GetSectorAt(0);
    EXPECT_EQ(ahead.ObstacleType(), Type::SnakePart);
    EXPECT_EQ(ahead.Snake(), &other);
    // Rim at x = 90, less the caster's radius.
    EXPECT_NEAR(ahead.Distance(), 80.0f, 0.01f);
    EXPECT_NEAR(ahead.Normal(), kPi, 1e-4f);
    EXPECT_GT(sensor.NumOverlaps(), 0);
    ASSERT_NE(sensor.ClosestSnakeCollisionPoint(), nullptr);
    EXPECT_EQ(sensor.ClosestSnakePartPosition(), Vector2(100.0f, 0.0f));
    EXPECT_TRUE(sensor.GetSectorAt(32).IsInfinityValue());
    // A refresh has to give back the points it cast, or the next one would throw in the caster.
    EXPECT_FALSE(sensor.Caster().ResultsHeld());
}

TEST(ObstacleSensorBodies, ASegmentHitIsFlooredAtZeroACircleHitIsNot) {
    // Rims 8 units ahead of a caster of radius 10: 8 - 10 = -2 before the floor.
    // The body's points sit far enough apart that only their segment meets the ray.
    struct Case {
        bool withSegment;
        float expected;
    };
    for (const Case c : {Case{true, 0.0f}, Case{false, -2.0f}}) {
        SnakesField field;
        FakeSnake& me = field.AddHead({0, 0});
        std::vector<Vector2> pts;
        if (c.withSegment) {
            // With a body radius of 7 the ray along y = 0 misses the circles at y = 12 and y = -8,
            // which are 12 and 8 units away, but it crosses the segment between them. The rim is
            // at 15 - 7 = 8.
            pts = {{15.0f, 12.0f}, {15.0f, -8.0f}, {15.0f, -28.0f}};
        } else {
            pts.push_back({15.0f, 0.0f});
        }
        field.Add(pts, 7.0f);
        Sensor sensor(64);
        sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
        EXPECT_NEAR(sensor.GetSectorAt(0).Distance(), c.expected, 1e-4f) << c.withSegment;
    }
}

TEST(ObstacleSensorBodies, TheLastDrawnPointCoversOnlyItsOwnSize) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    FakeSnake& other = field.Add({{100, 0}});  // a lone head: no segment
    // The view's index of 1 makes point 0 the last drawn one, so no segment follows it.
    field.ViewOf(other).smoothedLastSnakePointIndex = 1;
    Sensor sensor(64);
    sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
    // atan2(10, 100) = 0.0997 rad, about one sector either side.
    EXPECT_EQ(WrittenSectors(sensor), (std::vector<int>{0, 1, 63}));
    EXPECT_EQ(sensor.GetSectorAt(0).ObstacleType(), Type::SnakeHead);
    // The rim is at 100 - 10 = 90, and the caster's own radius takes off another 10.
    EXPECT_NEAR(sensor.GetSectorAt(0).Distance(), 80.0f, 0.01f);
}

TEST(ObstacleSensorBodies, AThrowMidRefreshReleasesResultsAndOffNumberPointsAreSkipped) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    FakeSnake& other = field.Add(Line(100, 130, 0));
    Sensor sensor(64);
    // A body point that went off the numbers after it was filed.
    other.body[3]->posX = NAN;
    Engine::Testing::LogCapture log;
    sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f);
    // One bad point gives one log line, and the refresh completes without throwing.
    EXPECT_EQ(log.CountTagged("[AIObstaclesDistances] "), 1u);
    EXPECT_FALSE(sensor.Caster().ResultsHeld());
    // Restored so that later refreshes see a whole body again.
    other.body[3]->posX = 115.0f;

    // A snake whose body list fails while the sensor walks it.
    class Failing : public FakeSnake {
    public:
        // Stays off while the body is built and filed, so that the failure first occurs inside the
        // sensor's refresh.
        bool fail = false;
        int NumBodyPoints() const override {
            if (fail) throw std::runtime_error("broken body");
            return FakeSnake::NumBodyPoints();
        }
    };
    auto failing = std::make_unique<Failing>();
    failing->SetBody({{100, 50, false}, {105, 50, false}, {110, 50, false}});
    failing->view = nullptr;
    // This snake is not made by the field's Add, so its points are filed here and must be removed
    // by hand; the field's destructor clears only its own snakes.
    for (auto* p : failing->body) field.grid.Add(p, p->posX, p->posY);
    failing->fail = true;
    EXPECT_THROW(sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f), std::runtime_error);
    // The exception leaves in the middle of the refresh, and the cast must be released on that way
    // out too. Otherwise the refresh further down would throw for undisposed results.
    EXPECT_FALSE(sensor.Caster().ResultsHeld());
    for (auto* p : failing->body) field.grid.Remove(p);
    EXPECT_NO_THROW(sensor.CalculateDistances(field.Open(), me, 200.0f, 50.0f));
    // With the broken snake removed, the body starting at x = 100 is seen again, its head first.
    EXPECT_EQ(sensor.GetSectorAt(0).ObstacleType(), Type::SnakeHead);
}

TEST(ObstacleSensorBodies, AWarmRefreshAllocatesNothing) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    for (int i = 0; i < 6; ++i) field.Add(Line(-150, 150, -120.0f + 45.0f * static_cast<float>(i)));
    Sensor sensor(64);
    const auto walls = field.Walled(Arena::GameMapType::Square, 400.0f);
    // The first refreshes may allocate while buffers and the point pool grow. Counting starts
    // after them, with the same input, so any allocation from then on would recur on every
    // refresh.
    for (int i = 0; i < 3; ++i) sensor.CalculateDistances(walls, me, 250.0f, 80.0f);
    Engine::Testing::AllocationScope scope;
    for (int i = 0; i < 10; ++i) sensor.CalculateDistances(walls, me, 250.0f, 80.0f);
    EXPECT_EQ(scope.Allocations(), 0u);
}

// ----------------------------------------------------------------- caster

TEST(CollisionPointsCaster, KeepsOtherLiveDrawnPointsWithinTheRadius) {
    SnakesField field;
    FakeSnake& me = field.Add({{0, 0}, {-5, 0}, {-10, 0}});
    // The point at 60 units is within the radius of 70, so only its spawning flag keeps it out.
    // The points at 80 and 90 lie outside the radius anyway.
    FakeSnake& other = field.Add({{50, 0}, {60, 0}, {0, 70}, {80, 0}, {90, 0}});
    FakeSnake& dead = field.Add({{20, 20}, {25, 20}});
    // This snake's points are about 28 and 32 units away, so they are left out for being dead and
    // not for their distance.
    dead.isDead = true;
    field.ViewOf(other).smoothedLastSnakePointIndex = 4;  // points up to index 3 count
    other.body[1]->spawning = true;
    other.body[3]->dying = true;
    SnakeCollisionPointsCaster caster;
    std::vector<CollisionPoint*> out;
    // This cast stays held on purpose: the checks read its points, and the casts below must be
    // refused while it is open.
    const int n = caster.CastCircleAndSortByDistance(&field.grid, &me, 70.0f, out);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0]->pointIndex, 0);  // 50 units
    EXPECT_TRUE(out[0]->IsHead());
    EXPECT_EQ(out[1]->pointIndex, 2);  // exactly at the radius
    EXPECT_FLOAT_EQ(out[1]->angle, kPi / 2.0f);
    // The caster's radius plus that of the point's snake, 10 + 10.
    EXPECT_FLOAT_EQ(out[1]->radiusSum, 20.0f);
    EXPECT_EQ(out[1]->snake, &other);
    // The rule covers both kinds of cast: a cast by angle is refused while results sorted by
    // distance are held.
    EXPECT_THROW(caster.CastCircleAndSortByAngle(&field.grid, &me, 70.0f), std::logic_error);
    try {
        caster.CastCircleAndSortByDistance(&field.grid, &me, 70.0f);
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Previous results is not disposed");
    }
    caster.DisposeCastResults();
    // Disposing returns points to a pool and does not free them, so these pointers can still be
    // read. Their contents are reset, and code must not keep using a point after its cast is
    // disposed.
    EXPECT_TRUE(out[0]->Disposed);
    EXPECT_EQ(out[0]->snake, nullptr);
    EXPECT_FALSE(caster.ResultsHeld());
    caster.DisposeCastResults();  // nothing held: only marks released
    // Without a grid there is nothing to find: the cast returns 0 and does not fail.
    EXPECT_EQ(caster.CastCircleAndSortByAngle(nullptr, &me, 70.0f, out), 0);
}

TEST(CollisionPointsCaster, ASecondPointAtTheSameDistanceGoesBackToThePool) {
    SnakesField field;
    FakeSnake& me = field.AddHead({0, 0});
    // The two bodies mirror each other, so their points share the distances 40 and 45, while
    // within a body both points share one angle. Either sort order thus meets duplicate keys.
    field.Add({{0, 40}, {0, 45}});
    field.Add({{40, 0}, {45, 0}});
    SnakeCollisionPointsCaster caster;
    caster.CastCircleAndSortByDistance(&field.grid, &me, 100.0f);
    // Measured after the cast, when the two duplicates are already back in the pool. Disposing
    // then returns just the two kept points; had the duplicates been held as well, the pool would
    // grow by four.
    const std::size_t poolBefore = CollisionPoint::PoolSize();
    EXPECT_EQ(caster.DistanceSortedResultPoints().Count(), 2);  // 40 and 45, one of each pair
    caster.DisposeCastResults();
    EXPECT_EQ(CollisionPoint::PoolSize(), poolBefore + 2);
    // Possible only because the cast by distance was disposed first.
    caster.CastCircleAndSortByAngle(&field.grid, &me, 100.0f);
    EXPECT_EQ(caster.AngleSortedResultPoints().Count(), 2);  // angles 0 and pi / 2
    caster.DisposeCastResults();
}

}  // namespace
}  // namespace Gameplay
