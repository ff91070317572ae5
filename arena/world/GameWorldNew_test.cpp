#include "arena/world/GameWorldNew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/snake/GameplaySignals.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/world/GameModeServices.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/skins/SkinDef.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/SnakeBotBase.h"
#include "arena/world/SnakeLengthView.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldServices.h"
#include "arena/world/WorldStateData.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/core/Delegate.h"
#include "engine/io/Folders.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/graphics/TileScroller.h"
#include "framework/view/CameraShaker.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/utils/ScriptHooks.h"
#include "framework/view/CameraEx.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/floor/GroundNew.h"
#include "shared_data/variables/SharedVars.h"

namespace Arena {
namespace {

using Framework::Utils::RandomHelper;
using SharedVars = SharedDataSystem::Variables::Generated::SharedVars;
// The time of one frame. Expected times below are counted in it: 90 frames are 1.5 s and 120
// frames are 2 s.
constexpr float kDt = 1.0f / 60.0f;

// The live world over the real snake model and food system, with the shipped settings.
class LiveWorldTest : public Engine::Testing::EngineFixture {
protected:
    // Process-wide state is reset first, so that what an earlier test left behind does not count
    // here. The fixed seed makes the random draws repeatable. The world is made last, because it
    // is handed the food system and the mode gets the settings loaded above.
    void SetUp() override {
        Framework::View::CameraEx::ReInitStatic();
        SharedVars::Session::AllToDefault(false);
        SharedVars::Persistent::AllToDefault(false);
        // Tests compare absolute play counts, such as exactly one heavy pulse at game over, so
        // counting has to start from zero.
        Engine::Haptics::Reset();
        EngineFixture::SetUp();
        RandomHelper::SetSeed(4242);
        ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeConfig.json", snakeConfig));
        ASSERT_TRUE(Testing::LoadTuning("content/settings/SnakeViewConfig.json", viewConfig));
        // The two targets have unrelated types, so the list holds them as void pointers. The
        // address only tells which object is meant; each branch then names the typed object,
        // because ReadOver has to see the real type.
        for (auto [file, target] : {std::pair<const char*, void*>{"content/settings/EatablesConfig.json", &eatables},
                                    std::pair<const char*, void*>{"content/settings/FoodConfig.json", &foodConfig}}) {
            const auto text = Engine::ReadText(Testing::SourcePath(file));
            // ASSERT leaves SetUp at once, so the world is not built on settings that could not be
            // read.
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
        // Created switched off, so that the tag, the design size and the pixel scale are in place
        // before the components become active.
        cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        camera = cameraObject->AddComponent<Framework::View::CameraEx>();
        camera->SetDesignSize({2560.0f, 1440.0f});
        camera->SetPixelsPerUnit(1);
        cameraObject->SetActive(true);
        foodObject = Engine::SceneObject::Create("Foods");
        foods = foodObject->AddComponent<Gameplay::EatTargetsController>();
        worldObject = Engine::SceneObject::Create("GameWorld");
        world = worldObject->AddComponent<GameWorldNew>();
        mode = &world->TestMode();
        // The mode gets pointers to the fixture's settings, not values. EmptyArena relies on this
        // when it changes snakeConfig after SetUp.
        mode->SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
        world->SetEatTargetsController(foods);
        // The link goes both ways: the world feeds from the food system, and the food system knows
        // its world. A test that replaces the world and goes on playing has to set it again.
        foods->SetGameWorld(world);
    }
    // The world goes first, while food, camera and pool still exist for its clean-up. The snapshot
    // is cleared after that, because cleaning up a played game is what fills it.
    void TearDown() override {
        DestroyWorld();
        TestGameMode::PrevSessionState().Clear();
        Engine::DestroyImmediate(foodObject);
        Engine::DestroyImmediate(cameraObject);
        Engine::DestroyImmediate(poolObject);
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::TearDown();
    }

    // Can be called again at no cost: the pointers are nulled, so a second call finds nothing to
    // do. Tests use this to drop the world early, and the services fixture calls it before the
    // base TearDown calls it once more.
    void DestroyWorld() {
        if (world != nullptr) world->CleanUp();
        if (worldObject != nullptr) Engine::DestroyImmediate(worldObject);
        worldObject = nullptr;
        world = nullptr;
        // The mode belongs to the world, so its pointer is worthless once the world is gone.
        mode = nullptr;
    }
    // Initialize stepped once a frame until it ends; returns the frames taken.
    int InitializeWorld(PlayerSnakeStartMode start = PlayerSnakeStartMode::Normal) {
        // The call itself already does the first part of the work: the world's object is on, and
        // its listeners are subscribed, before the first MoveNext.
        Engine::Routine routine = world->Initialize(GameModeType::NewMode, start);
        // Starts at 1 for the part done inside Initialize. The loop also ends when the routine
        // ends without success, so a failed set-up cannot hang the test.
        int frames = 1;
        while (!world->IsInitialized() && routine.MoveNext()) ++frames;
        return frames;
    }
    // With move false the fixed step is left out: snakes stay where they were placed while
    // UpdateWorld still runs collisions and feeding. Tests that place a head exactly on a body or
    // on food depend on that.
    void Frame(bool move = true) {
        if (move) world->FixedUpdateWorld(kDt);
        world->UpdateWorld(kDt);
    }
    // A world with the player alone and no food: rules tested one snake at a time.
    void EmptyArena() {
        // The counts are read during set-up, so they have to be changed before InitializeWorld.
        // The snake count of one is the player.
        mode->initialLargeSnakesCount = mode->initialMiddleSnakesCount = mode->initialSmallSnakesCount = 0;
        mode->snakesCount = Framework::RangedInt(1, 1);
        mode->FoodDistributionSimple().maxFoods = 0;
        // A shielded snake neither kills nor dies, so with the start shield left on, the collision
        // tests would see nothing happen in their first frame.
        snakeConfig.startupShieldTime = 0.0f;
        InitializeWorld();
        world->StartPlay();
        // Comes after set-up, which fills in this number itself (30 with the loaded settings).
        // With zero needed, a bot that dies is not replaced and the test keeps the snakes it
        // placed.
        mode->SetNeedSnakesCount(0);  // no respawn
    }
    // Places a bot with its head at the given point and its body trailing behind, opposite to the
    // angle. The first false asks for no random name, 0.0f gives no shield, and there is no bot
    // info. The world keeps the snake; tests only borrow the pointer.
    SnakeFast* Bot(Engine::Vector2 head, float angle, int length = 20) {
        return static_cast<SnakeFast*>(world->CreateSnakeAtPos(head, angle, length, false, false, 0.0f, nullptr, nullptr));
    }

    // These four are reached by pointer from the mode, so they have to outlive the world. TearDown
    // destroys the world while they still exist.
    SnakeConfig snakeConfig;
    SnakeViewConfig viewConfig;
    Gameplay::FoodConfig foodConfig;
    Gameplay::EatablesConfig eatables;
    Engine::SceneObject* poolObject = nullptr;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::SceneObject* foodObject = nullptr;
    Framework::View::CameraEx* camera = nullptr;
    Gameplay::EatTargetsController* foods = nullptr;
    Engine::SceneObject* worldObject = nullptr;
    GameWorldNew* world = nullptr;
    // Lives inside the world. After a new world is made it has to be fetched again with TestMode.
    TestGameMode* mode = nullptr;
};

TEST_F(LiveWorldTest, PopulationAtSetUpThenFoodAndRespawn) {
    InitializeWorld();
    // 3 large, 5 medium, 5 small packed, trunc((30 - 13) x 0.8) = 13 extra, and the player.
    EXPECT_EQ(world->Snakes().size(), 27u);
    EXPECT_NE(world->PlayerSnake(), nullptr);
    EXPECT_EQ(mode->NeedSnakesCount(), 30);
    // Set-up only queues the food. The 750 pieces are placed in the first played frame, as the
    // count after Frame shows.
    EXPECT_EQ(foods->FoodsCount(), 0);
    EXPECT_EQ(foods->QueueCount(), 750);

    world->StartPlay();
    Frame();
    EXPECT_EQ(foods->FoodsCount(), 750);
    int last = foods->FoodsCount();
    // 200 frames are long enough to see growth: at one to three pieces a frame the field could
    // gain 200 to 600 before the ceiling and the eating are counted.
    for (int f = 0; f < 200; ++f) {
        Frame();
        const int now = foods->FoodsCount();
        // Eaten food leaves too, so only the ceiling and the growth per frame are exact.
        EXPECT_LE(now, 1000 + 3 * 60);
        last = now;
    }
    // Growth has to outrun what the snakes eat, or the count would have fallen back to the
    // starting 750.
    EXPECT_GT(last, 750);

    // Set-up made 27 of the 30 needed snakes, so the missing three have to come in during play,
    // along with replacements for those that died.
    EXPECT_EQ(world->Snakes().size(), 30u);
}

TEST_F(LiveWorldTest, ABotIntoThePlayersHeadDiesAndThePlayerIntoABodyDiesCredited) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    ASSERT_NE(player, nullptr);
    const Engine::Vector2 head = player->Head().Position();
    const float a = player->Head().Angle();
    // d is the unit vector the player faces and side is d turned a quarter to the left. Every
    // position below is built from them, so the test holds for whatever angle the player starts
    // with.
    const Engine::Vector2 d{std::cos(a), std::sin(a)};
    const Engine::Vector2 side{-d.y, d.x};
    // A bot whose head sits just ahead of the player's head, facing it, its body pointing away.
    SnakeFast* bot = Bot({head.x + d.x * 5.0f, head.y + d.y * 5.0f}, a + 3.1415927f);
    const int deathsBefore = world->NumSnakesDeaths();
    // Nobody moves, so the outcome comes from the placement alone: the heads are 5 units apart and
    // face each other. The bot dies and the kill is credited to the player.
    Frame(false);
    EXPECT_TRUE(bot->IsDead());
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(world->NumSnakesDeaths(), deathsBefore + 1);
    EXPECT_EQ(world->GetCounters().playerKills, 1);
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 1);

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
    // The delegate is kept in a variable because Unsubscribe needs the same one. It has to be
    // removed before the test ends, since the listener writes to locals of this function.
    auto action = Engine::Delegate::Of(this, listener);
    SnakeKillSnakeSignal::Get().Subscribe(action);
    Frame(false);
    SnakeKillSnakeSignal::Get().Unsubscribe(action);
    EXPECT_EQ(victim, player);
    EXPECT_EQ(killer, body);
    EXPECT_TRUE(world->IsGameOver());
}

// The same crossing body is placed in three sessions, each with a different state of the switch.
// The body would kill an ordinary player, so survival can only come from the switch.
TEST_F(LiveWorldTest, AScriptRunsInvincibleSwitchKeepsThePlayerAliveAcrossABodyFromTheNextSession) {
    using Framework::Utils::ScriptHooks;
    struct Case {
        const char* name;
        // Three states: no value leaves the switch unset, which has to act like off.
        std::optional<bool> invincible;
        bool survives;
    };
    const Case cases[] = {{"unset", std::nullopt, false}, {"off", false, false}, {"on", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switches are process-wide, so the value of the previous case has to go before this one
        // is set.
        ScriptHooks::Clear();
        if (c.invincible) ScriptHooks::SetSwitch(ScriptHooks::kPlayerInvincible, *c.invincible);
        // Has to follow SetSwitch, because the switch is taken over when a session starts.
        EmptyArena();
        ISnake* player = world->PlayerSnake();
        ASSERT_NE(player, nullptr);
        // The expected survival doubles as the expected flag, so a failure here shows that the
        // switch was not taken over, apart from how collisions treat it.
        EXPECT_EQ(world->Debug().playerInvincible, c.survives);
        const Engine::Vector2 head = player->Head().Position();
        const float a = player->Head().Angle();
        const Engine::Vector2 side{-std::sin(a), std::cos(a)};
        SnakeFast* across = Bot({head.x - side.x * 60.0f, head.y - side.y * 60.0f}, a - 1.5707964f, 40);
        Frame(false);
        EXPECT_EQ(player->IsDead(), !c.survives);
        EXPECT_EQ(world->IsGameOver(), !c.survives);
        EXPECT_FALSE(across->IsDead());
        // Ends the session, so that the next round starts a new one and reads the switch again.
        world->CleanUp();
    }
    // A switch set mid-session waits for the next one.
    ScriptHooks::Clear();
    EmptyArena();
    ScriptHooks::SetSwitch(ScriptHooks::kPlayerInvincible, true);
    EXPECT_FALSE(world->Debug().playerInvincible);
    // Leaves no switch behind for the tests that follow.
    ScriptHooks::Clear();
}

// First a shielded body is laid over the player's head and both survive. Then the filter that
// picks body points for the collision grid is asked directly about each point of a bot; no frame
// is run for that part.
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
    // Taken out without a killer, so its body no longer lies on the player.
    world->KillSnake(shielded, nullptr, false, true, false);

    // A far bot with its tail on the player's head: only its last two drawn points touch.
    SnakeFast* tail = Bot({head.x + 1000.0f, head.y}, 0.0f, 20);
    const int n = tail->NumBodyPoints();
    const SnakePoint& last = *tail->Body()[static_cast<std::size_t>(n - 1)];
    (void)last;
    // The view comes back as another interface, so the cast is checked before the drawn length is
    // read from it.
    auto* view = dynamic_cast<ISnakeView*>(tail->View());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(tail->Body()[0]));
    // The index of the last point that is drawn. It can differ from the number of body points, so
    // the rule is measured from here and not from n.
    const int drawn = view->SmoothedLastSnakePointIndex();
    for (int i = 0; i < n; ++i) {
        // A point counts when at least two drawn indices lie at or behind it up to the last one.
        // With a last drawn index of 20, points 0 to 18 can kill, while 19 and 20, the tip of the
        // tail, cannot.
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
    // Half a second of play, so that the weight, the survival time and the zoom are those of a
    // running game.
    for (int f = 0; f < 30; ++f) Frame();
    // Read before the kill, because afterwards the world has no player to ask; these are the
    // values that have to stay frozen.
    const float best = world->PlayerMaxWeightScore();
    const float survive = world->PlayerSurviveTime();
    const float zoomAtOver = camera->Zoom();
    world->KillSnake(player, nullptr, false, true, true);
    world->KillSnake(player, nullptr, false, true, true);  // a second kill is ignored
    Frame();
    EXPECT_TRUE(world->IsGameOver());
    EXPECT_EQ(world->PlayerSnake(), nullptr);
    EXPECT_EQ(GameSessionParams::score, GameWorldNew::TruncateSaturating(best));
    // The camera's goal after game over is 0.8 times the zoom at that moment: a zoom of 1.0 would
    // head for 0.8.
    EXPECT_FLOAT_EQ(world->GameOverFinalZoom(), zoomAtOver * 0.8f);
    // Two more seconds, in which a repeated game over would raise the count and a running clock
    // would change the survival time.
    for (int f = 0; f < 120; ++f) Frame();
    GameOverSignal::Get().Unsubscribe(counter);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(world->GetCounters().gameOvers, 1);
    EXPECT_FLOAT_EQ(world->PlayerSurviveTime(), survive);
    // Asks for progress, not arrival. With a zoom of 1.0 at game over the goal is 0.8 and the
    // distance starts at 0.2; after two seconds it has to be smaller than that.
    EXPECT_LT(std::fabs(camera->Zoom() - zoomAtOver * 0.8f), std::fabs(zoomAtOver - zoomAtOver * 0.8f));
    // One death although KillSnake was called twice, so the second call did not reach the counters
    // either.
    EXPECT_EQ(world->NumSnakesDeaths(), 1);
}

// No frame is run in this test, so the autopilot itself gets no chance to turn the snake: a
// changed target angle could only come from the steering calls.
TEST_F(LiveWorldTest, SteeringReachesThePlayerOnlyWithoutItsAutopilot) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    world->PlayerSnakeSteering(1.0f);
    EXPECT_FLOAT_EQ(player->HeadTargetAngle(), 1.0f);
    world->SetPlayerAiActivated(true);
    world->PlayerSnakeSteering(2.0f);
    EXPECT_FLOAT_EQ(player->HeadTargetAngle(), 1.0f);
    const float before = player->HeadTargetAngle();
    // Turning by an amount is a separate entry from steering to an angle, and it has to be shut
    // out as well.
    world->PlayerSnakeRotateBy(1.0f);
    EXPECT_FLOAT_EQ(player->HeadTargetAngle(), before);
    world->SetPlayerAiActivated(false);
    world->PlayerSnakeSteering(2.0f);
    EXPECT_FLOAT_EQ(player->HeadTargetAngle(), 2.0f);
}

