#include "gameplay/food/EatTargetsController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/GameModeBase.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

using Engine::LogLevel;

// Records the food hooks; a test may have it kill foods as they pass.
class HookMode : public Arena::GameModeBase {
public:
    // These overrides only make the class concrete; the food update calls just the three hooks
    // further down.
    float FieldRadius() const override { return 1000.0f; }
    Engine::Routine Initialize(float) override { return {}; }
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(Arena::ISnake*, Arena::BotInfo*) override {
        return nullptr;
    }
    Arena::ISnake* CreateSnake(Engine::Transform*) override { return nullptr; }
    void GenerateFoodTarget(Engine::Vector2, EatTargetsDomain*, float, bool) override {}

    void PreUpdateFoods(float) override { calls.push_back("pre"); }
    void UpdateFood(EatTargetBase* food, bool hasPlayer, Engine::Vector2 head, float) override {
        // The position serves as the item's name and is cut to a whole number, so tests that
        // compare calls need distinct whole x values.
        calls.push_back("food " + std::to_string(static_cast<int>(food->posX)));
        sawPlayer = hasPlayer;
        playerHead = head;
        // Compared exactly, so killX must be the very value the item was placed with. Killing here
        // tests removal in the same frame.
        if (killX.has_value() && food->posX == *killX) food->Kill();
    }
    void PostUpdateFoods(float) override { calls.push_back("post"); }

    std::vector<std::string> calls;
    bool sawPlayer = false;
    Engine::Vector2 playerHead;
    std::optional<float> killX;
};

class EatTargetsControllerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // Variants are picked at random, so a fixed seed makes each run repeat the same picks.
        Framework::Utils::RandomHelper::SetSeed(99);
        Testing::FillSmallConfig(config);
        foods.Initialize(&foodConfig, &config);
        foods.SetFoodsSpatialGrid(&grid);
        foods.SetGameWorld(&world);
        foods.SetBeatDetector(&beat);
        foods.SetVisibleArea(&area);
    }
    void TearDown() override {
        // Items leave the grid and return to the pool before the engine fixture is torn down.
        foods.CleanUp();
        EngineTest::TearDown();
    }

    // Gives positions in list order, so a swap removal shows up as a changed order.
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const EatTargetBase* f : foods.Foods()) xs.push_back(f->posX);
        return xs;
    }

    // The controller is declared last and so destroyed first, while the config and the grid it
    // points to still exist.
    EatablesConfig config;
    FoodConfig foodConfig;
    DataStructures::SpatialGrid grid{-1000.0f, -1000.0f, 2000.0f, 2000.0f, 80.0f, 80.0f, 32};
    Testing::KraxWorld world;
    Testing::FixedBeat beat;
    Testing::FixedArea area;
    EatTargetsController foods;
};

// Frames last 0.5 s and the delays are exact in binary, so the clock reads exactly 0.5 and then
// 1.0. An entry at 0.5 is therefore not yet due in the first frame.
TEST_F(EatTargetsControllerTest, TheQueueSpawnsByTimeThenArrivalAndDropsKindsItDoesNotMake) {
    struct Entry {
        float delay;
        FoodType type;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::vector<float>> spawnedPerFrame;  // x of the items after each 0.5 s frame
        // Entries of kinds that are not made still leave the queue when due; only the one at 5.0
        // stays behind.
        int leftInQueue;
    };
    const Case cases[] = {
        {"equal times keep their arrival order",
         {{0.25f, FoodType::Food, 1}, {0.25f, FoodType::Food, 2}, {0.25f, FoodType::Remains, 3}},
         {{1, 2, 3}},
         0},
        {"later times spawn later, whatever the arrival",
         {{0.75f, FoodType::Food, 1}, {0.25f, FoodType::Food, 2}, {0.25f, FoodType::Food, 3}},
         {{2, 3}, {2, 3, 1}},
         0},
        {"an entry due exactly at the clock waits a frame",
         {{0.5f, FoodType::Food, 1}, {0.25f, FoodType::Food, 2}},
         {{2}, {2, 1}},
         0},
        {"trace, evader and booster entries are dropped when due",
         {{0.25f, FoodType::Trace, 1}, {0.25f, FoodType::Evader, 2}, {0.25f, FoodType::Booster, 3},
          {0.25f, FoodType::Food, 4}, {5.0f, FoodType::Booster, 5}},
         {{4}},
         1},
    };
    for (const Case& c : cases) {
        // Initialize alone would leave the previous case's items and entries in place.
        foods.CleanUp();
        foods.Initialize(&foodConfig, &config);
        for (const Entry& e : c.entries) {
            EatTargetsSpawnData d;
            d.foodType = e.type;
            d.posX = e.x;
            // EnqueueSpawnData wants an absolute time, so the delay is added to the clock here.
            foods.EnqueueSpawnData(d, foods.Clock() + e.delay);
        }
        for (std::size_t frame = 0; frame < c.spawnedPerFrame.size(); ++frame) {
            foods.UpdateFoods(0.5f, false, nullptr);
            EXPECT_EQ(Xs(), c.spawnedPerFrame[frame]) << c.name << ", frame " << frame;
        }
        EXPECT_EQ(foods.QueueCount(), c.leftInQueue) << c.name;
    }
}

