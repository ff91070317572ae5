/*
 * Checks the item's state after hand-picked time steps: fade-in, flight, bite sound, glow, idle
 * animation and visibility. The tests share one pattern: change the config, call Make to reset and
 * set up the fixture's single model, set visible, then step it with Update and compare with values
 * worked out by hand. Config changes have to come before Make, because SetAs clones the animators
 * and fetches the sound there.
 */
#include "gameplay/food/FoodModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

using Framework::RangedFloat;

class FoodModelTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run.
        Framework::Utils::RandomHelper::SetSeed(21);
        Testing::FillSmallConfig(config);
        // With a head radius of 10 this puts the mouth 0.9 * 10 = 9 units from the head's centre.
        foodConfig.eatPointSnakeOffset = 0.9f;
    }

    // Returns the same model each time, reset, so an earlier reference sees the new item too. The
    // position is written last, after the reset.
    FoodModel& Make(FoodType type = FoodType::Food, float x = 0.0f, float y = 0.0f) {
        model.Reset(&foodConfig, config.GetConfig(type), 0);
        model.SetAs(20.0f, 2.0f, 0, type);
        model.posX = x;
        model.posY = y;
        return model;
    }

    EatablesConfig config;
    FoodConfig foodConfig;
    FoodModel model;
};

TEST_F(FoodModelTest, AFadeInLastsTheCustomOrARandomSpawnTimeAndGrowsFromNothing) {
    struct Case {
        const char* name;
        float custom;
        float expected;
    };
    config.foodConfig.spawnAnimDuration = RangedFloat(0.4f, 0.6f);
    // An expected value of -1 marks a random draw, which is checked against the range 0.4 to 0.6
    // instead of one number.
    const Case cases[] = {{"custom 0.3", 0.3f, 0.3f}, {"0 draws", 0.0f, -1.0f}, {"negative draws", -1.0f, -1.0f}};
    for (const Case& c : cases) {
        FoodModel& m = Make();
        // Without this, Update would skip the fade-in and the half-way values would never appear.
        m.visible = true;
        m.ShowSmoothly(c.custom);
        EXPECT_FLOAT_EQ(m.alpha, 0.0f) << c.name;
        if (c.expected > 0.0f) {
            EXPECT_FLOAT_EQ(m.TotalAnimDuration(), c.expected) << c.name;
        } else {
            EXPECT_GE(m.TotalAnimDuration(), 0.4f) << c.name;
            EXPECT_LE(m.TotalAnimDuration(), 0.6f) << c.name;
        }
        const float d = m.TotalAnimDuration();
        m.Update(d / 2.0f);
        EXPECT_NEAR(m.alpha, 0.5f, 1e-5f) << c.name;
        EXPECT_NEAR(m.RawScale(), 0.5f * m.DefaultScale(), 1e-6f) << c.name;
        EXPECT_TRUE(m.SmoothShowState()) << c.name;
        // Half of d is left, so this step overshoots the end; alpha and scale must still land
        // exactly on their full values.
        m.Update(d);
        EXPECT_FALSE(m.SmoothShowState()) << c.name;
        EXPECT_FLOAT_EQ(m.alpha, 1.0f) << c.name;
        EXPECT_FLOAT_EQ(m.RawScale(), m.DefaultScale()) << c.name;
        EXPECT_TRUE(m.Eatable()) << c.name;
    }
}

TEST_F(FoodModelTest, OffScreenAFadeInIsSkippedAndAFlightEndsAtOnce) {
    FoodModel& m = Make();
    m.ShowSmoothly(0.5f);
    m.Update(0.01f);  // never made visible: nothing to animate
    EXPECT_FALSE(m.SmoothShowState());
    EXPECT_FLOAT_EQ(m.alpha, 1.0f);
    EXPECT_FLOAT_EQ(m.RawScale(), m.DefaultScale());
    EXPECT_TRUE(m.alive);

    Testing::MovablePoint head;
    // A target without an eater is enough to start the flight; the eater matters for the sound.
    m.Eat(nullptr, &head);
    m.Update(0.01f);
    EXPECT_FALSE(m.alive);
}