TEST_F(LiveWorldTest, PausedModeStopsEveryClock) {
    EmptyArena();
    // Gets every clock off zero first, so that standing still can be told from never having
    // started.
    for (int f = 0; f < 10; ++f) Frame();
    mode->SetPaused(true);
    const float fixed = world->FixedTime();
    const float survive = world->PlayerSurviveTime();
    const float noBoost = world->TimeWithoutBoost();
    const Engine::Vector2 head = world->PlayerSnake()->Head().Position();
    // The caller goes on making full frames, fixed step included. Stopping is the world's own job,
    // and the exact comparisons below leave no room for even one small step.
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(world->FixedTime(), fixed);
    EXPECT_EQ(world->PlayerSurviveTime(), survive);
    EXPECT_EQ(world->TimeWithoutBoost(), noBoost);
    EXPECT_EQ(world->PlayerSnake()->Head().Position(), head);
}

TEST_F(LiveWorldTest, WallsKillWithoutKillerLeaveRemainsAndNeverQueueAReturn) {
    EmptyArena();
    const float r = mode->fieldRadius;
    // The head's centre is 1 unit inside the field's radius and stays there, since the frame is
    // run without movement. So a snake dies at the wall before its centre reaches the radius.
    SnakeFast* bot = Bot({r - 1.0f, 0.0f}, 0.0f, 30);
    // A marker that is never dereferenced. If the signal did not fire, killer would still hold it
    // and the comparison with null would fail; starting from null would hide that.
    ISnake* killer = reinterpret_cast<ISnake*>(1);
    auto action = Engine::Delegate::Of(this, [&](ISnake* k, ISnake*, int) { killer = k; });
    SnakeKillSnakeSignal::Get().Subscribe(action);
    // Ordinary food is limited to zero in this arena, so a longer queue afterwards comes from the
    // dead snake.
    const int queued = foods->QueueCount();
    Frame(false);
    SnakeKillSnakeSignal::Get().Unsubscribe(action);
    EXPECT_TRUE(bot->IsDead());
    EXPECT_EQ(killer, nullptr);
    EXPECT_GT(foods->QueueCount(), queued);  // remains on their way
    EXPECT_TRUE(mode->DeadSnakesToSpawn().empty());
}

