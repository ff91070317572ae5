/*
 * Lays snakes out as a line, along a random curve and from a stored record, then checks point
 * counts, spacing, angles and which points still spawn. The fixture shares one snake, one tuning
 * and one grid. A snake must go through Prepare before it is laid, and through Dispose before
 * Prepare runs on it again. The record tests take a laid snake through SnakeStateData, in one case
 * through JSON text as well, and back into a second snake. The last two tests need no snake: they
 * feed the cubic spline shapes whose resampled points can be worked out by hand.
 */
#include "arena/snake/SnakeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "arena/data_structures/CubicSpline.h"
#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeStateData.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/testing/EngineTest.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/RandomHelper.h"

namespace Arena {
namespace {

using Engine::Vector2;
using Testing::TestTuning;

// A disc around a centre; random points from the seeded game generator.
struct Disc {
    Vector2 position;
    float radius = 0.0f;
    Vector2 GetRandomPointInside(float inset) const {
        const float r = radius - inset;
        // Written as a negation so that a NaN radius also ends at the centre. Radius 5 with inset
        // 8 gives -3, and the centre is returned without drawing a random number.
        if (!(r > 0.0f)) return position;
        const Vector2 p = Framework::Utils::RandomHelper::GetPointInsideCircle(r);
        return {position.x + p.x, position.y + p.y};
    }
};

class SnakeGeneratorTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random curve the same on each run, so the gap and radius bounds
        // below can't fail by chance.
        Framework::Utils::RandomHelper::SetSeed(7);
        Prepare();
    }
    void TearDown() override {
        snake.Dispose();
        EngineTest::TearDown();
    }
    // Called again inside tests that lay more than one snake. Both configs are set before
    // EarlyInitialize, and the layout calls come after it.
    void Prepare() {
        snake.ResetSnake();
        snake.SetSnakeConfig(&tuning.config);
        snake.SetSnakeViewConfig(&tuning.viewConfig);
        snake.EarlyInitialize();
    }

    TestTuning tuning;
    DataStructures::SpatialGrid grid{-5000.0f, -5000.0f, 10000.0f, 10000.0f, 100.0f, 100.0f, 8};
    SnakeFast snake;
};

TEST_F(SnakeGeneratorTest, StraightLineLaysNumPointsPlusTheHeadOneSpacingApartThenStacked) {
    struct Case {
        int numPoints;
        int numNormal;
        int expectedPoints;
        int unfolded;  // points not spawning, head included
    };
    // The expected values follow from the clamped counts: numPoints + 1 points, of which 1 +
    // max(1, numNormal) are unfolded. For {10, 4} that is 11 and 5; for {10, 0} the point on the
    // head still counts, giving 2.
    const Case cases[] = {
        {10, 10, 11, 11},
        {10, 4, 11, 5},    // head, one on the head, three behind, six stacked
        {10, 0, 11, 2},    // all on the head, spawning but the first
        {2, 2, 6, 3},      // clamped up to the minimum length
        {1000, 1000, 351, 351},  // clamped down to the maximum
    };
    for (const Case& c : cases) {
        Prepare();
        SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, snake, {5.0f, 5.0f}, 0.0f,
                                         c.numPoints, c.numNormal);
        ASSERT_EQ(snake.NumBodyPoints(), c.expectedPoints) << c.numPoints << "," << c.numNormal;
        int unfolded = 0;
        for (int i = 0; i < snake.NumBodyPoints(); ++i) unfolded += snake.Body()[i]->spawning ? 0 : 1;
        EXPECT_EQ(unfolded, c.unfolded) << c.numPoints << "," << c.numNormal;
        EXPECT_FLOAT_EQ(snake.Body()[1]->posX, 5.0f);  // the first point lies on the head
        // With two unfolded points, index 2 is already part of the spawning stack, so it has no
        // place one spacing behind to check.
        if (c.unfolded > 2) {
            EXPECT_FLOAT_EQ(snake.Body()[2]->posX, -5.0f) << c.numPoints;  // one spacing (10) behind
            EXPECT_FLOAT_EQ(snake.Body()[1]->prevPosX, -5.0f);                 // the point behind's place
        }
        snake.Dispose();
    }
}

