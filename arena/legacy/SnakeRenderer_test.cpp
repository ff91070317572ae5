// The preview renderer's sprites: sorting orders and depths per part, boost
// lights, the shield on render point 8, the eyes, and recycling each frame.
#include "arena/legacy/SnakeRenderer.h"

#include <gtest/gtest.h>

#include "arena/legacy/Snake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "gameplay/food/FoodServices.h"
#include "shell/skins/SkinDef.h"

namespace Arena {
namespace {

// The skin is a member, so it outlives the snake that refers to it: TearDown destroys the snake
// first.
class SnakeRendererTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedEveryN = Gameplay::QualitySettings::drawBoostLightEveryNPart;
        // This setting is static and would leak into other tests, so TearDown puts the saved value
        // back.
        Gameplay::QualitySettings::drawBoostLightEveryNPart = 2;
        skin.textured = false;
        skin.OnInit();
        rendererObject = Engine::SceneObject::Create("Renderer");
        renderer = rendererObject->AddComponent<SnakeRenderer>();
        snakeObject = Engine::SceneObject::Create("Snake");
        // Three different offsets, none of them 0, so that a sprite placed in body units instead
        // of world units fails the position checks.
        snakeObject->GetTransform()->SetPosition({10.0f, 20.0f, 1.0f});
        snake = snakeObject->AddComponent<Snake>();
        RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
        runtime->skinDef = Engine::Ref<Shell::SkinDef>(&skin);
        snake->Initialize(0.0f, runtime);
    }
    void TearDown() override {
        Gameplay::QualitySettings::drawBoostLightEveryNPart = savedEveryN;
        Engine::DestroyImmediate(snakeObject);
        Engine::DestroyImmediate(rendererObject);
        EngineFixture::TearDown();
    }
    // A boosting, shielded snake with at least 9 render points.
    void Prepare(float shield) {
        snake->makeWithLength(shield, 20, 0.0f, 0.0f, 0.0f, false, true, 1.0f);
        snake->Accelerate();
        // The steps come before GenerateRenderPoints because the points are laid along the body as
        // it stands at that call. They also raise the speed factor that the boost lights depend
        // on.
        snake->SnakeFixedUpdate(0.02f, 0.0f);
        snake->SnakeFixedUpdate(0.02f, 0.0f);
        snake->GenerateRenderPoints();
        // The shield sits on index 8, so the count has to be above 8, not equal to it.
        ASSERT_GT(snake->numRenderPoints(), SnakeRenderer::ShieldPoint);
        ASSERT_GT(snake->SpeedFactor(), SnakeRenderer::MinBoostFactor);
    }

    int savedEveryN = 0;
    Shell::SkinDef skin;
    Engine::SceneObject* rendererObject = nullptr;
    SnakeRenderer* renderer = nullptr;
    Engine::SceneObject* snakeObject = nullptr;
    Snake* snake = nullptr;
};

TEST_F(SnakeRendererTest, SpritesTakeTheirOrdersDepthsAndArePooledPerFrame) {
    Prepare(2.0f);
    struct Case {
        bool player;
        int parts;
        int eyes;
    } cases[] = {{true, 5, 6}, {false, 10, 11}};
    // Both passes draw the same render points, so only the sorting orders differ; the eyes lie one
    // order above their parts.
    for (const Case& c : cases) {
        renderer->PreRender();
        renderer->RenderAsSimple(*snake, nullptr, c.player);
        const int n = snake->numRenderPoints();
        ASSERT_EQ(renderer->UsedParts().size(), static_cast<std::size_t>(n));
        // Emitted from the tail: the last item is render point 0, nearest the camera.
        const auto& head = renderer->UsedParts().back();
        EXPECT_EQ(head.sprite->SortingOrder(), c.parts);
        EXPECT_FLOAT_EQ(head.transform->Position().z, 1.0f - 5.0f);
        // Each point lies 0.01 deeper than the one before it. With 21 points the head is at 1 - 5
        // = -4 and the tail end at 1 + 0.2 - 5 = -3.8.
        EXPECT_FLOAT_EQ(renderer->UsedParts().front().transform->Position().z,
                        1.0f + static_cast<float>(n - 1) * 0.01f - 5.0f);
        EXPECT_FLOAT_EQ(head.transform->Position().x, 10.0f + snake->RenderPoints()[0].pos.x);
        ASSERT_EQ(renderer->UsedEyes().size(), 1u);
        EXPECT_EQ(renderer->UsedEyes()[0].sprite->SortingOrder(), c.eyes);
        // Points 0, 2, 4 ... carry a light, hence the rounding up: 9 points and 10 points both
        // give 5.
        EXPECT_EQ(renderer->UsedLights().size(), static_cast<std::size_t>((n + 1) / 2));  // every second point
        // The snake's 2 s shield is running, yet the sprite path draws none; the mesh path does.
        EXPECT_TRUE(renderer->UsedShields().empty());
    }
    // The next frame recycles: no new objects.
    const std::uint32_t live = Engine::Object::LiveCount();
    renderer->PreRender();
    EXPECT_TRUE(renderer->UsedParts().empty());
    renderer->RenderAsSimple(*snake, nullptr, false);
    EXPECT_EQ(Engine::Object::LiveCount(), live);
}

TEST_F(SnakeRendererTest, TheMeshPathAddsLightsAndTheShieldOnPointEight) {
    Prepare(2.0f);
    renderer->PreRender();
    renderer->RenderAsMesh(*snake, nullptr, false);
    ASSERT_EQ(renderer->UsedShields().size(), 1u);
    const auto& shield = renderer->UsedShields()[0];
    const SnakeRenderPoint& p8 = snake->RenderPoints()[SnakeRenderer::ShieldPoint];
    EXPECT_FLOAT_EQ(shield.transform->Position().x, 10.0f + p8.pos.x);
    EXPECT_FLOAT_EQ(shield.transform->Position().y, 20.0f + p8.pos.y);
    EXPECT_FALSE(renderer->UsedLights().empty());
    EXPECT_TRUE(renderer->UsedParts().empty());
    // Dead or unshielded: no shield and no lights.
    snake->Kill();
    // Without this call the sprites of the frame before would still be in the used lists and the
    // emptiness checks would fail.
    renderer->PreRender();
    renderer->RenderAsMesh(*snake, nullptr, false);
    EXPECT_TRUE(renderer->UsedShields().empty());
    EXPECT_TRUE(renderer->UsedLights().empty());
}

}  // namespace
}  // namespace Arena