// A bot killed by another comes back by the mode's chance: always at 1, never at 0.
TEST_F(LiveWorldTest, ABotKilledByAnotherIsQueuedToReturnByTheModesChance) {
    // The two ends of the chance leave nothing to luck, so the result does not depend on the seed.
    for (const float chance : {0.0f, 1.0f}) {
        EmptyArena();
        mode->returnDeadBotChance = chance;
        // Lies along the x axis with its head at (0, 1000) and its body trailing to the left.
        // Point 20 is about half way down its 40, well away from the head.
        SnakeFast* body = Bot({0.0f, 1000.0f}, 0.0f, 40);
        // Head on the other's body, off its head: dies in this frame's collision tests.
        const Engine::Vector2 mid = body->Body()[20]->Position();
        // Not made with the Bot helper, because this snake needs a bot info: it is what can be
        // queued for a return.
        auto* bot = static_cast<SnakeFast*>(
            world->CreateSnakeAtPos(mid, 1.5707964f, 20, false, false, 0.0f, mode->GenerateNewBotInfo(0.0f), nullptr));
        // Stops in the frame of the death, so the queue is looked at before later frames could
        // take from it. Three frames bound the wait if the bot fails to die.
        for (int f = 0; f < 3 && !bot->IsDead(); ++f) Frame();
        EXPECT_TRUE(bot->IsDead()) << chance;
        EXPECT_EQ(mode->DeadSnakesToSpawn().size(), chance > 0.0f ? 1u : 0u) << chance;
        world->CleanUp();
        // Cleaning up a played game leaves a snapshot, and the second chance has to start without
        // it.
        TestGameMode::PrevSessionState().Clear();
    }
}

// The world's object is off while no game is set up; the snakes are its children while they play.
TEST_F(LiveWorldTest, TheWorldsObjectIsOnOnlyWhileAGameIsSetUpAndParentsTheSnakes) {
    EXPECT_FALSE(worldObject->ActiveSelf());  // switched off at creation
    // Set after the world component was added, so it comes too late for the snakes: they are
    // expected on layer 0 below.
    worldObject->SetLayer(5);
    Engine::Routine routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    // Already on before the routine has been stepped once.
    EXPECT_TRUE(worldObject->ActiveSelf());
    while (!world->IsInitialized() && routine.MoveNext()) {
    }
    world->StartPlay();
    Frame();
    ASSERT_FALSE(world->Snakes().empty());
    for (ISnake* snake : world->Snakes()) {
        Engine::SceneObject* object = snake->SceneObject();
        EXPECT_EQ(object->GetTransform()->Parent(), worldObject->GetTransform());
        EXPECT_TRUE(object->ActiveInHierarchy());
        EXPECT_EQ(object->Layer(), 0) << "the layer is taken when the world is made";
    }
    world->CleanUp();
    EXPECT_FALSE(worldObject->ActiveSelf());
    EXPECT_EQ(worldObject->GetTransform()->ChildCount(), 0u) << "every snake went back to its pool";

    // A world made on a layer gives it to its snakes.
    DestroyWorld();
    worldObject = Engine::SceneObject::Create("GameWorld");
    // This time the layer is set before the component is added, which is the moment the world
    // takes it.
    worldObject->SetLayer(5);
    world = worldObject->AddComponent<GameWorldNew>();
    mode = &world->TestMode();
    mode->SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
    world->SetEatTargetsController(foods);
    InitializeWorld();
    for (ISnake* snake : world->Snakes()) EXPECT_EQ(snake->SceneObject()->Layer(), 5);
}

// Without a food system nothing is set up, and the world says why.
TEST_F(LiveWorldTest, WithoutAFoodSystemInitializeSetsNothingUp) {
    // The fixture's world already has its food system, so the case needs a new world that never
    // gets one.
    DestroyWorld();
    worldObject = Engine::SceneObject::Create("GameWorld");
    world = worldObject->AddComponent<GameWorldNew>();
    mode = &world->TestMode();
    mode->SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
    // Announced before Initialize, which is where the message is logged.
    ExpectError("[GameWorldNew] No food system is set; the game cannot be set up");
    Engine::Routine routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    // Refused inside the call itself, so there is nothing left to step.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FALSE(world->IsInitialized());
    EXPECT_TRUE(world->Snakes().empty());
    EXPECT_FALSE(worldObject->ActiveSelf());
    // Both calls have to do no harm to a world that was never set up. Reaching the end of the test
    // is the check.
    world->StartPlay();
    world->CleanUp();
}

