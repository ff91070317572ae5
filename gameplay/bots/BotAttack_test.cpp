/*
 * Checks when a bot's attack decision starts a chase, whom it chases, where it aims and when it
 * boosts or gives up. Most cases drive the decision with fixed time steps against fake snakes and
 * a world whose leader and nearest snake are set by hand, so each timer runs out on a known
 * update. The last case loads a real arena and compares the chosen target with a brute-force
 * search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldTestDoubles.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/world/WorldStateData.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIAttackDecision.h"
#include "gameplay/bots/BotTestSupport.h"

namespace SnakeAI {
namespace {

using Engine::Vector2;
using Testing::RecordingSteering;

// A world with a settable leader and nearest snake.
class TargetsWorld : public Arena::Testing::FakeGameWorld {
public:
    Arena::ISnake* leader = nullptr;
    Arena::ISnake* nearest = nullptr;
    Arena::ISnake* LeaderSnake() const override { return leader; }
    Arena::ISnake* GetNearestSnake(Vector2 /*fromPoint*/, Arena::ISnake* /*excludeSnake*/) const override {
        return nearest;
    }
};

// The fixture owns the snakes, world and steering that the decision points to. The decision is
// declared last, so it is destroyed before them.
class AttackFixture : public ::testing::Test {
protected:
    // With a cooldown of 0.5 s and steps of 0.125 s, the attack roll comes on the fourth update,
    // which is why the tests call Step(4) to start a chase. Both duration bounds are 2 s, leaving
    // no randomness in the chase length. Reset comes last, once the settings are in place.
    void SetUp() override {
        Framework::Utils::RandomHelper::SetSeed(21);
        me.radius = 10.0f;
        me.body[0]->SetHeadAngle(0.0f);
        target.radius = 20.0f;
        target.SetBody({{300.0f, 100.0f, false}});
        target.body[0]->SetHeadAngle(3.1415927f / 2.0f);  // heading +y
        attack.snake = &me;
        attack.controller = &steering;
        attack._gameWorld = &world;
        attack.aggressionData.enabled = true;
        attack.aggressionData.chance = 100;
        attack.aggressionData.cooldown = 0.5f;
        attack.aggressionData.durationMin = 2.0f;
        attack.aggressionData.durationMax = 2.0f;
        attack.Reset();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) attack.Update(0.125f);  // exact in binary: timers land on 0
    }

    Arena::Testing::FakeSnake me;
    Arena::Testing::FakeSnake target;
    TargetsWorld world;
    RecordingSteering steering;
    AIAttackDecision attack;
};

// At chance 0 the loop runs its full 50 updates, 6.25 s, which covers a dozen rolls; one chase
// among them would fail the case. At chance 100 it stops at the first chase.
TEST_F(AttackFixture, ChanceDecidesWhetherARollStartsAChase) {
    struct Case {
        int chance;
        bool chases;
    };
    for (const Case c : {Case{0, false}, Case{100, true}}) {
        attack.ResetAttackTarget();
        world.nearest = &target;
        attack.aggressionData.chance = c.chance;
        bool everChased = false;
        for (int i = 0; i < 50 && !everChased; ++i) {
            Step();
            everChased = attack.IsChasing();
        }
        EXPECT_EQ(everChased, c.chases) << c.chance;
        if (c.chases) {
            EXPECT_EQ(attack.Target(), &target);
            EXPECT_FLOAT_EQ(attack.ChaseDuration(), 2.0f);
        }
    }
}

// The cases share one decision, so the target is reset before each. The re-armed cooldown is what
// lets the next case count four updates to its own roll.
TEST_F(AttackFixture, TargetingPicksTheAskedSnakeAndNoPlayerMeansNoChase) {
    struct Case {
        AggressionTargetingType type;
        bool player;
        bool chases;
    };
    const Case cases[] = {
        {AggressionTargetingType::Player, false, false},
        {AggressionTargetingType::Player, true, true},
        {AggressionTargetingType::Leader, false, true},
        {AggressionTargetingType::Nearest, false, true},
    };
    for (const Case& c : cases) {
        attack.ResetAttackTarget();
        attack.aggressionData.targetingType = c.type;
        world.playerCreated = c.player;
        world.leader = &target;
        world.nearest = &target;
        Step(4);  // the roll at 0.5 s
        EXPECT_EQ(attack.IsChasing(), c.chases) << static_cast<int>(c.type);
        // Every roll re-arms the cooldown, chase or not.
        EXPECT_NEAR(attack.Cooldown(), 0.5f, 1e-5f);
        if (c.chases) {
            EXPECT_EQ(attack.Target(), c.type == AggressionTargetingType::Player
                                           ? static_cast<Arena::ISnake*>(&world.player)
                                           : static_cast<Arena::ISnake*>(&target));
        }
    }
}

TEST_F(AttackFixture, TheChaseEndsWhenTheTargetDiesTheLeaderChangesOrTimeRunsOut) {
    world.nearest = &target;
    Step(4);
    ASSERT_TRUE(attack.IsChasing());
    // A dead target ends the chase on the next update and clears the target pointer as well.
    target.isDead = true;
    Step();
    EXPECT_FALSE(attack.IsChasing());
    EXPECT_EQ(attack.Target(), nullptr);

    target.isDead = false;
    attack.aggressionData.targetingType = AggressionTargetingType::Leader;
    world.leader = &target;
    Step(4);
    ASSERT_TRUE(attack.IsChasing());
    // The chased snake is still alive here; losing the lead alone must end the chase.
    world.leader = &world.player;
    Step();
    EXPECT_FALSE(attack.IsChasing());

    world.leader = &target;
    Step(4);
    ASSERT_TRUE(attack.IsChasing());
    // Fifteen updates make 1.875 s, just short of the 2 s duration; the sixteenth reaches it.
    Step(15);
    EXPECT_TRUE(attack.IsChasing());
    Step(1);  // 2 s of chase
    EXPECT_FALSE(attack.IsChasing());
}

