/*
 * Runs a small JSON catalogue through the load path in order: ReadOver fills the table, OnInit
 * filters it by platform, and ResolveSprites drops skins whose sprites the atlas lacks. Look-ups
 * are then checked against the survivors. A second case builds a SkinDef by hand and checks which
 * colour each body point wears. No file is read, since the atlas is parsed from text over a blank
 * texture.
 */
#include "shell/skins/SkinsDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Json.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {
namespace {

class SkinsDbTest : public Engine::Testing::EngineTest {
protected:
    std::unique_ptr<Engine::SpriteAtlas> Atlas() {
        // Each rect fits the 128 x 64 texture made below. There is deliberately no body_9, the
        // name skin 7 asks for.
        const char* json = R"({"tag": "snake", "texture": "snake.png", "sprites": [
            {"name": "body_0", "rect": [0, 0, 64, 32]}, {"name": "head_0", "rect": [64, 0, 32, 32]},
            {"name": "back_0", "rect": [96, 0, 32, 32]}]})";
        std::string error;
        auto atlas = Engine::SpriteAtlas::Parse(
            json,
            [](const std::string&, std::string&) {
                return std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "snake");
            },
            error);
        EXPECT_NE(atlas, nullptr) << error;
        return atlas;
    }
};

TEST_F(SkinsDbTest, ReadsTheTableResolvesSpritesAndRefusesIncompleteSkinsByName) {
    SkinsDb db;
    // Skins 3, 5 and 8 differ from 7 in having a body sprite the atlas knows. Skins 5, 7 and 8
    // give no colors, so 5 and 7 get past OnInit on SkinDef's own default colours.
    const char* table = R"({"atlas": "snake", "_skins": [
        {"id": 3, "skinSprite": "body_0", "headSprite": "head_0", "colors": [{"r": 1, "g": 0, "b": 0, "a": 1}]},
        {"id": 5, "skinSprite": "body_0", "headSprite": "head_0", "_hasBackTexture": true, "backSprite": "back_0",
         "colorChangeStep": 4},
        {"id": 7, "skinSprite": "body_9", "headSprite": "head_0"},
        {"id": 8, "skinSprite": "body_0", "headSprite": "head_0", "android": false}]})";
    const auto result = Engine::Json::ReadOver(table, db);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    db.OnInit();
    // Skin 7 still counts, because sprite names are not looked up until ResolveSprites.
    EXPECT_EQ(db.GetSkinsNum(), 3);  // 8 is not for this platform
    auto atlas = Atlas();
    ExpectError("[SkinsDb] Skin 7 names body sprite \"body_9\", which the atlas lacks; it is left out");
    EXPECT_EQ(db.ResolveSprites(*atlas), 2);
    SkinDef* first = db.GetFirstSkin().Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ID(), 3);
    EXPECT_EQ(first->SkinTexture(), atlas->GetSprite("body_0"));
    EXPECT_EQ(first->GetRenderPointColor(0), Engine::Color::Red());
    SkinDef* five = db.GetSkin(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->BackTexture(), atlas->GetSprite("back_0"));
    // The inverse of colorChangeStep 4.
    EXPECT_FLOAT_EQ(five->colorChangeStepInv, 0.25f);
    EXPECT_EQ(db.GetSkin(7), nullptr);
    EXPECT_EQ(db.GetSkinIndexById(5), 1);
    // An unknown id gives 0, the same answer as for the first skin.
    EXPECT_EQ(db.GetSkinIndexById(99), 0);
    Framework::Utils::RandomHelper::SetSeed(4);
    for (int i = 0; i < 10; ++i) {
        SkinDef* s = db.GetRandomSkin().Get();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->ID() == 3 || s->ID() == 5);
    }
    // The rebuilt list owns new skins, so first and five must not be used after this.
    db._skins.clear();
    db.OnInit();
    EXPECT_EQ(db.GetFirstSkin().Get(), nullptr);
    EXPECT_EQ(db.GetRandomSkin().Get(), nullptr);
}

TEST_F(SkinsDbTest, ColoursStepEveryColorChangeStepPoints) {
    SkinDef skin;
    skin.colors = {Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};
    skin.colorChangeStep = 2;
    skin.OnInit();
    // Point p wears colour (p / 2) % 3: point 6 gives 3 % 3 = 0, red again.
    const Engine::Color expected[] = {Engine::Color::Red(),  Engine::Color::Red(),  Engine::Color::Green(),
                                      Engine::Color::Green(), Engine::Color::Blue(), Engine::Color::Blue(),
                                      Engine::Color::Red()};
    for (int p = 0; p < 7; ++p) EXPECT_EQ(skin.GetRenderPointColor(p), expected[p]) << p;
    // First colour one step: period 2 x 2 + 1 = 5; points 1..4 wear colour 1 in period 0.
    skin.firstColorOneStep = true;
    EXPECT_EQ(skin.GetRenderPointColor(0), Engine::Color::Red());
    EXPECT_EQ(skin.GetRenderPointColor(5), Engine::Color::Red());
    EXPECT_EQ(skin.GetRenderPointColor(3), Engine::Color::Green());
    // Point 7 lies in period 1 (points 5..9), whose points after the first wear colour 2.
    EXPECT_EQ(skin.GetRenderPointColor(7), Engine::Color::Blue());
    skin.allColorsInPeriod = true;
    // Now one period holds all the colours: red at 0, green at 1..2, blue at 3..4.
    EXPECT_EQ(skin.GetRenderPointColor(1), Engine::Color::Green());
    EXPECT_EQ(skin.GetRenderPointColor(3), Engine::Color::Blue());
    skin.colors.clear();
    // A hand-built skin can have no colours; it draws white.
    EXPECT_EQ(skin.GetRenderPointColor(3), Engine::Color::White());
}

}  // namespace
}  // namespace Shell
