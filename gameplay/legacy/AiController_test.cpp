// The older world's bot brain: its derived factors, the food it picks, and
// which way it dodges.
#include "gameplay/legacy/AiController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/legacy/Snake.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/legacy/FoodOld.h"

namespace Gameplay {
namespace {

using Engine::Mathf::Lerp;

// A world of snakes and a food grid, nothing else.
class FakeWorld : public Arena::IGameWorld {
public:
    Engine::Routine Initialize(Arena::GameModeType, Arena::PlayerSnakeStartMode) override { co_return; }
    void StartPlay() override {}
    void CleanUp() override {}
    Arena::ISnake* PlayerSnake() const override { return nullptr; }
    Arena::ISnake* LeaderSnake() const override { return nullptr; }
    bool IsGameOver() const override { return false; }
    bool IsInitialized() const override { return true; }
    bool IsPlaying() const override { return true; }
    const std::vector<Arena::ISnake*>& Snakes() const override { return snakes; }
    DataStructures::SpatialGrid* SnakesSpatialGrid() const override { return nullptr; }
    DataStructures::SpatialGrid* FoodSpatialGrid() const override { return grid.get(); }
    IEatTargetsController* EatTargetsController() const override { return nullptr; }
    IScores* ScoresData() const override { return nullptr; }
    bool KraxEnabled() const override { return false; }
    ::KraxManager* KraxManager() const override { return nullptr; }
    Arena::GameModeBase* GameMode() const override { return nullptr; }
    Arena::GameModeType GameModeType() const override { return Arena::GameModeType::OldMOde; }
    int SessionDuration() const override { return 0; }
    bool PlayerAiActivated() const override { return false; }
    void SetPlayerAiActivated(bool) override {}
    void CreatePlayerSnake(float, bool, Engine::Vector2, float, Packing::PackedCircle*) override {}
    Arena::ISnake* CreateSnakeAtPos(Engine::Vector2, float, int, bool, bool, float, Game::Scripts::Data::BotInfo*,
                                    Packing::PackedCircle*) override {
        return nullptr;
    }
    Arena::ISnake* CreateSnakeFromStateSnapshot(Arena::SnakeStateData&) override { return nullptr; }
    void KillSnake(Arena::ISnake*, Arena::ISnake*, bool, bool, bool) override {}
    void PlayerSnakeSteering(float) override {}
    void PlayerSnakeRotateBy(float) override {}
    void FixedUpdateWorld(float) override {}
    void UpdateWorld(float) override {}
    Arena::ISnake* GetNearestSnake(Engine::Vector2, Arena::ISnake*) const override { return nullptr; }

    std::vector<Arena::ISnake*> snakes;
    std::unique_ptr<DataStructures::SpatialGrid> grid =
        std::make_unique<DataStructures::SpatialGrid>(-1000.0f, -1000.0f, 2000.0f, 2000.0f, 150.0f, 150.0f, 8);
};

// Builds real snakes and foods on scene objects and lists them in a fake world by raw pointer.
// Ownership stays with the objects list, so a test may drop whatever MakeSnake and MakeFood hand
// it.
class AiControllerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // FoodOld::reset draws size, value and wobble from RandomHelper; a fixed seed makes those
        // draws repeat from run to run.
        Framework::Utils::RandomHelper::SetSeed(11);
    }
    void TearDown() override {
        // The grid was given raw pointers to the foods, so it is disposed before the loop destroys
        // them.
        world.grid->Dispose();
        for (Engine::SceneObject* o : objects) Engine::DestroyImmediate(o);
        EngineFixture::TearDown();
    }
    // A snake heading +x with its head at `head`, render points generated.
    Arena::Snake& MakeSnake(Engine::Vector2 head, float angle = 0.0f, int length = 20) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Snake");
        objects.push_back(o);
        auto* s = o->AddComponent<Arena::Snake>();
        s->makeWithLength(0.0f, length, head.x, head.y, angle, false, true, 1.0f);
        s->GenerateRenderPoints();
        world.snakes.push_back(s);
        return *s;
    }
    FoodOld& MakeFood(float x, float y, float size, float value) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Food");
        objects.push_back(o);
        auto* f = o->AddComponent<FoodOld>();
        // This draws a random size and value, so it has to run before the fixed ones below are
        // written. It also makes the food alive and uneaten.
        f->reset();
        f->size = size;
        // Written by hand because refreshSize() would also replace value with one that carries a
        // random bonus.
        f->sizeSqr = size * size;
        f->value = value;
        // The base position and the drifting one start equal. No test here calls FoodUpdate, so
        // the wobble never pulls them apart and the distances stay as given.
        f->posX = x;
        f->posY = y;
        f->realX = x;
        f->realY = y;
        world.grid->Add(f, x, y);
        return *f;
    }

    FakeWorld world;
    std::vector<Engine::SceneObject*> objects;
};