// Both entries are due at time 0, so arrival order decides which is first in the list.
TEST_F(EatTargetsControllerTest, QueuedFoodTakesItsDomainAndRemainsTheirKind) {
    EatTargetsDomain domain(Engine::Rect(0, 0, 100, 100), 3);
    foods.EnqueueFoodForSpawn(10.0f, 20.0f, 0.0f, false, &domain, true);
    foods.EnqueueFoodForSpawn(30.0f, 40.0f, 0.0f, true, nullptr, false);
    foods.UpdateFoods(0.1f, false, nullptr);
    ASSERT_EQ(foods.FoodsCount(), 2);
    EXPECT_EQ(foods.Foods()[0]->eatTargetsDomain, &domain);
    EXPECT_EQ(foods.Foods()[0]->FoodType(), FoodType::Food);
    EXPECT_EQ(foods.Foods()[1]->FoodType(), FoodType::Remains);
    EXPECT_EQ(foods.Foods()[1]->eatTargetsDomain, nullptr);
    EXPECT_FALSE(foods.Foods()[1]->ApplyEatCombo());
    EXPECT_TRUE(foods.Foods()[1]->IsRemains());
}

TEST_F(EatTargetsControllerTest, BandsRunFoodRemainsTraceAndEachHandsOutMinPlusOneToMaxThenMin) {
    const int m = EatTargetsController::FirstRenderOrder;
    // A band spans 3001 orders, both ends included. The small config has three food variants, so
    // remains start at -32768 + 3 * 3001 = -23765 and the trace at -20764.
    const int band = EatTargetsController::RENDER_ORDER_SLOTS_PER_SPRITE + 1;
    struct BandCase {
        const char* name;
        const EatablesConfig::SpriteConfig* variant;
        int min;
    };
    const BandCase bands[] = {
        {"food 0", &config.foodConfig.sprites[0], m},
        {"food 2", &config.foodConfig.sprites[2], m + 2 * band},
        {"remains", &config.remainsConfig.sprites[0], m + 3 * band},
        {"trace", &config.traceConfig.sprites[0], m + 4 * band},
    };
    for (const BandCase& b : bands) {
        const auto* r = foods.RenderOrderOf(*b.variant);
        ASSERT_NE(r, nullptr) << b.name;
        EXPECT_EQ(r->min, b.min) << b.name;
        EXPECT_EQ(r->max, b.min + 3000) << b.name;
    }

    std::vector<int> orders;
    // Two more items than a band's 3000 steps, enough to see it wrap. A fixed texture of 0 keeps
    // all of them in one band, where a random variant would spread them over three.
    for (int i = 0; i < 3002; ++i) {
        EatTargetBase* f = foods.AddCustomFood(20.0f, 1.0f, {0.0f, 0.0f}, 0.0f, 0, FoodType::Food, nullptr, false);
        ASSERT_NE(f, nullptr);
        orders.push_back(f->SortingOrder());
    }
    struct Nth {
        int n;  // 1-based
        int expected;
    };
    // The 3000th item gets the band's max, -29768; the 3001st falls back to min, -32768, which the
    // first item skipped.
    for (const Nth& c : {Nth{1, m + 1}, Nth{4, m + 4}, Nth{3000, m + 3000}, Nth{3001, m}, Nth{3002, m + 1}}) {
        EXPECT_EQ(orders[static_cast<std::size_t>(c.n - 1)], c.expected) << "item " << c.n;
    }
}

