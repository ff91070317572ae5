// The older world's food and coin: value by size, the eaten flight, the
// fade-ins, and the colour-offset sprite copies.
#include "gameplay/legacy/FoodOld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "arena/data/GameplayConstants.h"
#include "arena/legacy/Snake.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/legacy/Coin.h"
#include "gameplay/legacy/ColorOffsetSprite.h"

namespace Gameplay {
namespace {

// Gives each test a fresh food and a fresh snake, both created in SetUp. The food is handed the
// fixture's constants once, and the first test changes them afterwards, so it relies on the food
// reading this same object and not a snapshot.
class FoodOldTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so a failed range check can
        // be reproduced.
        Framework::Utils::RandomHelper::SetSeed(5);
        object = Engine::SceneObject::Create("Food");
        food = object->AddComponent<FoodOld>();
        food->UseConstants(constants);
        snakeObject = Engine::SceneObject::Create("Snake");
        snake = snakeObject->AddComponent<Arena::Snake>();
        // The eaten-flight test depends on these numbers: a length of 10 and a head at (100, 50).
        snake->makeWithLength(0.0f, 10, 100.0f, 50.0f, 0.0f, false, true, 1.0f);
    }
    void TearDown() override {
        Engine::DestroyImmediate(object);
        Engine::DestroyImmediate(snakeObject);
        EngineFixture::TearDown();
    }

    Game::Scripts::Data::GameplayConstants constants;
    Engine::SceneObject* object = nullptr;
    FoodOld* food = nullptr;
    Engine::SceneObject* snakeObject = nullptr;
    Arena::Snake* snake = nullptr;
};

// The value is the size's place between the bounds times 0.5, plus a random part from 0.3 up to
// but not including 0.5. Size 20 in 15..25 is halfway, so the value falls in [0.55, 0.75); size 25
// in 10..30 gives 0.75 and [0.675, 0.875).
TEST_F(FoodOldTest, ValueGrowsWithSizeBetweenTheTuningsBounds) {
    struct Case {
        float minSize, maxSize, size, fraction;
    } cases[] = {
        {15.0f, 25.0f, 15.0f, 0.0f}, {15.0f, 25.0f, 20.0f, 0.5f}, {15.0f, 25.0f, 25.0f, 1.0f},
        {10.0f, 30.0f, 25.0f, 0.75f},
        {20.0f, 20.0f, 20.0f, 0.0f},  // equal bounds: the size adds nothing, no division by zero
    };
    for (const Case& c : cases) {
        constants.minFoodSize = c.minSize;
        constants.maxFoodSize = c.maxSize;
        // The value has a random part, so one draw would prove little about its range.
        for (int draw = 0; draw < 20; ++draw) {
            food->size = c.size;
            food->refreshSize();
            EXPECT_GE(food->value, c.fraction * 0.5f + 0.3f) << c.minSize << ".." << c.maxSize << " size " << c.size;
            EXPECT_LT(food->value, c.fraction * 0.5f + 0.5f) << c.minSize << ".." << c.maxSize << " size " << c.size;
        }
        EXPECT_FLOAT_EQ(food->sizeSqr, c.size * c.size);
        EXPECT_FLOAT_EQ(food->ImageScale(), c.size / 64.0f);
    }
}

