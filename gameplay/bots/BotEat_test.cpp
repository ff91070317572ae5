/*
 * Exercises AIEatDecision against a real food grid and an obstacle sensor whose sectors are
 * written by hand, and reads the outcome from a recording steering. SetUp refreshes the sensor
 * with empty surroundings, so no way is blocked until Block closes a sector. The choice and boost
 * tests call DoEatAction directly, past the timer; the last test goes through Reset and Update to
 * check the timer itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIEatDecision.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/BotTestSupport.h"
#include "gameplay/food/FoodModel.h"
#include "gameplay/food/FoodTestSupport.h"

namespace SnakeAI {
namespace {

using Engine::Vector2;
using Gameplay::AIObstaclesDistances;

constexpr float kPi = 3.1415927f;

using Testing::RecordingSteering;

// A bot at the origin heading +x; ordinary food is worth 2 at most.
class EatFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        Framework::Utils::RandomHelper::SetSeed(5);
        Gameplay::Testing::FillSmallConfig(config);
        grid = std::make_unique<DataStructures::SpatialGrid>(-1000.0f, -1000.0f, 2000.0f, 2000.0f, 100.0f, 100.0f, 4);
        me.radius = 10.0f;
        me.body[0]->SetHeadAngle(0.0f);
        eat.snake = &me;
        eat.controller = &steering;
        eat.obstaclesDistances = &sensor;
        eat.eatablesConfig = &config;
        eat.foodGrid = grid.get();
        sensor.CalculateDistances(AIObstaclesDistances::Surroundings{}, me, 400.0f, 400.0f);
    }
    void TearDown() override {
        // The grid holds plain pointers into foods, so each food leaves the grid before it is
        // destroyed. TargetChoice relies on the same order when it calls TearDown between cases
        // and then clears foods.
        for (auto& f : foods) grid->Remove(f.get());
    }
    Gameplay::FoodModel& AddFood(Vector2 at, float value) {
        foods.push_back(std::make_unique<Gameplay::FoodModel>());
        Gameplay::FoodModel& f = *foods.back();
        f.Reset(&foodConfig, config.GetConfig(Gameplay::FoodType::Food), 0);
        f.SetAs(20.0f, value, 0, Gameplay::FoodType::Food);
        f.value = value;
        f.posX = at.x;
        f.posY = at.y;
        grid->Add(&f, at.x, at.y);
        return f;
    }
    // Overwrites one sector's reading under the current update index, so it has to follow the
    // sensor refresh it belongs to; TargetChoice refreshes first and blocks afterwards.
    void Block(float angle, float distance) {
        auto& w = static_cast<AIObstaclesDistances::ICircleSector&>(sensor.GetSector(angle));
        w.SetUsedAtUpdate(AIObstaclesDistances::UpdateIndex());
        w._Reset();
        w._SetDistance(distance);
    }

    Gameplay::EatablesConfig config;
    Gameplay::FoodConfig foodConfig;
    std::unique_ptr<DataStructures::SpatialGrid> grid;
    std::vector<std::unique_ptr<Gameplay::FoodModel>> foods;
    Arena::Testing::FakeSnake me;
    AIObstaclesDistances sensor{64};
    RecordingSteering steering;
    AIEatDecision eat;
};

TEST_F(EatFixture, TargetChoice) {
    struct FoodSpec {
        Vector2 at;
        float value;
    };
    struct Case {
        const char* name;
        std::vector<FoodSpec> foods;
        float blockedAngle;  // < 0: nothing blocked
        float expected;      // 7: no steering
    };
    // The corner food at (340, 340) lies about 481 from the bot, past the radius of 350, yet
    // inside a box reaching 350 along each axis.
    const Case cases[] = {
        {"best behind beats ordinary ahead", {{{100, 0}, 2.0f}, {{-100, 0}, 5.0f}}, -1.0f, kPi},
        {"the top of the ordinary range is not best", {{{100, 0}, 2.0f}, {{-50, 0}, 2.0f}}, -1.0f, 0.0f},
        {"closest when none is in view", {{{-100, 0}, 2.0f}, {{0, -150}, 2.0f}}, -1.0f, kPi},
        {"a blocked target gives no fallback", {{{100, 0}, 2.0f}, {{-100, 0}, 5.0f}}, kPi, 7.0f},
        {"box corners beyond the radius count", {{{340, 340}, 2.0f}}, -1.0f, kPi / 4.0f},
        {"nothing around", {}, -1.0f, 7.0f},
    };
    for (const Case& c : cases) {
        TearDown();
        foods.clear();
        sensor.CalculateDistances(AIObstaclesDistances::Surroundings{}, me, 400.0f, 400.0f);
        for (const FoodSpec& f : c.foods) AddFood(f.at, f.value);
        // The blocked food is 100 away, so 170 would pass the way check (170 > 100 - 10); the
        // refusal comes from the limit of half the radius, 175.
        if (c.blockedAngle >= 0.0f) Block(c.blockedAngle, 170.0f);  // under half the radius of 350
        steering.target = 7.0f;
        eat.DoEatAction();
        EXPECT_NEAR(steering.target, c.expected, 1e-5f) << c.name;
    }
}

TEST_F(EatFixture, BoostsOnlyTowardTwoBestFoodsInViewAndSwitchesOffAtTheNextFiring) {
    AddFood({150, 10}, 6.0f);
    AddFood({200, -20}, 6.0f);
    eat.DoEatAction();
    EXPECT_TRUE(steering.boost);
    EXPECT_EQ(eat.LastScan().numVisibleBestFoods, 2);
    for (auto& f : foods) f->Kill();
    eat.DoEatAction();
    EXPECT_FALSE(steering.boost);

    eat.eatData.canAccelerateToFood = false;
    // The boost is already off here, so with both foods alive again this shows that the disabled
    // setting keeps it from starting.
    for (auto& f : foods) f->alive = true;
    eat.DoEatAction();
    EXPECT_FALSE(steering.boost);
}

TEST_F(EatFixture, AFreeSectorPassesAndACloserObstacleFailsTheWayCheck) {
    EXPECT_TRUE(eat.IsDirectionToPointSafe({300, 0}));
    Block(0.0f, 100.0f);
    EXPECT_TRUE(eat.IsDirectionToPointSafe({105, 0}));   // 100 > 105 - 10
    EXPECT_FALSE(eat.IsDirectionToPointSafe({110, 0}));  // 100 = 110 - 10
}

TEST_F(EatFixture, FiresOnItsIntervalAndRearms) {
    eat.decisionTime = AIDecisionTime{0.5f, 0.5f, {}};
    // Reset starts the wait from decisionTime, so the timing is set first.
    eat.Reset();
    AddFood({100, 50}, 2.0f);
    // WillExecuted only asks whether a step would fire: if it used up time, the first Update would
    // already complete the 0.5 s and steer. Both numbers are exact in binary, so the second step
    // lands on 0 without rounding.
    EXPECT_FALSE(eat.WillExecuted(0.25f));
    eat.Update(0.25f);
    EXPECT_EQ(steering.steers, 0);
    EXPECT_TRUE(eat.WillExecuted(0.25f));
    eat.Update(0.25f);
    EXPECT_EQ(steering.steers, 1);
    EXPECT_FLOAT_EQ(eat.Cooldown(), 0.5f);
}

}  // namespace
}  // namespace SnakeAI