TEST_F(FoodModelTest, AnEatenItemTracksTheMovingHeadAndDiesBeforeItsLastStep) {
    FoodModel& m = Make(FoodType::Food, 100.0f, 0.0f);
    m.ShowFast();
    m.visible = true;
    Testing::MovablePoint head;
    head.radius = 10.0f;
    head.angle = 0.0f;  // mouth at +9 units along x
    m.Eat(nullptr, &head);
    // The steps below rely on this length: each 0.1 s takes a fifth off the phase, leaving 0.8,
    // 0.6, 0.4 and 0.2.
    ASSERT_FLOAT_EQ(m.TotalAnimDuration(), 0.5f);

    struct Step {
        float headX, headY;
        float expectedR;  // phase share left after the step
    };
    // The second step, worked through: the mouth is at (29, 10) and k = 0.6 * 0.6 = 0.36, so x =
    // 29 + 71 * 0.36 = 54.56 and y = 10 - 10 * 0.36 = 6.4.
    const Step steps[] = {{0.0f, 0.0f, 0.8f}, {20.0f, 10.0f, 0.6f}, {40.0f, -10.0f, 0.4f}, {60.0f, 0.0f, 0.2f}};
    for (const Step& s : steps) {
        head.position = {s.headX, s.headY};
        m.Update(0.1f);
        ASSERT_TRUE(m.alive) << s.headX;
        const float tx = s.headX + 9.0f;
        const float ty = s.headY;
        const float k = s.expectedR * s.expectedR;
        EXPECT_NEAR(m.posX, tx + (100.0f - tx) * k, 1e-3f) << "head at " << s.headX;
        EXPECT_NEAR(m.posY, ty + (0.0f - ty) * k, 1e-3f) << "head at " << s.headX;
        // The default curves fade and shrink linearly over the flight.
        EXPECT_NEAR(m.alpha, s.expectedR, 1e-4f) << s.headX;
        EXPECT_NEAR(m.RawScale(), s.expectedR * m.DefaultScale(), 1e-4f) << s.headX;
    }
    const float lastX = m.posX;
    head.position = {80.0f, 0.0f};
    // 0.1 s is left, so 0.15 s takes the countdown below zero.
    m.Update(0.15f);  // past the end of the flight
    EXPECT_FALSE(m.alive);
    EXPECT_FLOAT_EQ(m.posX, lastX);  // dies before the last position would be written
}

TEST_F(FoodModelTest, AForgottenEaterEndsTheFlightAndTheLinkAtOnce) {
    FoodModel& m = Make();
    m.visible = true;
    Testing::MovablePoint head;
    Arena::Testing::FakeSnake eater;
    m.Eat(&eater, &head);
    EXPECT_EQ(m.Eater(), &eater);
    m.ForgetTarget();
    EXPECT_FALSE(m.alive);
    EXPECT_EQ(m.Target(), nullptr);
    // With no target left, the target position falls back to the item's own.
    EXPECT_FLOAT_EQ(m.GetEatenTargetPos().x, m.posX);
}

TEST_F(FoodModelTest, ThePlayersBiteSoundsAndABotsDoesNot) {
    Testing::RecordingSound sound;
    config.foodConfig.eatAudioEvent = &sound;
    Testing::MovablePoint head;
    Arena::Testing::FakeSnake bot;
    // The one model serves both bites: the second Make revives it after the bot has eaten it.
    Make().Eat(&bot, &head);
    EXPECT_TRUE(sound.plays.empty());
    Arena::Testing::FakeSnake player;
    player.isPlayer = true;
    Make().Eat(&player, &head);
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_EQ(sound.plays[0], AudioPlayInterval::Respect);
}

