// The older world: its start-up, the edge reflection, collisions and kills,
// the food ring, the bot table's samples, and a seeded minute of play.
#include "arena/legacy/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeRenderer.h"
#include "arena/world/GameWorldSignals.h"
#include "arena/world/WorldServices.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/core/Delegate.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/math/GeomUtils.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "framework/graphics/TileScroller.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/legacy/AiController.h"
#include "gameplay/legacy/FoodOld.h"
#include "shared_data/variables/SharedVars.h"

namespace Arena {
namespace {

using Framework::Utils::RandomHelper;
using Game::Scripts::Data::BotsSpawner;
using SharedVars = SharedDataSystem::Variables::Generated::SharedVars;

// Counts what the world asks of the montage layer.
class CountingMontage : public Engine::Typed, public IMontageEffectManager, public IMontageTextEffects {
public:
    int centre = 0, music = 0, random = 0, texts = 0, clears = 0;
    // The comma expression counts the call and hands back null, so the world under test has to run
    // without an effect object.
    IMontageEffect* PlayEffectCenter(CenterEffect) override { return ++centre, nullptr; }
    IMontageEffect* PlayGameplayBackgroundMusic() override { return ++music, nullptr; }
    IMontageEffect* PlayRandomEffect(RandomEffect, float, float) override { return ++random, nullptr; }
    void ClearAll() override { ++clears; }
    void UpdateManager(float) override {}
    void SpawnEatFood() override { ++texts; }
    void SpawnKilledSomeone() override { ++texts; }
    void CleanUp() override {}
};

// Add takes an Engine::Typed pointer, so the fake scores get that base here.
class TypedScores : public Engine::Typed, public Testing::FakeScores {};

// Answers the key backMusic from its field; a different key gives back the caller's default value.
class RemoteInts : public Engine::Typed, public IRemoteConfig {
public:
    int backMusic = 1;
    int GetRemoteIntValue(const std::string& key, int defaultValue) override {
        return key == "backMusic" ? backMusic : defaultValue;
    }
};

// Builds a complete small game for each test: services in the locator, a pool manager, an
// orthographic camera, inactive snake and food templates, a renderer and a world with a one-row
// bot table. Tests call Start to bring a game up and Frame to advance it; TearDown undoes the
// set-up in reverse.
class LegacyWorldTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
    void SetUp() override {
        // Static camera state and the shared variables outlive a test, so they are put back to
        // their defaults before the engine comes up.
        Framework::View::CameraEx::ReInitStatic();
        SharedVars::Session::AllToDefault(false);
        SharedVars::Persistent::AllToDefault(false);
        EngineFixture::SetUp();
        // A fixed seed makes the random draws of a test repeat from run to run.
        RandomHelper::SetSeed(2024);
        Engine::Screen::SetSize(1280, 720);
        // The layer must be known before the first Add, which registers on it; TearDown
        // unregisters on the same one.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        // One montage object stands behind both interfaces, so its counters gather the calls made
        // through either.
        Add<IMontageEffectManager>(&montage);
        Add<IMontageTextEffects>(&montage);
        Add<IScores>(&scores);
        Add<IRemoteConfig>(&remote);
        poolObject = Engine::SceneObject::Create("PoolManager");
        poolObject->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        // Created inactive so that the tag, projection and design size are in place before
        // SetActive(true) brings the components to life.
        cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        camera = cameraObject->AddComponent<Framework::View::CameraEx>();
        camera->SetDesignSize({2560.0f, 1440.0f});
        camera->SetPixelsPerUnit(1);
        cameraObject->SetActive(true);
        // The templates stay inactive: they are only there to be copied and must not take part in
        // the game themselves.
        snakeTemplate = Engine::SceneObject::Create("Snake", nullptr, false);
        snakeTemplate->AddComponent<Framework::ObjectPooling::PoolObject>();
        snakeTemplate->AddComponent<Snake>();
        foodTemplate = Engine::SceneObject::Create("Food", nullptr, false);
        foodTemplate->AddComponent<Framework::ObjectPooling::PoolObject>();
        foodTemplate->AddComponent<Gameplay::FoodOld>();
        rendererObject = Engine::SceneObject::Create("SnakeRenderer");
        renderer = rendererObject->AddComponent<SnakeRenderer>();
        BotsSpawner::Segment row;
        row.range = -1.0f;
        row.maxSnakes = 6;
        // The weight climbs from 0 to 1 over 0 to 10, stays at 1 until 40 and falls back to 0 at
        // 60, so draws between 10 and 40 are the likeliest.
        row.curve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(10.0f, 1.0f),
                                           Engine::Keyframe(40.0f, 1.0f), Engine::Keyframe(60.0f, 0.0f)};
        spawner._segments.push_back(row);
        worldObject = Engine::SceneObject::Create("World");
        world = worldObject->AddComponent<GameWorld>();
        world->snakeTemplate = Engine::Ref<Engine::SceneObject>(snakeTemplate);
        world->foodTemplate = Engine::Ref<Engine::SceneObject>(foodTemplate);
        world->snakeRenderer = Engine::Ref<SnakeRenderer>(renderer);
        // The world gets a plain pointer to a fixture member, which stays alive until after
        // TearDown has destroyed the world.
        world->botsSpawner = &spawner;
        // The signal is global, so TearDown has to unsubscribe again; otherwise it would call into
        // a fixture that no longer exists.
        GameOverSignal::Get().Subscribe(Engine::Delegate::Of<&LegacyWorldTest::OnGameOver>(this));
    }
    void TearDown() override {
        GameOverSignal::Get().Unsubscribe(Engine::Delegate::Of<&LegacyWorldTest::OnGameOver>(this));
        // A world that was never started, or was already cleaned up by the test, is not cleaned
        // again. The clean-up runs while templates, renderer and pool still exist.
        if (world->IsInitialized() || !world->Snakes().empty()) world->CleanUp();
        // Destroyed in the exact reverse of their creation: the world first, the pool manager
        // last.
        for (Engine::SceneObject* o : {worldObject, rendererObject, foodTemplate, snakeTemplate, cameraObject, poolObject}) {
            Engine::DestroyImmediate(o);
        }
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            // The registered services are members of the fixture, so the hub must let go of them
            // before they are destroyed.
            for (const Engine::TypeInfo* type : types) hub->UnregisterService(*type, layer);
        }
        EngineFixture::TearDown();
    }
    // Registers the service under the interface T rather than its own class and remembers the type
    // for TearDown.
    template <typename T>
    void Add(Engine::Typed* service) {
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<T>(), service, layer);
        types.push_back(&Engine::TypeOf<T>());
    }
    void OnGameOver() { ++gameOvers; }

    void Start(PlayerSnakeStartMode mode = PlayerSnakeStartMode::Normal) {
        // Initialize is a coroutine. It is run to its end here without a frame in between, and
        // only then may play start.
        Engine::Routine r = world->Initialize(GameModeType::OldMOde, mode);
        while (r.MoveNext()) {
        }
        world->StartPlay();
    }
    // One fixed step followed by one update of the same length, so simulation and per-frame work
    // advance together.
    void Frame(float dt = 1.0f / 60.0f) {
        world->FixedUpdateWorld(dt);
        world->UpdateWorld(dt);
    }

    int layer = 0;
    std::vector<const Engine::TypeInfo*> types;
    CountingMontage montage;
    TypedScores scores;
    RemoteInts remote;
    BotsSpawner spawner;
    int gameOvers = 0;
    Engine::SceneObject* poolObject = nullptr;
    Engine::SceneObject* cameraObject = nullptr;
    Framework::View::CameraEx* camera = nullptr;
    Engine::SceneObject* snakeTemplate = nullptr;
    Engine::SceneObject* foodTemplate = nullptr;
    Engine::SceneObject* rendererObject = nullptr;
    SnakeRenderer* renderer = nullptr;
    Engine::SceneObject* worldObject = nullptr;
    GameWorld* world = nullptr;
};

