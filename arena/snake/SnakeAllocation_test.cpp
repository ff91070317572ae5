// The snake's hot paths allocate nothing once warm, and the shipped tuning
// sizes the starting snakes as designed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeGenerator.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/core/Delegate.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"

namespace Arena {
namespace {

using Testing::FakeFood;
using Testing::TestTuning;

// Drives a group of snakes that share one tuning, one grid and one food. The snakes are declared
// after the tuning and the grid, so they are destroyed before the objects they point to.
class SnakeAllocationTest : public Engine::Testing::EngineTest {
protected:
    void TearDown() override {
        // Snakes are disposed while the grid and the tuning still exist, and before the base class
        // closes the engine down.
        for (auto& s : snakes) s->Dispose();
        EngineTest::TearDown();
    }

    // count must be at least 2, because the length formula divides by count - 1.
    void Make(int count) {
        for (int i = 0; i < count; ++i) {
            auto s = std::make_unique<SnakeFast>();
            s->ResetSnake();
            s->SetSnakeConfig(&tuning.config);
            s->SetSnakeViewConfig(&tuning.viewConfig);
            s->EarlyInitialize();
            // Spreads the lengths evenly from 5 to 350 in integer steps: with 30 snakes, index 0
            // gets 5, index 1 gets 5 + 345 / 29 = 16 and index 29 gets 350.
            const int length = 5 + (345 * i) / (count - 1);
            SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, *s,
                                             {-3000.0f + 200.0f * static_cast<float>(i), -2000.0f},
                                             1.5707964f, length, length);
            s->SetSpatialGrid(&grid);
            s->Initialize(0.0f, nullptr);
            s->CalculateWeightBasedOnSize();
            s->SetIsPlayer(i == 0);
            s->SetWeight(s->WeightScore() + 60.0f);  // room to grow and to burn
            s->AddOnLoseParticle(Engine::Delegate::Of(this, [this](ISnake*, SnakePoint*) { ++lost; }));
            snakes.push_back(std::move(s));
        }
    }

    // The shared point pool holds enough idle points for every snake's growth.
    static void WarmPointPool(int points) {
        // All points are held at once before any goes back. Taking and returning them one by one
        // could reuse a single point and leave the pool small.
        std::vector<SnakePoint*> taken;
        for (int i = 0; i < points; ++i) taken.push_back(Pools::snakePart().Get());
        for (SnakePoint* p : taken) Pools::snakePart().Dispose(p);
    }

    void Frame(int f) {
        const float dt = 1.0f / 60.0f;
        // Tests i and then decrements it, so the unsigned index runs from size - 1 down to 0
        // without wrapping, and an empty list is skipped.
        for (std::size_t i = snakes.size(); i-- > 0;) {
            SnakeFast& s = *snakes[i];
            s.Steering(Framework::Utils::RandomHelper::Range(1.0f, 2.1f));
            // Each snake boosts for 90 frames out of 270, with a start that depends on its index:
            // snake 0 in frames 0 to 89, snake 2 in 90 to 179, snake 1 in 180 to 269.
            if ((f / 90 + static_cast<int>(i)) % 3 == 0) s.Accelerate();
        }
        // All snakes finish the fixed step before any of them runs SnakeUpdate.
        for (std::size_t i = snakes.size(); i-- > 0;) snakes[i]->SnakeFixedUpdate(dt, 0.0f);
        for (std::size_t i = snakes.size(); i-- > 0;) snakes[i]->SnakeUpdate(dt);
        if (f % 10 == 0) {
            for (auto& s : snakes) s->Eat(food);
        }
    }

