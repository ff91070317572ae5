#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/SnakeZorbAIController.h"

namespace SnakeAI {
namespace {

constexpr float kPi = 3.1415927f;

class SteeredSnake : public Arena::Testing::FakeSnake {
public:
    std::vector<float> steerings;
    int accelerations = 0;
    void Steering(float dir) override { steerings.push_back(dir); }
    void Accelerate() override { ++accelerations; }
};

// An avoidance that escapes at every firing, or never.
class ScriptedAvoidance : public AIAvoidObstacleDecisionBase {
public:
    explicit ScriptedAvoidance(bool escape) : _escape(escape) {}
    float ScanDistMultiplier() const override { return 1.0f; }
    float ScanDist() const override { return 100.0f; }

protected:
    void Process() override {
        if (_escape) SetEscaping(true);
    }

private:
    bool _escape;
};
class ScriptedAvoidanceData : public AIEscapeDecisionDataBase {
public:
    explicit ScriptedAvoidanceData(bool escape) : _escape(escape) {}
    std::unique_ptr<AIAvoidObstacleDecisionBase> CreateDecision() const override {
        return std::make_unique<ScriptedAvoidance>(_escape);
    }

private:
    bool _escape;
};

class ControllerFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        Framework::Utils::RandomHelper::SetSeed(3);
        snake.radius = 10.0f;
        snake.body[0]->SetHeadAngle(0.0f);
    }
    AIProfileData Profile(float escape, float eat, bool escapes) {
        AIProfileData p;
        p.escapeTimings = AIDecisionTime{escape, escape, {}};
        p.eatTimings = AIDecisionTime{eat, eat, {}};
        p.escapeDecision = std::make_shared<ScriptedAvoidanceData>(escapes);
        return p;
    }
    SteeredSnake snake;
};

TEST_F(ControllerFixture, BothDecisionsDueRefreshTheSensorOnce) {
    AIProfileData profile = Profile(0.0f, 0.0f, false);
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(&profile);
    brain.SetSnake(&snake);
    brain.Update(0.016f);
    EXPECT_EQ(brain.NumSensorRefreshes(), 1);
    brain.Update(0.016f);
    EXPECT_EQ(brain.NumSensorRefreshes(), 2);
}

TEST_F(ControllerFixture, EatingOnlyRefreshesWhenItAloneIsDue) {
    AIProfileData profile = Profile(1.0f, 0.0f, false);
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(&profile);
    brain.SetSnake(&snake);
    brain.Update(0.016f);
    EXPECT_EQ(brain.NumSensorRefreshes(), 1);
}

TEST_F(ControllerFixture, WhileEscapingEatingNeitherRefreshesNorCountsDown) {
    AIProfileData profile = Profile(0.0f, 0.5f, true);
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(&profile);
    brain.SetSnake(&snake);
    const float eatBefore = brain.EatDecision().Cooldown();
    for (int i = 0; i < 5; ++i) brain.Update(0.2f);
    EXPECT_TRUE(brain.IsEscaping());
    EXPECT_EQ(brain.NumSensorRefreshes(), 5);  // the avoidance's own
    EXPECT_FLOAT_EQ(brain.EatDecision().Cooldown(), eatBefore);
}

TEST_F(ControllerFixture, TurnsAThirdOfTheWayEveryUpdateAndHalfATurnGoesCounterClockwise) {
    AIProfileData profile = Profile(10.0f, 10.0f, false);
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(&profile);
    brain.SetSnake(&snake);
    EXPECT_FLOAT_EQ(brain.TargetAngle(), 0.0f);  // the head's angle at binding
    brain.SnakeSteerToDirection(kPi, false);
    brain.SetAccelerationEnabled(true);
    brain.Update(0.016f);
    brain.Update(0.016f);
    ASSERT_EQ(snake.steerings.size(), 2u);
    EXPECT_NEAR(snake.steerings[0], 0.3f * kPi, 1e-5f);
    EXPECT_EQ(snake.accelerations, 2);
    EXPECT_EQ(brain.NumSensorRefreshes(), 0);
}

TEST_F(ControllerFixture, NoProfileFallsBackToEasyAndADeadSnakeIsLeftAlone) {
    SnakeZorbAIController brain;
    brain.SetDifficultyProfile(nullptr);
    brain.SetSnake(&snake);
    ASSERT_NE(brain.AvoidDecision(), nullptr);
    EXPECT_FLOAT_EQ(brain.AvoidDecision()->ScanDist(), 100.0f);
    EXPECT_FLOAT_EQ(brain.EatDecision().eatData.searchFoodRadius, 250.0f);
    snake.isDead = true;
    brain.Update(0.016f);
    EXPECT_TRUE(snake.steerings.empty());
    SnakeZorbBotFactory factory;
    EXPECT_NE(std::dynamic_pointer_cast<SnakeZorbAIController>(factory.CreateBot()), nullptr);
}

TEST_F(ControllerFixture, ASeededBrainRepeats) {
    auto run = [&] {
        Framework::Utils::RandomHelper::SetSeed(11);
        AIProfileData profile = Profile(0.0f, 0.0f, false);
        profile.escapeTimings = AIDecisionTime{0.06f, 0.12f, {}};
        profile.eatTimings = AIDecisionTime{0.2f, 0.35f, {}};
        SnakeZorbAIController brain;
        brain.SetDifficultyProfile(&profile);
        brain.SetSnake(&snake);
        std::vector<float> cooldowns;
        for (int i = 0; i < 60; ++i) {
            brain.Update(0.016f);
            cooldowns.push_back(brain.EatDecision().Cooldown());
        }
        return cooldowns;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace SnakeAI
