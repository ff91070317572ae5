// Food read back from a headless frame: variants with their glows, a glow of a
// late band that stays below an early band's item, and an eaten food that
// ends its flight at the eater's mouth.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "content/food/FoodContent.h"
#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

constexpr int kTarget = 256;
constexpr float kHalf = 50.0f;  // world units from the centre to each edge
constexpr int kTile = 8;
// Sheet tiles: the six variants, remains, trace, then the glow.
const Engine::Color32 kColours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},     {0, 0, 255, 255},
                                    {255, 0, 255, 255}, {0, 255, 255, 255},   {255, 255, 0, 255},
                                    {128, 64, 0, 255},  {64, 128, 128, 255},  {255, 255, 255, 255}};
constexpr int kTiles = 9;
constexpr int kGlowTile = 8;

class FoodDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        if (HasFatalFailure()) return;
        Framework::Utils::RandomHelper::SetSeed(8);
        sheet = std::make_unique<Engine::Texture2D>(kTile * kTiles, kTile);
        sheet->SetFilterMode(Engine::FilterMode::Point);
        for (int t = 0; t < kTiles; ++t) {
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) sheet->SetPixel(t * kTile + x, y, kColours[t]);
            }
            sprites.push_back(Engine::Sprite::Create(sheet.get(), Engine::Rect(static_cast<float>(t * kTile), 0, kTile, kTile),
                                                     {kTile / 2.0f, kTile / 2.0f}, 1.0f));
        }
        sheet->Apply();
        Testing::FillSmallConfig(config, 6);
        for (int i = 0; i < 6; ++i) {
            config.foodConfig.sprites[static_cast<std::size_t>(i)].sprite = Engine::Ref<Engine::Sprite>(sprites[static_cast<std::size_t>(i)].get());
        }
        config.remainsConfig.sprites[0].sprite = Engine::Ref<Engine::Sprite>(sprites[6].get());
        config.traceConfig.sprites[0].sprite = Engine::Ref<Engine::Sprite>(sprites[7].get());
        config.Initialize();

        glowMaterial = std::make_unique<Engine::Material>(Content::FoodGlowShader);
        viewTemplate = Content::BuildFoodViewTemplate(sprites[kGlowTile].get(), glowMaterial.get());
        objects = Content::CreateFoodSystem(nullptr, viewTemplate);
        foods = objects.controller;
        foods->Initialize(&foodConfig, &config);
        area.rect = Engine::Rect(-kHalf, -kHalf, 2 * kHalf, 2 * kHalf);
        foods->SetVisibleArea(&area);

        target = std::make_unique<Engine::RenderTexture>(kTarget, kTarget, "food");
        Engine::SceneObject* o = Engine::SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        camera = o->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHalf);
        camera->SetTargetTexture(target.get());
        camera->SetBackgroundColor(Engine::Color::Black());
    }
    void TearDown() override {
        if (camera != nullptr) camera->SetTargetTexture(nullptr);
        if (foods != nullptr) foods->CleanUp();
        if (objects.root != nullptr) Engine::DestroyImmediate(objects.root);
        if (viewTemplate != nullptr) Engine::DestroyImmediate(viewTemplate);
        glowMaterial.reset();
        sprites.clear();
        sheet.reset();
        target.reset();
        DrawingFixture::TearDown();
    }

    // One food step, then one drawn frame.
    void Frame(float dt = 1.0f / 60.0f) {
        foods->UpdateFoods(dt, true, nullptr);
        Step(1);
    }
    std::array<int, 3> At(float x, float y) {
        const int px = static_cast<int>((x / kHalf + 1.0f) * 0.5f * kTarget);
        const int py = static_cast<int>((y / kHalf + 1.0f) * 0.5f * kTarget);
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Engine::Graphics::ReadPixels(target.get(), px, py, 1, 1, rgba));
        if (rgba.size() < 3) return {-1, -1, -1};
        return {rgba[0], rgba[1], rgba[2]};
    }
    EatTargetBase* Add(int variant, float x, float y) {
        return foods->AddCustomFood(20.0f, 1.0f, {x, y}, 0.0f, variant, FoodType::Food, nullptr, false);
    }

    EatablesConfig config;
    FoodConfig foodConfig;
    Testing::FixedArea area;
    std::unique_ptr<Engine::Texture2D> sheet;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::unique_ptr<Engine::Material> glowMaterial;
    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* viewTemplate = nullptr;
    Content::FoodSystemObjects objects;
    EatTargetsController* foods = nullptr;
};