TEST_F(LegacyWorldTest, AHeadBeyondTheEdgeIsPutBackAndTurnsHalfwayToTheMirror) {
    Start();
    Snake& s = *world->Player();
    struct Case {
        float angleOfPosition;
        float heading;
    } cases[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 1.2f}, {3.0f, 2.0f}};
    for (const Case& c : cases) {
        SnakePoint& head = s.Head();
        // The head is put 100 units outside the edge, which lies at 4000, in the direction given
        // by the case.
        head.posX = 4100.0f * std::cos(c.angleOfPosition);
        head.posY = 4100.0f * std::sin(c.angleOfPosition);
        head.SetHeadAngle(c.heading);
        GameWorld::ReflectAtEdge(s);
        EXPECT_NEAR(std::hypot(head.posX, head.posY), 4000.0f, 0.05f) << c.angleOfPosition;
        // The push back is purely radial: the distance shrinks to 4000 while the direction from
        // the centre is kept.
        EXPECT_NEAR(std::atan2(head.posY, head.posX), c.angleOfPosition, 1e-4f);
        // The mirror of heading h about the normal at angle n is pi + 2n - h.
        const float mirrored = Engine::Mathf::PI + 2.0f * c.angleOfPosition - c.heading;
        // For position angle 0 and heading 0.5 the mirror is 2.6416 and halfway lies 1.5708. For
        // 3.0 and 2.0 the mirror is 7.1416, the shorter way there is -1.1416, and halfway lies
        // 1.4292.
        const float half = Framework::Math::GeomUtils::LerpAngleRad(c.heading, mirrored, 0.5f);
        // Compared as a difference of angles, so that two values a full turn apart count as equal.
        EXPECT_NEAR(Framework::Math::GeomUtils::DifferenceBetweenAnglesRad(head.Angle(), half), 0.0f, 1e-4f)
            << c.angleOfPosition << " " << c.heading;
    }
    // Inside the disc nothing changes.
    s.Head().posX = 3999.0f;
    // With y at 0 the head is 3999 from the centre, one unit inside the edge.
    s.Head().posY = 0.0f;
    s.Head().SetHeadAngle(0.25f);
    GameWorld::ReflectAtEdge(s);
    EXPECT_FLOAT_EQ(s.Head().posX, 3999.0f);
    EXPECT_FLOAT_EQ(s.Head().Angle(), 0.25f);
}

