#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/WorldTestDoubles.h"
#include "gameplay/bots/AIAvoidObstaclesHard.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/BotTestSupport.h"

namespace SnakeAI {
namespace {

using Engine::Vector2;
using Gameplay::AIObstaclesDistances;
using Testing::RecordingSteering;

constexpr float kPi = 3.1415927f;

class SpeedingSnake : public Arena::Testing::FakeSnake {
public:
    bool accelerating = false;
    bool IsAccelerating() const override { return accelerating; }
};

// A bot heading along +x at the origin, radius 10, firing on every update;
// another snake may sit nearby, and sectors can be written directly.
class HardFixture : public ::testing::Test {
protected:
    HardFixture() : grid(-500.0f, -500.0f, 1000.0f, 1000.0f, 50.0f, 50.0f, 4), sensor(64) {
        me.radius = 10.0f;
        me.bodySizeFactor = 1.0f;
        me.body[0]->SetHeadAngle(0.0f);
        other.radius = 10.0f;
        other.bodySizeFactor = 1.0f;
        other.view = &otherView;
        otherView.smoothedLastSnakePointIndex = 1;
    }
    ~HardFixture() override {
        for (auto* p : other.body) grid.Remove(p);
    }
    void Make(const AIAvoidObstaclesHardData& data) {
        avoid = std::make_unique<AIAvoidObstaclesHard>(data);
        avoid->snake = &me;
        avoid->controller = &steering;
        avoid->obstaclesDistances = &sensor;
        avoid->Reset();  // no timings: fires on every update
    }
    void PlaceOtherHead(Vector2 at, float heading) {
        other.SetBody({{at.x, at.y, false}});
        other.body[0]->SetHeadAngle(heading);
        grid.Add(other.body[0], at.x, at.y);
    }
    void Refresh() {
        AIObstaclesDistances::Surroundings s;
        s.snakesGrid = &grid;
        sensor.CalculateDistances(s, me, 300.0f, 300.0f);
    }
    void Set(int k, float d, AIObstaclesDistances::ObstacleType type = AIObstaclesDistances::ObstacleType::SnakePart,
             Arena::ISnake* owner = nullptr) {
        auto& w = static_cast<AIObstaclesDistances::ICircleSector&>(sensor.GetSectorAt(k));
        w.SetUsedAtUpdate(AIObstaclesDistances::UpdateIndex());
        w._Reset();
        w._SetDistance(d);
        w.SetObstacleType(type);
        w._SetSnakeParticle(owner, {}, {});
    }
    void Fire() { avoid->Update(0.016f); }

