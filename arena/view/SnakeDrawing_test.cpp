// Headless read-back of drawn snakes through the body shader: the texture's
// repeat along the body, the shield's whitening, and the layering of back,
// strip, head and hat.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "arena/view/ViewTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "gameplay/food/FoodServices.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "framework/view/CameraEx.h"
#include "shell/challenges/HatChallenge.h"

namespace Arena {
namespace {

using Engine::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

// Draws snakes into a small render texture and reads single pixels back. One world unit covers one
// pixel and each part of the skin has its own flat colour, so a pixel's colour tells which layer
// is on top there. A test adds snakes, updates their views, steps the engine to draw, and only
// then samples pixels or counts draw calls.
class SnakeDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 96;
    void SetUp() override {
        Framework::View::CameraEx::ReInitStatic();
        DrawingFixture::SetUp();
        if (HasFatalFailure()) return;
        savedEveryN = Gameplay::QualitySettings::drawBoostLightEveryNPart;
        skin = std::make_unique<Testing::TestSkin>();
        Paint();
        skin->def->_useFullLengthGradient = false;
        skin->def->_hasBackTexture = true;
        // One world unit per pixel, centred on the origin.
        cameraObject = Engine::SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHeight / 2.0f);
        camera->SetBackgroundColor(Engine::Color::Black());
        target = std::make_unique<Engine::RenderTexture>(kWidth, kHeight, "snakes");
        camera->SetTargetTexture(target.get());
        this->camera = camera;
    }
    // The snakes go before the skin they draw with, and the camera lets go of the render texture
    // before that is freed.
    void TearDown() override {
        Gameplay::QualitySettings::drawBoostLightEveryNPart = savedEveryN;
        for (auto& s : snakes) Engine::DestroyImmediate(s.object);
        snakes.clear();
        camera->SetTargetTexture(nullptr);
        Engine::DestroyImmediate(cameraObject);
        target.reset();
        hatSprite.reset();
        skin.reset();
        SnakeRender::InitStatic();
        DrawingFixture::TearDown();
    }

    // Body: white with a black marker in its first 4 columns; head blue; back yellow; hat green.
    void Paint(Color32 body = kWhite) {
        Engine::Texture2D& t = *skin->sheet;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 128; ++x) {
                Color32 c = kGreen;
                // In the lower 32 rows columns 0 to 3 are black, 4 to 63 body, 64 to 95 blue and
                // 96 to 127 yellow; the rows above stay green. Pixel (80, 10) is blue.
                if (y < 32) c = x < 4 ? kBlack : x < 64 ? body : x < 96 ? kBlue : kYellow;
                t.SetPixel(x, y, c);
            }
        }
        // Point sampling keeps the colours unmixed at the borders between the parts, so plain
        // colours can be expected.
        t.SetFilterMode(Engine::FilterMode::Point);
        t.Apply();
        // A second call only repaints the sheet; the hat sprite cut from it stays.
        if (hatSprite) return;
        hatSprite = Engine::Sprite::Create(skin->sheet.get(), {0, 32, 32, 32}, {16, 16}, 1.0f);
    }

    Testing::ViewedSnake& Add(int points, Engine::Vector2 head, float shieldTime = 0.0f) {
        snakes.push_back(Testing::ViewedSnake::Make());
        snakes.back().LayOut(tuning, points, skin->def.get(), head, shieldTime);
        return snakes.back();
    }

    std::array<int, 4> Pixel(int px, int py) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Engine::Graphics::ReadPixels(target.get(), px, py, 1, 1, rgba));
        if (rgba.size() < 4) return {-1, -1, -1, -1};
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // The pixel under a world point.
    std::array<int, 4> At(float x, float y) {
        // The origin falls on pixel (128, 48), so (40, -5.5) reads pixel (168, 42). Rounding down
        // instead of cutting off keeps -0.5 outside the image, at -1, where a cast would give 0.
        return Pixel(static_cast<int>(std::floor(x + kWidth / 2.0f)), static_cast<int>(std::floor(y + kHeight / 2.0f)));
    }

    static void ExpectRgb(const std::array<int, 4>& px, int r, int g, int b, const char* what, int tol = 2) {
        EXPECT_NEAR(px[0], r, tol) << what;
        EXPECT_NEAR(px[1], g, tol) << what;
        EXPECT_NEAR(px[2], b, tol) << what;
    }

    Testing::TestTuning tuning;
    std::unique_ptr<Testing::TestSkin> skin;
    std::unique_ptr<Engine::Sprite> hatSprite;
    std::deque<Testing::ViewedSnake> snakes;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::RenderTexture> target;
    int savedEveryN = 0;
};

