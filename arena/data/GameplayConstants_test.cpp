/*
 * Checks the constants asset, the older food tables, the spawner's sorting and sampling, and the
 * debug switches' defaults. The food tables are static and shared by the whole process, so their
 * test calls init() itself and does not depend on what ran before.
 */
#include "arena/data/GameplayConstants.h"

#include <gtest/gtest.h>

#include <vector>

#include "arena/data/SnakeAIDebug.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/testing/EngineTest.h"

namespace Game::Scripts::Data {
namespace {

class GameplayConstantsTest : public Engine::Testing::EngineTest {};

TEST_F(GameplayConstantsTest, ShippedConstantsLoadOverTheDefaults) {
    GameplayConstants c;
    const auto text = Engine::ReadText(Arena::Testing::SourcePath("content/settings/GameplayConstants.json"));
    ASSERT_TRUE(text.Ok());
    // Parses onto an object that already holds its defaults, so keys absent from the text leave
    // their fields unchanged.
    EXPECT_TRUE(Engine::Json::ReadOver(text.text, c).Ok());
    EXPECT_EQ(c.startBiggerWeightValue, 400);
    EXPECT_FLOAT_EQ(c.minWeightForRevive, 300.0f);
    EXPECT_FLOAT_EQ(c.DefaultMoveSpeed(), 160.0f);  // not in the file: the default
    EXPECT_FLOAT_EQ(c.maxFoodSize, 25.0f);
}

TEST_F(GameplayConstantsTest, InitFillsTheOlderFoodTables) {
    Consts::init();
    EXPECT_EQ(Consts::MAX_SNAKES, 7);
    // Size mismatches must end the test here, because the checks below index the vectors directly
    // up to 411.
    ASSERT_EQ(Consts::FOOD_VALUE_PER_SNAKE_PART.size(), 412u);
    ASSERT_EQ(Consts::SNAKE_POINTS_TO_FOOD_VALUE.size(), 412u);
    EXPECT_FLOAT_EQ(Consts::FOOD_VALUE_PER_SNAKE_PART[0], 1.0f);
    EXPECT_FLOAT_EQ(Consts::FOOD_VALUE_PER_SNAKE_PART[411], 0.001f);
    // 137 is a third of 411, so the expected value is (2/3)^3 * 0.999 + 0.001, about 0.297. It
    // checks the curve's shape between the two ends.
    EXPECT_NEAR(Consts::FOOD_VALUE_PER_SNAKE_PART[137], (1.0f - 137.0f / 411.0f) * (1.0f - 137.0f / 411.0f) *
                                                            (1.0f - 137.0f / 411.0f) * 0.999f + 0.001f, 1e-6f);
    EXPECT_FLOAT_EQ(Consts::SNAKE_POINTS_TO_FOOD_VALUE[411], 822.0f);
}

// The truncated comparer calls values closer than 0.0001 equal, which is not
// a strict weak order; the insertion sort keeps such neighbours in their order.
TEST_F(GameplayConstantsTest, SamplesSortByTruncatedValueKeepingNearTiesInOrder) {
    std::vector<BotsSpawner::Sample> s = {
        {0.5f, 0, 0}, {0.20004f, 1, 0}, {0.2f, 2, 0}, {0.20008f, 3, 0}, {0.1f, 4, 0}, {0.9f, 5, 0},
    };
    BotsSpawner::SortSamples(s);
    std::vector<int> order;
    for (const auto& x : s) order.push_back(x.position);
    // Ordering by exact value would give 4, 2, 1, 3, 0, 5. Here 0.20004 - 0.2 scales to about 0.4
    // and truncates to 0, so position 1 stays ahead of position 2.
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2, 3, 0, 5}));
}

TEST_F(GameplayConstantsTest, SpawnerSamplesItsSegmentsOnceAndFallsBackWithoutOne) {
    BotsSpawner spawner;
    BotsSpawner::Segment segment;
    segment.range = 10.0f;
    segment.maxSnakes = 4;
    segment.curve = Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(100.0f, 1.0f),
                                           Engine::Keyframe(410.0f, 0.0f)};
    // The vector stores a copy, so sampling shows up in spawner._segments[0] and not in the local
    // segment.
    spawner._segments.push_back(segment);
    spawner.OnEnable();

    EXPECT_EQ(spawner.GetMaximumBots(5.0f), BotsSpawner::DefaultMaximumBots);  // no range below 5
    EXPECT_EQ(spawner.GetBotLength(5.0f), BotsSpawner::DefaultBotLength);
    // Range 10 is below 50, so this call both returns maxSnakes and samples the curve. The two
    // calls with length 5 matched no segment and left it unsampled.
    EXPECT_EQ(spawner.GetMaximumBots(50.0f), 4);
    const BotsSpawner::Segment& sampled = spawner._segments[0];
    ASSERT_TRUE(sampled.sampled);
    // 0 and 410 give 0 and are skipped: 10, 20 ... 400.
    EXPECT_EQ(sampled.samples.size(), 40u);
    // The draw is random, so only its limits are checked: any sampled position is a multiple of 10
    // from 10 to 400. The lower limit also rules out the 0 that GetRandomIndex returns when no
    // sample is reached.
    const int length = spawner.GetBotLength(50.0f);
    EXPECT_GE(length, 10);
    EXPECT_LE(length, 400);
    EXPECT_EQ(length % 10, 0);
}

TEST_F(GameplayConstantsTest, DebugSwitchesReadTheCreationDefaultsWithoutAnInstance) {
    // A precondition for the rest: with a live instance the accessors could report its settings in
    // place of the defaults, so the test stops if one exists.
    ASSERT_EQ(SnakeAI::SnakeAIDebug::instance(), nullptr);
    EXPECT_TRUE(SnakeAI::SnakeAIDebug::EnableCollisions());
    EXPECT_TRUE(SnakeAI::SnakeAIDebug::EnableWallCollisions());
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::PlayerInvincible());
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::EnablePlayerAiAtStart());
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::UseSemiRandom());
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::ShouldDraw(nullptr));  // Player mode, no player
    EXPECT_TRUE(Device::isMobile());
}

}  // namespace
}  // namespace Game::Scripts::Data