TEST_F(LegacyWorldTest, BotsAreWeakAfterShortOrNoGamesAndStrongAfterLongOnes) {
    // Previous games of -1, 0 and 10 seconds give weak bots even with a coin of 0.9. At 100
    // seconds the coin decides: 0.3 is weak, 0.7 is not. At 421 and 500 seconds a coin as low as
    // 0.1 still gives strong bots.
    struct Case {
        float previous;
        float coin;
        bool weak;
    } cases[] = {{-1.0f, 0.9f, true}, {0.0f, 0.9f, true},  {10.0f, 0.9f, true}, {100.0f, 0.3f, true},
                 {100.0f, 0.7f, false}, {500.0f, 0.1f, false}, {420.0f, 0.7f, false}, {421.0f, 0.1f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameWorld::StupidBotsAfter(c.previous, c.coin), c.weak) << c.previous << " s, coin " << c.coin;
    }
}

TEST_F(LegacyWorldTest, TheStartModesGiveLengthAndShield) {
    // Bigger starts with 48 points and a shield; Normal and Revive both start with 8 points and
    // none.
    struct Case {
        PlayerSnakeStartMode mode;
        int points;
        bool shield;
    } cases[] = {{PlayerSnakeStartMode::Bigger, 48, true},
                 {PlayerSnakeStartMode::Normal, 8, false},
                 {PlayerSnakeStartMode::Revive, 8, false}};
    for (const Case& c : cases) {
        Start(c.mode);
        ASSERT_NE(world->Player(), nullptr);
        EXPECT_EQ(world->Player()->NumBodyPoints(), c.points) << static_cast<int>(c.mode);
        EXPECT_EQ(world->Player()->ShieldActive(), c.shield) << static_cast<int>(c.mode);
        EXPECT_TRUE(world->IsInitialized());
        // A game opens with 40 foods, a quarter of the cap of 160 checked next.
        EXPECT_EQ(world->Foods().size(), 40u);
        EXPECT_EQ(world->MaxFoodCount(), 160);
        // Range(3, 4) start-up bots: exactly 3 unless a spawn place overlapped.
        EXPECT_LE(world->Snakes().size(), 4u);
        // The same world plays all three cases, so each game must be emptied before the next
        // Start.
        world->CleanUp();
    }
}