TEST_F(FoodDrawingTest, VariantsDrawInTheirColoursWithGlowsAroundThemInFewDrawCalls) {
    Add(0, -30, 20);
    Add(1, 0, 20);
    Add(2, 30, 20);
    Frame();
    Frame();
    struct Probe {
        float x, y;
        std::array<int, 3> expected;
    };
    const Probe items[] = {{-30, 20, {255, 0, 0}}, {0, 20, {0, 255, 0}}, {30, 20, {0, 0, 255}}};
    for (const Probe& p : items) EXPECT_EQ(At(p.x, p.y), p.expected) << p.x;
    // Just outside each item (half-width 10) its glow (about 33 wide, alpha 0.5) adds grey.
    for (float x : {-30.0f, 0.0f, 30.0f}) {
        const std::array<int, 3> glow = At(x, 20 + 13);
        EXPECT_GT(glow[0], 60) << x;
        EXPECT_NEAR(glow[0], glow[1], 2) << x;
        EXPECT_NEAR(glow[1], glow[2], 2) << x;
    }
    EXPECT_EQ(At(0, -40), (std::array<int, 3>{0, 0, 0}));
    // One atlas texture: a batch for the items and one for the glows, not one per food.
    EXPECT_LE(Engine::Graphics::LastFrameStats().drawCalls, 3);
}

TEST_F(FoodDrawingTest, AGlowOfALateBandStaysBelowAnItemOfAnEarlyBand) {
    EatTargetBase* early = Add(0, 0, -25);
    EatTargetBase* late = Add(5, 14, -25);
    // On one layer the late glow (its item's order - 10000) would sort above the early item.
    ASSERT_GT(late->SortingOrder() - 10000, early->SortingOrder());
    Frame();
    Frame();
    // x = 0: inside the early item, outside the late item, inside the late item's glow.
    EXPECT_EQ(At(0, -25), (std::array<int, 3>{255, 0, 0}));
    EXPECT_GT(At(-14, -25)[1], 60);  // the early item's own glow, outside it
    EXPECT_EQ(At(18, -25), (std::array<int, 3>{255, 255, 0}));
}

TEST_F(FoodDrawingTest, AnEatenFoodEndsItsFlightAtTheMovingEatersMouth) {
    config.foodConfig.eatenScale = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    config.foodConfig.eatenAlpha = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    config.foodConfig.hasLights = false;
    EatTargetBase* f = Add(1, -30, -20);
    Frame();
    EXPECT_EQ(At(-30, -20), (std::array<int, 3>{0, 255, 0}));
    Testing::MovablePoint head;
    head.position = {20, 10};
    head.radius = 10.0f;
    f->Eat(nullptr, &head);
    for (int i = 0; i < 4; ++i) Frame(0.05f);
    head.position = {25, 20};  // the eater moves on mid-flight
    for (int i = 0; i < 5; ++i) Frame(0.05f);  // 0.45 s of 0.5: 1 % of the way left
    ASSERT_TRUE(f->alive);
    EXPECT_EQ(At(25 + 9, 20), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(At(-30, -20), (std::array<int, 3>{0, 0, 0}));
    Frame(0.1f);
    EXPECT_EQ(foods->FoodsCount(), 0);
    EXPECT_EQ(At(25 + 9, 20), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace Gameplay