    DataStructures::SpatialGrid grid;
    Arena::Testing::FakeSnake me;
    SpeedingSnake other;
    SpeedingSnake another;
    Arena::Testing::FakeSnakeView otherView;
    AIObstaclesDistances sensor;
    RecordingSteering steering;
    std::unique_ptr<AIAvoidObstaclesHard> avoid;
};

TEST_F(HardFixture, NothingNearChangesNothingWhileTheBoostWaitCountsDown) {
    Make(AIAvoidObstaclesHardData{});
    for (int i = 1; i <= 3; ++i) {
        Refresh();
        Fire();
        EXPECT_FALSE(avoid->Escaping());
        EXPECT_EQ(steering.steers, 0);
        EXPECT_FALSE(steering.boost);
        EXPECT_EQ(avoid->TicksBeforeAllowBoost(), -i);
        EXPECT_EQ(avoid->ContinuousBoostTicksCount(), 5);
    }
}

TEST_F(HardFixture, AFrontExactlyAtTheScanDistanceIsClear) {
    Make(AIAvoidObstaclesHardData{});
    struct Case {
        float front;
        bool escapes;
    };
    for (const Case c : {Case{100.0f, false}, Case{99.9f, true}}) {
        Refresh();
        Set(0, c.front, AIObstaclesDistances::ObstacleType::Wall);
        steering.steers = 0;
        Fire();
        EXPECT_EQ(avoid->Escaping(), c.escapes) << c.front;
        EXPECT_EQ(steering.steers > 0, c.escapes) << c.front;
    }
}

// A small snake hunted alongside: the boost runs for five firings, then rests five.
TEST_F(HardFixture, HuntingBoostCyclesThroughItsTicks) {
    AIAvoidObstaclesHardData data;
    data.avoidHead = false;
    Make(data);
    other.bodySizeFactor = 0.1f;
    PlaceOtherHead({0.0f, 70.0f}, 0.0f);  // rim gap 50, on the left
    std::vector<int> boosts;
    for (int i = 0; i < 17; ++i) {
        Refresh();
        ASSERT_NE(sensor.ClosestSnakeCollisionPoint(), nullptr);
        Fire();
        boosts.push_back(steering.boost ? 1 : 0);
    }
    // The first firing's cycle finds no boost ticks left and rests; then the
    // boost starts, is on after four firings and goes off at the fifth.
    const std::vector<int> want = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(boosts, want);
}

TEST_F(HardFixture, EncirclementStartsAtThirtySevenSectorsOfOneSnake) {
    struct Case {
        int filled;
        bool otherBoosts;
        bool boostBefore;
        bool escapes;
        bool boostAfter;
    };
    const Case cases[] = {
        {36, true, false, false, false},  // under the threshold
        {37, true, false, true, true},    // breaks out at the ringing snake's speed
        {37, false, true, true, false},
        {64, true, false, true, false},   // a closed ring keeps the bot's own boost state
        {64, false, true, true, true},
    };
    for (const Case& c : cases) {
        Make(AIAvoidObstaclesHardData{});
        Refresh();
        Fire();  // a clear firing: the cycle holds five boost ticks
        other.accelerating = c.otherBoosts;
        steering.boost = c.boostBefore;
        steering.steers = 0;
        Refresh();
        // Far enough not to count as close (20 radii), and clear of the front unless the ring is whole.
        for (int i = 0; i < c.filled; ++i) Set(c.filled == 64 ? i : 8 + i, 250.0f, AIObstaclesDistances::ObstacleType::SnakePart, &other);
        Fire();
        EXPECT_EQ(avoid->Escaping(), c.escapes) << c.filled;
        EXPECT_EQ(steering.steers > 0, c.escapes) << c.filled;
        EXPECT_EQ(steering.boost, c.boostAfter) << c.filled << " " << c.otherBoosts;
        EXPECT_EQ(avoid->EncircleCount(&other), c.filled);
    }
}

TEST_F(HardFixture, ManyCloseSnakesAroundBreakOutWithoutBoost) {
    struct Case {
        int filled;
        bool escapes;
    };
    for (const Case c : {Case{36, false}, Case{37, true}}) {
        Make(AIAvoidObstaclesHardData{});
        Refresh();
        Fire();
        steering.boost = true;
        Refresh();
        // Two snakes taking turns, each under the one-snake threshold, all within 20 radii.
        for (int i = 0; i < c.filled; ++i) {
            Set(8 + i, 150.0f, AIObstaclesDistances::ObstacleType::SnakePart, i % 2 == 0 ? &other : &another);
        }
        Fire();
        EXPECT_EQ(avoid->Escaping(), c.escapes) << c.filled;
        EXPECT_EQ(steering.boost, !c.escapes) << c.filled;
    }
}

// Too close to a body on the left: turn right, the more the farther it is (0 at 5, 45 degrees at 30).
TEST_F(HardFixture, TooCloseLaneTurnGrowsWithTheDistanceAndItsBoundsAreExclusive) {
    Make(AIAvoidObstaclesHardData{});
    struct Case {
        float side;
        bool steers;
        float heading;
    };
    const Case cases[] = {
        {30.0f, false, 0.0f},
        {29.9f, true, -kPi / 4.0f * (24.9f / 25.0f)},
        {10.0f, true, -kPi / 4.0f * 0.2f},
        {5.0f, true, 0.0f},
        {0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        Refresh();
        Set(16, c.side);  // 90 degrees, left
        steering.steers = 0;
        Fire();
        EXPECT_EQ(steering.steers > 0, c.steers) << c.side;
        if (c.steers) {
            EXPECT_NEAR(steering.target, c.heading, 1e-4f) << c.side;
        }
    }
}

TEST_F(HardFixture, AWallBesideBlocksTheTooFarLane) {
    AIAvoidObstaclesHardData data;
    data.avoidHead = false;
    data.cyclingEnabled = false;
    Make(data);
    other.bodySizeFactor = 0.1f;
    const float at = 3.0f * kPi / 4.0f;
    PlaceOtherHead({60.0f * std::cos(at), 60.0f * std::sin(at)}, 0.0f);  // prey behind on the left
    struct Case {
        AIObstaclesDistances::ObstacleType side;
        bool steers;
    };
    for (const Case c : {Case{AIObstaclesDistances::ObstacleType::SnakePart, true},
                         Case{AIObstaclesDistances::ObstacleType::Wall, false}}) {
        Refresh();
        ASSERT_NE(sensor.ClosestSnakeCollisionPoint(), nullptr);
        Set(16, 55.0f, c.side);  // between slide.Max 50 and the side reach 60
        steering.steers = 0;
        Fire();
        EXPECT_EQ(steering.steers > 0, c.steers);
        // Halfway through the band: 22.5 degrees toward the body.
        if (c.steers) {
            EXPECT_NEAR(steering.target, kPi / 8.0f, 1e-4f);
        }
    }
}

TEST_F(HardFixture, AnOncomingHeadIsDodgedAndASpeedingOneFromFurther) {
    AIAvoidObstaclesHardData data;
    Make(data);
    PlaceOtherHead({75.0f, 20.0f}, kPi);  // ahead on the left, coming back
    Refresh();
    // Keep the front open so the head dodge decides.
    for (int k : {62, 63, 0, 1, 2, 3}) Set(k, 500.0f, AIObstaclesDistances::ObstacleType::None);
    Fire();
    EXPECT_TRUE(avoid->Escaping());
    ASSERT_GT(steering.steers, 0);
    EXPECT_LT(steering.target, 0.0f);  // away to the right
    const float calm = steering.target;

    other.accelerating = true;
    Make(data);
    steering.steers = 0;
    Refresh();
    for (int k : {62, 63, 0, 1, 2, 3}) Set(k, 500.0f, AIObstaclesDistances::ObstacleType::None);
    Fire();
    ASSERT_GT(steering.steers, 0);
    EXPECT_NE(steering.target, calm);  // the predicted point lies twice as far ahead
}

TEST_F(HardFixture, DataMakesItsOwnStyle) {
    AIAvoidObstaclesHardData data;
    data.frontScanDist = 130.0f;
    auto decision = data.CreateDecision();
    auto* hard = dynamic_cast<AIAvoidObstaclesHard*>(decision.get());
    ASSERT_NE(hard, nullptr);
    EXPECT_FLOAT_EQ(hard->ScanDist(), 130.0f);
    EXPECT_FLOAT_EQ(hard->ScanDistMultiplier(), 1.0f);
}

}  // namespace
}  // namespace SnakeAI