TEST_F(LegacyWorldTest, FoodSpawnsBelowTheCapAndPastThirtyOnlyOnTheSecondChance) {
    // With 29 foods a draw of 0.69 still spawns, with 30 it does not, while 0.29 does. At the cap
    // of 160 even a draw of 0 spawns nothing, and 0.71 fails on an empty field.
    struct Case {
        int count;
        float r;
        bool spawns;
    } cases[] = {{0, 0.69f, true},   {29, 0.69f, true},  {30, 0.69f, false}, {30, 0.29f, true},
                 {159, 0.29f, true}, {160, 0.0f, false}, {0, 0.71f, false},  {100, 0.31f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameWorld::ShouldSpawnFood(c.count, 160, 0.3f, c.r), c.spawns) << c.count << " foods, r " << c.r;
    }
}

TEST_F(LegacyWorldTest, HeadRulesAtTheCheckedPoints) {
    Start();
    Snake& player = *world->Player();
    player.SetRadius(20.0f);
    Snake* bot = nullptr;
    // CreateSnakeAtPos can return null, so places 500 units apart along y = 2500 are tried until
    // one takes the bot.
    for (float x = -3000.0f; bot == nullptr && x <= 3000.0f; x += 500.0f) {
        bot = world->CreateSnakeAtPos({x, 2500.0f}, 0.0f, 30, false, false, false);
    }
    ASSERT_NE(bot, nullptr);
    bot->SetRadius(20.0f);
    // The render points must exist before they are moved by hand below, and must not be generated
    // again afterwards, as that would overwrite the placed positions.
    player.GenerateRenderPoints();
    bot->GenerateRenderPoints();
    // RenderPoints gives read-only access; the cast lets the test set up exact distances without
    // steering snakes into place.
    auto& pr = const_cast<std::vector<SnakeRenderPoint>&>(player.RenderPoints());
    auto& br = const_cast<std::vector<SnakeRenderPoint>&>(bot->RenderPoints());
    // Equal radii on every point make the reach the same for each pair tested.
    for (auto* list : {&pr, &br}) {
        for (SnakeRenderPoint& p : *list) p.renderRadius = 20.0f;
    }
    // Heads touching: the bot dies by the player's head, the player ignores the bot's head.
    pr[0].pos = {0.0f, 0.0f};
    br[0].pos = {10.0f, 0.0f};
    // The rest of the bot's body is parked about 1400 units from the origin, so only its head is
    // near the player's.
    for (std::size_t i = 1; i < br.size(); ++i) br[i].pos = {1000.0f + static_cast<float>(i), 1000.0f};
    EXPECT_TRUE(GameWorld::HeadHits(*bot, player, false));
    // The third argument is true where the first snake is the player, and it changes which of the
    // other snake's points count.
    EXPECT_FALSE(GameWorld::HeadHits(player, *bot, true));
    // The player's head on a bot's second point ends the game; on its first (unchecked) point not.
    br[0].pos = {1000.0f, 1000.0f};
    // The bot's head has just been moved away, so the hit that follows can only come from point 2.
    br[2].pos = {10.0f, 0.0f};
    EXPECT_TRUE(GameWorld::HeadHits(player, *bot, true));
    br[2].pos = {1000.0f, 1000.0f};
    // The distance is the same 10 units as before; only the index differs, which shows that the
    // index decides.
    br[1].pos = {10.0f, 0.0f};
    EXPECT_FALSE(GameWorld::HeadHits(player, *bot, true));
    // Reach: a centre distance below 0.65 x (20 + 20) = 26.
    br[2].pos = {25.9f, 0.0f};
    // Point 1 still lies 10 units away, but it is not checked for the player, so the result
    // depends on point 2 alone.
    EXPECT_TRUE(GameWorld::HeadHits(player, *bot, true));
    br[2].pos = {26.1f, 0.0f};
    EXPECT_FALSE(GameWorld::HeadHits(player, *bot, true));
}