TEST_F(SnakeGeneratorTest, StraightSnakeUnfoldsAsItMoves) {
    SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, snake, {0.0f, 0.0f}, 0.0f, 10, 0);
    snake.SetSpatialGrid(&grid);
    snake.Initialize(0.0f, nullptr);
    snake.CalculateWeightBasedOnSize();
    // Starts with just the head and the point on it unfolded, so the stack has to open point by
    // point while the snake moves.
    for (int shift = 0; shift < 12; ++shift) snake.SnakeFixedUpdate(0.1f, 0.0f);
    for (int i = 0; i < snake.NumBodyPoints(); ++i) EXPECT_FALSE(snake.Body()[i]->spawning) << i;
    // Point 1 lies on the head, so 11 points span 9 spacings and the tail ends 90 behind.
    EXPECT_FLOAT_EQ(snake.Tail().posX, snake.Head().posX - 10.0f * static_cast<float>(snake.NumBodyPoints() - 2));
}

TEST_F(SnakeGeneratorTest, CurvedSnakeFollowsASmoothPathInsideItsCircle) {
    const Disc disc{{1000.0f, -500.0f}, 400.0f};
    SnakeGenerator::MakeCurved(&grid, tuning.config, tuning.viewConfig, snake, disc, 40);
    ASSERT_EQ(snake.NumBodyPoints(), 41);
    // Samples are one step apart in the path's chord distance; the curve
    // between far-apart path points is longer than its chord, so gaps vary.
    for (int i = 2; i < snake.NumBodyPoints(); ++i) {
        const SnakePoint& a = *snake.Body()[i - 1];
        const SnakePoint& b = *snake.Body()[i];
        const float gap = std::hypot(a.posX - b.posX, a.posY - b.posY);
        EXPECT_GT(gap, 1.0f) << i;
        EXPECT_LT(gap, 30.0f) << i;
        // The smooth curve may swing outside the circle between its path points, so up to 600 from
        // the centre is accepted for radius 400.
        EXPECT_LT(std::hypot(b.posX - disc.position.x, b.posY - disc.position.y), disc.radius * 1.5f) << i;
        // A laid point faces the one ahead of it, hence a minus b.
        EXPECT_FLOAT_EQ(b.Angle(), Framework::Math::GeomUtils::AngleRad(a.posX - b.posX, a.posY - b.posY)) << i;
    }
    EXPECT_FALSE(snake.BodyAabb().Empty);
}

TEST_F(SnakeGeneratorTest, CurvedSnakeInACircleNoWiderThanItsInsetEndsAsALine) {
    const Disc tiny{{0.0f, 0.0f}, 5.0f};  // the inset (half the body) is wider: every draw is the centre
    SnakeGenerator::MakeCurved(&grid, tuning.config, tuning.viewConfig, snake, tiny, 20);
    EXPECT_EQ(snake.NumBodyPoints(), 21);
}

TEST_F(SnakeGeneratorTest, PathShorterThanTwoSamplesLaysNothing) {
    const std::vector<Vector2> shortPath = {{0.0f, 0.0f}, {4.0f, 0.0f}};  // one sample at step 10
    EXPECT_FALSE(SnakeGenerator::LayAlongPath(tuning.config, tuning.viewConfig, snake, shortPath, 20));
    EXPECT_EQ(snake.NumBodyPoints(), 0);
}

