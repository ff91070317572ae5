/*
 * Checks the skin pool's lending rules and the saved form of a snake's state. The pool is static
 * and outlives a single test, so a test that needs an exact count calls InitStatic first to start
 * from ten ready skins. The snapshot test uses no pool: it writes a record to JSON text, reads it
 * into an empty one and compares the two.
 */
#include "arena/snake/RuntimeSnakeSkin.h"

#include <gtest/gtest.h>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/SnakeStateData.h"
#include "engine/testing/EngineTest.h"
#include "shell/challenges/HatChallenge.h"

namespace Arena {
namespace {

class RuntimeSnakeSkinTest : public Engine::Testing::EngineTest {};

TEST_F(RuntimeSnakeSkinTest, PoolLendsReadySkinsAndRefusesASecondReturn) {
    RuntimeSnakeSkin::InitStatic();
    RuntimeSnakeSkin::Pool& pool = RuntimeSnakeSkin::pool();
    // Iterate also counts skins that are ready but not lent, hence 10 before the first Get.
    EXPECT_EQ(pool.Iterate().size(), 10u);
    RuntimeSnakeSkin* skin = pool.Get();
    EXPECT_FALSE(skin->InPool());

    Shell::HatChallenge hat;
    EXPECT_EQ(hat.type, Shell::ItemType::Hat);
    EXPECT_FLOAT_EQ(hat.scale, 1.0f);
    Game::Scripts::Data::BotInfo info;
    info.hat = &hat;
    skin->CopyFromBotInfo(info);
    EXPECT_EQ(skin->hat, &hat);

    pool.Dispose(skin);
    EXPECT_TRUE(skin->InPool());
    EXPECT_EQ(skin->hat, nullptr);  // cleared on return
    EXPECT_EQ(pool.Iterate().size(), 10u);
    // The expected text is built before the second return, while ToString already reports the skin
    // as in the pool.
    ExpectError("Object " + skin->ToString() + " is already in the pool!");
    pool.Dispose(skin);  // logged and ignored
    EXPECT_EQ(pool.Iterate().size(), 10u);
}

TEST_F(RuntimeSnakeSkinTest, ASkinLentBeforeInitStaticCanStillBeReturned) {
    RuntimeSnakeSkin* skin = RuntimeSnakeSkin::pool().Get();
    RuntimeSnakeSkin::InitStatic();
    EXPECT_EQ(RuntimeSnakeSkin::pool().Iterate().size(), 10u);
    RuntimeSnakeSkin::pool().Dispose(skin);  // its old pool is kept, so the skin is still alive
    EXPECT_TRUE(skin->InPool());
    // The current pool accepts a skin it did not create: its own 10 plus the returned one make 11.
    EXPECT_EQ(RuntimeSnakeSkin::pool().Iterate().size(), 11u);
}

TEST(SnakeStateDataTest, RecordRoundTripsThroughTheSnapshotForm) {
    SnakeStateData data;
    Game::Scripts::Data::BotInfo bot;
    bot.id = -7;
    bot.name = "Kevin";
    bot.weight = 439.0f;
    bot.length = 44;
    data.botInfo = bot;
    data.headTraveledDistanceAfterLastSwap = 2.5f;
    data.numBodyParts = 45;
    data.weight = 439.0f;
    // The count and the list are separate fields, 45 and 2 entries here, and neither is derived
    // from the other.
    data.bodyParts.resize(2);
    data.bodyParts[1].position = {1.5f, -2.0f};
    data.bodyParts[1].prevPosition = {1.0f, -2.0f};
    data.bodyParts[1].rotation = 3.0f;

    const auto written = Engine::Json::ToText(data);
    ASSERT_TRUE(written.ok) << written.error;
    SnakeStateData back;
    ASSERT_TRUE(Engine::Json::ReadOver(written.text, back).Ok());
    ASSERT_TRUE(back.botInfo.has_value());
    EXPECT_EQ(back.botInfo->id, -7);
    EXPECT_EQ(back.botInfo->name, "Kevin");
    EXPECT_EQ(back.botInfo->length, 44);
    EXPECT_FLOAT_EQ(back.headTraveledDistanceAfterLastSwap, 2.5f);
    EXPECT_EQ(back.numBodyParts, 45);
    ASSERT_EQ(back.bodyParts.size(), 2u);
    EXPECT_EQ(back.bodyParts[1].position, (Engine::Vector2{1.5f, -2.0f}));
    EXPECT_FLOAT_EQ(back.bodyParts[1].rotation, 3.0f);
    // Comparing the full text also covers written fields that have no check of their own above,
    // such as the bot's weight and prevPosition.
    EXPECT_EQ(Engine::Json::ToText(back).text, written.text);
}

}  // namespace
}  // namespace Arena