TEST_F(FoodModelTest, GlowsTable) {
    struct Case {
        const char* name;
        FoodType type;
        bool withAlphaAnimator;
        bool qualityOn;
        float expectedAlpha;  // negative: untouched (0 from the reset)
    };
    const Case cases[] = {
        {"food without alpha animator", FoodType::Food, false, true, 0.5f},
        {"food with a constant animator", FoodType::Food, true, true, 0.25f},
        {"glows switched off by quality", FoodType::Food, false, false, 0.0f},
        {"remains glow white", FoodType::Remains, false, true, 0.5f},
    };
    for (const Case& c : cases) {
        QualitySettings::foodLights = c.qualityOn;
        auto line = std::make_shared<Animators::LinearAnimator>();
        line->startValue = RangedFloat(0.25f);
        line->changeSpeed = RangedFloat(0.0f);
        // The change speed of 0 holds the animator at 0.25, and p is 1 for an idle item, so the
        // glow's alpha is exactly 0.25. Without an animator it is the fixed 0.5.
        config.GetConfig(c.type)->lightAlphaAnimParams = c.withAlphaAnimator ? line : nullptr;
        FoodModel& m = Make(c.type);
        m.ShowFast();
        m.visible = true;
        m.Update(0.5f);
        EXPECT_TRUE(m.HasLights) << c.name;
        // With the quality switch off, the glow block is skipped and the alpha is still the 0 from
        // Reset.
        EXPECT_NEAR(m.lightColor.a, c.expectedAlpha, 1e-6f) << c.name;
        if (c.qualityOn) {
            // Reset puts the angle back to 0, so a single 0.5 s step gives half the speed in
            // degrees.
            EXPECT_FLOAT_EQ(m.lightRotationZ, m.lightRotationSpeed * 0.5f) << c.name;
            // The sine of the degree value read as radians.
            const float expectedScale = 0.6f + 0.1f * (std::sin(m.lightRotationZ / 5.0f) * 0.5f + 0.5f);
            EXPECT_NEAR(m.lightScale, expectedScale, 1e-5f) << c.name;
        }
        if (c.type == FoodType::Remains) {
            EXPECT_FLOAT_EQ(m.lightColor.r, 1.0f);
            EXPECT_FLOAT_EQ(m.lightColor.g, 1.0f);
            EXPECT_FLOAT_EQ(m.lightColor.b, 1.0f);
        }
    }
    // The switch is global, so it is turned back on for the tests that run after this one.
    QualitySettings::foodLights = true;
}

TEST_F(FoodModelTest, InstanceSpinsAndSqueezeAxesAreWholeNumbersInTheirRanges) {
    for (int i = 0; i < 50; ++i) {
        FoodModel m;
        const float speed = std::fabs(m.lightRotationSpeed);
        EXPECT_GE(speed, 40.0f);
        // The upper bounds are exclusive, as in the integer draws behind them: 79 and 359 are the
        // largest possible values.
        EXPECT_LT(speed, 80.0f);
        EXPECT_FLOAT_EQ(speed, std::floor(speed));
        EXPECT_GE(m.SqueezeAxisRotationPositive(), 0.0f);
        EXPECT_LT(m.SqueezeAxisRotationPositive(), 360.0f);
        EXPECT_FLOAT_EQ(m.SqueezeAxisRotationNegative(), -m.SqueezeAxisRotationPositive());
    }
}

TEST_F(FoodModelTest, IdleAnimatorsMoveTheDrawnPositionNotThePosition) {
    auto offset = std::make_shared<Animators::LinearAnimator>();
    offset->startValue = RangedFloat(3.0f);
    offset->changeSpeed = RangedFloat(0.0f);
    auto spin = std::make_shared<Animators::LinearAnimator>();
    spin->changeSpeed = RangedFloat(30.0f);
    spin->direction = 1.0f;
    config.foodConfig.offsetAnimParams = offset;
    config.foodConfig.rotationAnimParams = spin;
    FoodModel& m = Make(FoodType::Food, 10.0f, 20.0f);
    m.SetRotation(45.0f);
    m.ShowFast();
    m.visible = true;
    // The offset animator gives 3 on both axes, so (10, 20) is drawn at (13, 23). The spin adds 30
    // * 0.5 = 15 degrees to the default rotation without changing it.
    m.Update(0.5f);
    EXPECT_FLOAT_EQ(m.posX, 10.0f);
    EXPECT_FLOAT_EQ(m.visualPosX, 13.0f);
    EXPECT_FLOAT_EQ(m.visualPosY, 23.0f);
    EXPECT_FLOAT_EQ(m.Rotation(), 45.0f + 15.0f);
    EXPECT_FLOAT_EQ(m.DefaultRotation(), 45.0f);
    // The clones are the item's own.
    EXPECT_NE(m.OffsetAnimParams(), offset.get());
}

TEST_F(FoodModelTest, VisibilityUsesTheSizeAsAHalfWidthMargin) {
    struct Case {
        float x, y;
        bool visible;
    };
    // Rectangle 0..100 on both axes, size 20.
    const Case cases[] = {{50, 50, true}, {-19, 50, true}, {-21, 50, false}, {119, 50, true},
                          {121, 50, false}, {50, -21, false}, {50, 121, false}, {-20, -20, true}};
    for (const Case& c : cases) {
        FoodModel& m = Make(FoodType::Food, c.x, c.y);
        // The margin is the full size of 20 on each side: -19 is in and -21 is out. The corner
        // case at exactly -20 shows that the edge itself counts as visible.
        m.CalculateVisibility(Engine::Rect(0.0f, 0.0f, 100.0f, 100.0f));
        EXPECT_EQ(m.visible, c.visible) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace Gameplay