TEST_F(SnakeGeneratorTest, SnapshotIsPaddedWithItsLastPartAndBadRecordsAreRefused) {
    SnakeStateData data;
    // Larger than the three parts stored below, as in a record taken while the snake was still
    // unfolding.
    data.numBodyParts = 12;
    data.headTraveledDistanceAfterLastSwap = 3.0f;
    for (int i = 0; i < 3; ++i) {
        SnakeBodyPartStateData part;
        part.position = {-10.0f * static_cast<float>(i), 1.0f};
        part.prevPosition = part.position;
        part.rotation = 0.5f;
        data.bodyParts.push_back(part);
    }
    ASSERT_TRUE(SnakeGenerator::MakeFromStateSnapshot(&grid, tuning.config, tuning.viewConfig, snake, data));
    // The stored parts decide the length, not numBodyParts: 3 parts grow to 5 points, not 12. The
    // head is one of the 5, whereas the line layout adds it on top of its count.
    ASSERT_EQ(snake.NumBodyPoints(), 5);  // padded to the minimum with the last part
    EXPECT_FLOAT_EQ(snake.Body()[4]->posX, -20.0f);
    // The heading vector is kept apart from the angle, so this fails if the restore sets the
    // head's angle alone.
    EXPECT_FLOAT_EQ(snake.Head().HeadMoveDirection().x, std::cos(0.5f));
    EXPECT_FLOAT_EQ(snake.HeadTraveledForNextSwap(), 3.0f);
    snake.Dispose();

    // A distance of ages is clamped below one spacing.
    Prepare();
    data.headTraveledDistanceAfterLastSwap = 1.0e30f;
    ASSERT_TRUE(SnakeGenerator::MakeFromStateSnapshot(&grid, tuning.config, tuning.viewConfig, snake, data));
    EXPECT_LT(snake.HeadTraveledForNextSwap(), 10.0f);
    snake.Dispose();

    Prepare();
    EXPECT_THROW(SnakeGenerator::MakeFromStateSnapshot(nullptr, tuning.config, tuning.viewConfig, snake, data),
                 std::invalid_argument);
    SnakeStateData empty;
    ExpectError("[SnakeGenerator] A snake record without body parts is skipped");
    EXPECT_FALSE(SnakeGenerator::MakeFromStateSnapshot(&grid, tuning.config, tuning.viewConfig, snake, empty));
    // The bad number sits behind the head, so checking the first part alone would miss it.
    data.bodyParts[1].position.x = NAN;
    ExpectError("[SnakeGenerator] A snake record with a non-finite body part is skipped");
    EXPECT_FALSE(SnakeGenerator::MakeFromStateSnapshot(&grid, tuning.config, tuning.viewConfig, snake, data));
    // Neither the throw nor the two refusals may leave points behind in the prepared snake.
    EXPECT_EQ(snake.NumBodyPoints(), 0);
}

TEST_F(SnakeGeneratorTest, SnapshotOfAnUnfoldingSnakeStoresOnlyItsUnfoldedPoints) {
    SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, snake, {0.0f, 0.0f}, 0.0f, 10, 3);
    snake.Initialize(0.0f, nullptr);
    snake.SetWeight(42.0f);
    SnakeStateData data;
    data.FillFrom(snake);
    EXPECT_EQ(data.numBodyParts, 11);
    // The copy stops at the first spawning point, index 4, while numBodyParts still counts the
    // stacked ones.
    EXPECT_EQ(data.bodyParts.size(), 4u);  // head, one on it, two behind
    EXPECT_FLOAT_EQ(data.weight, 42.0f);
    EXPECT_FALSE(data.botInfo.has_value());
}

TEST_F(SnakeGeneratorTest, SnakeRestoredFromItsSavedRecordHasTheSameBody) {
    SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, snake, {0.0f, 0.0f}, 0.0f, 12, 12);
    snake.SetSpatialGrid(&grid);
    snake.Initialize(0.0f, nullptr);
    snake.SetWeight(55.0f);
    snake.Steering(1.0f);
    // Twenty steered frames take the body away from its fresh layout, so the comparison covers
    // places, previous places and angles that movement has changed.
    for (int f = 0; f < 20; ++f) {
        snake.SnakeFixedUpdate(1.0f / 60.0f, 0.0f);
        snake.SnakeUpdate(1.0f / 60.0f);
    }
    SnakeStateData saved;
    saved.FillFrom(snake);
    // Going through text also catches a field missing from the JSON list, which would come back
    // with its default.
    const auto text = Engine::Json::ToText(saved);
    ASSERT_TRUE(text.ok);
    SnakeStateData loaded;
    ASSERT_TRUE(Engine::Json::ReadOver(text.text, loaded).Ok());

    SnakeFast restored;
    restored.ResetSnake();
    restored.SetSnakeConfig(&tuning.config);
    restored.SetSnakeViewConfig(&tuning.viewConfig);
    restored.EarlyInitialize();
    ASSERT_TRUE(SnakeGenerator::MakeFromStateSnapshot(&grid, tuning.config, tuning.viewConfig, restored, loaded));
    ASSERT_EQ(restored.NumBodyPoints(), snake.NumBodyPoints());
    for (int i = 0; i < snake.NumBodyPoints(); ++i) {
        // Compared exactly, so the floats must survive the text without rounding.
        EXPECT_EQ(restored.Body()[i]->Position(), snake.Body()[i]->Position()) << i;
        EXPECT_EQ(restored.Body()[i]->PrevPos(), snake.Body()[i]->PrevPos()) << i;
        EXPECT_FLOAT_EQ(restored.Body()[i]->Angle(), snake.Body()[i]->Angle()) << i;
    }
    EXPECT_FLOAT_EQ(restored.HeadTraveledForNextSwap(), snake.HeadTraveledForNextSwap());
    // The weight is set here from the loaded record, as a step of its own after the layout.
    restored.SetWeight(loaded.weight);
    EXPECT_FLOAT_EQ(restored.WeightScore(), snake.WeightScore());
    // TearDown disposes the fixture's snake, not this local one.
    restored.Dispose();
}

