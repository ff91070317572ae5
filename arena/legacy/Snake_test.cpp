// The older snake model: its layout, render-point generation and colouring
// (what the skins menu's previews use) and its simulation (what the older
// world drives).
#include "arena/legacy/Snake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/math/GeomUtils.h"
#include "shell/skins/SkinDef.h"

namespace Arena {
namespace {

using Game::Scripts::Data::GameplayConstants;

// The snake works on the fixture's own constants: tests change them after SetUp and the snake sees
// the new values. TearDown destroys the snake's object while the constants still exist.
class LegacySnakeTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = Engine::SceneObject::Create("Snake");
        snake = object->AddComponent<Snake>();
        snake->UseConstants(constants);
    }
    void TearDown() override {
        Engine::DestroyImmediate(object);
        EngineFixture::TearDown();
    }

    // n points from x = 0 along -x, one swap distance (25) apart, full render size.
    void LayOut(int n, float angle = 0.0f) { snake->makeWithLength(0.0f, n, 0.0f, 0.0f, angle, false, true, 1.0f); }
    // Places the body points at the given x (y = 0); the rest stay on the last.
    void Straight(const std::vector<float>& xs) {
        // Takes at least one x. With four values and seven body points, points 4 to 6 all land on
        // the fourth. Only positions change, so the physics length stays what the layout gave
        // until a test sets it.
        for (int i = 0; i < snake->NumBodyPoints(); ++i) {
            SnakePoint& p = *snake->Body()[static_cast<std::size_t>(i)];
            p.posX = xs[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(xs.size()) - 1))];
            p.posY = 0.0f;
        }
    }
    std::vector<float> RenderXs() const {
        std::vector<float> xs;
        // Slots past numRenderPoints() may hold values of an earlier, longer generation, so the
        // count is the bound here.
        for (int i = 0; i < snake->numRenderPoints(); ++i) xs.push_back(snake->RenderPoints()[i].pos.x);
        return xs;
    }

    GameplayConstants constants;
    Engine::SceneObject* object = nullptr;
    Snake* snake = nullptr;
};

TEST_F(LegacySnakeTest, LayoutClampsTheLengthAndSizesByLength) {
    // Lengths are clamped to 7 ... 411: 3 is raised to 7 and 500 is cut to 411.
    struct Case {
        int len;
        int points;
    } cases[] = {{3, 7}, {7, 7}, {35, 35}, {411, 411}, {500, 411}};
    for (const Case& c : cases) {
        snake->Dispose();
        LayOut(c.len);
        EXPECT_EQ(snake->NumBodyPoints(), c.points) << "len " << c.len;
        // The layout's size is linear in length, calcSize's is (n / 411)^1.5.
        const float n = static_cast<float>(c.points) / 411.0f;
        // Size() must follow the curve, not the linear size. At 35 points the curve gives about
        // 41.5 and the linear size about 45.1, so the case tells them apart; at 411 both are 100.
        const float expected = Engine::Mathf::Lerp(40.0f, 100.0f, std::pow(n, 1.5f));
        EXPECT_NEAR(snake->Size(), expected, 1e-3f) << "len " << c.len;
        EXPECT_EQ(snake->SnakeRank(), Snake::InitialSnakeRank);
    }
}

TEST_F(LegacySnakeTest, TheHeadStaysOutOfTheFirstBoxAndTheFullLengthStartsAtPointTwo) {
    LayOut(10);
    // The box holds points 1 ... 9 (x = -25 ... -225) with the layout's linear size / 2.
    const float half = Engine::Mathf::Lerp(40.0f, 100.0f, 10.0f / 411.0f) / 2.0f;
    EXPECT_FLOAT_EQ(snake->InitialAabb().Right, -25.0f + half);
    EXPECT_FLOAT_EQ(snake->InitialAabb().Left, -225.0f - half);
    EXPECT_FLOAT_EQ(snake->BodyAabb().Right, snake->InitialAabb().Right);
    // Segments from point 2 to 9: seven of 25.
    EXPECT_FLOAT_EQ(snake->PhysicsLength(), 7.0f * 25.0f);
    // Recomputing from the body must agree with the value the layout stored.
    EXPECT_FLOAT_EQ(snake->CalcSnakePhysicsLength(), 175.0f);
}