TEST_F(EatTargetsControllerTest, TheBeatPulsesOnlyWhileRenderingWithMontageOnAndTimeMoving) {
    struct Case {
        const char* name;
        float dt;
        bool render;
        bool krax;
        bool camera;
        bool detector;
        float expected;
    };
    // Each row after the first switches off one condition, so a failure names the condition that
    // was ignored.
    const Case cases[] = {
        {"rendering, montage on", 0.1f, true, true, true, true, 0.2f},
        {"no time passes", 0.0f, true, true, true, true, 0.0f},
        {"not rendering", 0.1f, false, true, true, true, 0.0f},
        {"montage off", 0.1f, true, false, true, true, 0.0f},
        {"no camera", 0.1f, true, true, false, true, 0.0f},
        {"no beat detector", 0.1f, true, true, true, false, 0.0f},
    };
    // Scaled by the pulse share of 0.1, this gives the 0.2 expected in the first row.
    beat.value = 2.0f;
    for (const Case& c : cases) {
        foods.CleanUp();
        foods.Initialize(&foodConfig, &config);
        // Set again for each case, after Initialize, because the row without a detector leaves
        // null behind.
        foods.SetBeatDetector(c.detector ? &beat : nullptr);
        world.krax = c.krax;
        area.hasCamera = c.camera;
        foods.AddFoodAtPos(0.0f, 0.0f, false);
        foods.UpdateFoods(c.dt, c.render, nullptr);
        ASSERT_EQ(foods.FoodsCount(), 1) << c.name;
        EXPECT_FLOAT_EQ(foods.Foods()[0]->MusicBeatValue(), c.expected) << c.name;
        // Visibility is computed only while drawing.
        EXPECT_EQ(foods.Foods()[0]->visible, c.render && c.camera) << c.name;
    }
}

TEST_F(EatTargetsControllerTest, WithoutRenderingAnEatenItemDiesAtOnceAndWithItFlies) {
    Testing::MovablePoint head;
    for (bool render : {false, true}) {
        foods.CleanUp();
        foods.Initialize(&foodConfig, &config);
        EatTargetBase* f = foods.AddFoodAtPos(50.0f, 0.0f, false);
        // One frame before the bite lets the item settle under the same render flag as the frame
        // after it.
        foods.UpdateFoods(0.016f, render, nullptr);
        // Needs no snake: a head point is enough for the item to have somewhere to fly.
        f->Eat(nullptr, &head);
        foods.UpdateFoods(0.016f, render, nullptr);
        EXPECT_EQ(foods.FoodsCount(), render ? 1 : 0) << "render " << render;
    }
}

// Two items fly to different snakes, which shows that the eater is matched and not just any flight
// ended.
TEST_F(EatTargetsControllerTest, ForgettingAnEaterEndsOnlyItsFlights) {
    Testing::MovablePoint headA;
    Testing::MovablePoint headB;
    Arena::Testing::FakeSnake a;
    Arena::Testing::FakeSnake b;
    EatTargetBase* fa = foods.AddFoodAtPos(1.0f, 0.0f, false);
    EatTargetBase* fb = foods.AddFoodAtPos(2.0f, 0.0f, false);
    foods.UpdateFoods(0.016f, true, nullptr);
    fa->Eat(&a, &headA);
    fb->Eat(&b, &headB);
    foods.ForgetEater(&a);
    EXPECT_EQ(fa->Target(), nullptr);  // nothing reads the going head again
    // Forgetting does not remove the item; the next update does, and the other item then moves
    // into its slot.
    foods.UpdateFoods(0.016f, true, nullptr);
    ASSERT_EQ(foods.FoodsCount(), 1);
    EXPECT_EQ(foods.Foods()[0], fb);
    EXPECT_EQ(fb->Eater(), &b);
}