TEST_F(SnakeDrawingTest, TheMarkerRepeatsEverySizeTimesTheSpritesAspect) {
    skin->def->_hasBackTexture = false;
    Testing::ViewedSnake& s = Add(30, {120.0f, 0.0f});
    s.view->UpdateView(0.016f);
    Step();
    // Dark runs along the centre line, tail side of the head.
    std::vector<float> centres;
    int runStart = -1;
    // The scan stops at pixel 200, 48 short of the head's centre at 248: the blue head has a red
    // of 0 and would count as dark.
    for (int px = 0; px < 200; ++px) {
        const bool dark = Pixel(px, kHeight / 2)[0] < 60;
        if (dark && runStart < 0) runStart = px;
        if (!dark && runStart >= 0) {
            // px is the first light pixel, so the run ends at px - 1. Dark from 20 to 24 gives 0.5
            // * (20 + 25 - 1) = 22.
            centres.push_back(0.5f * static_cast<float>(runStart + px - 1));
            runStart = -1;
        }
    }
    // One repeat is as long as the snake's size times the tile's 64 by 32 aspect. A size of 40
    // gives 80 pixels between marker centres.
    const float period = s.snake->Size() * 64.0f / 32.0f;
    ASSERT_GE(centres.size(), 2u) << "period " << period;
    for (std::size_t i = 1; i < centres.size(); ++i) {
        EXPECT_NEAR(centres[i] - centres[i - 1], period, 2.5f) << i;
    }
}

TEST_F(SnakeDrawingTest, AShieldedRedBodyIsHalfwayToWhite) {
    Paint({255, 0, 0, 255});
    skin->def->_hasBackTexture = false;
    Testing::ViewedSnake& s = Add(12, {60.0f, 0.0f}, tuning.config.startupShieldTime);
    ASSERT_TRUE(s.snake->ShieldActive());
    s.view->UpdateView(0.0f);
    Step();
    // Between markers, well behind the head: the red texture pushed halfway to white.
    const float x = 60.0f - 2.0f * s.snake->Size() - 0.5f * s.snake->Size();
    // Halfway takes each channel c to c + (255 - c) / 2: red stays 255, and 0 becomes 127.5, which
    // the tolerance of 2 accepts rounded either way.
    ExpectRgb(At(x, 0.0f), 255, 128, 128, "shielded body");
}