// The expected values are rebuilt from the clamped inputs with nested Lerps. In the last case
// -0.5, 2 and 0.5 become 0, 1 and 0.5: the rear angle is 0.1, the radius multiplier 8.5, the
// boosting interval 15, and the head multiplier lies halfway between 0.9 and 1.8, at 1.35.
TEST_F(AiControllerTest, FactorsAreClampedThenDerived) {
    struct Case {
        float a, d, i;
    } cases[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {-0.5f, 2.0f, 0.5f}};
    for (const Case& c : cases) {
        AiController brain(c.a, c.d, c.i);
        const float a = Engine::Mathf::Clamp01(c.a);
        const float d = Engine::Mathf::Clamp01(c.d);
        const float i = Engine::Mathf::Clamp01(c.i);
        EXPECT_FLOAT_EQ(brain.Aggression(), a);
        EXPECT_FLOAT_EQ(brain.RearHeadAngle(), Lerp(0.1f, 3.14f, a)) << c.a;
        EXPECT_FLOAT_EQ(brain.DetectObstaclesRadiusMultiplier(), Lerp(Lerp(6.0f, 7.0f, a), 8.5f, d)) << c.a;
        EXPECT_FLOAT_EQ(brain.TimedBoostingInterval(), Lerp(15.0f, 1.0f, a)) << c.a;
        const float b = Lerp(0.9f, 2.2f, a);
        EXPECT_FLOAT_EQ(brain.BotHeadMultiplierOnMaxSpeed(), Lerp(b, 2.0f * b, i)) << c.a;
        EXPECT_GE(brain.FoodBoostingTimeout(), 5.0f);
        EXPECT_LT(brain.FoodBoostingTimeout(), 30.0f);
        EXPECT_GE(brain.LastEmojiTime(), 1.0f);
        EXPECT_LT(brain.LastEmojiTime(), 7.0f);
    }
    // -1 is drawn at random, then clamped.
    for (int k = 0; k < 20; ++k) {
        AiController brain(-1.0f, -1.0f, -1.0f);
        EXPECT_GE(brain.Aggression(), 0.0f);
        EXPECT_LE(brain.Aggression(), 1.0f);
    }
    // Angle arcs saturate.
    EXPECT_EQ(AiController::getAngleIndex(0.0f), 0);
    // Just short of a full turn falls in the last arc, 15. A small negative angle is expected
    // there too, so it never yields a negative index.
    EXPECT_EQ(AiController::getAngleIndex(Engine::Mathf::TwoPI - 1e-4f), 15);
    EXPECT_EQ(AiController::getAngleIndex(-0.1f), 15);
    // Converting NaN to an integer is undefined in C++, so the answer for it has to be a
    // deliberate one.
    EXPECT_EQ(AiController::getAngleIndex(std::nanf("")), 0);
}