// A world whose object is destroyed mid-game lets go of everything: the
// signals reach no dead listener and the food and pools serve the next world.
TEST_F(LiveWorldTest, AWorldDestroyedMidGameLetsGoOfItsSnakesAndSignals) {
    InitializeWorld();
    world->StartPlay();
    for (int f = 0; f < 10; ++f) Frame();
    // The object is destroyed without CleanUp on purpose, so the letting go has to happen on
    // destruction.
    Engine::DestroyImmediate(worldObject);
    // Nulled by hand: DestroyWorld in TearDown would otherwise call CleanUp on a world that no
    // longer exists.
    worldObject = nullptr;
    world = nullptr;
    mode = nullptr;
    // A subscription left behind would call into the destroyed world here.
    FoodComboSignal::Get().Fire(5);
    KillComboSignal::Get().Fire(3);
    EXPECT_EQ(foods->FoodsCount(), 0);
    EXPECT_EQ(foods->QueueCount(), 0);

    worldObject = Engine::SceneObject::Create("GameWorld");
    world = worldObject->AddComponent<GameWorldNew>();
    mode = &world->TestMode();
    mode->SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
    world->SetEatTargetsController(foods);
    // The food system still has to be pointed at its new world before it can serve the next game.
    foods->SetGameWorld(world);
    InitializeWorld();
    world->StartPlay();
    for (int f = 0; f < 10; ++f) Frame();
    // At least the 27 of set-up; ten frames may already have brought in some of the missing three.
    EXPECT_GE(world->Snakes().size(), 27u);
    EXPECT_EQ(foods->FoodsCount() > 0, true);
}

TEST_F(LiveWorldTest, NearestSnakeByDistanceAndNoneWhenOnlyTheExcludedLives) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    // With the player excluded nobody is left, and the answer is null instead of the excluded
    // snake.
    EXPECT_EQ(world->GetNearestSnake({0.0f, 0.0f}, player), nullptr);
    const Engine::Vector2 head = player->Head().Position();
    // The bots stand on opposite sides, 1500 and 2500 units away, so the choice has to come from
    // distance and not from the side or the order of creation alone.
    SnakeFast* nearBot = Bot({head.x + 1500.0f, head.y}, 0.0f);
    SnakeFast* farBot = Bot({head.x - 2500.0f, head.y}, 3.1415927f);
    (void)farBot;
    EXPECT_EQ(world->GetNearestSnake(head, player), nearBot);
    // With null nobody is excluded, so a snake at distance zero from the point finds itself.
    EXPECT_EQ(world->GetNearestSnake(nearBot->Head().Position(), nullptr), nearBot);
}

TEST_F(LiveWorldTest, AbandonedSessionLeavesNothingForTheNextGame) {
    Engine::Routine routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    // Stops part way through set-up, while the routine still has work to do.
    for (int f = 0; f < 5; ++f) routine.MoveNext();
    world->CleanUp();
    EXPECT_TRUE(world->Snakes().empty());
    EXPECT_FALSE(world->IsInitialized());
    EXPECT_EQ(foods->QueueCount(), 0);
    EXPECT_TRUE(TestGameMode::PrevSessionState().IsEmpty());  // no snapshot of a game never played

    InitializeWorld();
    // The full 27 and no more: snakes made by the abandoned set-up are not carried over into this
    // count.
    EXPECT_EQ(world->Snakes().size(), 27u);
    world->StartPlay();
    // One second of real play, which is what makes the next clean-up leave a snapshot.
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
    // Another seed, so the second game does not replay the first one's draws.
    RandomHelper::SetSeed(1);
    InitializeWorld();
    world->StartPlay();
    EXPECT_FALSE(world->IsGameOver());
    EXPECT_EQ(world->PlayerSurviveTime(), 0.0f);
    EXPECT_EQ(world->NumSnakesDeaths(), 0);
    EXPECT_NE(world->PlayerSnake(), nullptr);
    Frame();
    // 14 is the 3 + 5 + 5 packed snakes and the player. It is a floor, so the random share of the
    // population does not matter.
    EXPECT_GE(world->Snakes().size(), 14u);
}

TEST_F(LiveWorldTest, WarmFramesDoNotAllocate) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    const Engine::Vector2 head = player->Head().Position();
    // Six bots in a row 400 units above the player, 300 apart, from x - 900 to x + 600, all with
    // the same angle so that they start out parallel.
    for (int i = 0; i < 6; ++i) Bot({head.x + 300.0f * static_cast<float>(i - 3), head.y + 400.0f}, 1.0f, 30);
    for (int f = 0; f < 900; ++f) Frame();  // warm: every list, pool and queue at its size
    for (int f = 0; f < 120; ++f) {
        // A new scope for each frame, so one allocation is pinned to its frame and not spread over
        // the whole run.
        Engine::Testing::AllocationScope scope;
        world->FixedUpdateWorld(kDt);
        // Kept so that a failure tells which half allocated: a total of 3 with 3 fixed blames the
        // fixed step, a total of 3 with 0 fixed blames UpdateWorld.
        const auto fixedAllocs = scope.Allocations();
        world->UpdateWorld(kDt);
        EXPECT_EQ(scope.Allocations(), 0u) << "frame " << f << " fixed " << fixedAllocs;
        // One bad frame is enough; the rest would mostly repeat the same message.
        if (scope.Allocations() != 0u) break;
    }
}

// The head-to-head variant no mode turns on: a head on a body point still kills the mover, whatever the weights.
TEST_F(LiveWorldTest, HeadToHeadVariantBodyHitKillsTheHeavierMover) {
    EmptyArena();
    world->SetHeadToHeadOverride(true);
    const Engine::Vector2 far{1500.0f, 1500.0f};
    SnakeFast* small = Bot({far.x, far.y}, 0.0f, 40);
    // The heavier bot's head is 100 units behind the lighter one's head and 5 off its line, so it
    // touches body and not head. It faces across, and its own body trails down past the other's
    // body, clear of the other's head.
    SnakeFast* big = Bot({far.x - 100.0f, far.y + 5.0f}, 1.5707964f, 80);
    // The test means something only if the one that dies is the heavier, so this is checked before
    // the frame.
    ASSERT_GT(big->WeightScore(), small->WeightScore());
    Frame(false);
    EXPECT_TRUE(big->IsDead());
    EXPECT_FALSE(small->IsDead());
}

TEST_F(LiveWorldTest, SessionValuesAndEatingCountersGoToTheSharedVariables) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    // 90 frames are 1.5 s. The whole-second variables below therefore show 1, which proves that
    // they cut and do not round.
    for (int f = 0; f < 90; ++f) Frame();
    ASSERT_GT(player->TotalTraveledDistance(), 0.0f);
    EXPECT_EQ(SharedVars::Session::MaxScore.Value(), GameWorldNew::TruncateSaturating(player->WeightScore()));
    // The distance is scaled first and cut afterwards: 1000 units give 6.5 and are stored as 6.
    EXPECT_EQ(SharedVars::Session::CrawlDistance.Value(),
              GameWorldNew::TruncateSaturating(player->TotalTraveledDistance() * 0.0065f));
    EXPECT_EQ(SharedVars::Session::SurviveTime.Value(), 1);  // 1.5 s
    EXPECT_EQ(SharedVars::Session::TimeWithoutBoost.Value(), 1);
    EXPECT_EQ(SharedVars::Session::TimeUsingBoost.Value(), 0);

    // A plain food and remains on the player's head, and a plain food on a bot's head.
    const Engine::Vector2 head = player->HeadPoint().Position();
    // 1500 units away, so each snake reaches just the food laid on its own head.
    SnakeFast* bot = Bot({head.x + 1500.0f, head.y}, 0.0f);
    const Engine::Vector2 botHead = bot->HeadPoint().Position();
    foods->AddCustomFood(20.0f, 1.0f, head, 0.0f, 0, Gameplay::FoodType::Food, nullptr, false);
    foods->AddCustomFood(20.0f, 1.0f, head, 0.0f, 0, Gameplay::FoodType::Remains, nullptr, false);
    foods->AddCustomFood(20.0f, 1.0f, botHead, 0.0f, 0, Gameplay::FoodType::Food, nullptr, false);
    const int eatenBefore = world->GetCounters().foodsEaten;
    // Without movement the heads stay on the food that was put there.
    Frame(false);
    EXPECT_EQ(world->GetCounters().foodsEaten, eatenBefore + 3);  // every snake's meals
    // Both of the player's meals count, the plain food and the remains, while the bot's meal shows
    // up just in the world's own counter.
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 2);     // the player's only
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 2);
    // Of the player's two meals one brings a dollar, so this count is not simply the food count
    // again.
    EXPECT_EQ(SharedVars::Session::CollectedDollars.Value(), 1);
    EXPECT_EQ(SharedVars::Persistent::CollectedDollars.Value(), 1);
    // One light pulse for each of the player's two meals and none for the bot's.
    EXPECT_EQ(Engine::Haptics::PlayCount(Engine::HapticPreset::Light), 2u);

    // After game over the player's values stay; the time without boost goes on.
    world->KillSnake(player, nullptr, false, true, true);
    Frame();
    ASSERT_TRUE(world->IsGameOver());
    const int maxScore = SharedVars::Session::MaxScore.Value();
    const int crawl = SharedVars::Session::CrawlDistance.Value();
    for (int f = 0; f < 120; ++f) Frame();
    EXPECT_EQ(SharedVars::Session::MaxScore.Value(), maxScore);
    EXPECT_EQ(SharedVars::Session::CrawlDistance.Value(), crawl);
    EXPECT_EQ(SharedVars::Session::SurviveTime.Value(), 1);
    // The clock without boost has run through 90 frames, the feeding frame, the game-over frame
    // and 120 more: 212 frames or about 3.5 s, cut to 3. The survival time stopped at about 1.5 s
    // and still shows 1.
    EXPECT_EQ(SharedVars::Session::TimeWithoutBoost.Value(), 3);
}