TEST_F(LegacySnakeTest, SingularityAndShortLayouts) {
    // Singularity wins over the full flag: the first case sets both and still gets no spacing. In
    // the second case seven segments of 12.5 make 87.5, and a tenth of that is 8.75.
    struct Case {
        bool singularity;
        bool full;
        float spacing;
        float physicsLength;
    } cases[] = {
        {true, true, 0.0f, 0.0f},            // every point on the head: only the food term (0)
        {false, false, 12.5f, 0.1f * 7.0f * 12.5f},  // half the swap distance, a tenth of the length
        {false, true, 25.0f, 7.0f * 25.0f},  // measured from point 2
    };
    for (const Case& c : cases) {
        snake->Dispose();
        snake->makeWithLength(0.0f, 10, 5.0f, 7.0f, 0.0f, c.singularity, c.full, 1.0f);
        // At angle 0 the body runs from the head at x = 5 toward smaller x with y unchanged; at
        // spacing 12.5 point 1 is at -7.5 and point 9 at -107.5.
        for (int i = 0; i < 10; ++i) {
            EXPECT_NEAR(snake->Body()[i]->posX, 5.0f - c.spacing * static_cast<float>(i), 1e-3f)
                << "point " << i << " singular " << c.singularity << " full " << c.full;
            EXPECT_NEAR(snake->Body()[i]->posY, 7.0f, 1e-4f);
        }
        EXPECT_NEAR(snake->PhysicsLength(), c.physicsLength, 1e-3f) << c.singularity << c.full;
    }
}

TEST_F(LegacySnakeTest, RenderPointsFollowThePathUpToTheLimit) {
    LayOut(7);
    // Points 4 to 6 share the place of point 3, so the path is 30 long and ends in segments of
    // length 0, which must add no render points.
    Straight({0.0f, -10.0f, -20.0f, -30.0f});
    constants.snakeParticlesIntervalFrac = 0.1f;
    constants.snakeRenderLengthFraction = 1.0f;
    // The interval is the share times the diameter: 0.1 x 2 x 20 = 4.
    snake->SetRadius(20.0f);  // interval 4
    // At limit 100 the body ends first: the next point would be at -32, past -30. At limit 13 one
    // unit is left after -12, which gives the extra point at -13.
    struct Case {
        float limit;
        std::vector<float> xs;
    } cases[] = {
        {100.0f, {0, -4, -8, -12, -16, -20, -24, -28}},  // the tail past the last interval gets none
        {13.0f, {0, -4, -8, -12, -13}},
        {12.0f, {0, -4, -8, -12}},  // the rest to the limit is 0: no last point
    };
    for (const Case& c : cases) {
        // With a render length fraction of 1 the physics length is itself the limit.
        snake->SetPhysicsLength(c.limit);
        snake->GenerateRenderPoints();
        const std::vector<float> xs = RenderXs();
        ASSERT_EQ(xs.size(), c.xs.size()) << "limit " << c.limit;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f) << "limit " << c.limit << " #" << i;
        EXPECT_FLOAT_EQ(snake->RenderPoints()[1].renderRadius, 20.0f);
        EXPECT_FLOAT_EQ(snake->RenderPoints()[1].renderRadiusSqr, 400.0f);
    }
}

