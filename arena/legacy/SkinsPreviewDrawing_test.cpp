// Headless read-back of a skins-menu frame: the older snake drawn by
// SnakeRenderer as a textured mesh and as sprites, the preview lists copied
// into a UI graphic, and the warm frame's allocations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "arena/legacy/Snake.h"
#include "arena/legacy/SnakeMesh.h"
#include "arena/legacy/SnakeRenderer.h"
#include "arena/data/GameplayConstants.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/ViewTestSupport.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"
#include "framework/view/CameraEx.h"

namespace Arena {
namespace {

using Engine::Color32;

// A UI preview: its mesh is whatever the preview builder last built.
class PreviewGraphic : public Engine::Graphic {
    SA_COMPONENT(PreviewGraphic, "Tests.Legacy.PreviewGraphic", Engine::Graphic)

public:
    const Engine::Texture* texture = nullptr;
    bool filled = false;
    const Engine::Texture* MainTexture() const override { return texture; }

protected:
    // Copies the lists SnakeMesh shares between its instances, so the graphic shows whichever body
    // was built last. The copy happens when the graphic is rebuilt, not when the body is.
    void OnPopulateMesh(Engine::VertexHelper& vh) override {
        vh.Clear();
        filled = SnakeMesh::FillVertexHelperWithBodyInfo(vh);
    }
};

// Draws menu previews into a small target whose pixels match world units one to one, so a test can
// ask for the colour at a world position. MakePreview builds a snake, MenuFrame lays it out and
// draws it between PreRender and postRender, and Step presents the frame that At then reads.
class SkinsPreviewDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 96;
    static constexpr float kSpacing = 6.25f;  // link length scale 0.25 x the swap distance 25
    static constexpr int kPoints = 35;

    // The size is set in the constructor so that it is in place when SetUp calls the base fixture.
    SkinsPreviewDrawingTest() {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }

    void SetUp() override {
        Framework::View::CameraEx::ReInitStatic();
        DrawingFixture::SetUp();
        // When the base set-up has failed, nothing below may run, as it relies on a working
        // engine.
        if (HasFatalFailure()) return;
        skin = std::make_unique<Testing::TestSkin>();
        Paint();
        skin->def->_useFullLengthGradient = false;
        constants.MIN_SNAKE_PART_SIZE = 16.0f;  // a menu scale of 0: size 16, a repeat every 32 units
        cameraObject = Engine::SceneObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // Half the height above and half below the centre: 96 world units on 96 pixels, the
        // one-to-one scale that At depends on.
        camera->SetOrthographicSize(kHeight / 2.0f);
        camera->SetBackgroundColor(Engine::Color::Black());
        rendererObject = Engine::SceneObject::Create("SnakeRenderer");
        renderer = rendererObject->AddComponent<SnakeRenderer>();
    }
    void TearDown() override {
        // The snakes go first, while the skin, textures and sprites they refer to are still alive.
        for (Engine::SceneObject* o : objects) Engine::DestroyImmediate(o);
        Engine::DestroyImmediate(rendererObject);
        Engine::DestroyImmediate(cameraObject);
        sprites.clear();
        textures.clear();
        skin.reset();
        // Materials are cached per texture in static state, so the caches are reset once the
        // textures are gone; the next test must not find entries for them.
        SnakeRender::InitStatic();
        SnakeMesh::InitStatic();
        DrawingFixture::TearDown();
    }