// Does not use EmptyArena, which would set the food limit to zero. The player is alone but the
// food keeps its loaded settings.
TEST_F(LiveWorldTest, FoodGrowsByOneToThreeAFrameUpToTheCeiling) {
    mode->initialLargeSnakesCount = mode->initialMiddleSnakesCount = mode->initialSmallSnakesCount = 0;
    mode->snakesCount = Framework::RangedInt(1, 1);
    InitializeWorld();
    world->StartPlay();
    mode->SetNeedSnakesCount(0);
    const int ceiling = mode->FoodDistributionSimple().maxFoods;
    // The 400-frame limit below is chosen for this ceiling, so a changed setting has to stop the
    // test here.
    ASSERT_EQ(ceiling, 1000);
    // The player alone, shielded and out of the way: nothing is eaten.
    world->Debug().playerInvincible = true;
    Frame(false);
    ASSERT_EQ(foods->FoodsCount(), 750);
    bool grewBy[4] = {false, false, false, false};
    int frames = 0;
    // 250 pieces are missing. Even at one a frame that takes 250 frames, so reaching 400 means
    // that growth has stalled.
    while (foods->FoodsCount() < ceiling && frames < 400) {
        const int before = foods->FoodsCount();
        const int eaten = world->GetCounters().foodsEaten;
        Frame(false);
        ++frames;
        // Eaten pieces are added back, so that eating does not hide growth. From 750 to 751 with
        // one eaten, two pieces were added.
        const int grown = foods->FoodsCount() - before + (world->GetCounters().foodsEaten - eaten);
        ASSERT_GE(grown, 1) << "frame " << frames;
        ASSERT_LE(grown, 3) << "frame " << frames;
        // The asserts above leave the test unless grown is 1 to 3, which keeps the index inside
        // the array. Slot 0 is never set.
        grewBy[grown] = true;
    }
    EXPECT_EQ(foods->FoodsCount(), ceiling);
    // Each of the three amounts has to turn up, or a constant step of 2 would pass as well.
    EXPECT_TRUE(grewBy[1] && grewBy[2] && grewBy[3]);
    // Half a second at the ceiling, to show that the count stays there and does not creep past it.
    for (int f = 0; f < 30; ++f) Frame(false);
    EXPECT_EQ(foods->FoodsCount(), ceiling);
}

TEST_F(LiveWorldTest, StartModesSetThePlayersWeightAndRevivedOrBiggerUnfoldFromAPoint) {
    struct Case {
        PlayerSnakeStartMode start;
        float weight;
    };
    // The score of the last game is what a revived player starts with. The Normal game that runs
    // first reaches no game over, so it does not overwrite the value.
    GameSessionParams::score = 1234;
    // Normal: the weight of the body laid out for weight 0.
    const Case cases[] = {{PlayerSnakeStartMode::Normal, 0.0f},
                          {PlayerSnakeStartMode::Revive, 1234.0f},
                          {PlayerSnakeStartMode::Bigger, 400.0f}};
    mode->initialLargeSnakesCount = mode->initialMiddleSnakesCount = mode->initialSmallSnakesCount = 0;
    mode->snakesCount = Framework::RangedInt(1, 1);
    for (const Case& c : cases) {
        InitializeWorld(c.start);
        ISnake* player = world->PlayerSnake();
        ASSERT_NE(player, nullptr);
        if (c.weight > 0.0f) {
            EXPECT_FLOAT_EQ(player->WeightScore(), c.weight) << static_cast<int>(c.start);
        }
        // A body has one point more than its length, so a length of 20 makes 21 points.
        EXPECT_EQ(player->NumBodyPoints(), snakeConfig.GetSnakeLengthFromWeight(c.weight) + 1);
        const Engine::Vector2 head = player->Head().Position();
        int atHead = 0;
        for (int i = 0; i < player->NumBodyPoints(); ++i) {
            // Exact comparison: in an unfolding body the points lie on the very same spot as the
            // head.
            atHead += player->Body()[static_cast<std::size_t>(i)]->Position() == head ? 1 : 0;
        }
        if (c.weight > 0.0f) {
            EXPECT_EQ(atHead, player->NumBodyPoints()) << "unfolds from its head";
        } else {
            EXPECT_LT(atHead, player->NumBodyPoints() / 2) << "laid out straight";
        }
        world->StartPlay();
        world->CleanUp();
    }
}

// The snakes' grid holds every head from its creation: a bot driven into the
// player's head dies in the first game of the process and again on pooled snakes.
TEST_F(LiveWorldTest, HeadsAreInTheGridInTheFirstGameAndOnPooledSnakes) {
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        EmptyArena();
        ISnake* player = world->PlayerSnake();
        const Engine::Vector2 head = player->Head().Position();
        const float a = player->Head().Angle();
        const Engine::Vector2 d{std::cos(a), std::sin(a)};
        // Same placement as a head-on meeting 5 units apart, repeated in each game so that the
        // second one runs on snakes taken back from the pool.
        SnakeFast* bot = Bot({head.x + d.x * 5.0f, head.y + d.y * 5.0f}, a + 3.1415927f);
        // Leaves out the fixed step, so no movement can put the heads into the grid first; they
        // have to be there from creation.
        Frame(false);
        EXPECT_TRUE(bot->IsDead());
        EXPECT_FALSE(player->IsDead());
        world->CleanUp();
    }
}

// ---- the world's neighbours from the service registry ----

struct RecordingEffect : IMontageEffect {
    int plays = 0;
    int stops = 0;
    float scale = 1.0f;
    void Stop() override { ++stops; }
    void SetScale(float value) override { scale = value; }
};

// The three montage managers in one; with playNothing they play nothing and
// hand back none, as a switched-off manager does.
class RecordingMontage : public Engine::Typed,
                         public IMontageEffectManager,
                         public IMontageTextEffects,
                         public IMontageBackgroundEffects {
public:
    bool playNothing = false;
    // One effect per use, so a test can compare pointers to tell which effect the world is
    // holding.
    RecordingEffect boost, music, eatComboSounds, killComboSounds, killSomeone, eatComboVisual;
    std::vector<std::string> calls;
    Engine::Vector2 lastAt;
    int updates = 0;
    float alpha = 0.0f;

    int Count(const std::string& what) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }
    // A boost and the two kinds of combo sound come through the same call, so each is told apart
    // by its enum value and logged under its own name.
    IMontageEffect* PlayEffectCenter(CenterEffect effect) override {
        switch (effect) {
            case CenterEffect::Boost: return Played(boost, "boost");
            case CenterEffect::EatComboSounds: return Played(eatComboSounds, "eatComboSounds");
            case CenterEffect::KillComboSounds: return Played(killComboSounds, "killComboSounds");
        }
        return nullptr;
    }
    IMontageEffect* PlayGameplayBackgroundMusic() override { return Played(music, "music"); }
    IMontageEffect* PlayRandomEffect(RandomEffect list, float x, float y) override {
        // The place is noted for either list, before the choice, so it is always that of the last
        // random effect.
        lastAt = {x, y};
        return list == RandomEffect::KillSomeone ? Played(killSomeone, "killSomeone")
                                                 : Played(eatComboVisual, "eatComboVisual");
    }
    // One body can serve more than one of the interfaces, since C++ lets it override each base
    // function with the same signature. That is why a single clean-up shows up as two clearAll
    // entries.
    void ClearAll() override { calls.push_back("clearAll"); }
    // Runs once for each of the three managers, so one world frame adds 3.
    void UpdateManager(float /*dt*/) override { ++updates; }
    void SpawnEatFood() override { calls.push_back("textEatFood"); }
    void SpawnKilledSomeone() override { calls.push_back("textKilledSomeone"); }
    void CleanUp() override { calls.push_back("textCleanUp"); }
    void SetAlpha(float value) override { alpha = value; }
    void PlayRandomEffect() override { calls.push_back("background"); }
    void PlayRandomKillComboEffect() override { calls.push_back("backgroundKillCombo"); }