TEST_F(LegacySnakeTest, NewRenderPointsTakeTheirAngleAndOldOnesFollowAThird) {
    LayOut(7, 0.5f);
    Straight({0.0f, -10.0f, -20.0f, -30.0f});
    // The head's angle differs from the 0 of the straight body, which shows that point 0 takes its
    // angle from the head and not from the path.
    snake->Head().SetHeadAngle(0.5f);
    constants.snakeParticlesIntervalFrac = 0.1f;
    constants.snakeRenderLengthFraction = 1.0f;
    snake->SetRadius(20.0f);
    snake->SetPhysicsLength(100.0f);
    snake->GenerateRenderPoints();
    // Point 0 carries the head's angle; the others point from their segment's far end to the head (+x: 0).
    EXPECT_FLOAT_EQ(snake->RenderPoints()[0].angle, 0.5f);
    EXPECT_NEAR(snake->RenderPoints()[3].angle, 0.0f, 1e-5f);
    // Bend the body: the points valid in the last generation turn 30 % of the way.
    for (int i = 1; i < 7; ++i) snake->Body()[i]->posY = -snake->Body()[i]->posX;  // the tail runs down-left
    snake->GenerateRenderPoints();
    const float bent = Framework::Math::GeomUtils::AngleRad(1.0f, -1.0f);  // from a point back to the head
    // The first generation left this point at angle 0, so 30 % of the difference is the whole
    // expected angle.
    const float oldShare = Framework::Math::GeomUtils::DifferenceBetweenAnglesRad(0.0f, bent) * 0.3f;
    EXPECT_NEAR(snake->RenderPoints()[3].angle, oldShare, 1e-4f);
    // A slot valid for the first time takes the new angle fully.
    const int before = snake->numRenderPoints();
    // The limit is raised out of the way, so the body's length decides. The bent path was about
    // 42.4 long and gave 11 points at interval 4; the straight one of 60 gives more, so slots
    // beyond the old count come into use.
    snake->SetPhysicsLength(1000.0f);
    Straight({0.0f, -10.0f, -20.0f, -30.0f, -40.0f, -50.0f, -60.0f});
    snake->GenerateRenderPoints();
    ASSERT_GT(snake->numRenderPoints(), before);
    EXPECT_NEAR(snake->RenderPoints()[before + 1].angle, 0.0f, 1e-5f);
}

TEST_F(LegacySnakeTest, PartsAreShadedOnceWithAThirtyPointPeriod) {
    Shell::SkinDef skin;
    // The channels differ, so swapped channels show up, and red at 0.5 leaves room to see whether
    // the shade itself is capped.
    skin.colors = {Engine::Color{0.5f, 1.0f, 0.25f, 0.75f}};
    skin.OnInit();
    RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
    runtime->skinDef = Engine::Ref<Shell::SkinDef>(&skin);
    snake->Initialize(0.0f, runtime);
    // The shade is 0.8 + 0.22 x cos, capped at 1. Index 0 gives 1.02, so 1; half a period on,
    // index 15 gives 0.8 - 0.22 = 0.58; 30 and 60 are full periods and match index 0.
    struct Case {
        int index;
        float shade;
    } cases[] = {{0, 1.0f}, {15, 0.58f}, {30, 1.0f}, {60, 1.0f}, {7, 0.8f + 0.22f * std::cos(7.0f * Snake::SHADING_PERIOD)}};
    for (const Case& c : cases) {
        SnakeRenderPoint p;
        snake->setPartSkin(p, c.index);
        // An uncapped shade of 1.02 would give 0.51 at index 0 and fail here; green alone could
        // not show it, since it is capped at 1 anyway.
        EXPECT_NEAR(p.gradientedColor.r, 0.5f * c.shade, 1e-5f) << "index " << c.index;
        EXPECT_NEAR(p.gradientedColor.g, std::min(1.0f, c.shade), 1e-5f) << "index " << c.index;
        // Alpha is not shaded, and the base colour below keeps the skin's plain value. The faded
        // colour is white times the shade.
        EXPECT_FLOAT_EQ(p.gradientedColor.a, 0.75f);
        EXPECT_NEAR(p.fadedColor.r, c.shade, 1e-5f);
        EXPECT_FLOAT_EQ(p.baseColor.g, 1.0f);
    }
    // A slot keeps its first colour across generations, until ResetSnake.
    LayOut(20);
    snake->GenerateRenderPoints();
    ASSERT_GT(snake->numRenderPoints(), 1);
    // The snake refers to this same skin object, so the new colour is within its reach at once; a
    // changed slot 0 would mean the colour had been read again.
    skin.colors = {Engine::Color{0.0f, 0.0f, 1.0f, 1.0f}};
    snake->GenerateRenderPoints();
    EXPECT_FLOAT_EQ(snake->RenderPoints()[0].baseColor.r, 0.5f);
    snake->ResetSnake();
    LayOut(20);
    snake->GenerateRenderPoints();
    EXPECT_FLOAT_EQ(snake->RenderPoints()[0].baseColor.r, 0.0f);
    // The skin is a local of this test while the snake lives until TearDown, so the snake is
    // disposed before the skin goes.
    snake->Dispose();
}