    // Body: white with a black marker in its first 4 columns; head blue.
    void Paint() {
        Engine::Texture2D& t = *skin->sheet;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 128; ++x) {
                Color32 c{0, 255, 0, 255};
                // Only the lower 32 rows carry the skin: columns 0 to 3 black, 4 to 63 white and
                // 64 to 127 blue. The upper rows stay green, a colour that would show up if the
                // wrong area were sampled.
                if (y < 32) c = x < 4 ? Color32{0, 0, 0, 255} : x < 64 ? Color32{255, 255, 255, 255} : Color32{0, 0, 255, 255};
                t.SetPixel(x, y, c);
            }
        }
        // Point filtering keeps the marker's edges sharp, so its colour does not blend into the
        // white beside it.
        t.SetFilterMode(Engine::FilterMode::Point);
        t.Apply();
    }

    // One preview as the skins menu makes it.
    Snake& MakePreview(Shell::SkinDef* def) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Preview");
        objects.push_back(o);
        Snake* s = o->AddComponent<Snake>();
        // The test's own constants replace the ones Awake picked up, and must do so before
        // makeWithLength reads sizes and distances from them.
        s->UseConstants(constants);
        // The pooled skin passes to the snake, which returns it to the pool when it is disposed
        // of.
        RuntimeSnakeSkin* runtime = RuntimeSnakeSkin::pool().Get();
        runtime->skinDef = Engine::Ref<Shell::SkinDef>(def);
        // The skin has to be set before makeWithLength, which chooses the material from it.
        s->Initialize(0.0f, runtime);
        s->makeWithLength(0.0f, kPoints, 0.0f, 0.0f, 0.0f, false, true, 0.25f);
        s->growSpeed = 1.0f;
        return *s;
    }

    // The menu's frame: bend (here: straighten) the body, size, regenerate, draw.
    void MenuFrame(Snake& s, bool asMesh, float headX = 100.0f, float headY = 0.0f) {
        // No simulation runs here: the points are laid by hand in a straight line to the left of
        // the head, 6.25 units apart.
        for (int i = 0; i < s.NumBodyPoints(); ++i) {
            SnakePoint& p = *s.Body()[static_cast<std::size_t>(i)];
            p.posX = headX - kSpacing * static_cast<float>(i);
            p.posY = headY;
            p.SetHeadAngle(0.0f);
        }
        // The size comes first because GenerateRenderPoints derives both its spacing and the radii
        // from it.
        s.calcSizeSkinMenu(0.0f);
        s.GenerateRenderPoints();
        // SnakeUpdate would normally refresh the head's rotation; the menu does not call it, so it
        // is done here.
        if (const Shell::SkinDef* def = s.SkinDefinition()) def->GetHeadRotation(s.headVisualRotation);
        if (asMesh) {
            renderer->RenderAsMesh(s, nullptr, false);
        } else {
            renderer->RenderAsSimple(s, nullptr, false);
        }
    }

    std::array<int, 4> Pixel(int px, int py) { return PixelAt(px, py); }
    std::array<int, 4> At(float x, float y) {
        // The world's origin is the centre of the target: (0, 0) reads pixel (128, 48) and (102,
        // 0) reads pixel (230, 48).
        return Pixel(static_cast<int>(std::floor(x + kWidth / 2.0f)), static_cast<int>(std::floor(y + kHeight / 2.0f)));
    }

    // Centres of dark runs along the row y (world), from x0 to x1.
    std::vector<float> DarkRuns(float y, float x0, float x1) {
        std::vector<float> centres;
        float start = -1.0f;
        for (float x = x0; x <= x1; x += 1.0f) {
            // Black needs both red and blue to be low: white fails on both and the blue head on
            // blue. The background is black too, so the scanned stretch must lie on the body.
            const bool dark = At(x, y)[0] < 60 && At(x, y)[2] < 60;
            if (dark && start < 0.0f) start = x;
            if (!dark && start >= 0.0f) {
                centres.push_back(0.5f * (start + x - 1.0f));
                start = -1.0f;
            }
        }
        return centres;
    }

    static void ExpectSpacing(const std::vector<float>& runs, float spacing, const char* what) {
        // Three runs are the fewest that give two gaps to compare.
        ASSERT_GE(runs.size(), 3u) << what;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            // The runs are ordered from left to right, so each difference is negative and is
            // compared with the negated spacing.
            EXPECT_NEAR(runs[i - 1] - runs[i] + 0.0f, -spacing, 1.5f) << what << " run " << i;
        }
    }

    // Makes a one-colour sprite object to be copied by the renderer. At one pixel per unit, an 8 x
    // 8 texture covers 8 x 8 units about its centre. The fixture keeps the texture and sprite
    // alive for as long as the objects use them.
    Engine::SceneObject* SpriteTemplate(Color32 colour, int w, int h) {
        textures.push_back(std::make_unique<Engine::Texture2D>(w, h, Engine::TextureFormat::RGBA32, "solid"));
        Engine::Texture2D& t = *textures.back();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) t.SetPixel(x, y, colour);
        }
        t.SetFilterMode(Engine::FilterMode::Point);
        t.Apply();
        sprites.push_back(Engine::Sprite::Create(&t, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                                 {w / 2.0f, h / 2.0f}, 1.0f));
        Engine::SceneObject* o = Engine::SceneObject::Create("SpriteTemplate");
        o->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprites.back().get());
        // Inactive, so the template itself is not drawn; only its copies are.
        o->SetActive(false);
        objects.push_back(o);
        return o;
    }

    Game::Scripts::Data::GameplayConstants constants;
    std::unique_ptr<Testing::TestSkin> skin;
    std::vector<std::unique_ptr<Engine::Texture2D>> textures;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    std::vector<Engine::SceneObject*> objects;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* rendererObject = nullptr;
    SnakeRenderer* renderer = nullptr;
};