private:
    // Logs first and looks at playNothing second. So Count tells how often the world asked, while
    // plays tells how often something really started.
    IMontageEffect* Played(RecordingEffect& effect, const char* what) {
        calls.push_back(what);
        if (playNothing) return nullptr;
        ++effect.plays;
        return &effect;
    }
};

class FakeMontageSettings : public Engine::Typed, public IMontageSettings {
public:
    bool enabled = true;
    Engine::Event<> changed;
    bool KraxMontageEnabled() const override { return enabled; }
    Engine::Event<>& OnKraxEffectsStateChanged() override { return changed; }
    // The flag changes before the event fires, so a listener that reads the setting while being
    // told sees the new value.
    void Switch(bool on) {
        enabled = on;
        changed.Invoke();
    }
};

class CountingProfile : public Engine::Typed, public IPlayerProfile {
public:
    int saves = 0;
    int plays = 0;
    int skinId = 0;
    std::uint32_t hatId = 0;
    int SkinId() const override { return skinId; }
    std::uint32_t HatId() const override { return hatId; }
    std::string PlayerName() const override { return "Me"; }
    void AddPlay() override { ++plays; }
    // The count a save writes.
    void Save() override {
        ++saves;
        // Copies the count as it stands at the save. If the world counted the play after saving,
        // savedPlays would stay one behind plays.
        savedPlays = plays;
    }
    int savedPlays = 0;
};

class CountingPortal : public Engine::Typed, public IPortalGameData {
public:
    int killCombos = 0;
    void KillCombo() override { ++killCombos; }
};

// A constant name, so a bot that was given a random one can be recognised.
class FixedNames : public Engine::Typed, public IBotNameGenerator {
public:
    std::string GetRandom() override { return "Noodle"; }
};

class TypedScores : public Engine::Typed, public Testing::FakeScores {};

// A catalogue of two skins, the second with id 7, and one hat with id 5.
class TwoSkinsOneHat : public Engine::Typed, public ISkinsDb, public IHatChallengesManager {
public:
    std::unique_ptr<Shell::SkinDef> first = std::make_unique<Shell::SkinDef>();
    std::unique_ptr<Shell::SkinDef> seventh = std::make_unique<Shell::SkinDef>();
    Shell::HatChallenge hat;
    Engine::Ref<Shell::SkinDef> GetFirstSkin() override { return Engine::Ref<Shell::SkinDef>(first.get()); }
    // Random means the first here, so a skin picked at random can never be mistaken for the one
    // with id 7.
    Engine::Ref<Shell::SkinDef> GetRandomSkin() override { return GetFirstSkin(); }
    Engine::Ref<Shell::SkinDef> GetSkinWithId(int id) override {
        // An unknown id yields an empty reference, which is what makes the world fall back to
        // another skin.
        return Engine::Ref<Shell::SkinDef>(id == 7 ? seventh.get() : nullptr);
    }
    Shell::HatChallenge* GetRandom() override { return &hat; }
    Shell::HatChallenge* GetHat(std::uint32_t id) override { return id == 5 ? &hat : nullptr; }
};

class LiveWorldServicesTest : public LiveWorldTest {
protected:
    // The hub is expected to exist by the time SetUp looks for it, so the framework's start-up
    // hooks are registered with the runtime here.
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        // The world is made before any service is registered. This works because the tests set up
        // their games later, when the services can be found.
        LiveWorldTest::SetUp();
        ServicesHub* hub = ::ServiceLocator::Hub();
        ASSERT_NE(hub, nullptr);
        // A layer of its own lets TearDown remove exactly the entries that were added here.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        // One object is registered under three interfaces, so its log holds the calls of all three
        // in their real order.
        Add<IMontageEffectManager>(&montage);
        Add<IMontageTextEffects>(&montage);
        Add<IMontageBackgroundEffects>(&montage);
        Add<IMontageSettings>(&settings);
        Add<IPlayerProfile>(&profile);
        Add<IPortalGameData>(&portal);
        Add<IBotNameGenerator>(&names);
        Add<IScores>(&scores);
        Add<ISkinsDb>(&catalogue);
        Add<IHatChallengesManager>(&catalogue);
    }
    // The world goes while the services are still registered, because its clean-up calls them: it
    // clears effects and saves the profile. The base TearDown then finds no world and handles the
    // rest.
    void TearDown() override {
        DestroyWorld();
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            for (const Engine::TypeInfo* type : types) hub->UnregisterService(*type, layer);
        }
        LiveWorldTest::TearDown();
    }
    template <typename T>
    void Add(Engine::Typed* service) {
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<T>(), service, layer);
        // Remembered for TearDown, which has to unregister under the same type.
        types.push_back(&Engine::TypeOf<T>());
    }
    template <typename T>
    void Remove() {
        ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<T>(), layer);
        // Taken off the list too, or TearDown would unregister the type a second time.
        std::erase(types, &Engine::TypeOf<T>());
    }
    // The player boosting for one frame (a boost needs weight and length).
    void BoostFrame() {
        // The request has to be renewed each frame. Left alone, the boost is over within three
        // plain frames, which the music tests use to end it.
        world->PlayerSnake()->Accelerate();
        Frame();
    }

    int layer = 0;
    std::vector<const Engine::TypeInfo*> types;
    RecordingMontage montage;
    FakeMontageSettings settings;
    CountingProfile profile;
    CountingPortal portal;
    FixedNames names;
    TypedScores scores;
    TwoSkinsOneHat catalogue;
};

TEST_F(LiveWorldServicesTest, ThePlayerWearsTheProfilesSkinAndHatAndName) {
    // Ids 7 and 5 are in the catalogue; 3 and 9 are not, which shows both fallbacks in one game.
    struct Case {
        int skinId;
        std::uint32_t hatId;
        bool chosenSkin;
        bool hat;
    };
    mode->initialLargeSnakesCount = mode->initialMiddleSnakesCount = mode->initialSmallSnakesCount = 0;
    mode->snakesCount = Framework::RangedInt(1, 1);
    // A missing skin id falls back to the first skin; a missing hat id gives no hat.
    for (const Case& c : {Case{7, 5, true, true}, Case{3, 9, false, false}}) {
        // Set before InitializeWorld, which is when the player gets its looks.
        profile.skinId = c.skinId;
        profile.hatId = c.hatId;
        InitializeWorld();
        ISnake* player = world->PlayerSnake();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->Skin(), nullptr);
        EXPECT_EQ(player->Skin()->skinDef.Get(), c.chosenSkin ? catalogue.seventh.get() : catalogue.first.get());
        EXPECT_EQ(player->Skin()->hat, c.hat ? &catalogue.hat : nullptr);
        EXPECT_EQ(player->SnakeName(), "Me");
        world->StartPlay();
        world->CleanUp();
    }
}

