#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/WorldTestDoubles.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/BotTestSupport.h"
#include "gameplay/bots/AiAvoidObstacleEasy.h"

namespace SnakeAI {
namespace {

using Engine::Vector2;
using Gameplay::AIObstaclesDistances;

constexpr float kPi = 3.1415927f;

using Testing::RecordingSteering;

// A bot heading along +x at the origin, radius 10, with default easy tuning
// that fires on every update; another snake's head may sit nearby.
class EasyFixture : public ::testing::Test {
protected:
    EasyFixture() : grid(-500.0f, -500.0f, 1000.0f, 1000.0f, 50.0f, 50.0f, 4), sensor(64) {
        me.radius = 10.0f;
        me.body[0]->SetHeadAngle(0.0f);
        avoid.snake = &me;
        avoid.controller = &steering;
        avoid.obstaclesDistances = &sensor;
        avoid.Reset();  // no timings: fires on every update
    }
    ~EasyFixture() override {
        for (auto* p : other.body) grid.Remove(p);
    }
    void PlaceOtherHead(Vector2 at, float heading) {
        other.radius = 10.0f;
        other.SetBody({{at.x, at.y, false}});
        other.body[0]->SetHeadAngle(heading);
        other.view = &otherView;
        otherView.smoothedLastSnakePointIndex = 1;
        grid.Add(other.body[0], at.x, at.y);
    }
    void Refresh() {
        AIObstaclesDistances::Surroundings s;
        s.snakesGrid = &grid;
        sensor.CalculateDistances(s, me, 200.0f, 200.0f);
    }
    void Set(int k, float d) {
        auto& w = static_cast<AIObstaclesDistances::ICircleSector&>(sensor.GetSectorAt(k));
        w.SetUsedAtUpdate(AIObstaclesDistances::UpdateIndex());
        w._Reset();
        w._SetDistance(d);
    }
    void Fire() { avoid.Update(0.016f); }

    DataStructures::SpatialGrid grid;
    Arena::Testing::FakeSnake me;
    Arena::Testing::FakeSnake other;
    Arena::Testing::FakeSnakeView otherView;
    AIObstaclesDistances sensor;
    RecordingSteering steering;
    AiAvoidObstacleEasy avoid;
};

TEST_F(EasyFixture, AFrontExactlyAtTheScanDistanceIsClear) {
    struct Case {
        float front;
        bool escapes;
    };
    for (const Case c : {Case{100.0f, false}, Case{99.9f, true}}) {
        Refresh();
        Set(0, c.front);
        steering.steers = 0;
        Fire();
        EXPECT_EQ(avoid.Escaping(), c.escapes) << c.front;
        EXPECT_EQ(steering.steers > 0, c.escapes) << c.front;
    }
}

TEST_F(EasyFixture, SlidesAwayFromTheNearerSideOnlyBelowTheBand) {
    // Side sensors at +-70 degrees: sectors 12 (left) and 52 (right).
    // Turn at a gap of 10: 45 degrees x (1 - (10 - 5) / (30 - 5)) = 0.628 rad.
    const float turn = kPi / 4.0f * 0.8f;
    struct Case {
        float left, right;
        bool escapes;
        float target;  // 7 = not steered
    };
    const Case cases[] = {
        {20.0f, 20.0f, false, 7.0f},  // equal sides: no slide
        {10.0f, 25.0f, true, -turn},  // body on the left: slide right
        {25.0f, 10.0f, true, turn},
        {35.0f, 40.0f, false, 7.0f},  // above the band's lower end
    };
    for (const Case& c : cases) {
        Refresh();
        Set(12, c.left);
        Set(52, c.right);
        steering.target = 7.0f;
        Fire();
        EXPECT_EQ(avoid.Escaping(), c.escapes) << c.left << "/" << c.right;
        EXPECT_NEAR(steering.target, c.target, 1e-5f) << c.left << "/" << c.right;
    }
}

TEST_F(EasyFixture, AnUnsafeSlideStillEscapesWithoutSteering) {
    Refresh();
    Set(12, 10.0f);
    Set(58, 10.0f);  // the slide's heading, -0.628 rad
    Fire();
    EXPECT_TRUE(avoid.Escaping());
    EXPECT_EQ(steering.steers, 0);
}

TEST_F(EasyFixture, DodgesANearHeadAndFallsThroughToTheSlideWhenTheDodgeIsUnsafe) {
    // A head on the left, 35 units off, heading +x: predicted at (20, 35).
    PlaceOtherHead({0.0f, 35.0f}, 0.0f);
    const float gap = std::sqrt(20.0f * 20.0f + 35.0f * 35.0f) - 20.0f;
    const float dodge = -(1.0f - (gap - 10.0f) / 30.0f) * kPi / 4.0f;
    Refresh();
    ASSERT_NE(sensor.ClosestSnakeCollisionPoint(), nullptr);
    Fire();
    EXPECT_TRUE(avoid.Escaping());
    EXPECT_NEAR(steering.target, dodge, 1e-4f);

    Refresh();
    Set(sensor.GetSectorIndexByAngle(dodge), 10.0f);  // the dodge runs into something
    Set(12, 10.0f);                                   // and a body close on the left
    steering.target = 7.0f;
    Fire();
    EXPECT_TRUE(avoid.Escaping());
    EXPECT_NEAR(steering.target, -kPi / 4.0f * 0.8f, 1e-5f);
}

TEST_F(EasyFixture, ScanDistanceGrowsOnlyWhileMovingFast) {
    EXPECT_FLOAT_EQ(avoid.ScanDistMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(avoid.ScanDist(), 100.0f);
}

}  // namespace
}  // namespace SnakeAI