TEST_F(SkinsPreviewDrawingTest, ATexturedSkinRepeatsItsMarkerEverySizeTimesItsAspect) {
    Snake& s = MakePreview(skin->def.get());
    renderer->PreRender();
    MenuFrame(s, true);
    renderer->postRender();
    Step();
    // A menu scale of 0 must give the minimum size, on which the 32-unit repeat below rests.
    ASSERT_FLOAT_EQ(s.Size(), 16.0f);
    ASSERT_TRUE(s.MeshRendererComponent()->IsEnabled());
    // The marker starts each repeat: every 16 x 64 / 32 = 32 units back from the head.
    const std::vector<float> runs = DarkRuns(0.0f, 100.0f - 0.9f * 34.0f * kSpacing + 4.0f, 100.0f - 10.0f);
    ExpectSpacing(runs, 32.0f, "mesh");
    // The scan runs towards the head, so the last run is the one nearest to it, expected at 100 -
    // 32 = 68.
    EXPECT_NEAR(runs.back(), 100.0f - 32.0f, 2.0f);
    // The head sprite (blue) sits on the head.
    const std::array<int, 4> head = At(102.0f, 0.0f);
    EXPECT_LT(head[0], 30);
    EXPECT_GT(head[2], 200);
}

TEST_F(SkinsPreviewDrawingTest, AnUntexturedSkinDrawsItsHeadPartOverTheOthersAndTheEyesOverBoth) {
    Shell::SkinDef plain;
    // Without a texture the snake is drawn as coloured sprites, red and green in turn, instead of
    // as a mesh.
    plain.textured = false;
    plain.colors = {Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}};
    plain.OnInit();
    renderer->snakePartTemplate = Engine::Ref<Engine::SceneObject>(SpriteTemplate({255, 255, 255, 255}, 8, 8));
    renderer->eyesTemplate = Engine::Ref<Engine::SceneObject>(SpriteTemplate({0, 0, 255, 255}, 2, 8));
    Snake& s = MakePreview(&plain);
    // makeWithLength has already switched the mesh renderer off for this skin.
    EXPECT_FALSE(s.MeshRendererComponent()->IsEnabled());
    for (int frame = 0; frame < 3; ++frame) {  // recycled sprites keep the layering
        renderer->PreRender();
        MenuFrame(s, false);
        renderer->postRender();
        Step();
        // 2.4 units between points: the head's square covers 92 to 108 and point 1's covers 89.6
        // to 105.6, so both lie under x = 94.
        const float interval = 16.0f * 0.15f;
        // Squares of 16: at x = 94 the head's and point 1's overlap, and the head's (red) wins.
        const std::array<int, 4> overlap = At(94.0f, 3.0f);
        // Strong red with almost no green means that the head's square is on top.
        EXPECT_GT(overlap[0], 200) << "frame " << frame;
        EXPECT_LT(overlap[1], 40) << "frame " << frame;
        // The eyes (blue, size tall, a quarter as wide) lie over both.
        const std::array<int, 4> eyes = At(100.0f, 0.0f);
        EXPECT_GT(eyes[2], 200) << "frame " << frame;
        EXPECT_LT(eyes[0], 40) << "frame " << frame;
        // Further back the second colour shows.
        const std::array<int, 4> body = At(100.0f - 10.0f * interval, 0.0f);
        EXPECT_GT(body[0] + body[1], 150) << "frame " << frame;
        // The counts hold in each of the three frames, so PreRender takes the sprites back instead
        // of letting them pile up.
        EXPECT_EQ(renderer->UsedEyes().size(), 1u);
        EXPECT_EQ(renderer->UsedParts().size(), static_cast<std::size_t>(s.numRenderPoints()));
    }
}