// The shell's profile, scores table and portal are not built everywhere the
// world runs: without them the player is "Player" in the catalogue's first
// skin, no snake leads, a kill combo tells nobody, and clean-up saves nothing.
TEST_F(LiveWorldServicesTest, WithoutProfileScoresAndPortalTheWorldPlaysOnDefaults) {
    // Removed before the game is set up, so the world never gets to see these three.
    Remove<IPlayerProfile>();
    Remove<IScores>();
    Remove<IPortalGameData>();
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SnakeName(), "Player");
    ASSERT_NE(player->Skin(), nullptr);
    EXPECT_EQ(player->Skin()->skinDef.Get(), catalogue.first.get());
    EXPECT_EQ(player->Skin()->hat, nullptr);
    EXPECT_EQ(world->ScoresData(), nullptr);
    // The unregistered table would name this bot the leader.
    scores.leader = Bot({player->Head().posX + 800.0f, player->Head().posY}, 0.0f, 60);
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_EQ(world->LeaderSnake(), nullptr);
    // Here the combo still reaches the montage, so the silent portal is due to its absence and not
    // to a signal that failed to arrive.
    KillComboSignal::Get().Fire(2);
    EXPECT_EQ(portal.killCombos, 0);
    EXPECT_EQ(montage.Count("killComboSounds"), 1);  // the montage still plays
    world->KillSnake(player, nullptr, false, true, true);
    Frame();
    EXPECT_TRUE(world->IsGameOver());
    world->CleanUp();
    EXPECT_EQ(profile.saves, 0);
    // A world that has the table writes the player's weight into it. The negative value shows that
    // nothing was written.
    EXPECT_FLOAT_EQ(scores.playerSnakeLength, -1.0f);
}

TEST_F(LiveWorldServicesTest, MusicFollowsTheBoostAndGameOverStopsIt) {
    EmptyArena();
    EXPECT_FLOAT_EQ(montage.alpha, 0.8f);
    EXPECT_EQ(montage.music.plays, 1);  // started with play
    ISnake* player = world->PlayerSnake();
    // Thirty frames follow so that the body can take on the length for the new weight, since a
    // boost asks for both.
    player->SetWeight(500.0f);
    for (int f = 0; f < 30; ++f) Frame();
    // An effect handed in from outside; the world has to stop it together with the boost.
    RecordingEffect hipno;
    world->SetPlayerBoostHipnoEffect(&hipno);

    BoostFrame();
    ASSERT_TRUE(player->IsAccelerating());
    EXPECT_EQ(montage.music.stops, 1);
    EXPECT_EQ(montage.boost.plays, 1);
    EXPECT_EQ(world->PlayerBoostMusic(), &montage.boost);
    // Boost music and background music take turns: while one is held the other is null.
    EXPECT_EQ(world->BackgroundMusic(), nullptr);
    BoostFrame();
    EXPECT_EQ(montage.boost.plays, 1);  // once per boost
    // No more requests, so the boost runs out and the background music starts a second time.
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(montage.boost.stops, 1);
    EXPECT_EQ(hipno.stops, 1);
    EXPECT_EQ(world->PlayerBoostMusic(), nullptr);
    EXPECT_EQ(montage.music.plays, 2);
    EXPECT_EQ(world->BackgroundMusic(), &montage.music);
    // 30 frames before the boost, 2 with it and 3 after make 35 world frames, and three updates in
    // each give 105.
    EXPECT_EQ(montage.updates, 3 * (30 + 2 + 3));  // three managers every frame

    world->KillSnake(player, nullptr, false, true, true);
    Frame();
    // The first stop was for the boost, the second is for game over.
    EXPECT_EQ(montage.music.stops, 2);
    EXPECT_EQ(world->BackgroundMusic(), nullptr);
    EXPECT_EQ(Engine::Haptics::PlayCount(Engine::HapticPreset::Heavy), 1u);
    world->CleanUp();
    EXPECT_EQ(montage.Count("clearAll"), 2);  // effects and backgrounds
    EXPECT_EQ(montage.Count("textCleanUp"), 1);
    EXPECT_EQ(profile.saves, 1);
    EXPECT_EQ(profile.plays, 1);
    EXPECT_EQ(profile.savedPlays, 1);  // the play is counted before the save
}

// A manager that plays nothing hands back none: every stop of the switch skips it.
TEST_F(LiveWorldServicesTest, MusicSwitchStopsAreNullSafe) {
    montage.playNothing = true;
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    player->SetWeight(500.0f);
    for (int f = 0; f < 30; ++f) Frame();
    for (int round = 0; round < 2; ++round) {
        BoostFrame();
        for (int f = 0; f < 3; ++f) Frame();
    }
    // Two rounds with one boost each. The music was asked for 3 times: once at the start of play
    // and once after each boost.
    EXPECT_EQ(montage.Count("boost"), 2);
    EXPECT_EQ(montage.Count("music"), 3);
    // The world was handed nothing, so there is nothing it could have stopped.
    EXPECT_EQ(montage.boost.stops + montage.music.stops, 0);
    // The last boost is still on when the player dies, so game over also meets the empty handles.
    BoostFrame();
    world->KillSnake(player, nullptr, false, true, true);
    Frame();
    EXPECT_TRUE(world->IsGameOver());
}

TEST_F(LiveWorldServicesTest, APlayerKillPlaysTheKillEffectsOnlyWithTheMontageOn) {
    EmptyArena();
    ISnake* player = world->PlayerSnake();
    const Engine::Vector2 head = player->Head().Position();
    // The victims stand 1000 units away and no frame is run until the end, so each death comes
    // from KillSnake alone.
    SnakeFast* first = Bot({head.x + 1000.0f, head.y}, 0.0f);
    const Engine::Vector2 at = first->Head().Position();
    world->KillSnake(first, player, false, true, false);
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 1);
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 1);
    EXPECT_EQ(Engine::Haptics::PlayCount(Engine::HapticPreset::Medium), 1u);
    EXPECT_EQ(montage.Count("textKilledSomeone"), 1);
    EXPECT_EQ(montage.Count("killSomeone"), 1);
    // The effect is placed 160 units from the victim's head. Just the distance is checked, so the
    // direction may vary.
    EXPECT_NEAR(std::hypot(montage.lastAt.x - at.x, montage.lastAt.y - at.y), 160.0f, 0.01f);

    // The switch turned off while playing: the next kill is counted and felt, never shown.
    settings.Switch(false);
    EXPECT_FALSE(world->KraxEnabled());
    SnakeFast* second = Bot({head.x - 1000.0f, head.y}, 0.0f);
    world->KillSnake(second, player, false, true, false);
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 2);
    EXPECT_EQ(Engine::Haptics::PlayCount(Engine::HapticPreset::Medium), 2u);
    EXPECT_EQ(montage.Count("textKilledSomeone"), 1);
    EXPECT_EQ(montage.Count("killSomeone"), 1);
    // A bot's kill is nobody's business.
    SnakeFast* third = Bot({head.x, head.y + 1000.0f}, 0.0f);
    world->KillSnake(third, first, false, true, false);
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 2);

    world->KillSnake(player, nullptr, false, true, true);
    Frame();
    // The same game over gives one heavy pulse with the montage on, so this pulse hangs on the
    // switch while the pulses for kills do not.
    EXPECT_EQ(Engine::Haptics::PlayCount(Engine::HapticPreset::Heavy), 0u);  // game over, montage off
}

