/*
 * Runs SnakeZorbAIController through whole updates and judges which decisions ran from the
 * sensor's refresh counter, the cooldowns and the commands reaching a fake snake. Profile pairs
 * fixed intervals with a scripted avoidance, so a test decides when avoiding or eating is due. A
 * brain gets its profile, plus any world or emoji data, before SetSnake binds it, and only then is
 * updated. It receives raw pointers, so those objects are declared ahead of it and outlive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/SnakeZorbAIController.h"
#include "gameplay/emoji/Emoji.h"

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
    // With the flag off the escape state stays untouched and the controller goes on to eating;
    // with it on, each firing escapes again and eating is held back.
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
    // Each interval's first two numbers are equal, so the wait has no random spread: 0 makes a
    // decision due on every update, 10 keeps it out of a short test.
    AIProfileData Profile(float escape, float eat, bool escapes) {
        AIProfileData p;
        p.escapeTimings = AIDecisionTime{escape, escape, {}};
        p.eatTimings = AIDecisionTime{eat, eat, {}};
        p.escapeDecision = std::make_shared<ScriptedAvoidanceData>(escapes);
        return p;
    }
    SteeredSnake snake;
};

// With both intervals at 0, avoidance and eating fire in the same update and share one reading:
// the counter goes 1, 2, where a refresh for each would give 2, 4.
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
    // Five steps of 0.2 s exceed the eating interval of 0.5 s. Had eating counted down, it would
    // have fired at the third step, started again at 0.5 and ended near 0.1.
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
    // Half a turn is equally long either way, so the sign of the first steering shows the chosen
    // side: 0.3 of pi is about +0.942 rad. Both decisions wait 10 s, so neither changes the target
    // or refreshes the sensor.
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
    // The snake dies after binding, so it is Update itself that has to notice and send no
    // steering.
    snake.isDead = true;
    brain.Update(0.016f);
    EXPECT_TRUE(snake.steerings.empty());
    SnakeZorbBotFactory factory;
    EXPECT_NE(std::dynamic_pointer_cast<SnakeZorbAIController>(factory.CreateBot()), nullptr);
}

TEST_F(ControllerFixture, ASeededBrainRepeats) {
    auto run = [&] {
        // Seeding inside the lambda starts both runs at the same point of the random sequence. The
        // 60 updates last 0.96 s and a wait is at most 0.35 s, so redrawn intervals are compared
        // too, not just the first.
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

// Answers each query with the stored snake, whatever point or exclusion is passed, which fixes the
// chase target. The pointer is not owned.
class NearestWorld : public Arena::Testing::FakeGameWorld {
public:
    Arena::ISnake* nearest = nullptr;
    Arena::ISnake* GetNearestSnake(Engine::Vector2 /*fromPoint*/, Arena::ISnake* /*excludeSnake*/) const override {
        return nearest;
    }
};

TEST_F(ControllerFixture, AggressionStartsOnlyWhenEnabledAndAChaseSkipsAvoidingAndEating) {
    NearestWorld world;
    Arena::Testing::FakeSnake prey;
    prey.SetBody({{0.0f, 500.0f, false}});
    world.nearest = &prey;
    AIProfileData profile = Profile(0.0f, 0.0f, false);

    SnakeZorbAIController idle;
    idle.SetWorld(&world);
    idle.SetDifficultyProfile(&profile);
    idle.SetSnake(&snake);
    idle.StartAggression();
    EXPECT_FALSE(idle.ShouldAttack());  // the profile leaves the attack disabled

    profile.boostedAggressionData.enabled = true;
    // A chance of 100 makes the roll certain, and equal minimum and maximum fix both durations at
    // 10 s. That far outlasts the few 0.016 s updates, so neither the chase nor its boost runs out
    // before the checks.
    profile.boostedAggressionData.chance = 100;
    profile.boostedAggressionData.durationMin = profile.boostedAggressionData.durationMax = 10.0f;
    profile.boostedAggressionData.speedBoostChance = 100;
    profile.boostedAggressionData.speedBoostDurationMin = profile.boostedAggressionData.speedBoostDurationMax = 10.0f;
    SnakeZorbAIController brain;
    brain.SetWorld(&world);
    brain.SetDifficultyProfile(&profile);
    brain.SetSnake(&snake);
    brain.StartAggression();
    ASSERT_TRUE(brain.ShouldAttack());
    brain.Update(0.016f);  // decisions run; the roll starts the chase
    ASSERT_TRUE(brain.IsChasing());
    // Taken after the update that started the chase, since that one still ran the decisions. Both
    // intervals are 0, so any ordinary update would move this counter.
    const int refreshes = brain.NumSensorRefreshes();
    snake.steerings.clear();
    snake.accelerations = 0;
    for (int i = 0; i < 3; ++i) brain.Update(0.016f);
    EXPECT_EQ(brain.NumSensorRefreshes(), refreshes);  // neither avoidance nor eating ran
    EXPECT_NEAR(brain.TargetAngle(), 3.1415927f / 2.0f, 0.1f);  // toward the prey
    EXPECT_EQ(snake.steerings.size(), 3u);
    EXPECT_EQ(snake.accelerations, 3);  // the chase's burst, requested every update

    brain.StopAggression();
    EXPECT_FALSE(brain.ShouldAttack());
    EXPECT_FALSE(brain.IsChasing());
    brain.Update(0.016f);
    EXPECT_GT(brain.NumSensorRefreshes(), refreshes);
}

