#include "arena/snake/SnakeFast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/GameplaySignals.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/core/Delegate.h"
#include "engine/core/Signal.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/Time.h"

namespace Arena {
namespace {

using Testing::FakeFood;
using Testing::FakeView;
using Testing::LayOut;
using Testing::TestTuning;

class SnakeFastTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override { Engine::SignalHub::Reset(); }
    void TearDown() override {
        snake.Dispose();
        Engine::SignalHub::Reset();
        EngineTest::TearDown();
    }

    // Frame ticks only, dt each.
    void Frames(int n, float dt, bool boost = false) {
        for (int i = 0; i < n; ++i) {
            if (boost) snake.Accelerate();
            snake.SnakeUpdate(dt);
        }
    }

    TestTuning tuning;  // spacing 10, speed 100, weight entry i = 10 i, burn 10/s
    FakeView view;      // handed to the snake by the tests that draw
    SnakeFast snake;
};

TEST_F(SnakeFastTest, TwoAndAHalfSpacingsInOneTickShiftTwiceAndLeaveTheNeckHalfASpacingBehind) {
    LayOut(snake, tuning, 6);
    snake.SnakeFixedUpdate(0.25f, 0.0f);  // 25 units at speed 100

    EXPECT_EQ(snake.NumBodyPoints(), 6);  // weight 0: no growth
    EXPECT_FLOAT_EQ(snake.HeadTraveledForNextSwap(), 5.0f);
    EXPECT_FLOAT_EQ(snake.Head().posX, 25.0f);
    // The neck sits where the head was when it completed the second spacing.
    EXPECT_FLOAT_EQ(snake.Neck().posX, 20.0f);
    EXPECT_FLOAT_EQ(snake.Neck().posY, 0.0f);
    // Point 2 took the neck's place of the first shift, 1.5 spacings behind the head.
    EXPECT_FLOAT_EQ(snake.Body()[2]->posX, 10.0f);
    EXPECT_FLOAT_EQ(snake.Body()[5]->posX, -30.0f);  // two places along the chain
    EXPECT_FALSE(snake.BodyAabb().Empty);
    EXPECT_FLOAT_EQ(snake.BodyAabb().Right, 25.0f + snake.Radius());
}

TEST_F(SnakeFastTest, SpawningPointsUnfoldOnePerShiftAndStayOutOfTheGridAndTheBox) {
    LayOut(snake, tuning, 2);
    // Stacked on the tail and marked after appending, as the generator does
    // (an appended point takes the tail's state).
    for (int i = 0; i < 4; ++i) snake.AddLastBodyPart(true)->spawning = true;
    ASSERT_EQ(snake.NumBodyPoints(), 6);
    DataStructures::SpatialGrid grid(-500.0f, -500.0f, 1000.0f, 1000.0f, 100.0f, 100.0f, 8);
    snake.SetSpatialGrid(&grid);
    EXPECT_NE(snake.Head().SpatialCell(), nullptr);  // the head is filed too
    EXPECT_EQ(snake.Body()[2]->SpatialCell(), nullptr);

    for (int shift = 1; shift <= 4; ++shift) {
        snake.SnakeFixedUpdate(0.1f, 0.0f);  // one spacing
        for (int i = 2; i < 6; ++i) {
            const bool unfolded = i < 2 + shift;
            EXPECT_EQ(snake.Body()[i]->spawning, !unfolded) << "shift " << shift << " point " << i;
            EXPECT_EQ(snake.Body()[i]->SpatialCell() != nullptr, unfolded) << "shift " << shift << " point " << i;
        }
        // Still-spawning points sit on the old tail at -10 and are not in the box.
        EXPECT_GE(snake.BodyAabb().Left, -10.0f - snake.Radius() - 1e-3f) << "shift " << shift;
    }
}

TEST_F(SnakeFastTest, GrowsAtTheNextShiftWhenTheWeightEqualsTheNextStep) {
    struct Case {
        float weight;
        int pointsAfterShift;
    };
    // 6 points, min 5: the next step is entry 1 = 10.
    const Case cases[] = {{9.99f, 6}, {10.0f, 7}, {1000.0f, 7}};
    for (const Case& c : cases) {
        LayOut(snake, tuning, 6);
        snake.SetWeight(c.weight);
        snake.SnakeFixedUpdate(0.1f, 0.0f);
        EXPECT_EQ(snake.NumBodyPoints(), c.pointsAfterShift) << "weight " << c.weight;
        snake.Dispose();
    }
    // Several shifts in one tick each check growth.
    LayOut(snake, tuning, 6);
    snake.SetWeight(1000.0f);
    snake.SnakeFixedUpdate(0.3f, 0.0f);
    EXPECT_EQ(snake.NumBodyPoints(), 9);
}

TEST_F(SnakeFastTest, BoostIsRefusedBelowTheMinimumLengthAndCostsNoPointAtIt) {
    LayOut(snake, tuning, 4);  // below min 5
    snake.SetWeight(100.0f);
    Frames(60, 1.0f / 60.0f, true);
    EXPECT_FALSE(snake.IsAccelerating());
    EXPECT_FLOAT_EQ(snake.MoveSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(snake.WeightScore(), 100.0f);
    EXPECT_FLOAT_EQ(snake.SpeedFactor(), 0.0f);
    snake.Dispose();

    LayOut(snake, tuning, 5);
    snake.SetWeight(100.0f);
    int lost = 0;
    snake.OnLoseParticle.Add(Engine::Delegate::Of(this, [&](ISnake*, SnakePoint*) { ++lost; }));
    Frames(128, 1.0f / 64.0f, true);  // 2 s
    EXPECT_EQ(snake.NumBodyPoints(), 5);
    EXPECT_EQ(lost, 0);
    EXPECT_FLOAT_EQ(snake.WeightScore(), 80.0f);
    EXPECT_FLOAT_EQ(snake.MoveSpeed(), 300.0f);
    EXPECT_NEAR(snake.SpeedFactor(), 1.0f, 1e-6f);
}

TEST_F(SnakeFastTest, OneAndAHalfSecondsOfBoostLoseOnePointAndReportEveryWholeUnitOnce) {
    LayOut(snake, tuning, 20);
    snake.SetWeight(1000.0f);
    view.inView = true;
    view.smoothedLastIndex = 20;  // one long frame: the drawn index reached the body's length
    snake.SetView(&view);
    int lostPoints = 0;
    std::vector<int> unitFrames;
    int frame = 0;
    bool droppedAtTheTail = false;
    snake.OnLoseParticle.Add(Engine::Delegate::Of(this, [&](ISnake*, SnakePoint* p) {
        ++lostPoints;
        droppedAtTheTail = p == &snake.Tail();  // index 20 clamped to the last point
    }));
    snake.OnLoseWeight.Add(Engine::Delegate::Of(this, [&](ISnake*, SnakePoint*, float w) {
        EXPECT_FLOAT_EQ(w, 1.0f);
        unitFrames.push_back(frame);
    }));
    for (frame = 0; frame < 96; ++frame) {  // 1.5 s at 1/64: 15 units burnt exactly
        snake.Accelerate();
        snake.SnakeUpdate(1.0f / 64.0f);
    }
    EXPECT_EQ(lostPoints, 1);
    EXPECT_EQ(snake.NumBodyPoints(), 19);
    EXPECT_TRUE(droppedAtTheTail);
    ASSERT_EQ(unitFrames.size(), 15u);
    for (std::size_t i = 1; i < unitFrames.size(); ++i) EXPECT_GT(unitFrames[i], unitFrames[i - 1]);
    EXPECT_FLOAT_EQ(snake.WeightScore(), 985.0f);
    EXPECT_FLOAT_EQ(snake.ReduceSizeFactor(), 0.5f);

    // The remainders carry across boosts; only Initialize zeroes them.
    Frames(10, 1.0f / 64.0f, false);
    EXPECT_FLOAT_EQ(snake.ReduceSizeFactor(), 0.5f);
    snake.Initialize(0.0f, nullptr);
    EXPECT_FLOAT_EQ(snake.ReduceSizeFactor(), 0.0f);
}

TEST_F(SnakeFastTest, EatingMultipliesThePlayersFoodRunButNeverRemainsNorBots) {
    struct Bite {
        bool remains;
        float expectedGain;
    };
    struct Case {
        const char* name;
        bool player;
        std::vector<Bite> bites;
    };
    const Case cases[] = {
        {"player food run", true, {{false, 2.0f}, {false, 4.0f}, {false, 6.0f}}},
        {"bot", false, {{false, 2.0f}, {false, 2.0f}, {false, 2.0f}}},
        {"player remains", true, {{true, 2.0f}, {false, 2.0f}, {true, 2.0f}}},
    };
    for (const Case& c : cases) {
        LayOut(snake, tuning, 6);
        snake.SetIsPlayer(c.player);
        FakeFood food;
        food.value = 2.0f;
        int gainedEvents = 0;
        snake.OnWeightChanged.Add(Engine::Delegate::Of(this, [&](ISnake*, float, bool gained) { gainedEvents += gained ? 1 : 0; }));
        float total = 0.0f;
        for (const Bite& b : c.bites) {
            food.remains = b.remains;
            const float gained = snake.Eat(food);
            EXPECT_FLOAT_EQ(gained, b.expectedGain) << c.name;
            total += gained;
            Frames(12, 1.0f / 60.0f);  // 0.2 s
        }
        EXPECT_FLOAT_EQ(snake.WeightScore(), total) << c.name;
        EXPECT_EQ(gainedEvents, 3) << c.name;
        snake.Dispose();
    }
}

TEST_F(SnakeFastTest, FoodRunsAndKillRunsPublishOnTheirTimeline) {
    LayOut(snake, tuning, 6);
    snake.SetIsPlayer(true);
    std::vector<int> food;
    std::vector<int> kills;
    FoodComboSignal::Get().Subscribe(Engine::Delegate::Of(this, [&](int n) { food.push_back(n); }));
    KillComboSignal::Get().Subscribe(Engine::Delegate::Of(this, [&](int n) { kills.push_back(n); }));
    const float dt = 0.05f;

    // 0.3 s apart: the run ends between the foods.
    FakeFood bite;
    for (int i = 0; i < 3; ++i) {
        snake.Eat(bite);
        Frames(6, dt);
    }
    EXPECT_TRUE(food.empty());
    EXPECT_EQ(snake.GetComboManager().FoodCombo(), 0);

    // 0.2 s apart: the second fires 2 at once, the third waits for the second to pass.
    snake.Eat(bite);
    Frames(4, dt);
    snake.Eat(bite);
    Frames(1, dt);
    EXPECT_EQ(food, (std::vector<int>{2}));
    Frames(3, dt);
    snake.Eat(bite);
    Frames(3, dt);
    EXPECT_EQ(food, (std::vector<int>{2}));

    // Kills at 0, 5 and 10 s publish 1 and 3; one 12 s later starts a new run.
    for (int i = 0; i < 3; ++i) {
        snake.KillSomeone(nullptr);
        Frames(100, dt);
    }
    EXPECT_EQ(kills, (std::vector<int>{1, 3}));
    Frames(140, dt);  // 22 s: the run of the 10 s kill ended at 21 s
    snake.KillSomeone(nullptr);
    Frames(1, dt);
    EXPECT_EQ(kills, (std::vector<int>{1, 3, 1}));
}

TEST_F(SnakeFastTest, KilledSnakeStandsStillUntilItsDeathAnimationEnds) {
    LayOut(snake, tuning, 6);
    snake.Kill();
    EXPECT_FLOAT_EQ(snake.DeathTimeFactor(), 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(snake.IsDeadFinally());
        snake.SnakeFixedUpdate(0.25f, 0.0f);
        snake.SnakeUpdate(0.25f);
    }
    EXPECT_TRUE(snake.IsDeadFinally());
    EXPECT_FLOAT_EQ(snake.Head().posX, 0.0f);
    FakeFood food;
    EXPECT_FALSE(snake.CheckEatFood(food, 100.0f));
}

TEST_F(SnakeFastTest, SteeringTurnsTheHeadAtTheSensitivityAndSteerByUsesTheFrameDelta) {
    LayOut(snake, tuning, 6);
    // The engine's frame delta, whatever the world's step; at a delta of 0 the target is the heading.
    snake.SteerBy(1.0f);
    EXPECT_FLOAT_EQ(snake.HeadTargetAngle(), snake.Head().Angle() + 2.0f * Engine::Time::DeltaTime());

    snake.Steering(1.0f);
    snake.SnakeUpdate(0.1f);  // 4 rad/s at normal speed
    EXPECT_NEAR(snake.Head().Angle(), 0.4f, 1e-6f);
    EXPECT_NEAR(snake.Head().HeadMoveDirection().y, std::sin(0.4f), 1e-6f);
    snake.SnakeUpdate(0.1f);
    snake.SnakeUpdate(0.1f);
    EXPECT_FLOAT_EQ(snake.Head().Angle(), 1.0f);  // within one step: the target itself
}

TEST_F(SnakeFastTest, ThePlayersHeadBendRotatesNeckAndHeadInTheStatedOrder) {
    LayOut(snake, tuning, 6);
    snake.SetIsPlayer(true);
    snake.Steering(0.4f);
    const float f = snake.BodySizeFactor();
    snake.SnakeUpdate(0.1f);
    const float turn = 0.4f * SnakeFast::HeadBendShare;
    const float bend = (1.0f - f) * (1.0f - f) * turn;
    // Point 1 about point 2 by bend, then point 0 about point 2 by bend, then about point 1 by turn.
    const float n1x = -20.0f + 10.0f * std::cos(bend);
    const float n1y = 10.0f * std::sin(bend);
    float h0x = -20.0f + 20.0f * std::cos(bend);
    float h0y = 20.0f * std::sin(bend);
    const float dx = h0x - n1x;
    const float dy = h0y - n1y;
    h0x = n1x + dx * std::cos(turn) - dy * std::sin(turn);
    h0y = n1y + dx * std::sin(turn) + dy * std::cos(turn);
    EXPECT_NEAR(snake.Neck().posX, n1x, 1e-4f);
    EXPECT_NEAR(snake.Neck().posY, n1y, 1e-4f);
    EXPECT_NEAR(snake.Head().posX, h0x, 1e-4f);
    EXPECT_NEAR(snake.Head().posY, h0y, 1e-4f);
}

TEST_F(SnakeFastTest, HeadPointComesFromTheViewWhileItDraws) {
    LayOut(snake, tuning, 6);
    snake.SetView(&view);
    EXPECT_EQ(&snake.HeadPoint(), static_cast<const DataStructures::IPoint*>(&snake.Head()));
    view.inView = true;
    view.renderPoints = 3;
    view.first.currentPos = {1.0f, 2.0f};
    view.last.currentPos = {-30.0f, 0.0f};
    EXPECT_EQ(snake.HeadPoint().Position(), (Engine::Vector2{1.0f, 2.0f}));
    view.textureGrowFromHead = true;
    EXPECT_EQ(snake.HeadPoint().Position(), (Engine::Vector2{-30.0f, 0.0f}));

    FakeFood food;
    food.position = {-20.0f, 0.0f};
    food.size = 10.0f;
    EXPECT_FALSE(snake.CheckEatFood(food, 5.0f));  // exactly size / 2 + radius away: strict
    EXPECT_TRUE(snake.CheckEatFood(food, 5.001f));

    snake.SetSnakeName("Kevin");
    EXPECT_EQ(view.nameUpdates, 1);
    snake.Initialize(0.0f, nullptr);
    EXPECT_EQ(view.spawned, 1);
    snake.Dispose();
    EXPECT_EQ(view.despawned, 1);
}

TEST_F(SnakeFastTest, DisposeReturnsEveryPointAndClearsTheGridLink) {
    const std::size_t idle = Pools::snakePart().IdleCount();
    DataStructures::SpatialGrid grid(-500.0f, -500.0f, 1000.0f, 1000.0f, 100.0f, 100.0f, 8);
    LayOut(snake, tuning, 12);
    snake.SetSpatialGrid(&grid);
    EXPECT_EQ(Pools::snakePart().IdleCount(), idle - 12);
    snake.Dispose();
    EXPECT_EQ(Pools::snakePart().IdleCount(), idle);
    EXPECT_EQ(snake.NumBodyPoints(), 0);
    EXPECT_EQ(snake.SpatialGrid(), nullptr);
    int filed = 0;
    grid.RetrieveInOut<DataStructures::ISpatialGridEntity>(-500.0f, -500.0f, 500.0f, 500.0f, filed,
                                                           [](int& n, DataStructures::ISpatialGridEntity*) { ++n; });
    EXPECT_EQ(filed, 0);
}

}  // namespace
}  // namespace Arena