TEST_F(LegacyWorldTest, TheBotTablesSamplesAndDraws) {
    BotsSpawner::Segment s;
    s.curve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(410.0f, 0.0f)};
    s.DiscretizeCurve(10);
    // A curve that is 0 throughout leaves no samples, and a draw from an empty table falls back to
    // index 0.
    EXPECT_TRUE(s.samples.empty());
    EXPECT_EQ(s.GetRandomIndex(0.5f), 0);
    // Values 1 and 3 at 10 and 20: r <= 1 gives 10, 1 < r <= 4 gives 20 (r = total x random).
    BotsSpawner::Segment two;
    // The table is marked as sampled by hand, so the draws use these entries. Each holds its
    // value, its index and the running sum up to it.
    two.sampled = true;
    two.samples = {{1.0f, 10, 1.0f}, {3.0f, 20, 4.0f}};
    two.totalSum = 4.0f;
    struct Case {
        float random01;
        int index;
    } cases[] = {{0.0f, 10}, {0.25f, 10}, {0.2501f, 20}, {0.99f, 20}};
    // 0.25 x 4 = 1 still belongs to index 10, since the bound is inclusive; 0.2501 x 4 = 1.0004 is
    // just past it and gives 20.
    for (const Case& c : cases) EXPECT_EQ(two.GetRandomIndex(c.random01), c.index) << c.random01;
    // A step below 1 is taken as 1, with a warning.
    BotsSpawner::Segment fine;
    fine.curve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(410.0f, 1.0f)};
    fine.DiscretizeCurve(0);
    // Step 1 from 0 to 410 with both ends included makes 411 samples.
    EXPECT_EQ(fine.samples.size(), 411u);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "discretization step"));
}

