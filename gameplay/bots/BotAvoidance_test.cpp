#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "gameplay/bots/AIAvoidObstacleDecisionBase.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/BotTestSupport.h"

namespace SnakeAI {
namespace {

using Gameplay::AIObstaclesDistances;
using Engine::Vector2;

constexpr float kPi = 3.1415927f;

using Testing::RecordingSteering;

class HeadingSnake : public Arena::Testing::FakeSnake {
public:
    float headTarget = 0.0f;
    float HeadTargetAngle() const override { return headTarget; }
};

// Exposes the shared tools; Process does nothing.
class ProbeAvoidance : public AIAvoidObstacleDecisionBase {
public:
    float ScanDistMultiplier() const override { return 1.0f; }
    float ScanDist() const override { return 100.0f; }
    int processed = 0;
    OpenAngleDefComparer& Comparer() { return _openAngleDefComparer; }

protected:
    void Process() override { ++processed; }
};

// A sensor refreshed with nothing around, then written through its write side.
class AvoidanceFixture : public ::testing::Test {
protected:
    AvoidanceFixture() : sensor(64) {
        snake.radius = 10.0f;
        sensor.CalculateDistances(AIObstaclesDistances::Surroundings{}, snake, 200.0f, 50.0f);
        avoid.snake = &snake;
        avoid.controller = &steering;
        avoid.obstaclesDistances = &sensor;
    }
    // Every sector gets this distance; then the listed ones get theirs.
    void SetAll(float d) {
        for (int k = 0; k < 64; ++k) Set(k, d);
    }
    void Set(int k, float d) {
        auto& w = static_cast<AIObstaclesDistances::ICircleSector&>(sensor.GetSectorAt(k));
        w.SetUsedAtUpdate(AIObstaclesDistances::UpdateIndex());
        w._Reset();
        w._SetDistance(d);
        w.SetObstacleType(AIObstaclesDistances::ObstacleType::SnakePart);
    }
    void SetRange(int from, int to, float d) {
        for (int k = from; k <= to; ++k) Set(k, d);
    }
    float SectorAngle(int k) const { return sensor.GetSectorAt(k).Angle(); }

    HeadingSnake snake;
    AIObstaclesDistances sensor;
    RecordingSteering steering{-1.0f};
    ProbeAvoidance avoid;
};

// Open all round: the farthest sector, not the ring's fixed middle (sector 32,
// which would send a bot heading that way into a wall just ahead).
TEST_F(AvoidanceFixture, AllOpenHeadsForTheFarthestSector) {
    avoid.HeadingBestAngle(50.0f);  // untouched sectors read the largest float: the first wins
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(0));
    EXPECT_TRUE(avoid.Escaping());
    // A wall 80 units off to the west, everything else clear: away from it.
    SetRange(16, 48, 80.0f);
    avoid.HeadingBestAngle(50.0f);
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(0));
    SetAll(500.0f);
    SetRange(20, 44, 80.0f);
    Set(5, 900.0f);
    avoid.HeadingBestAngle(50.0f);
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(5));
}

TEST_F(AvoidanceFixture, NoneOpenSteersToTheFarthestSectorFirstOnTies) {
    SetAll(20.0f);
    Set(10, 40.0f);
    Set(50, 40.0f);
    avoid.HeadingBestAngle(50.0f);
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(10));
    EXPECT_TRUE(avoid.Escaping());
}

TEST_F(AvoidanceFixture, OpeningsJoinAcrossTheSeamOnlyWhenTheFirstStartsAtZero) {
    struct Case {
        int closedFrom, closedTo;  // one closed block; everything else open
        bool sector0Closed;
        int expectedSector;
    };
    // Closed 20..40, open 41..63 and 0..19: one opening (41, 19, 42); k = 19 - 21 = -2 -> 62.
    // With sector 0 closed too: openings 1..19 and 41..63 stay apart; the head
    // target 0 makes the nearer middle win.
    const Case cases[] = {
        {20, 40, false, 62},
        {20, 40, true, 52},
    };
    for (const Case& c : cases) {
        SetAll(FLT_MAX);
        SetRange(c.closedFrom, c.closedTo, 10.0f);
        if (c.sector0Closed) Set(0, 10.0f);
        snake.headTarget = c.sector0Closed ? SectorAngle(52) : 0.0f;
        avoid.HeadingBestAngle(50.0f);
        EXPECT_FLOAT_EQ(steering.target, SectorAngle(c.expectedSector)) << c.sector0Closed;
    }
}