TEST_F(SkinsPreviewDrawingTest, TheListsCopiedIntoAUIGraphicRepeatTheMarkerAtTheSameSpacing) {
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    objects.push_back(canvasObject);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    Engine::SceneObject* graphicObject = Engine::SceneObject::Create("Preview", canvasObject->GetTransform(), true, true);
    auto* graphic = graphicObject->AddComponent<PreviewGraphic>();
    // The graphic's origin is put at the centre of the target, so At reads the same coordinates
    // for UI as for the world.
    PlaceLowerLeft(*graphicObject->GetRectTransform(), {kWidth / 2.0f, kHeight / 2.0f}, {1.0f, 1.0f});
    Engine::Texture* texture = nullptr;
    Engine::Texture* alpha = nullptr;
    // The same texture and material lookup as a mesh snake uses, so any difference would come from
    // the copied lists.
    SnakeRender::ExtractTexturesFromSprite(skin->def->SkinTexture(), texture, alpha);
    graphic->SetMaterial(SnakeRender::GetMaterialForTexture(nullptr, texture, alpha));
    graphic->texture = texture;

    // A UI preview fills render points itself and builds through the shared lists.
    std::vector<SnakeRenderPoint> points(40);
    // 40 points 4 units apart run from x = 100 to -56, so the scan from -50 to 90 stays on the
    // body.
    for (int i = 0; i < 40; ++i) points[static_cast<std::size_t>(i)].pos = {100.0f - 4.0f * static_cast<float>(i), 0.0f};
    SnakeMesh mesh;
    SnakeMesh::InputData in;
    in.skin = skin->def.get();
    in.renderPoints = &points;
    in.numRenderPoints = 40;
    in.size = 16.0f;
    in.radius = 8.0f;
    mesh.GenerateMesh(in, false, 0.0f);
    // Marked dirty only after GenerateMesh, so the rebuild during Step copies the lists just
    // filled.
    graphic->SetVerticesDirty();
    Step();
    ASSERT_TRUE(graphic->filled);
    ExpectSpacing(DarkRuns(0.0f, -50.0f, 90.0f), 32.0f, "UI copy");
}

TEST_F(SkinsPreviewDrawingTest, AWarmMenuFrameAndAWarmUIRebuildAllocateNothing) {
    std::vector<Snake*> previews;
    for (int i = 0; i < 3; ++i) previews.push_back(&MakePreview(skin->def.get()));
    auto Frame = [&] {
        renderer->PreRender();
        for (std::size_t i = 0; i < previews.size(); ++i) {
            // Three previews at heights -30, 0 and 30, each 16 thick, do not touch each other.
            MenuFrame(*previews[i], true, 100.0f, -30.0f + 30.0f * static_cast<float>(i));
        }
        renderer->postRender();
    };
    // A long body of 411 points makes the lists grow to a large size during the warm-up.
    std::vector<SnakeRenderPoint> points(411);
    for (int i = 0; i < 411; ++i) points[static_cast<std::size_t>(i)].pos = {-0.5f * static_cast<float>(i), 0.0f};
    SnakeMesh ui;
    SnakeMesh::InputData in;
    in.skin = skin->def.get();
    in.renderPoints = &points;
    in.numRenderPoints = 411;
    in.size = 16.0f;
    in.radius = 8.0f;
    Engine::VertexHelper helper;
    auto Rebuild = [&] {
        ui.GenerateMesh(in, false, 0.0f);
        helper.Clear();
        SnakeMesh::FillVertexHelperWithBodyInfo(helper);
    };
    // The first rounds let lists, pools and caches reach their working size; only later rounds can
    // be free of allocations.
    for (int warm = 0; warm < 3; ++warm) {
        Frame();
        Rebuild();
        Step();
    }
    const std::uint32_t objectsBefore = Engine::Object::LiveCount();
    // The scope opens after the warm-up and its count is read before the last Step, so just the
    // menu frame and the UI rebuild are measured.
    Engine::Testing::AllocationScope scope;
    Frame();
    Rebuild();
    EXPECT_EQ(scope.Allocations(), 0u);
    // No engine object may be created either, as that could happen without showing in the body's
    // lists.
    EXPECT_EQ(Engine::Object::LiveCount(), objectsBefore);
    Step();
}

}  // namespace
}  // namespace Arena