TEST_F(LiveWorldServicesTest, CombosReactAtMostOnceInFifteenSecondsAndTheSwitchFollowsTheSettings) {
    EmptyArena();
    // The pause between combos is measured on the engine's clock, which Step moves; no world frame
    // is needed in this test.
    Step();  // the engine clock past zero
    // A food combo of 2 is too small to react to, and 3 is enough. The 5 that follows at once
    // falls into the pause and stays silent.
    FoodComboSignal::Get().Fire(2);
    EXPECT_EQ(montage.Count("eatComboSounds"), 0);
    FoodComboSignal::Get().Fire(3);
    FoodComboSignal::Get().Fire(5);
    EXPECT_EQ(montage.Count("background"), 1);
    EXPECT_EQ(montage.Count("eatComboSounds"), 1);
    // 16 * 60 steps are 16 s at 60 a second, just past the 15 s pause.
    Step(16 * 60);  // the engine clock past the pause
    FoodComboSignal::Get().Fire(3);
    EXPECT_EQ(montage.Count("eatComboSounds"), 2);

    // Reacts although a food combo has just done so, so the two kinds do not share one pause. A
    // kill combo of 2 is already enough.
    KillComboSignal::Get().Fire(2);
    EXPECT_EQ(montage.Count("killComboSounds"), 1);
    EXPECT_EQ(montage.Count("backgroundKillCombo"), 1);
    EXPECT_EQ(portal.killCombos, 1);
    settings.Switch(false);
    KillComboSignal::Get().Fire(2);
    // Lets the pause run out first, so that the silence after it can only come from the switch.
    Step(16 * 60);
    FoodComboSignal::Get().Fire(3);
    EXPECT_EQ(montage.Count("killComboSounds"), 1);
    EXPECT_EQ(montage.Count("eatComboSounds"), 2);
    EXPECT_EQ(portal.killCombos, 2);  // the portal hears of every kill combo

    // After clean-up nothing listens: not the signals, not the settings.
    world->CleanUp();
    // The count of listeners catches a leftover subscription even if calling it would do nothing
    // visible.
    EXPECT_EQ(settings.changed.Count(), 0u);
    settings.Switch(true);
    KillComboSignal::Get().Fire(2);
    EXPECT_EQ(portal.killCombos, 2);
}

TEST_F(LiveWorldServicesTest, AnAbandonedSetUpLeavesOneSubscriptionAndSavesNothing) {
    Engine::Routine routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    routine.MoveNext();
    // The world has subscribed after a single step, so abandoning it this early already needs a
    // real clean-up.
    EXPECT_EQ(settings.changed.Count(), 1u);
    world->CleanUp();
    EXPECT_EQ(settings.changed.Count(), 0u);
    EXPECT_EQ(profile.saves, 0);  // a game never played is not saved
    EXPECT_EQ(profile.plays, 0);  // nor counted
    routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    // The right-hand side runs first: the new set-up begins while the old routine still exists,
    // and the assignment drops that one afterwards. Without clearing the leftovers there would be
    // two subscriptions.
    routine = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);  // leftovers cleared first
    EXPECT_EQ(settings.changed.Count(), 1u);
    KillComboSignal::Get().Fire(2);
    // A double subscription to the signal would tell the portal twice.
    EXPECT_EQ(portal.killCombos, 1);
}

// Both snakes are made from the same info and differ in the flag that asks for a random name.
TEST_F(LiveWorldServicesTest, BotsTakeRandomNamesOnlyWhenAsked) {
    EmptyArena();
    Game::Scripts::Data::BotInfo* info = mode->GenerateNewBotInfo(0.0f);
    info->name = "Own";
    ISnake* named = world->CreateSnakeAtPos({500.0f, 0.0f}, 0.0f, 20, true, false, 0.0f, info, nullptr);
    // Created second from the shared info, so the name Own also shows that the random name was not
    // written back into it.
    ISnake* own = world->CreateSnakeAtPos({-500.0f, 0.0f}, 0.0f, 20, false, false, 0.0f, info, nullptr);
    EXPECT_EQ(named->SnakeName(), "Noodle");
    EXPECT_EQ(own->SnakeName(), "Own");
}

TEST_F(LiveWorldServicesTest, ScoresTheCrownAndTheFloorFollowThePlay) {
    Engine::SceneObject* crownObject = Engine::SceneObject::Create("Crown");
    auto* crown = crownObject->AddComponent<Engine::SpriteRenderer>();
    // Created switched off, so that both components are there before the floor becomes active.
    Engine::SceneObject* floorObject = Engine::SceneObject::Create("Floor", nullptr, false);
    floorObject->AddComponent<Framework::Graphics::TileScroller>();
    auto* ground = floorObject->AddComponent<Gameplay::GroundNew>();
    floorObject->SetActive(true);
    world->SetLeaderCrown(crown);
    world->SetGround(ground);
    EXPECT_FALSE(crownObject->ActiveSelf());

    AllowErrors();  // the floor has no style in this test
    EmptyArena();
    EXPECT_TRUE(crownObject->ActiveSelf());
    // With no leader yet the crown is on but parked a million units away, far out of view.
    EXPECT_EQ(crownObject->GetTransform()->Position(), Engine::Vector3(1000000.0f, 1000000.0f, 0.0f));
    ISnake* player = world->PlayerSnake();
    SnakeFast* leader = Bot({player->Head().posX + 1000.0f, player->Head().posY}, 0.0f, 60);
    // The world does not work out the leader here; it takes the one the scores table names.
    scores.leader = leader;
    Frame();
    EXPECT_EQ(world->LeaderSnake(), leader);
    const Engine::Vector2 head = leader->HeadPoint().Position();
    EXPECT_EQ(crownObject->GetTransform()->Position(), Engine::Vector3(head.x, head.y, 0.0f));
    EXPECT_FLOAT_EQ(scores.playerSnakeLength, player->WeightScore());
    // Read after the frame, because the floor has to sit under the place the camera has now and
    // not where it was before.
    const Engine::Vector3 cameraAt = camera->Position();
    EXPECT_FLOAT_EQ(floorObject->GetTransform()->Position().x, cameraAt.x);
    EXPECT_FLOAT_EQ(floorObject->GetTransform()->Position().y, cameraAt.y);

    world->CleanUp();
    EXPECT_FALSE(crownObject->ActiveSelf());
    // The world was given the crown and the floor, so it goes before they are destroyed.
    DestroyWorld();
    Engine::DestroyImmediate(floorObject);
    Engine::DestroyImmediate(crownObject);
}

TEST_F(LiveWorldServicesTest, CleanUpStopsARunningCameraShake) {
    auto* shaker = cameraObject->AddComponent<Framework::View::CameraShaker>();
    // Registered through Add, so TearDown takes it out of the registry before the base destroys
    // the camera object that carries the shaker.
    Add<Framework::View::CameraShaker>(shaker);
    EmptyArena();
    shaker->Shake(5.0f, 10.0f);
    // The shake has to be seen running after a frame, or its end could not be put down to the
    // clean-up.
    Frame();
    ASSERT_TRUE(shaker->IsActive());
    world->CleanUp();
    EXPECT_FALSE(shaker->IsActive());
}

TEST_F(LiveWorldTest, AReplacedPlayerBrainTakesTheAutopilotsPlace) {
    InitializeWorld();
    world->StartPlay();
    // Counts how often a brain is in the world's list of controllers, comparing addresses without
    // touching the object.
    const auto countOf = [&](const SnakeAI::SnakeBotBase* brain) {
        return std::count_if(world->BotsControllers().begin(), world->BotsControllers().end(),
                             [&](const auto& c) { return c.get() == brain; });
    };
    ASSERT_NE(world->PlayerBotController(), nullptr);
    EXPECT_TRUE(world->PlayerMovementEnabled());
    // The second round starts from the replacement of the first, now with the autopilot off.
    for (bool autopilot : {true, false}) {
        world->SetPlayerAiActivated(autopilot);
        SnakeAI::SnakeBotBase* old = world->PlayerBotController();
        // Made while the old brain is still alive, so the two cannot share an address. This
        // matters because old is compared again after it may have been released.
        auto replacement = std::make_shared<::SnakeAI::WandererBot>(3000.0f);
        world->SetPlayerBotController(replacement);
        EXPECT_EQ(world->PlayerBotController(), replacement.get());
        EXPECT_EQ(countOf(old), 0) << "autopilot " << autopilot;
        // The replacement is kept as the player's brain either way, but it joins the working
        // controllers just while the autopilot is on.
        EXPECT_EQ(countOf(replacement.get()), autopilot ? 1 : 0) << "autopilot " << autopilot;
    }
}

// Needs no world, since the function is static. It turns float scores, distances and times into
// the int variables.
TEST(GameWorldNewValues, TruncationSaturates) {
    struct Case {
        float in;
        int out;
    };
    // Cutting goes towards zero on both sides. 3.0e9 is beyond an int's 2147483647, and a plain
    // C++ cast of such a value, of infinity or of NaN is undefined, so these cases pin down a
    // fixed result for each.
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