TEST_F(EatTargetsControllerTest, HooksRunAroundItemsFromLastToFirstAndKilledItemsLeaveGridAndList) {
    HookMode mode;
    world.CreatePlayerSnake(0.0f, false, {7.0f, 8.0f}, 0.0f, nullptr);
    for (float x : {1.0f, 2.0f, 3.0f}) foods.AddFoodAtPos(x, 0.0f, false);
    EatTargetBase* second = foods.Foods()[1];
    ASSERT_NE(second->SpatialCell(), nullptr);
    // The middle item is chosen so that removal has to fill a hole rather than just drop the last
    // entry.
    mode.killX = 2.0f;
    foods.UpdateFoods(0.016f, false, &mode);
    // Item 1 still gets its hook once, although item 3 has moved into slot 1 by then.
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"pre", "food 3", "food 2", "food 1", "post"}));
    EXPECT_TRUE(mode.sawPlayer);
    EXPECT_FLOAT_EQ(mode.playerHead.x, 7.0f);
    EXPECT_EQ(Xs(), (std::vector<float>{1.0f, 3.0f}));  // the last took the hole
    EXPECT_EQ(second->SpatialCell(), nullptr);
    // The two items left are worth 4 together; the killed one no longer counts.
    EXPECT_FLOAT_EQ(foods.GetAllFoodsValue(), 4.0f);

    // The pool hands the dead model out again.
    EXPECT_EQ(foods.AddFoodAtPos(9.0f, 0.0f, false), second);
}

TEST_F(EatTargetsControllerTest, TracesFadeInWhereTheyDropWithTheirOwnRotation) {
    Arena::SnakePoint p;
    p.posX = 12.0f;
    p.posY = -4.0f;
    // A quarter turn in radians, so the trace that inherits it should show 90 degrees while the
    // plain one keeps the config's 0.
    p.SetAngle(Engine::Mathf::HalfPI);
    EatTargetBase* plain = foods.AddTrace(&p, false);
    EatTargetBase* inherited = foods.AddTrace(&p, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->FoodType(), FoodType::Trace);
    EXPECT_TRUE(plain->SmoothShowState());
    EXPECT_FLOAT_EQ(plain->posX, 12.0f);
    EXPECT_FLOAT_EQ(plain->DefaultRotation(), 0.0f);
    // Allows a small error because the angle is converted from radians in float.
    EXPECT_NEAR(inherited->DefaultRotation(), 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(plain->value, 3.0f);
}

TEST_F(EatTargetsControllerTest, RestoringSkipsRecordsThatWouldMakeBrokenItemsWithOneWarningEach) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float size, value, x, rotation;
        int texture;
        FoodType type;
        bool made;
    };
    // Each failing row breaks one field of a sound record. Texture 3 is the first index past the
    // three food variants, and -1 matters because MakeItem would take it as a request for a random
    // variant.
    const Case cases[] = {
        {"a sound food", 22.0f, 2.0f, 5.0f, 30.0f, 1, FoodType::Food, true},
        {"a sound trace", 15.0f, 3.0f, 5.0f, 0.0f, 0, FoodType::Trace, true},
        {"type none", 22.0f, 2.0f, 5.0f, 0.0f, 0, FoodType::None, false},
        {"type evader", 22.0f, 2.0f, 5.0f, 0.0f, 0, FoodType::Evader, false},
        {"type booster", 22.0f, 2.0f, 5.0f, 0.0f, 0, FoodType::Booster, false},
        {"junk type", 22.0f, 2.0f, 5.0f, 0.0f, 0, static_cast<FoodType>(77), false},
        {"texture past the variants", 22.0f, 2.0f, 5.0f, 0.0f, 3, FoodType::Food, false},
        {"negative texture", 22.0f, 2.0f, 5.0f, 0.0f, -1, FoodType::Food, false},
        {"infinite position", 22.0f, 2.0f, inf, 0.0f, 0, FoodType::Food, false},
        {"NaN value", 22.0f, nan, 5.0f, 0.0f, 0, FoodType::Food, false},
        {"NaN rotation", 22.0f, 2.0f, 5.0f, nan, 0, FoodType::Food, false},
        {"zero size", 0.0f, 2.0f, 5.0f, 0.0f, 0, FoodType::Food, false},
        {"negative size", -4.0f, 2.0f, 5.0f, 0.0f, 0, FoodType::Food, false},
    };
    for (const Case& c : cases) {
        // The log keeps growing across cases, so only the difference belongs to this one.
        const std::size_t warningsBefore = log.CountLevel(LogLevel::Warning);
        EatTargetBase* f = foods.AddCustomFood(c.size, c.value, {c.x, 1.0f}, c.rotation, c.texture, c.type, nullptr, false);
        EXPECT_EQ(f != nullptr, c.made) << c.name;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning) - warningsBefore, c.made ? 0u : 1u) << c.name;
        if (f != nullptr) {
            // A restored item keeps the record's own numbers and gets none from the config.
            EXPECT_FLOAT_EQ(f->Size(), c.size) << c.name;
            EXPECT_FLOAT_EQ(f->value, c.value) << c.name;
            EXPECT_FLOAT_EQ(f->Rotation(), c.rotation) << c.name;
            EXPECT_EQ(f->FoodType(), c.type) << c.name;
        }
    }
    EXPECT_EQ(foods.FoodsCount(), 2);
}