TEST_F(AvoidanceFixture, ANarrowGateComesLastEvenWhenItNeedsNoTurn) {
    SetAll(10.0f);
    SetRange(1, 3, FLT_MAX);    // 2 sectors long, under 20 degrees, straight ahead
    SetRange(5, 40, FLT_MAX);  // wide, further round
    snake.headTarget = SectorAngle(2);
    avoid.HeadingBestAngle(50.0f);
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(23));  // 40 - 35 / 2

    // The comparer itself: narrow x after any y, either argument.
    auto& cmp = avoid.Comparer();
    const AIAvoidObstacleDecisionBase::OpenAngleDef narrow(1, 3, 2, SectorAngle(2));
    const AIAvoidObstacleDecisionBase::OpenAngleDef wide(20, 40, 20, SectorAngle(30));
    EXPECT_EQ(cmp.Compare(narrow, wide), 1000);
    EXPECT_EQ(cmp.Compare(wide, narrow), -1000);
    EXPECT_NE(cmp.Compare(wide, wide), 0);  // never equal
}

TEST_F(AvoidanceFixture, AnUnsafeBestOpeningFallsBackToTheFirstGroupInOrder) {
    // The only opening leads through a halfway heading that is blocked.
    SetAll(10.0f);
    SetRange(30, 34, FLT_MAX);  // 4 sectors, just over 20 degrees
    snake.headTarget = 0.0f;
    avoid.HeadingBestAngle(50.0f);
    EXPECT_FLOAT_EQ(steering.target, SectorAngle(32));
    EXPECT_TRUE(avoid.Escaping());
}

TEST_F(AvoidanceFixture, TurnSafetyChecksTheHalfwayHeadingToo) {
    SetAll(FLT_MAX);
    Set(8, 5.0f);  // halfway between heading 0 and sector 16
    snake.headTarget = 0.0f;
    EXPECT_TRUE(avoid.IsDirectionSafe(SectorAngle(16), 30.0f));
    EXPECT_FALSE(avoid.IsTurnDirectionSafe(SectorAngle(16), 30.0f));
    EXPECT_TRUE(avoid.IsTurnDirectionSafe(SectorAngle(-16 + 64), 30.0f));
    EXPECT_TRUE(avoid.IsDirectionSafe(Vector2{0.0f, 1.0f}, 30.0f));
    EXPECT_FALSE(avoid.IsDirectionSafe(Vector2{std::cos(SectorAngle(8)), std::sin(SectorAngle(8))}, 30.0f));
}

