// The main menu's falling decor: made once, placed and drawn from its ranges,
// re-entering from the top at its own speed; no sprites, no decor (said once).
#include "shell/menu/MainMenuDecor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {
namespace {

// Builds a canvas with an empty decor container and three sprites for the tests to hand to
// Generate. The rectangle is centred on zero, so Generate's default centre and scale fit it.
class MainMenuDecorTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sheet = std::make_unique<Engine::Texture2D>(64, 32, Engine::TextureFormat::RGBA32, "decor");
        for (int i = 0; i < 3; ++i) {
            // The sprites lie side by side at x 0, 20 and 40 with heights 10, 20 and 30. The
            // differing heights let the native-size check notice an image sized for another
            // sprite.
            sprites.push_back(Engine::Sprite::Create(sheet.get(), {20.0f * i, 0, 20, 10 + 10.0f * i}, {0.5f, 0.5f}, 100));
            refs.emplace_back(sprites.back().get());
        }
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
        canvas->AddComponent<Engine::Canvas>();
        container = Engine::SceneObject::Create("Decor", canvas->GetTransform(), true, true);
        // A fixed seed makes the random places, sizes and speeds the same on each run.
        Framework::Utils::RandomHelper::SetSeed(11);
    }
    void TearDown() override {
        // The canvas goes first because the images below it show the sprites, then the sprites,
        // which were created on the sheet, and the sheet last.
        Engine::DestroyImmediate(canvas);
        refs.clear();
        sprites.clear();
        sheet.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<Engine::Texture2D> sheet;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::vector<Engine::Ref<Engine::Sprite>> refs;
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* container = nullptr;
    const Engine::Rect rect{-640, -360, 1280, 720};
};

TEST_F(MainMenuDecorTest, FifteenDecorsFromTheirRangesMadeOnce) {
    MainMenuDecor decor;
    ASSERT_TRUE(decor.Generate(container->GetRectTransform(), rect, refs));
    // The repeated call must also return true, yet leave 15 children and not 30.
    ASSERT_TRUE(decor.Generate(container->GetRectTransform(), rect, refs));  // once per menu
    ASSERT_EQ(container->GetTransform()->ChildCount(), 15u);
    ASSERT_EQ(decor.Decors().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        Engine::RectTransform* rt = decor.Decors()[i].Get();
        ASSERT_NE(rt, nullptr);
        EXPECT_EQ(rt->GetSceneObject()->Name(), "decor");
        const Engine::Vector3 p = rt->Position();
        EXPECT_GE(p.x, -640.0f);
        EXPECT_LT(p.x, 640.0f);
        EXPECT_GE(p.y, -360.0f);
        EXPECT_LT(p.y, 360.0f);
        const float s = rt->LocalScale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LT(s, 1.0f);
        const auto& params = decor.Params()[i];
        // Casting to int and back changes nothing for a whole number, so this fails if the speed
        // were drawn from a continuous range.
        EXPECT_EQ(params.fallSpeed, static_cast<float>(static_cast<int>(params.fallSpeed)));
        EXPECT_GE(params.fallSpeed, 40.0f);
        EXPECT_LE(params.fallSpeed, 99.0f);
        EXPECT_GE(params.rotation, -60.0f);
        EXPECT_LE(params.rotation, 59.0f);
        auto* image = rt->GetSceneObject()->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        const Engine::Sprite* sprite = image->GetSprite();
        ASSERT_NE(sprite, nullptr);
        // Native size: the sprite's pixels at 100 per unit are canvas units.
        EXPECT_FLOAT_EQ(rt->GetRect().height, sprite->GetRect().height);
    }
}