TEST_F(LegacySnakeTest, ABrokenIntervalDrawsTheHeadOnlyWithOneWarning) {
    LayOut(20);
    // A step of 0 or less makes no progress along the path. NaN is listed because every ordered
    // comparison with it is false, so a plain test for <= 0 lets it through.
    for (float frac : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        constants.snakeParticlesIntervalFrac = frac;
        snake->GenerateRenderPoints();
        EXPECT_EQ(snake->numRenderPoints(), 1) << "interval share " << frac;
    }
    int warnings = 0;
    for (const auto& e : log.Entries()) warnings += e.text.find("render point interval") != std::string::npos;
    // The same snake meets four bad values, and the warning is still logged only once.
    EXPECT_EQ(warnings, 1);
}

TEST_F(LegacySnakeTest, ValuesTheSnakeNeverSetsReadAsNone) {
    LayOut(10);
    EXPECT_EQ(snake->View(), nullptr);
    EXPECT_EQ(snake->GetSnakeConfig(), nullptr);
    EXPECT_EQ(snake->GetBoosterState(BoosterType::Magnet), nullptr);
    EXPECT_FLOAT_EQ(snake->EatRadius(), 0.0f);
    snake->SetSpatialGrid(nullptr);
    // Without a snake config the shield is measured against 3 s.
    snake->makeWithLength(1.5f, 10, 0.0f, 0.0f, 0.0f, false, true, 1.0f);
    EXPECT_FLOAT_EQ(snake->ShieldTimeNormalized(), 0.5f);
    EXPECT_FALSE(snake->IsDeadFinally());
    snake->Kill();
    EXPECT_FALSE(snake->IsDeadFinally());
    // Death runs down over time: the factor is 1 right after Kill, and only SnakeUpdate brings the
    // snake to its final state, here within 0.5 s.
    EXPECT_FLOAT_EQ(snake->DeathTimeFactor(), 1.0f);
    snake->SnakeUpdate(0.5f);
    EXPECT_TRUE(snake->IsDeadFinally());
}

TEST_F(LegacySnakeTest, AResetSnakeCarriesNoShieldIntoItsNextLife) {
    snake->makeWithLength(3.0f, 10, 0.0f, 0.0f, 0.0f, false, true, 1.0f);
    ASSERT_TRUE(snake->ShieldActive());
    snake->ResetSnake();
    // The second layout passes a shield time of 0, so an active shield here could only come from
    // the life before.
    snake->makeWithLength(0.0f, 10, 0.0f, 0.0f, 0.0f, false, true, 1.0f);
    EXPECT_FALSE(snake->ShieldActive());
}

// --- simulation ---

TEST_F(LegacySnakeTest, BoostNeedsMoreThanTheInitialLength) {
    constants.INITIAL_SNAKE_LEN = 8;
    // The comparison is strict: at exactly the initial length of 8 the request is refused, and 9
    // is the first length that boosts.
    struct Case {
        int len;
        bool boosts;
    } cases[] = {{7, false}, {8, false}, {9, true}};
    for (const Case& c : cases) {
        snake->Dispose();
        LayOut(c.len);
        snake->Accelerate();
        snake->SnakeFixedUpdate(0.02f, 0.0f);
        EXPECT_EQ(snake->IsMovingFast(), c.boosts) << c.len;
        EXPECT_EQ(snake->IsAccelerating(), c.boosts) << c.len;
        EXPECT_EQ(snake->SpeedFactor() > 0.0f, c.boosts) << c.len;
        snake->SnakeUpdate(0.02f);
    }
}

