#include "arena/world/GameWorldNew.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arena/snake/GameplaySignals.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/SnakeLengthView.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "engine/core/Delegate.h"
#include "engine/io/Folders.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"

namespace Arena {
namespace {

using Framework::Utils::RandomHelper;
constexpr float kDt = 1.0f / 60.0f;

// The live world over the real snake model and food system, with the shipped settings.
class LiveWorldTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::SetUp();
        RandomHelper::SetSeed(4242);
        ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeConfig.json", snakeConfig));
        ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeViewConfig.json", viewConfig));
        for (auto [file, target] : {std::pair<const char*, void*>{"content/settings/EatablesConfig.json", &eatables},
                                    std::pair<const char*, void*>{"content/settings/FoodConfig.json", &foodConfig}}) {
            const auto text = Engine::ReadText(Testing::SourcePath(file));
            ASSERT_TRUE(text.Ok()) << file;
            if (target == &eatables) {
                ASSERT_TRUE(Engine::Json::ReadOver(text.text, eatables).Ok());
            } else {
                ASSERT_TRUE(Engine::Json::ReadOver(text.text, foodConfig).Ok());
            }
        }
        Engine::Screen::SetSize(1280, 720);
        poolObject = Engine::SceneObject::Create("PoolManager");
        poolObject->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        camera = cameraObject->AddComponent<Framework::View::CameraEx>();
        camera->SetDesignSize({2560.0f, 1440.0f});
        camera->SetPixelsPerUnit(1);
        cameraObject->SetActive(true);
        foodObject = Engine::SceneObject::Create("Foods");
        foods = foodObject->AddComponent<Gameplay::EatTargetsController>();
        mode = std::make_unique<TestGameMode>();
        mode->SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
        world = std::make_unique<GameWorldNew>(*mode, *foods);
        foods->SetGameWorld(world.get());
    }
    void TearDown() override {
        if (world) world->CleanUp();
        world.reset();
        mode.reset();
        TestGameMode::PrevSessionState().Clear();
        Engine::DestroyImmediate(foodObject);
        Engine::DestroyImmediate(cameraObject);
        Engine::DestroyImmediate(poolObject);
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::TearDown();
    }

    // Initialize stepped once a frame until it ends; returns the frames taken.
    int InitializeWorld(PlayerSnakeStartMode start = PlayerSnakeStartMode::Normal) {
        Engine::Routine routine = world->Initialize(GameModeType::NewMode, start);
        int frames = 1;
        while (!world->IsInitialized() && routine.MoveNext()) ++frames;
        return frames;
    }
    void Frame(bool move = true) {
        if (move) world->FixedUpdateWorld(kDt);
        world->UpdateWorld(kDt);
    }
    // A world with the player alone and no food: rules tested one snake at a time.
    void EmptyArena() {
        mode->initialLargeSnakesCount = mode->initialMiddleSnakesCount = mode->initialSmallSnakesCount = 0;
        mode->snakesCount = Framework::RangedInt(1, 1);
        mode->FoodDistributionSimple().maxFoods = 0;
        snakeConfig.startupShieldTime = 0.0f;
        InitializeWorld();
        world->StartPlay();
        mode->SetNeedSnakesCount(0);  // no respawn
    }
    SnakeFast* Bot(Engine::Vector2 head, float angle, int length = 20) {
        return static_cast<SnakeFast*>(world->CreateSnakeAtPos(head, angle, length, false, false, 0.0f, nullptr, nullptr));
    }

    SnakeConfig snakeConfig;
    SnakeViewConfig viewConfig;
    Gameplay::FoodConfig foodConfig;
    Gameplay::EatablesConfig eatables;
    Engine::SceneObject* poolObject = nullptr;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::SceneObject* foodObject = nullptr;
    Framework::View::CameraEx* camera = nullptr;
    Gameplay::EatTargetsController* foods = nullptr;
    std::unique_ptr<TestGameMode> mode;
    std::unique_ptr<GameWorldNew> world;
};