TEST_F(FoodOldTest, ResetAndTheSpecialKindsDrawWithinTheirRanges) {
    for (int i = 0; i < 50; ++i) {
        food->reset();
        EXPECT_TRUE(food->Alive());
        EXPECT_FALSE(food->eated);
        EXPECT_GE(food->size, 15.0f);
        EXPECT_LT(food->size, 25.0f);
        EXPECT_FLOAT_EQ(food->Fade(), 1.0f);
    }
    food->reset();
    // Kept before the change because reset draws a random size; only the ratio can be checked,
    // such as 20 becoming 30.
    const float size = food->size;
    food->setAsDeathPart();
    EXPECT_TRUE(food->isDollar);
    EXPECT_FLOAT_EQ(food->size, size * 1.5f);
    EXPECT_GE(food->AnimSpeed(), 1.25f);
    EXPECT_LT(food->AnimSpeed(), 3.75f);
    // A death part starts invisible, while a plain reset leaves the fade at 1.
    EXPECT_FLOAT_EQ(food->Fade(), 0.0f);
    food->reset();
    food->setAsTrace(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(food->size, constants.minFoodSize);
}

// The rate checked is 1.87 per second. The first 0.25 s gives 0.4675; another 0.5 s would reach
// 1.4025, so the fade must stop at 1 and the showing state must end.
TEST_F(FoodOldTest, FadeInRunsAt187PerSecond) {
    food->reset();
    food->showSmoothly();
    food->FoodUpdate(0.25f);
    EXPECT_NEAR(food->Fade(), 1.87f * 0.25f, 1e-5f);
    EXPECT_TRUE(food->ShowingSmoothly());
    food->FoodUpdate(0.5f);
    EXPECT_FLOAT_EQ(food->Fade(), 1.0f);
    EXPECT_FALSE(food->ShowingSmoothly());
}

TEST_F(FoodOldTest, TheEatenFlightFadesShrinksMovesAndEndsDead) {
    food->reset();
    food->posX = 0.0f;
    food->posY = 0.0f;
    // An update of zero seconds passes no time, so the flight still starts from a full fade.
    food->FoodUpdate(0.0f);
    food->eat(*snake);
    EXPECT_TRUE(food->eated);
    EXPECT_GT(snake->foodValue(), 0.0f);  // value x f(10)
    const float dt = 0.04f;
    food->FoodUpdate(dt);
    // One frame costs 3.125 x 0.04 = 0.125, which leaves 0.875. The drawn scale shrinks far more
    // slowly: 0.875 to the power 0.1 is about 0.987.
    const float fade = 1.0f - 3.125f * dt;
    EXPECT_NEAR(food->Fade(), fade, 1e-5f);
    EXPECT_NEAR(food->Alpha(), fade, 1e-5f);
    EXPECT_NEAR(food->DrawnScale(), std::pow(fade, 0.1f) * food->ImageScale(), 1e-5f);
    // The base moves dt^0.55 of the way to the head at (100, 50).
    const float k = std::pow(dt, 0.55f);
    // With k about 0.170, the food is near (17.0, 8.5) after one frame.
    EXPECT_NEAR(food->posX, 100.0f * k, 1e-3f);
    EXPECT_NEAR(food->posY, 50.0f * k, 1e-3f);
    // Starts at 1 because one update has already run; the limit of 100 ends the loop if the food
    // never dies.
    int frames = 1;
    while (food->Alive() && frames < 100) {
        food->FoodUpdate(dt);
        ++frames;
    }
    EXPECT_FALSE(food->Alive());
    EXPECT_GE(frames, 8);  // 1 / (3.125 x 0.04) frames, give or take rounding
    EXPECT_LE(frames, 9);
    EXPECT_FLOAT_EQ(food->Fade(), 0.0f);
}

TEST_F(FoodOldTest, ACoinShowsInStepsAndFliesLikeFood) {
    Engine::SceneObject* coinObject = Engine::SceneObject::Create("Coin");
    Coin* coin = coinObject->AddComponent<Coin>();
    EXPECT_TRUE(coin->Alive());  // reset at creation
    coin->showSmoothly();
    // Ten updates cover 0.16 s. Food's rate of 1.87 would give 0.2992, outside the tolerance, so
    // this tells the coin's fade from the food's.
    for (int i = 0; i < 10; ++i) coin->FoodUpdate(0.016f);
    EXPECT_NEAR(coin->Fade(), 0.3f, 1e-5f);
    // Eaten while only partly shown, the coin must still fly to its end.
    coin->eat(*snake);
    while (coin->Alive()) coin->FoodUpdate(0.05f);
    EXPECT_FLOAT_EQ(coin->Fade(), 0.0f);
    Engine::DestroyImmediate(coinObject);
}

TEST_F(FoodOldTest, OffsetsLandInTheCopysSecondUv) {
    Engine::Texture2D texture(8, 8, Engine::TextureFormat::RGBA32, "food");
    auto source = Engine::Sprite::Create(&texture, {0, 0, 8, 8}, {4, 4}, 1.0f);
    auto other = Engine::Sprite::Create(&texture, {0, 0, 4, 4}, {2, 2}, 1.0f);
    {
        // The inner block destroys both wrappers before the pool is cleared and before the sprites
        // they copied go away.
        ColorOffsetSprite offset;
        Engine::Sprite* copy = offset.InitFromSprite(source.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, source.get());
        EXPECT_EQ(offset.InitFromSprite(source.get()), copy);  // unchanged source: the same copy
        ASSERT_EQ(copy->Vertices().size(), 4u);
        offset.ColorOffset({0.25f, -0.5f});
        for (const Engine::Vector4& uv : copy->UV1()) {
            EXPECT_FLOAT_EQ(uv.x, 0.25f);
            EXPECT_FLOAT_EQ(uv.y, -0.5f);
        }
        offset.ColorOffsetUniform(0.75f);
        EXPECT_FLOAT_EQ(copy->UV1()[2].y, 0.75f);
        // Another source: the copy goes back to the pool and the next user of the first source gets it.
        offset.InitFromSprite(other.get());
        EXPECT_EQ(ColorOffsetSprite::PooledCopies(source.get()), 1u);
        ColorOffsetSprite second;
        EXPECT_EQ(second.InitFromSprite(source.get()), copy);
        EXPECT_EQ(ColorOffsetSprite::PooledCopies(source.get()), 0u);
    }
    // The pool is shared by all wrappers and keyed by source sprite, so it is emptied while this
    // test's sprites and texture still exist.
    ColorOffsetSprite::ClearPool();
}

}  // namespace
}  // namespace Gameplay