TEST_F(LegacyWorldTest, ASeededMinuteStaysWithinTheArenasBoundsAndEndsOnAHit) {
    // This run has no snake renderer, so the world must also work with that reference empty.
    world->snakeRenderer = Engine::Ref<SnakeRenderer>();
    Engine::SceneObject* floorObject = Engine::SceneObject::Create("Floor", nullptr, false);
    // The tile type is set before the ground component is added and before the object is
    // activated.
    floorObject->AddComponent<Framework::Graphics::TileScroller>()->SetTileType(
        Framework::Graphics::TileScroller::TypeOfTheTile::Sprite);
    auto* floor = floorObject->AddComponent<Gameplay::Ground>();
    floorObject->SetActive(true);
    world->ground = Engine::Ref<Gameplay::Ground>(floor);
    Start();
    const float dt = 1.0f / 60.0f;
    // 160 x 3 / 60 = 8 units, plus 1 for rounding: a head may be found at most 9 units past the
    // edge at the end of a frame.
    const float maxStep = 160.0f * 3.0f * dt + 1.0f;
    // Six from the bot table's maxSnakes, plus the player.
    const std::size_t maxSnakes = 6 + 1;
    for (int f = 0; f < 60 * 60; ++f) {
        // The shield is forced on as soon as the timed one has run out, so a collision cannot end
        // the game early.
        if (world->Player() != nullptr && world->Player()->ShieldTimeLeft() <= 0.0f) {
            world->Player()->ForceShieldActive = true;  // the player survives the minute
        }
        Frame(dt);
        for (ISnake* s : world->Snakes()) {
            // ASSERT rather than EXPECT stops at the first bad frame and names it, instead of
            // reporting thousands of failures after it.
            ASSERT_TRUE(std::isfinite(s->Head().posX) && std::isfinite(s->Head().posY)) << "frame " << f;
            ASSERT_LE(std::hypot(s->Head().posX, s->Head().posY), 4000.0f + maxStep) << "frame " << f;
            ASSERT_TRUE(std::isfinite(s->Radius()));
        }
        ASSERT_LE(world->Foods().size(), 160u) << "frame " << f;
        ASSERT_LE(world->Snakes().size(), maxSnakes) << "frame " << f;
    }
    // More than the three bots of the start-up, so bots also joined during play.
    EXPECT_GT(world->RunCounters().botsSpawned, 3);
    EXPECT_GT(world->RunCounters().foodsEaten, 0);
    EXPECT_EQ(gameOvers, 0);
    // A scripted hit: the player's head on a bot's checked body point.
    Snake& player = *world->Player();
    // Without the shield the player can be hit again.
    player.ForceShieldActive = false;
    Snake* bot = nullptr;
    // Tries distances of 300, 450 and so on up to 1350 to the right of the player's head until a
    // place is free.
    for (float reach = 300.0f; bot == nullptr && reach < 1500.0f; reach += 150.0f) {
        bot = world->CreateSnakeAtPos({player.Head().posX + reach, player.Head().posY}, 0.0f, 40, false, false, false);
    }
    ASSERT_NE(bot, nullptr);
    bot->GenerateRenderPoints();
    for (int f = 0; f < 120 && gameOvers == 0; ++f) {
        // The bot moves and may lose points, so its state and length are checked in every frame
        // before point 4 is read.
        if (!bot->IsDead() && bot->numRenderPoints() > 4) {
            const SnakeRenderPoint& p = bot->RenderPoints()[4];
            // The whole body is stacked on the bot's point, not just the head, and again each
            // frame because both snakes move on within Frame.
            for (int i = 0; i < player.NumBodyPoints(); ++i) {
                player.Body()[i]->posX = p.pos.x;
                player.Body()[i]->posY = p.pos.y;
            }
        }
        Frame(dt);
    }
    EXPECT_TRUE(world->IsGameOver());
    // Another second of play shows that the signal fires once per game and that the player is gone
    // afterwards.
    for (int f = 0; f < 60; ++f) Frame(dt);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(world->Player(), nullptr);

    // Clean-up and a second start leave nothing of the first game.
    world->CleanUp();
    EXPECT_TRUE(world->Snakes().empty());
    EXPECT_TRUE(world->Foods().empty());
    EXPECT_TRUE(world->BotBrains().empty());
    EXPECT_FALSE(world->IsInitialized());
    // 3600 frames of 1/60 make about 60 seconds; the bound of 59 leaves room for rounding in the
    // sum.
    EXPECT_GT(world->PrevGameDuration(), 59.0f);
    Start();
    EXPECT_FALSE(world->IsGameOver());
    EXPECT_EQ(world->Foods().size(), 40u);
    // The player and at most three start-up bots.
    EXPECT_LE(world->Snakes().size(), 4u);
    EXPECT_EQ(world->Player()->NumBodyPoints(), 8);
    for (int f = 0; f < 30; ++f) Frame(dt);
    EXPECT_EQ(gameOvers, 1);
    world->CleanUp();
    // The world drops its reference before the floor is destroyed.
    world->ground = Engine::Ref<Gameplay::Ground>();
    Engine::DestroyImmediate(floorObject);
}

}  // namespace
}  // namespace Arena