    TestTuning tuning;
    DataStructures::SpatialGrid grid{-8000.0f, -8000.0f, 16000.0f, 16000.0f, 100.0f, 100.0f, 128};
    std::vector<std::unique_ptr<SnakeFast>> snakes;
    FakeFood food;
    int lost = 0;
};

TEST_F(SnakeAllocationTest, ThirtySnakesTickSixHundredFramesWithoutAllocating) {
    Framework::Utils::RandomHelper::SetSeed(3);
    food.value = 3.0f;
    // The 30 bodies start with about 5300 points in total, so 8000 pooled points leave room for
    // growth.
    WarmPointPool(8000);
    Make(30);
    for (int f = 0; f < 120; ++f) Frame(f);  // warm: every list at its size
    int pointsBefore = 0;
    for (auto& s : snakes) pointsBefore += s->NumBodyPoints();
    const int lostBefore = lost;

    Engine::Testing::AllocationScope scope;
    // The frame number carries on from the warm-up, so the boost schedule does not restart. 600
    // frames span more than two rounds of 270, so each snake boosts while allocations are counted.
    for (int f = 120; f < 720; ++f) Frame(f);
    EXPECT_EQ(scope.Allocations(), 0u);

    int pointsAfter = 0;
    for (auto& s : snakes) pointsAfter += s->NumBodyPoints();
    // These two checks show that the snakes really were dropping and gaining points; idle snakes
    // would pass the allocation check for nothing.
    EXPECT_GT(lost, lostBefore);             // boosts dropped points
    EXPECT_NE(pointsAfter, pointsBefore);    // and eating grew others
}

TEST_F(SnakeAllocationTest, WarmGenerateAndDisposeCyclesDoNotAllocate) {
    Framework::Utils::RandomHelper::SetSeed(5);
    SnakeFast snake;
    // Stands in for the arena shape: an inset of 50 leaves a circle of radius 550 to pick from.
    struct Disc {
        Engine::Vector2 GetRandomPointInside(float inset) const {
            return Framework::Utils::RandomHelper::GetPointInsideCircle(600.0f - inset);
        }
    } disc;
    // One full life of a reused snake, curved for even i and straight for odd. The remainder keeps
    // lengths within 5 to 350: i = 10 gives 5 + 370 % 346 = 29.
    auto cycle = [&](int i) {
        snake.ResetSnake();
        snake.SetSnakeConfig(&tuning.config);
        snake.SetSnakeViewConfig(&tuning.viewConfig);
        snake.EarlyInitialize();
        if (i % 2 == 0) {
            SnakeGenerator::MakeCurved(&grid, tuning.config, tuning.viewConfig, snake, disc, 5 + (i * 37) % 346);
        } else {
            SnakeGenerator::MakeStraightLine(&grid, tuning.config, tuning.viewConfig, snake, {0.0f, 0.0f}, 1.0f,
                                             5 + (i * 53) % 346, 10);
        }
        snake.SetSpatialGrid(&grid);
        snake.Initialize(0.0f, nullptr);
        snake.Dispose();
    };
    WarmPointPool(2000);
    // The float-array cache grows an array when it hands out a short one, so
    // a few rounds bring every cached array to the largest size.
    for (int round = 0; round < 5; ++round) {
        // The warm-up runs the same 40 values of i that are measured later, so no length appears
        // for the first time under the counter.
        for (int i = 0; i < 40; ++i) cycle(i);
    }
    Engine::Testing::AllocationScope scope;
    for (int i = 0; i < 40; ++i) cycle(i);
    EXPECT_EQ(scope.Allocations(), 0u);
}

// With the shipped tuning: a starting weight of 500 gives length 44 and a
// body of 45 points; the player keeps its weight and grows at its next
// shifts, a bot takes the weight its length implies and stays.
TEST_F(SnakeAllocationTest, ShippedTuningSizesPlayerAndBotsAsDesigned) {
    SnakeConfig config;
    SnakeViewConfig viewConfig;
    ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeConfig.json", config));
    ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeViewConfig.json", viewConfig));
    struct Case {
        float weight;
        int length;
        int points;
        int playerGrowsTo;
        float botWeight;
    };
    // Each starting weight lies above what its length implies, 500 against 439 and 2500 against
    // 2410; that surplus is what lets the player grow by 5 points.
    const Case cases[] = {{500.0f, 44, 45, 50, 439.0f}, {2500.0f, 180, 181, 186, 2410.0f}};
    for (const Case& c : cases) {
        for (bool player : {true, false}) {
            SnakeFast s;
            s.ResetSnake();
            s.SetSnakeConfig(&config);
            s.SetSnakeViewConfig(&viewConfig);
            s.EarlyInitialize();
            const int length = config.GetSnakeLengthFromWeight(c.weight);
            EXPECT_EQ(length, c.length);
            SnakeGenerator::MakeStraightLine(&grid, config, viewConfig, s, {0.0f, 0.0f}, 0.0f, length, length);
            EXPECT_EQ(s.NumBodyPoints(), c.points);
            s.SetSpatialGrid(&grid);
            s.Initialize(0.0f, nullptr);
            s.CalculateWeightBasedOnSize();
            s.SetIsPlayer(player);
            // Must follow CalculateWeightBasedOnSize, which would otherwise overwrite the starting
            // weight.
            if (player) s.SetWeight(c.weight);
            if (!player) {
                EXPECT_FLOAT_EQ(s.WeightScore(), c.botWeight);
            }
            // 400 ticks are about 6.7 seconds of travel. Nothing is eaten and no boost is used, so
            // any growth comes from the starting weight alone.
            for (int tick = 0; tick < 400; ++tick) s.SnakeFixedUpdate(1.0f / 60.0f, 0.0f);
            EXPECT_EQ(s.NumBodyPoints(), player ? c.playerGrowsTo : c.points) << c.weight << (player ? " player" : " bot");
            // This snake is local and unknown to TearDown, so it has to be disposed here before
            // the next case reuses the grid.
            s.Dispose();
        }
    }
}

}  // namespace
}  // namespace Arena