TEST_F(LegacySnakeTest, TheFirstBoostStepDropsAPartAtOnce) {
    LayOut(20);
    // Almost no food is left, so what the lost part brings in stands out in the check of the food
    // value below.
    snake->SetFoodValue(0.001f);
    snake->Accelerate();
    snake->SnakeFixedUpdate(0.02f, 0.0f);
    // Both countdowns are read between the fixed step and the frame update, before SnakeUpdate
    // acts on them.
    EXPECT_LE(snake->NeedTravelForPartLose(), 0.0f);  // starts at 0, then the head moves
    EXPECT_NEAR(snake->NeedTravelForAddTrace(), 40.0f - snake->LastHeadTraveledDistance(), 1e-3f);
    snake->SnakeUpdate(0.02f);
    EXPECT_EQ(snake->NumBodyPoints(), 19);
    // The food value is f(19), taken at the new length; the 0.001 from before is not added on top.
    EXPECT_FLOAT_EQ(snake->foodValue(), Game::Scripts::Data::Consts::FoodValuePerSnakePart(19));
    // Without a request both countdowns park far away.
    snake->SnakeFixedUpdate(0.02f, 0.0f);
    snake->SnakeUpdate(0.02f);
    EXPECT_FLOAT_EQ(snake->NeedTravelForPartLose(), Snake::NoBoostCountdown);
}

TEST_F(LegacySnakeTest, TheTailIsNeverRemovedBelowTwoPoints) {
    LayOut(7);
    // With the initial length at 0 the length rule no longer stops the boost, so the floor on body
    // points is the only thing left to end the losses.
    constants.INITIAL_SNAKE_LEN = 0;
    // The request is renewed on each pass because it does not carry over a fixed step and its
    // frame update. The 200 passes make 10 s, enough to lose five of the seven points.
    for (int i = 0; i < 200; ++i) {
        snake->Accelerate();
        snake->SnakeFixedUpdate(0.05f, 0.0f);
        snake->SnakeUpdate(0.05f);
    }
    EXPECT_EQ(snake->NumBodyPoints(), Snake::MinPointsAfterLoss);
}

TEST_F(LegacySnakeTest, GrowthHappensOnlyAtAShift) {
    // A point costs one unit of food: 2.5 at 409 points buys two and leaves 0.5. At the cap of 411
    // the food is kept whole, and 0.9 buys nothing.
    struct Case {
        int points;
        float food;
        int after;
        float left;
    } cases[] = {{409, 2.5f, 411, 0.5f}, {411, 2.5f, 411, 2.5f}, {20, 0.9f, 20, 0.9f}};
    for (const Case& c : cases) {
        snake->Dispose();
        LayOut(c.points);
        snake->SetFoodValue(c.food);
        snake->SnakeFixedUpdate(0.001f, 0.0f);  // no shift yet: nothing grows
        EXPECT_EQ(snake->NumBodyPoints(), c.points);
        // One swap distance travelled makes the next step a shift, without simulating the way
        // there.
        snake->SetHeadTraveledDistanceAfterLastSwap(25.0f);
        snake->SnakeFixedUpdate(0.001f, 0.0f);
        EXPECT_EQ(snake->NumBodyPoints(), c.after) << c.points << " points, food " << c.food;
        EXPECT_NEAR(snake->foodValue(), c.left, 1e-5f) << c.points << " points, food " << c.food;
    }
}

TEST_F(LegacySnakeTest, FineAndCoarseSteering) {
    const float dt = 0.02f;
    const float n = std::pow(20.0f / 411.0f, 0.4f);
    // Longer snakes turn more slowly. For 20 points n is about 0.298 and the rate about 7.46
    // rad/s, so a step of 0.02 s turns about 0.149.
    const float rate = Engine::Mathf::Lerp(10.0f, 1.5f, n);
    // A target 0.05 away is approached by a share of the gap, 0.05 x 0.02 / 0.035 or about 0.029;
    // a target 1 away is approached at the full rate.
    struct Case {
        float target;
        float turn;
    } cases[] = {{0.05f, 0.05f * dt / 0.035f}, {-0.05f, -0.05f * dt / 0.035f}, {1.0f, rate * dt}, {-1.0f, -rate * dt}};
    for (const Case& c : cases) {
        snake->Dispose();
        LayOut(20, 1.0f);
        snake->Steering(1.0f + c.target);
        snake->SnakeFixedUpdate(dt, 0.0f);
        EXPECT_NEAR(snake->Head().Angle(), 1.0f + c.turn, 1e-5f) << "off by " << c.target;
    }
    // The heading is kept in [0, 2 pi).
    snake->Dispose();
    LayOut(20, 0.01f);
    // The step turns from 0.01 by about -0.149 to -0.139, which has to come back as about 6.144.
    snake->Steering(-1.0f);
    snake->SnakeFixedUpdate(dt, 0.0f);
    EXPECT_GE(snake->Head().Angle(), 0.0f);
    EXPECT_LT(snake->Head().Angle(), Engine::Mathf::TwoPI);
}