TEST_F(MainMenuDecorTest, ADecorBelowTheBottomComesBackAtTheTopAtItsOwnSpeed) {
    MainMenuDecor decor;
    ASSERT_TRUE(decor.Generate(container->GetRectTransform(), rect, refs));
    Engine::RectTransform* rt = decor.Decors()[0].Get();
    decor.Params()[0] = {60.0f, 30.0f};
    // The start is -432 + 3 = -429. A fall of 60 * 0.1 = 6 gives -435, past the limit of -432, so
    // the image lands on +432 and the next update takes it to 426.
    rt->SetPosition({10.0f, -0.6f * 720.0f + 3.0f, 0.0f});
    const float turn = rt->LocalEulerAngles().z;
    decor.Update(0.1f);  // 6 units down: below -0.6 h
    EXPECT_FLOAT_EQ(rt->Position().y, 0.6f * 720.0f);
    EXPECT_FLOAT_EQ(rt->Position().x, 10.0f);
    // Adding 360 before the remainder copes with an angle that passes through zero: from 358 to 1
    // the difference is -357, which becomes 3. The expected turn is 30 * 0.1 = 3 degrees.
    EXPECT_NEAR(std::fmod(rt->LocalEulerAngles().z - turn + 360.0f, 360.0f), 3.0f, 1e-3f);
    decor.Update(0.1f);
    EXPECT_FLOAT_EQ(rt->Position().y, 0.6f * 720.0f - 6.0f);
    EXPECT_FLOAT_EQ(decor.Params()[0].fallSpeed, 60.0f);
}

// An overlay canvas has its origin at the screen's lower-left, and a scaled
// canvas has fewer world units per canvas unit: both only move and scale the
// ranges, the fall and the wrap.
TEST_F(MainMenuDecorTest, AnOffCentreScaledCanvasKeepsTheDecorOverItself) {
    MainMenuDecor decor;
    const Engine::Vector2 centre{640.0f, 360.0f};
    const float scale = 0.5f;
    ASSERT_TRUE(decor.Generate(container->GetRectTransform(), rect, refs, centre, scale));
    for (const auto& ref : decor.Decors()) {
        const Engine::Vector3 p = ref->Position();
        // Half of 1280 at scale 0.5 is 320 world units, and half of 720 is 180, both measured from
        // the given centre.
        EXPECT_GE(p.x, centre.x - 320.0f);
        EXPECT_LT(p.x, centre.x + 320.0f);
        EXPECT_GE(p.y, centre.y - 180.0f);
        EXPECT_LT(p.y, centre.y + 180.0f);
    }
    Engine::RectTransform* rt = decor.Decors()[0].Get();
    decor.Params()[0] = {60.0f, 0.0f};
    // The lower limit is 360 - 216 = 144 and the image starts at 146. It falls 60 * 0.5 * 0.1 = 3
    // to 143, so it reappears at 360 + 216 = 576 and is at 573 one update later.
    rt->SetPosition({700.0f, centre.y - 0.6f * 720.0f * scale + 2.0f, 0.0f});
    decor.Update(0.1f);  // 3 world units down: below the bottom
    EXPECT_FLOAT_EQ(rt->Position().y, centre.y + 0.6f * 720.0f * scale);
    decor.Update(0.1f);
    EXPECT_FLOAT_EQ(rt->Position().y, centre.y + 0.6f * 720.0f * scale - 3.0f);
    EXPECT_FLOAT_EQ(decor.Params()[0].fallSpeed, 60.0f);
}

TEST_F(MainMenuDecorTest, NoSpritesMakeNoDecorAndSaySoOnce) {
    MainMenuDecor decor;
    const std::vector<Engine::Ref<Engine::Sprite>> none;
    EXPECT_FALSE(decor.Generate(container->GetRectTransform(), rect, none));
    // The second failure must add no second warning, and Update must cope with empty vectors.
    EXPECT_FALSE(decor.Generate(container->GetRectTransform(), rect, none));
    decor.Update(0.1f);
    EXPECT_EQ(container->GetTransform()->ChildCount(), 0u);
    // The text has to match the tag that MainMenuDecor.cpp logs with, or the count would be zero.
    EXPECT_EQ(log.CountTagged("[MainMenu] "), 1u);
}

}  // namespace
}  // namespace Shell