// Bots show a random emoji now and then; only enabled ones, and none without any.
class EmojiFixture : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        snake.view = &view;
        Gameplay::SpawnHudEmojiSignal::Get().Subscribe(Engine::Delegate::Of(this, record, 1), 0);
    }
    void TearDown() override {
        // The signal outlives the fixture, so a listener left behind could be called on a
        // destroyed object by a later test. This clears all listeners, not just the one added in
        // SetUp.
        Gameplay::SpawnHudEmojiSignal::Get().RemoveAllListeners();
        ControllerFixture::TearDown();
    }
    // Emojis sent in a minute of play, and the wait left at its end.
    float Run(Gameplay::EmojiData* data) {
        AIProfileData profile = Profile(10.0f, 10.0f, false);
        SnakeZorbAIController brain;
        brain.SetEmojiData(data);
        brain.SetDifficultyProfile(&profile);
        brain.SetSnake(&snake);
        // 36,000 updates of 1/60 s make 600 s of play. With waits of at most 24 s that leaves room
        // for over twenty restarts, well above the 10 the tests ask for.
        for (int i = 0; i < 60 * 600; ++i) {
            brain.Update(1.0f / 60.0f);
            if (brain.LastEmojiTime() > lastWait) ++rearms;  // the wait only grows when it starts again
            lastWait = brain.LastEmojiTime();
        }
        return brain.LastEmojiTime();
    }
    Arena::Testing::FakeSnakeView view;
    std::vector<const Gameplay::EmojiData::Item*> sent;
    std::function<void(const Gameplay::EmojiData::Item*, Arena::ISnake*)> record =
        [this](const Gameplay::EmojiData::Item* item, Arena::ISnake*) { sent.push_back(item); };
    int rearms = 0;
    // Larger than any real wait, so the first reading cannot pass for a restart. Run resets
    // neither this nor rearms, so a test calling it twice must do so itself.
    float lastWait = 1e9f;
};

TEST_F(EmojiFixture, OnlyEnabledEmojisAreSent) {
    Gameplay::EmojiData data;
    data.emojis.resize(4);
    data.emojis[0].enabled = false;
    data.emojis[2].enabled = false;
    Run(&data);
    ASSERT_GE(sent.size(), 10u);
    for (const auto* item : sent) EXPECT_TRUE(item == &data.emojis[1] || item == &data.emojis[3]);
    EXPECT_EQ(static_cast<int>(sent.size()), rearms);
}

TEST_F(EmojiFixture, NoEmojiDataOrNoneEnabledSendsNothingAndTheWaitStartsAgain) {
    Gameplay::EmojiData none;
    none.emojis.resize(3);
    for (auto& item : none.emojis) item.enabled = false;
    for (Gameplay::EmojiData* data : {&none, static_cast<Gameplay::EmojiData*>(nullptr)}) {
        rearms = 0;
        lastWait = 1e9f;
        Run(data);
        EXPECT_TRUE(sent.empty());
        EXPECT_GE(rearms, 10);  // each would-be emoji waits 5 to 24 s again
    }
}

}  // namespace
}  // namespace SnakeAI