TEST_F(AttackFixture, WithNoReactionTimeTheAimIsCorrectedEveryUpdateAheadOfTheTargetsHead) {
    world.nearest = &target;
    Step(4);
    ASSERT_TRUE(attack.IsChasing());
    // Clears the steers made while the chase was starting, so the count covers just the three
    // updates below.
    steering.steers = 0;
    Step(3);
    EXPECT_EQ(steering.steers, 3);
    // Twice the two radii ahead of the target's head, plus a 20-unit offset on each axis.
    const Vector2 adj = attack.ChaseVectorAdjustment();
    // The sign on each axis is not fixed, so the size is checked here and the actual offset goes
    // into the expected aim.
    EXPECT_FLOAT_EQ(std::fabs(adj.x), 20.0f);
    EXPECT_FLOAT_EQ(std::fabs(adj.y), 20.0f);
    // The radii are 10 and 20, so the lead is 2 * (10 + 20) = 60 units along the target's +y
    // heading. The aim's y is therefore 180 or 140, depending on the offset's sign.
    const Vector2 aim = Vector2{300.0f, 100.0f} + Vector2{0.0f, 60.0f} + adj;
    EXPECT_NEAR(attack.DecidedDirection().x, aim.x, 1e-3f);
    EXPECT_NEAR(attack.DecidedDirection().y, aim.y, 1e-3f);
    EXPECT_NEAR(steering.target, std::atan2(aim.y, aim.x), 1e-5f);
}

TEST_F(AttackFixture, BurstsFollowEachOtherWhileTheRollsSucceed) {
    // The long reaction time and the 100 s chase keep aim corrections and the chase's end out of
    // the way, leaving the boost timers as the thing under test.
    attack.aggressionData.reactionTime = 10.0f;
    attack.aggressionData.durationMin = attack.aggressionData.durationMax = 100.0f;
    attack.aggressionData.speedBoostDurationMin = attack.aggressionData.speedBoostDurationMax = 0.25f;
    attack.aggressionData.speedBoostCooldown = 1.0f;
    world.nearest = &target;
    attack.aggressionData.speedBoostChance = 100;
    Step(4);
    ASSERT_TRUE(attack.IsChasing());
    Step(10);  // bursts of two updates, rolled at the chase's 1st, 3rd, ... 9th update
    EXPECT_TRUE(steering.boost);
    attack.aggressionData.speedBoostChance = 0;
    Step(1);  // the burst ends and the next roll fails: off, and the cooldown runs
    EXPECT_FALSE(steering.boost);
    attack.aggressionData.speedBoostChance = 100;
    // The 1 s cooldown is eight updates: after seven, 0.875 s has passed and even a certain roll
    // must wait.
    Step(7);
    EXPECT_FALSE(steering.boost);  // still waiting out the 1 s cooldown
    Step(1);
    EXPECT_TRUE(steering.boost);
}

// The nearest target is the live world's nearest snake by distance.
class AttackInArena : public Engine::Testing::EngineFixture {
protected:
    // The service registry, where the harness registers the bots' brains.
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    // The arena is local to the test body and already gone by now; clearing the saved session
    // keeps its world from leaking into a later game.
    void TearDown() override {
        Arena::TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(AttackInArena, NearestTargetIsTheClosestLiveSnake) {
    Framework::Utils::RandomHelper::SetSeed(5);
    // The source tree has no generated skin table; the snakes go without skins.
    ExpectError("[SkinsDb] No skin table (settings/SkinsDb.json): snakes are drawn without skins");
    Arena::ArenaHarness arena;
    std::string error;
    ASSERT_TRUE(arena.Load(Arena::Testing::SourcePath("content"), error)) << error;
    arena.StartGame(false);
    for (int i = 0; i < 30; ++i) arena.Frame(1.0f / 60.0f);
    const auto& snakes = arena.world->Snakes();
    // At least three snakes make index 1 and the last index two different bots.
    ASSERT_GE(snakes.size(), 3u);
    for (Arena::ISnake* bot : {snakes[1], snakes[snakes.size() - 1]}) {
        // The expected target is found by hand: skip the bot itself and dead snakes, then keep the
        // smallest head-to-head distance. Starting from infinity lets the first candidate win.
        Arena::ISnake* want = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (Arena::ISnake* s : snakes) {
            if (s == bot || s->IsDead()) continue;
            const float d = (s->Head().Position() - bot->Head().Position()).Magnitude();
            if (d < best) {
                best = d;
                want = s;
            }
        }
        RecordingSteering steer;
        AIAttackDecision attack;
        attack.snake = bot;
        attack.controller = &steer;
        attack._gameWorld = arena.world;
        attack.aggressionData.enabled = true;
        attack.aggressionData.chance = 100;
        // Called directly, so no cooldown has to run out first, and the snakes have not moved
        // since the search above.
        attack.ExecuteAttackDecision();
        EXPECT_TRUE(attack.IsChasing());
        EXPECT_EQ(attack.Target(), want);
    }
}

}  // namespace
}  // namespace SnakeAI
