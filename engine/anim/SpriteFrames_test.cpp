/*
 * Checks the sprite lookups against a small parsed atlas, and the frame clock against steps worked
 * out by hand. The atlas mixes numbered, non-numeric and unrelated names so that both filtering
 * and ordering show.
 */
#include "engine/anim/SpriteFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

class SpriteFramesTest : public Testing::EngineTest {
protected:
    // The loader callback ignores the path and builds its texture in memory. Six sprites of 8
    // pixels take up the first 48 of its 64 columns.
    void SetUp() override {
        const std::string json = R"({"tag": "fx", "texture": "fx.png", "sprites": [
            {"name": "coin_10", "rect": [0, 0, 8, 8]}, {"name": "coin_2", "rect": [8, 0, 8, 8]},
            {"name": "coin_1", "rect": [16, 0, 8, 8]}, {"name": "coin_x", "rect": [24, 0, 8, 8]},
            {"name": "coins", "rect": [32, 0, 8, 8]}, {"name": "star", "rect": [40, 0, 8, 8]}]})";
        std::string error;
        atlas = SpriteAtlas::Parse(
            json, [](const std::string&, std::string&) { return std::make_unique<Texture2D>(64, 8); }, error);
        ASSERT_NE(atlas, nullptr) << error;
    }
    std::unique_ptr<SpriteAtlas> atlas;
};

// The atlas lists 10, 2, 1, so neither atlas order nor text order would pass.
TEST_F(SpriteFramesTest, NumberedPrefixSortsByValueAndNamesKeepTheirOrder) {
    const auto coins = SpritesWithPrefix(*atlas, "coin_");
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[0]->Name(), "coin_1");
    EXPECT_EQ(coins[1]->Name(), "coin_2");
    EXPECT_EQ(coins[2]->Name(), "coin_10");

    // The absent name leaves no null gap in the list.
    const auto named = SpritesByName(*atlas, {"star", "ghost", "coin_2"});
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0]->Name(), "star");
    EXPECT_EQ(named[1]->Name(), "coin_2");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "[SpriteFrames] No sprite 'ghost'"));
}

TEST_F(SpriteFramesTest, ClockOwesWholeFramesAndKeepsTheFraction) {
    SpriteFrameClock clock;
    EXPECT_EQ(clock.Advance(0.05f, 30.0f), 1);  // 1.5 frames: one now
    EXPECT_EQ(clock.Advance(0.05f, 30.0f), 2);  // the half carried over
    // A zero rate and a negative step must not disturb the carry, which is near zero by now, so
    // the last call gives 30.
    EXPECT_EQ(clock.Advance(1.0f, 0.0f), 0);
    EXPECT_EQ(clock.Advance(-1.0f, 30.0f), 0);
    EXPECT_EQ(clock.Advance(1.0f, 30.0f), 30);
}

}  // namespace
}  // namespace Engine