TEST_F(SnakeDrawingTest, HeadCoversTheBodyTheHatSitsOverTheHeadAndTheBackUnderTheTail) {
    Shell::HatChallenge hat;
    hat.sprite = Engine::Ref<Engine::Sprite>(hatSprite.get());
    skin->def->hatParams.offset = {1.0f, 0.0f};
    skin->def->hatParams.scale = 0.5f;
    Testing::ViewedSnake& s = Add(10, {40.0f, 0.0f});
    s.snake->Skin()->hat = &hat;
    s.view->UpdateView(0.016f);
    Step();
    const float r = s.snake->Radius();
    // Read after the update, so the render points are those of the drawn frame; the last one is
    // the tail end.
    const DataStructures::RenderPoint& tail = *s.view->RenderPoints()[s.view->TotalNumRenderPoints() - 1];
    ExpectRgb(At(40.0f, -0.5f * r), 0, 0, 255, "head over the body");
    // The hat: one radius up (offset (1, 0) turned with the head's quarter turn), half a radius tall.
    ExpectRgb(At(40.0f, 0.75f * r), 0, 255, 0, "hat over the head");
    // Behind the tail end only the back shows; ahead of it the strip covers the back.
    ExpectRgb(At(tail.currentPos.x - 0.5f * r, 0.0f), 255, 255, 0, "back past the tail");
    const auto onStrip = At(tail.currentPos.x + 0.5f * r, 0.0f);
    EXPECT_TRUE((onStrip[0] > 200 && onStrip[1] > 200 && onStrip[2] > 200) || onStrip[2] < 60)
        << onStrip[0] << "," << onStrip[1] << "," << onStrip[2];
    // hat is a local and the snake lives until TearDown, so the pointer is cleared before it
    // dangles.
    s.snake->Skin()->hat = nullptr;
}

// Snakes of one skin batch: lights under every body in one draw, bodies in
// one, shields in one, so the count does not grow with the snakes.
TEST_F(SnakeDrawingTest, ThirtySnakesOfOneSkinDrawWithAsManyCallsAsOne) {
    Gameplay::QualitySettings::drawBoostLightEveryNPart = 2;
    // Replaces the snakes of the last call with count new ones and returns the draw calls of one
    // frame, so that two snake counts can be compared.
    auto drawCalls = [&](int count) {
        for (auto& s : snakes) Engine::DestroyImmediate(s.object);
        snakes.clear();
        for (int i = 0; i < count; ++i) {
            // Created inactive, so that all components and the shield reference are in place
            // before SetActive runs.
            Engine::SceneObject* o = Engine::SceneObject::Create("Snake", nullptr, false);
            Testing::ViewedSnake s;
            s.object = o;
            s.render = o->AddComponent<SnakeRender>();
            s.view = o->AddComponent<SnakeView>();
            s.snake = o->AddComponent<SnakeFast>();
            Engine::SceneObject* shield = Engine::SceneObject::Create("Shield", o->GetTransform());
            auto* sprite = shield->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite(skin->head.get());
            sprite->SetSortingLayerName("SnakeOver");
            s.view->shieldSprite = Engine::Ref<Engine::SpriteRenderer>(sprite);
            o->SetActive(true);
            snakes.push_back(s);
            // Each snake is set 7 left and 2.5 up from the one before. The head of number 29 is at
            // (-103, 32.5), still inside the view of 256 by 96 units.
            snakes.back().LayOut(tuning, 12, skin->def.get(),
                                 {100.0f - 7.0f * static_cast<float>(i), -40.0f + 2.5f * static_cast<float>(i)}, 2.0f);
            snakes.back().view->SetSortingOrder(i);
            snakes.back().snake->SetWeightScore(500.0f);  // weight to boost with
        }
        // 20 updates of 0.016 make 0.32 seconds of view time, well under the shield time of 2.0
        // given above, and only the Step after them draws.
        for (int f = 0; f < 20; ++f) {
            for (auto& s : snakes) {
                s.snake->Accelerate();
                s.view->UpdateView(0.016f);
            }
        }
        Step();
        return Engine::Render::FrameRenderer::Instance().FrameStats().drawCalls;
    };
    const int one = drawCalls(1);
    // Equal counts would prove little if the lights had no geometry, so their meshes are checked
    // in both runs.
    EXPECT_GT(snakes[0].LightsMesh().VertexCount(), 0);
    const int thirty = drawCalls(30);
    for (const auto& s : snakes) ASSERT_GT(s.LightsMesh().VertexCount(), 0);
    EXPECT_GE(one, 2);
    EXPECT_EQ(thirty, one);
    EXPECT_LE(thirty, 8);
}

}  // namespace
}  // namespace Arena