TEST_F(AvoidanceFixture, AvoidPointTurnsAwayWithBoundsIncluded) {
    snake.body[0]->SetHeadAngle(0.0f);
    const Framework::RangedFloat activation(0.0f, 40.0f);
    const Framework::RangedFloat influence(0.0f, 40.0f);
    struct Case {
        Vector2 point;
        bool active;
        float steer;
    };
    // Point radius 10, snake radius 10: gap = distance - 20.
    const Case cases[] = {
        {{0.0f, 40.0f}, true, -0.25f},   // left, gap 20: half the turn, to the right
        {{0.0f, -40.0f}, true, 0.25f},   // right: to the left
        {{0.0f, 60.0f}, true, -0.0f},    // gap exactly 40: still turns (by nothing)
        {{0.0f, 20.0f}, true, -0.5f},    // gap exactly 0: the whole turn
        {{0.0f, 61.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        float steer = 99.0f;
        EXPECT_EQ(avoid.GetAvoidPointAngle(c.point, 10.0f, activation, influence, 0.5f, steer), c.active);
        EXPECT_FLOAT_EQ(steer, c.steer) << c.point.y;
    }
}

TEST_F(AvoidanceFixture, FiringClearsEscapingBeforeProcessAndRearms) {
    avoid.decisionTime.decisionCooldownMin = 0.2f;
    avoid.decisionTime.decisionCooldownMax = 0.2f;
    avoid.Reset();
    EXPECT_FLOAT_EQ(avoid.Cooldown(), 0.2f);
    avoid.SetEscaping(true);
    EXPECT_FALSE(avoid.WillExecuted(0.1f));
    avoid.Update(0.1f);
    EXPECT_TRUE(avoid.Escaping());  // not fired yet
    EXPECT_TRUE(avoid.WillExecuted(0.1f));
    avoid.Update(0.1f);
    EXPECT_EQ(avoid.processed, 1);
    EXPECT_FALSE(avoid.Escaping());
    EXPECT_FLOAT_EQ(avoid.Cooldown(), 0.2f);
    ProbeAvoidance idle;
    EXPECT_FALSE(idle.Enabled());
    EXPECT_FALSE(idle.WillExecuted(10.0f));
}

TEST(AIDecisionTime, SemiRandomPicksAListedValueAndAnEmptyListUsesTheRange) {
    AIDecisionTime t{0.3f, 0.3f, {0.22f, 0.28f, 0.35f}};
    for (int i = 0; i < 20; ++i) {
        const float v = AIDecisionTime::GetDecisionTime(true, t);
        EXPECT_TRUE(v == 0.22f || v == 0.28f || v == 0.35f) << v;
        EXPECT_FLOAT_EQ(AIDecisionTime::GetDecisionTime(false, t), 0.3f);
    }
    t.semiRandomDecisionValues.clear();
    EXPECT_FLOAT_EQ(AIDecisionTime::GetDecisionTime(true, t), 0.3f);
}

// The edge steer: along the line from a rear probe point to a front probe point, when that way is open.
TEST_F(AvoidanceFixture, SteerAlongEdgeRunsFromTheRearProbeToTheFrontProbeWhenSafe) {
    snake.SetBody({{100.0f, 50.0f, false}});
    snake.radius = 10.0f;
    sensor.CalculateDistances(AIObstaclesDistances::Surroundings{}, snake, 200.0f, 50.0f);
    // Probes at +45 and +135 degrees from a heading of 0, 30 and 50 units past the rim:
    // F = (40 cos 45, 40 sin 45), Q = (60 cos 135, 60 sin 135); F - Q points along +x, slightly down.
    const float c = 0.70710677f;
    const Vector2 along = Vector2{40.0f * c, 40.0f * c} - Vector2{-60.0f * c, 60.0f * c};
    const float want = std::atan2(along.y, along.x) + 2.0f * kPi;
    struct Case {
        bool condition;
        float sectorDistance;  // of the sector along F - Q
        bool steers;
    };
    for (const Case cs : {Case{false, 500.0f, false}, Case{true, 500.0f, true}, Case{true, 39.9f, false},
                          Case{true, 40.0f, true}}) {
        SetAll(500.0f);
        Set(sensor.GetSectorIndexByAngle(want), cs.sectorDistance);
        steering.steers = 0;
        const bool steered = avoid.SteerAlongEdge(0.0f, cs.condition, 30.0f, 50.0f, kPi / 4.0f, 3.0f * kPi / 4.0f, 40.0f);
        EXPECT_EQ(steered, cs.steers) << cs.condition << " " << cs.sectorDistance;
        EXPECT_EQ(steering.steers, cs.steers ? 1 : 0);
        if (cs.steers) {
            EXPECT_NEAR(steering.target, want, 1e-4f);
        }
    }
}

TEST(SideDistanceSteer, RunsFromTheWidestTurnAtTheCriticalDistanceToTheNarrowestAtTheStart) {
    struct Case {
        float distance;
        float want;
    };
    // critical 10, begin 50, angles from 0.1 (far) to 0.8 (close).
    const Case cases[] = {
        {10.0f, 0.8f}, {0.0f, 0.8f}, {50.0f, 0.1f}, {90.0f, 0.1f}, {30.0f, 0.45f}, {20.0f, 0.625f},
    };
    for (const Case c : cases) {
        EXPECT_NEAR(AIAvoidObstacleDecisionBase::ConvertSideDistanceToSteerAngle(c.distance, 10.0f, 50.0f, 0.1f, 0.8f),
                    c.want, 1e-5f)
            << c.distance;
    }
    // The turn takes the short way round: from 350 to 10 degrees through 0.
    const float deg = kPi / 180.0f;
    const float across =
        AIAvoidObstacleDecisionBase::ConvertSideDistanceToSteerAngle(30.0f, 10.0f, 50.0f, 10.0f * deg, 350.0f * deg);
    EXPECT_NEAR(std::remainder(across, 2.0f * kPi), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace SnakeAI
