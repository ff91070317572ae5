// An emoji popup read back from a headless frame: it pops up over the head
// of the snake that said it, through the main camera onto the HUD canvas.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "arena/world/WorldTestDoubles.h"
#include "content/emoji/EmojiContent.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/pooling/PoolManager.h"
#include "gameplay/emoji/Emoji.h"

namespace Gameplay {
namespace {

constexpr int kScreen = Engine::Testing::DrawingFixture::kScreenWidth;  // 64 x 64: the popup covers a quarter
// Half the height of the camera's view: world -50 .. 50 spans the screen, and the square screen
// makes the width match.
constexpr float kHalf = 50.0f;

class EmojiDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void Register(Engine::Runtime& runtime) override {
        DrawingFixture::Register(runtime);
        Framework::ObjectPooling::PoolManager::RegisterStartupHooks(runtime);
    }
    void BeforeEngine() override {
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked
        // here. TearDown then meets null objects, hence its checks.
        if (HasFatalFailure()) return;
        picture = std::make_unique<Engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) picture->SetPixel(x, y, Engine::Color32{255, 220, 0, 255});
        }
        picture->Apply();
        sprite = Engine::Sprite::Create(picture.get(), Engine::Rect(0, 0, 8, 8), {4, 4}, 100.0f);
        // The sprite is set directly, so the test needs no atlas and no BindSprites call.
        item.previewSprite = Engine::Ref<Engine::Sprite>(sprite.get());

        Engine::SceneObject* o = Engine::SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = o->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHalf);
        camera->SetBackgroundColor(Engine::Color::Black());
        cameraObject = o;

        pools = Engine::SceneObject::Create("Pools");
        pools->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        hud = Engine::SceneObject::Create("Hud", nullptr, true, true);
        hud->AddComponent<Engine::Canvas>();
        popupTemplate = Content::BuildEmojiPopupTemplate();
        auto* spawnerObject = Engine::SceneObject::Create("Spawner", hud->GetTransform(), false, true);
        spawner = spawnerObject->AddComponent<EmojiSpawner>();
        spawner->emojiPopupTemplate = Engine::Ref<Engine::SceneObject>(popupTemplate);
        // The spawner is created inactive and switched on only once its template is set; OnEnable
        // then subscribes it to the signal.
        spawnerObject->SetActive(true);
        Step();
    }
    void TearDown() override {
        // The popups hang under the spawner inside the HUD, so they go before the sprite and the
        // texture they draw.
        if (hud != nullptr) Engine::DestroyImmediate(hud);
        if (pools != nullptr) Engine::DestroyImmediate(pools);
        if (popupTemplate != nullptr) Engine::DestroyImmediate(popupTemplate);
        if (cameraObject != nullptr) Engine::DestroyImmediate(cameraObject);
        // The sprite was made from the picture's texture, so it is released first.
        sprite.reset();
        picture.reset();
        DrawingFixture::TearDown();
    }
    // The screen pixel under a world point.
    static std::array<int, 4> Under(float x, float y) {
        // Maps -50 .. 50 to 0 .. 64, with y growing upwards: (25, -25) gives ((0.5 + 1) * 0.5 *
        // 64, (-0.5 + 1) * 0.5 * 64) = (48, 16). A coordinate of 50 would give 64, one past the
        // last pixel.
        return PixelAt(static_cast<int>((x / kHalf + 1.0f) * 0.5f * kScreen),
                       static_cast<int>((y / kHalf + 1.0f) * 0.5f * kScreen));
    }

    std::unique_ptr<Engine::Texture2D> picture;
    std::unique_ptr<Engine::Sprite> sprite;
    EmojiData::Item item;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::SceneObject* pools = nullptr;
    Engine::SceneObject* hud = nullptr;
    Engine::SceneObject* popupTemplate = nullptr;
    EmojiSpawner* spawner = nullptr;
};

// Stays in view whatever its position, since a popup ends at its first step once InView is false.
class SeenSnake : public Arena::Testing::FakeSnake {
public:
    bool InView() const override { return true; }
};

TEST_F(EmojiDrawingTest, APopupShowsOverTheHeadOfItsSnake) {
    SeenSnake snake;
    // Seen at screen pixel (48, 16): the 64-unit picture spans x 16 .. 80, y -16 .. 48.
    snake.SetBody({{25.0f, -25.0f, false}});
    SpawnHudEmojiSignal::Get().Fire(&item, &snake);
    ASSERT_EQ(spawner->ActivePopups().size(), 1u);
    // The steps must also end before 1.6 s on the clip, when the picture begins to rise and fade.
    Step(20);  // past the pop: full size
    const std::array<int, 4> head = Under(25.0f, -25.0f);
    // The picture's colour is 255, 220, 0; the limits leave some room for blending and rounding.
    EXPECT_GT(head[0], 200) << "over the head";
    EXPECT_GT(head[1], 180) << "over the head";
    EXPECT_LT(head[2], 60) << "over the head";
    // Column 8 lies left of the picture's 16 .. 80 and row 56 above its -16 .. 48, so only the
    // black background should show.
    const std::array<int, 4> away = Under(-37.5f, 37.5f);  // pixel (8, 56)
    EXPECT_LT(away[0] + away[1] + away[2], 30) << "elsewhere";
}

}  // namespace
}  // namespace Gameplay