TEST(CubicSplineFit, ALineResamplesOntoItselfAtTheArcStep) {
    const float x[] = {0.0f, 10.0f, 25.0f, 40.0f};
    const float y[] = {0.0f, 5.0f, 12.5f, 20.0f};  // slope 1/2
    float dists[4];
    // Distance from the origin equals distance along the path here, because the points lie on one
    // ray from it.
    for (int i = 0; i < 4; ++i) dists[i] = std::hypot(x[i], y[i]);
    std::vector<float> xs, ys;
    int n = 0;
    DataStructures::CubicSpline::FitParametricDt(4, x, y, dists, dists[3], 5.0f, n, xs, ys, NAN, NAN, NAN, NAN);
    // The length is about 44.72, so step 5 gives 9 samples, at 0 to 40; the end point itself is
    // not sampled.
    ASSERT_EQ(n, static_cast<int>(std::ceil(dists[3] / 5.0f)));
    for (int i = 0; i < n; ++i) {
        const float d = 5.0f * static_cast<float>(i);
        // The unit direction is (2, 1) / sqrt(5): at d = 5, x is about 4.47 and y about 2.24.
        EXPECT_NEAR(xs[i], d * 2.0f / std::sqrt(5.0f), 1e-3f) << i;
        EXPECT_NEAR(ys[i], xs[i] * 0.5f, 1e-3f) << i;
    }
    // With the step 1, the end slopes (direction / step) are the line's own: still the line.
    DataStructures::CubicSpline::FitParametricDt(4, x, y, dists, dists[3], 1.0f, n, xs, ys, 2.0f, 1.0f, 2.0f, 1.0f);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(ys[i], xs[i] * 0.5f, 1e-3f) << i;
}

TEST(CubicSplineFit, ACircleStaysOnItsRadius) {
    constexpr int kCount = 33;
    float x[kCount], y[kCount], dists[kCount];
    const float r = 100.0f;
    for (int i = 0; i < kCount; ++i) {
        // Dividing by kCount - 1 puts the last point back on the first, so 33 points make 32
        // chords of 11.25 degrees.
        const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(kCount - 1);
        x[i] = r * std::cos(a);
        y[i] = r * std::sin(a);
        // Sums chords, about 627.3 in total against a circumference of 628.3, which gives 90
        // samples at step 7.
        dists[i] = i == 0 ? 0.0f : dists[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    }
    std::vector<float> xs, ys;
    int n = 0;
    // Both ends lie at (100, 0), where a counterclockwise circle runs along (0, 1).
    DataStructures::CubicSpline::FitParametricDt(kCount, x, y, dists, dists[kCount - 1], 7.0f, n, xs, ys, 0.0f, 1.0f,
                                                 0.0f, 1.0f);
    ASSERT_EQ(n, static_cast<int>(std::ceil(dists[kCount - 1] / 7.0f)));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(std::hypot(xs[i], ys[i]), r, 0.5f) << i;
}

}  // namespace
}  // namespace Arena