TEST_F(EatTargetsControllerTest, CleanUpEmptiesQueueAndListAndDisposesTheGrid) {
    // The delay of 5 keeps this entry waiting, so CleanUp has both a queued and a live item to
    // clear.
    foods.EnqueueFoodForSpawn(1.0f, 1.0f, 5.0f, false, nullptr, false);
    foods.AddFoodAtPos(1.0f, 1.0f, false);
    // A controller that was never initialized has no pool or items, yet it must still sum to 0 and
    // destruct.
    EXPECT_FLOAT_EQ(EatTargetsController().GetAllFoodsValue(), 0.0f);
    foods.CleanUp();
    EXPECT_EQ(foods.QueueCount(), 0);
    EXPECT_EQ(foods.FoodsCount(), 0);
    EXPECT_TRUE(grid.IsDisposed());
}

TEST_F(EatTargetsControllerTest, WarmFramesOfEatingAndRespawningAllocateNothing) {
    // The shipped animators, so the clones are exercised too.
    auto sin = std::make_shared<Animators::SinAnimator>();
    sin->enabled = true;
    config.foodConfig.offsetAnimParams = sin;
    config.foodConfig.squeezeAnimParams = sin;
    config.foodConfig.rotationAnimParams = std::make_shared<Animators::LinearAnimator>();
    config.foodConfig.lightAlphaAnimParams = sin;
    HookMode mode;
    Testing::MovablePoint head;
    auto frame = [&](int i) {
        // One item eaten, one queued to replace it: the pool and the queue churn.
        EatTargetBase* f = foods.Foods()[static_cast<std::size_t>(i) % foods.Foods().size()];
        // An item stays listed while it flies, so the same one can come up again and must not be
        // eaten twice.
        if (!f->Eaten()) f->Eat(nullptr, &head);
        // A delay of 0.05 s is about three frames at 60 per second, so several entries overlap in
        // the queue.
        foods.EnqueueFoodForSpawn(static_cast<float>(i % 500), 0.0f, 0.05f, false, nullptr, true);
        foods.UpdateFoods(1.0f / 60.0f, true, &mode);
        // clear() keeps the vector's capacity, so the recording itself does not allocate in the
        // measured frames.
        mode.calls.clear();
    };
    for (int i = 0; i < 300; ++i) foods.AddFoodAtPos(static_cast<float>(i), static_cast<float>(i % 7), true);
    // Reserved up front to leave room for a call per item plus the pre and post calls.
    mode.calls.reserve(400);
    // Ten seconds of play let the pool, queue, list and renderer reach their working size first.
    for (int i = 0; i < 600; ++i) frame(i);
    // Counting starts here, so only the next 600 frames must be free of allocations.
    Engine::Testing::AllocationScope scope;
    for (int i = 600; i < 1200; ++i) frame(i);
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace Gameplay