TEST_F(LegacySnakeTest, BodyFollowsTheHeadAndOnAShiftThePointAheadsLastPlace) {
    LayOut(8);
    const float dt = 0.1f;
    const float k = 0.3f;  // min(1, 3 dt)
    snake->SnakeFixedUpdate(dt, 0.0f);
    // No shift: point 1 moves from its own place toward the head (which had not moved yet).
    EXPECT_NEAR(snake->Body()[1]->posX, -25.0f + k * 25.0f, 1e-4f);
    // Both places are saved now because the next step overwrites them. Point 1 is at -17.5 here,
    // and that is where point 2 must start from on the shift.
    const float neckBefore = snake->Body()[1]->posX;
    const float secondBefore = snake->Body()[2]->posX;
    snake->SetHeadTraveledDistanceAfterLastSwap(25.0f);
    snake->SnakeFixedUpdate(dt, 0.0f);
    // A shift: point 2 starts from the neck's previous place.
    EXPECT_NEAR(snake->Body()[2]->posX, neckBefore + k * (snake->Body()[1]->posX - neckBefore), 1e-3f);
    EXPECT_NE(snake->Body()[2]->posX, secondBefore);
}

TEST_F(LegacySnakeTest, EatingReachAndTheInterfacesFoodCalls) {
    // A stub that is alive and uneaten at all times, so only the distance and the snake's own
    // state decide. Its squared size of 100 stands for a size of 10.
    struct Food : IFoodOld {
        float x = 0.0f;
        float RealX() const override { return x; }
        float RealY() const override { return 0.0f; }
        float SizeSqr() const override { return 100.0f; }
        bool Alive() const override { return true; }
        void SetAlive(bool) override {}
        bool Eated() const override { return false; }
        bool IsDollar() const override { return false; }
        float Value() const override { return 1.0f; }
        void eat(Snake&) override {}
        void FoodUpdate(float) override {}
    };
    LayOut(10);
    snake->SetRadius(20.0f);
    // The reach lies between 32 and 34, a little beyond 20 + 10, the snake's radius plus the
    // food's size.
    struct Case {
        float distance;
        bool eats;
    } cases[] = {{32.0f, true}, {34.0f, false}};
    for (const Case& c : cases) {
        Food f;
        f.x = c.distance;
        EXPECT_EQ(snake->checkEatFood(f), c.eats) << c.distance;
    }
    snake->Kill();
    // This food lies right on the head at x = 0, so distance cannot be the reason for the refusal:
    // a dead snake does not eat.
    Food near;
    EXPECT_FALSE(snake->checkEatFood(near));
    // Food value gained shrinks with the body: value x f(n).
    snake->ResetSnake();
    LayOut(10);
    snake->addFoodValue(2.0f);
    EXPECT_FLOAT_EQ(snake->foodValue(), 2.0f * Game::Scripts::Data::Consts::FoodValuePerSnakePart(10));
}

TEST_F(LegacySnakeTest, WeightScoreIsTheOlderLeaderboardsScore) {
    LayOut(20);
    // (2 x 20 + 0 / f(20) - 16) x 67
    EXPECT_FLOAT_EQ(snake->WeightScore(), std::floor((40.0f - 16.0f) * 67.0f));
    snake->Dispose();
    LayOut(7);
    // 7 points would give -2 x 67 = -134; the score stops at 0.
    EXPECT_FLOAT_EQ(snake->WeightScore(), 0.0f);  // 14 - 16 < 0
}

}  // namespace
}  // namespace Arena