// For a near value of 1, the far values 1.7 and 1.5 lie on either side of the 1.6 ratio, so the
// choice has to flip between the rounds although the positions stay the same.
TEST_F(AiControllerTest, FoodIsChosenByValueAndDistance) {
    Arena::Snake& bot = MakeSnake({0.0f, 0.0f});
    AiController brain(0.5f, 0.5f, 1.0f);
    brain.snake = &bot;
    brain.world = &world;
    const Engine::Vector2 head = bot.renderHead().pos;
    struct Case {
        const char* what;
        float nearValue;
        float farValue;
        bool farWins;
    } cases[] = {
        // The nearer is taken first in grid order only when worth 0.9 x intellect of the best.
        {"a far food worth more than 1.6 x wins", 1.0f, 1.7f, true},
        {"a far food worth less stays behind", 1.0f, 1.5f, false},
    };
    for (const Case& c : cases) {
        world.grid->ClearCellsOccupation();
        FoodOld& nearFood = MakeFood(head.x + 20.0f, head.y, 20.0f, c.nearValue);
        FoodOld& farFood = MakeFood(head.x + 120.0f, head.y, 20.0f, c.farValue);
        // Nearest and worth 100, it would win on both counts if the size limit let it through; 15
        // is the limit itself.
        FoodOld& tiny = MakeFood(head.x + 5.0f, head.y, 15.0f, 100.0f);  // size 15 or less: skipped
        Arena::IFoodOld* chosen = brain.FindBestFood();
        EXPECT_EQ(chosen, c.farWins ? static_cast<Arena::IFoodOld*>(&farFood) : static_cast<Arena::IFoodOld*>(&nearFood))
            << c.what;
        EXPECT_NE(chosen, static_cast<Arena::IFoodOld*>(&tiny));
        // Eaten or dead food does not count.
        nearFood.eated = true;
        farFood.SetAlive(false);
        // Of this round's foods only the tiny one is still alive and uneaten, so null also shows
        // that the size limit holds when there is no rival.
        EXPECT_EQ(brain.FindBestFood(), nullptr) << c.what;
    }
}

TEST_F(AiControllerTest, DodgesTurnAQuarterPiAwayFromThePointsSide) {
    Arena::Snake& bot = MakeSnake({0.0f, 0.0f}, 0.0f);
    AiController brain(0.5f, 0.5f, 0.5f);
    brain.snake = &bot;
    brain.world = &world;
    struct Case {
        float y;
        float target;
    } cases[] = {{30.0f, -0.7853982f}, {-30.0f, 0.7853982f}};  // left of the heading: turn right, and back
    // The snake is not updated between the cases, so the second starts with the target of -pi/4
    // that the first left. Expecting +pi/4 shows that the turn is not added to the old target,
    // which would give 0.
    for (const Case& c : cases) {
        AiController::CollisionPoint p;
        p.x = bot.renderHead().pos.x + 50.0f;
        p.y = c.y;
        brain.avoidCollisionPoint(p);
        EXPECT_NEAR(bot.TargetAngle(), c.target, 1e-5f) << "point at y " << c.y;
    }
    // A head behind (outside the rear angle) sets the heading a quarter turn off it.
    AiController calm(0.0f, 0.5f, 0.5f);  // rear angle 0.1
    calm.snake = &bot;
    calm.world = &world;
    calm.avoidHeadPoint({bot.renderHead().pos.x, bot.renderHead().pos.y + 100.0f});  // straight left, angle pi/2
    // The absolute difference accepts a turn to either side, a target of 0 or of pi. The loop
    // above left the target at pi/4, which is only pi/4 off the point's bearing, so a call that
    // changed nothing would fail.
    EXPECT_NEAR(std::fabs(Framework::Math::GeomUtils::DifferenceBetweenAnglesRad(bot.TargetAngle(), 1.5707964f)),
                1.5707964f, 1e-4f);
}

TEST_F(AiControllerTest, OneNearestPointPerSnakeOrderedByDistance) {
    // The bot is in world.snakes as well, so the count of two below also shows that it does not
    // report itself.
    Arena::Snake& bot = MakeSnake({0.0f, 0.0f}, 0.0f, 10);
    // Both others face -x, towards the bot. Their heads are about 155 and 253 units from its own,
    // far enough apart to make the order plain.
    Arena::Snake& nearSnake = MakeSnake({150.0f, 40.0f}, 3.14159f, 30);
    Arena::Snake& farSnake = MakeSnake({250.0f, -40.0f}, 3.14159f, 30);
    AiController brain(1.0f, 1.0f, 1.0f);
    brain.snake = &bot;
    brain.world = &world;
    brain.Update(0.016f);
    // An assertion that ends the test on a wrong count, since the indexing below would otherwise
    // read past the end.
    ASSERT_EQ(brain.CollisionPoints().size(), 2u);
    EXPECT_EQ(brain.CollisionPoints()[0]->snake, &nearSnake);
    EXPECT_EQ(brain.CollisionPoints()[1]->snake, &farSnake);
    EXPECT_LE(brain.CollisionPoints()[0]->distance, brain.CollisionPoints()[1]->distance);
}

}  // namespace
}  // namespace Gameplay