TEST_F(LiveWorldTest, PopulationAtSetUpThenFoodAndRespawn) {
    InitializeWorld();
    // 3 large, 5 medium, 5 small packed, trunc((30 - 13) x 0.8) = 13 extra, and the player.
    EXPECT_EQ(world->Snakes().size(), 27u);
    EXPECT_NE(world->PlayerSnake(), nullptr);
    EXPECT_EQ(mode->NeedSnakesCount(), 30);
    EXPECT_EQ(foods->FoodsCount(), 0);
    EXPECT_EQ(foods->QueueCount(), 750);

    world->StartPlay();
    Frame();
    EXPECT_EQ(foods->FoodsCount(), 750);
    int last = foods->FoodsCount();
    for (int f = 0; f < 200; ++f) {
        Frame();
        const int now = foods->FoodsCount();
        // Eaten food leaves too, so only the ceiling and the growth per frame are exact.
        EXPECT_LE(now, 1000 + 3 * 60);
        last = now;
    }
    EXPECT_GT(last, 750);

    EXPECT_EQ(world->Snakes().size(), 30u);
}

TEST_F(LiveWorldTest, ABotIntoThePlayersHeadDiesAndThePlayerIntoABodyDiesCredited) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    ASSERT_NE(player, nullptr);
    const Engine::Vector2 head = player->Head().Position();
    const float a = player->Head().Angle();
    const Engine::Vector2 d{std::cos(a), std::sin(a)};
    const Engine::Vector2 side{-d.y, d.x};
    // A bot whose head sits just ahead of the player's head, facing it, its body pointing away.
    SnakeFast* bot = Bot({head.x + d.x * 5.0f, head.y + d.y * 5.0f}, a + 3.1415927f);
    const int deathsBefore = world->NumSnakesDeaths();
    Frame(false);
    EXPECT_TRUE(bot->IsDead());
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(world->NumSnakesDeaths(), deathsBefore + 1);
    EXPECT_EQ(world->GetCounters().playerKills, 1);
    EXPECT_EQ(world->Session().killedEnemies, 1);

    // Another bot lying across the player's head with its body: the player dies, no kill for anyone but it.
    // Across the player's head: its head beside the player, its body running through the player's head.
    SnakeFast* body = Bot({head.x - side.x * 60.0f, head.y - side.y * 60.0f}, a - 1.5707964f, 40);
    (void)body;
    ISnake* killer = nullptr;
    ISnake* victim = nullptr;
    auto listener = [&](ISnake* k, ISnake* v, int) {
        killer = k;
        victim = v;
    };
    auto action = Engine::Delegate::Of(this, listener);
    SnakeKillSnakeSignal::Get().Subscribe(action);
    Frame(false);
    SnakeKillSnakeSignal::Get().Unsubscribe(action);
    EXPECT_EQ(victim, player);
    EXPECT_EQ(killer, body);
    EXPECT_TRUE(world->IsGameOver());
}

TEST_F(LiveWorldTest, ShieldedSnakesNeitherHitNorGetHitAndTheLastTwoPointsNeverKill) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    const Engine::Vector2 head = player->Head().Position();
    const float a = player->Head().Angle();
    const Engine::Vector2 side{-std::sin(a), std::cos(a)};
    // A shielded bot across the player's head.
    auto* shielded = static_cast<SnakeFast*>(world->CreateSnakeAtPos(
        {head.x - side.x * 60.0f, head.y - side.y * 60.0f}, a - 1.5707964f, 40, false, false, 5.0f, nullptr, nullptr));
    Frame(false);
    EXPECT_FALSE(player->IsDead());
    EXPECT_FALSE(shielded->IsDead());
    world->KillSnake(shielded, nullptr, false, true, false);

    // A far bot with its tail on the player's head: only its last two drawn points touch.
    SnakeFast* tail = Bot({head.x + 1000.0f, head.y}, 0.0f, 20);
    const int n = tail->NumBodyPoints();
    const SnakePoint& last = *tail->Body()[static_cast<std::size_t>(n - 1)];
    (void)last;
    auto* view = dynamic_cast<ISnakeView*>(tail->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(tail->Body()[0]));
    const int drawn = view->SmoothedLastSnakePointIndex();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(tail->Body()[static_cast<std::size_t>(i)]),
                  i + 2 <= drawn)
            << i;
    }
}

TEST_F(LiveWorldTest, GameOverOnceWithTheHighestWeightAndFrozenValues) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    int overs = 0;
    auto counter = Engine::Delegate::Of(this, [&] { ++overs; });
    GameOverSignal::Get().Subscribe(counter);
    for (int f = 0; f < 30; ++f) Frame();
    const float best = world->PlayerMaxWeightScore();
    const float survive = world->PlayerSurviveTime();
    const float zoomAtOver = camera->Zoom();
    world->KillSnake(player, nullptr, false, true, true);
    world->KillSnake(player, nullptr, false, true, true);  // a second kill is ignored
    Frame();
    EXPECT_TRUE(world->IsGameOver());
    EXPECT_EQ(world->PlayerSnake(), nullptr);
    EXPECT_EQ(GameSessionParams::score, GameWorldNew::TruncateSaturating(best));
    EXPECT_FLOAT_EQ(world->GameOverFinalZoom(), zoomAtOver * 0.8f);
    for (int f = 0; f < 120; ++f) Frame();
    GameOverSignal::Get().Unsubscribe(counter);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(world->GetCounters().gameOvers, 1);
    EXPECT_FLOAT_EQ(world->PlayerSurviveTime(), survive);
    EXPECT_LT(std::fabs(camera->Zoom() - zoomAtOver * 0.8f), std::fabs(zoomAtOver - zoomAtOver * 0.8f));
    EXPECT_EQ(world->NumSnakesDeaths(), 1);
}

TEST_F(LiveWorldTest, PausedModeStopsEveryClock) {
    EmptyArena();
    for (int f = 0; f < 10; ++f) Frame();
    mode->SetPaused(true);
    const float fixed = world->FixedTime();
    const float survive = world->PlayerSurviveTime();
    const float noBoost = world->TimeWithoutBoost();
    const Engine::Vector2 head = world->PlayerSnake()->Head().Position();
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(world->FixedTime(), fixed);
    EXPECT_EQ(world->PlayerSurviveTime(), survive);
    EXPECT_EQ(world->TimeWithoutBoost(), noBoost);
    EXPECT_EQ(world->PlayerSnake()->Head().Position(), head);
}

TEST_F(LiveWorldTest, WallsKillWithoutKillerLeaveRemainsAndNeverQueueAReturn) {
    EmptyArena();
    const float r = mode->fieldRadius;
    SnakeFast* bot = Bot({r - 1.0f, 0.0f}, 0.0f, 30);
    ISnake* killer = reinterpret_cast<ISnake*>(1);
    auto action = Engine::Delegate::Of(this, [&](ISnake* k, ISnake*, int) { killer = k; });
    SnakeKillSnakeSignal::Get().Subscribe(action);
    const int queued = foods->QueueCount();
    Frame(false);
    SnakeKillSnakeSignal::Get().Unsubscribe(action);
    EXPECT_TRUE(bot->IsDead());
    EXPECT_EQ(killer, nullptr);
    EXPECT_GT(foods->QueueCount(), queued);  // remains on their way
    EXPECT_TRUE(mode->DeadSnakesToSpawn().empty());
}

TEST_F(LiveWorldTest, NearestSnakeByDistanceAndNoneWhenOnlyTheExcludedLives) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    EXPECT_EQ(world->GetNearestSnake({0.0f, 0.0f}, player), nullptr);
    const Engine::Vector2 head = player->Head().Position();
    SnakeFast* nearBot = Bot({head.x + 1500.0f, head.y}, 0.0f);
    SnakeFast* farBot = Bot({head.x - 2500.0f, head.y}, 3.1415927f);
    (void)farBot;
    EXPECT_EQ(world->GetNearestSnake(head, player), nearBot);
    EXPECT_EQ(world->GetNearestSnake(nearBot->Head().Position(), nullptr), nearBot);
}

TEST_F(LiveWorldTest, AbandonedSessionLeavesNothingForTheNextGame) {
    Engine::Routine routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    for (int f = 0; f < 5; ++f) routine.MoveNext();
    world->CleanUp();
    EXPECT_TRUE(world->Snakes().empty());
    EXPECT_FALSE(world->IsInitialized());
    EXPECT_EQ(foods->QueueCount(), 0);
    EXPECT_TRUE(TestGameMode::PrevSessionState().IsEmpty());  // no snapshot of a game never played

    InitializeWorld();
    EXPECT_EQ(world->Snakes().size(), 27u);
    world->StartPlay();
    for (int f = 0; f < 60; ++f) Frame();
    world->CleanUp();
    EXPECT_FALSE(TestGameMode::PrevSessionState().IsEmpty());
    world->CleanUp();  // a second clean-up does nothing
}

TEST_F(LiveWorldTest, SecondGameStartsFresh) {
    InitializeWorld();
    world->StartPlay();
    for (int f = 0; f < 120; ++f) Frame();
    world->CleanUp();
    RandomHelper::SetSeed(1);
    InitializeWorld();
    world->StartPlay();
    EXPECT_FALSE(world->IsGameOver());
    EXPECT_EQ(world->PlayerSurviveTime(), 0.0f);
    EXPECT_EQ(world->NumSnakesDeaths(), 0);
    EXPECT_NE(world->PlayerSnake(), nullptr);
    Frame();
    EXPECT_GE(world->Snakes().size(), 14u);
}

TEST_F(LiveWorldTest, WarmFramesDoNotAllocate) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    const Engine::Vector2 head = player->Head().Position();
    for (int i = 0; i < 6; ++i) Bot({head.x + 300.0f * static_cast<float>(i - 3), head.y + 400.0f}, 1.0f, 30);
    for (int f = 0; f < 900; ++f) Frame();  // warm: every list, pool and queue at its size
    for (int f = 0; f < 120; ++f) {
        Engine::Testing::AllocationScope scope;
        world->FixedUpdateWorld(kDt);
        const auto fixedAllocs = scope.Allocations();
        world->UpdateWorld(kDt);
        EXPECT_EQ(scope.Allocations(), 0u) << "frame " << f << " fixed " << fixedAllocs;
        if (scope.Allocations() != 0u) break;
    }
}

// The head-to-head variant no mode turns on: a head on a body point still kills the mover, whatever the weights.
TEST_F(LiveWorldTest, HeadToHeadVariantBodyHitKillsTheHeavierMover) {
    EmptyArena();
    world->SetHeadToHeadOverride(true);
    const Engine::Vector2 far{1500.0f, 1500.0f};
    SnakeFast* small = Bot({far.x, far.y}, 0.0f, 40);
    SnakeFast* big = Bot({far.x - 100.0f, far.y + 5.0f}, 1.5707964f, 80);
    ASSERT_GT(big->WeightScore(), small->WeightScore());
    Frame(false);
    EXPECT_TRUE(big->IsDead());
    EXPECT_FALSE(small->IsDead());
}

TEST(GameWorldNewValues, TruncationSaturates) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{1.9f, 1},
                          {-1.9f, -1},
                          {3.0e9f, INT_MAX},
                          {-3.0e9f, INT_MIN},
                          {std::numeric_limits<float>::infinity(), INT_MAX},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {1000.0f * 0.0065f, 6}};
    for (const Case& c : cases) EXPECT_EQ(GameWorldNew::TruncateSaturating(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace Arena
