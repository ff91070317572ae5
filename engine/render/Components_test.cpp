// Scenes of sprite, mesh and mask components seen by cameras, drawn by the
// frame's render stage on the headless context and read back.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"

namespace Engine {
namespace {

constexpr int kW = Testing::DrawingFixture::kScreenWidth;
constexpr int kH = Testing::DrawingFixture::kScreenHeight;
using Px = std::array<int, 4>;

// Gives the tests a white one-unit sprite and helpers that build a camera, sprites and pixel reads
// on one scale. A sprite's scale is therefore its size in pixels, its colour is exactly the tint
// it is given, and At takes the same coordinates as the positions of objects in the plane z = 0.
class RenderComponentsTest : public Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal failure in the base SetUp returns to this function without ending it, so the
        // test has to stop here itself before it creates a texture.
        if (HasFatalFailure()) return;
        white = std::make_unique<Texture2D>(4, 4);
        std::vector<Color32> px(16, Color32{255, 255, 255, 255});
        white->SetPixels32(px);
        // Four texels at 4 pixels per unit make one unit, and the pivot at (2, 2) is the middle,
        // so a sprite spreads evenly around its position.
        square = Sprite::Create(white.get(), {0, 0, 4, 4}, {2, 2}, 4.0f);  // one unit
    }
    void TearDown() override {
        // The sprite was made from the texture's raw pointer, so it goes first, and both go before
        // the base fixture is torn down.
        square.reset();
        white.reset();
        DrawingFixture::TearDown();
    }

    // Orthographic, one unit per pixel, looking at the origin from z = -10.
    Camera* MakeCamera(const char* tag = "MainCamera") {
        SceneObject* o = SceneObject::Create("Camera");
        o->SetTag(tag);
        o->GetTransform()->SetPosition({0, 0, -10});
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographic(true);
        // The size is half the view height, so kH units fill kH pixels, which gives the one-to-one
        // scale At depends on.
        c->SetOrthographicSize(kH / 2.0f);
        return c;
    }

    SpriteRenderer* MakeSprite(Vector3 pos, float scale, Color color, const char* layer = "Default", int order = 0) {
        SceneObject* o = SceneObject::Create("Sprite");
        o->GetTransform()->SetPosition(pos);
        o->GetTransform()->SetLocalScale({scale, scale, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(square.get());
        r->SetColor(color);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }

    // World units from the screen's centre.
    static Px At(float x, float y) {
        return PixelAt(static_cast<int>(x + kW / 2.0f), static_cast<int>(y + kH / 2.0f));
    }

    std::unique_ptr<Texture2D> white;
    std::unique_ptr<Sprite> square;
};

void ExpectNear(const Px& got, const Px& want, const char* what) {
    // A difference of 2 out of 255 leaves room for rounding when blended colours are stored in 8
    // bits.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
}

// The red sprite has by far the lower order yet must cover the green one in the same place, which
// shows that the sorting layer is compared before the order. The orders also lie beyond the signed
// 16-bit range.
TEST_F(RenderComponentsTest, SpritesInLayersAndOrdersUnderAnOrthographicCamera) {
    MakeCamera();
    MakeSprite({-16, 0, 0}, 8, Color::Red(), "Food", -42768);
    MakeSprite({-16, 0, 0}, 8, Color::Green(), "Glow", 40000);
    MakeSprite({8, 0, 0}, 8, Color::Blue(), "Default", 3);
    MakeSprite({10, 0, 0}, 8, Color(1, 1, 0, 0.5f), "Default", 4);
    Step();
    ExpectNear(At(-16, 0), {255, 0, 0, 255}, "food band over glow band");
    ExpectNear(At(5, 0), {0, 0, 255, 255}, "blue alone");
    // Blue spans x from 4 to 12 and yellow from 6 to 14, so both cover x = 10. Half of (255, 255,
    // 0) plus half of (0, 0, 255) gives about 128 in each colour channel, while x = 5 shows blue
    // alone.
    ExpectNear(At(10, 0), {128, 128, 128, 255}, "half yellow over blue");
    ExpectNear(At(20, 20), {0, 0, 0, 255}, "background");
}

TEST_F(RenderComponentsTest, DisabledAndInactiveRenderersAreNotDrawnButKeepTheirBounds) {
    MakeCamera();
    SpriteRenderer* off = MakeSprite({-10, 0, 0}, 6, Color::Red());
    off->SetEnabled(false);
    SpriteRenderer* hidden = MakeSprite({10, 0, 0}, 6, Color::Red());
    hidden->GetSceneObject()->SetActive(false);
    SpriteRenderer* none = MakeSprite({0, 10, 0}, 6, Color::Red());
    none->SetSprite(nullptr);
    Step();
    ExpectNear(At(-10, 0), {0, 0, 0, 255}, "disabled");
    ExpectNear(At(10, 0), {0, 0, 0, 255}, "inactive");
    // Bounds follow from the transform and the sprite, not from being drawn: -10 - 6 / 2 = -13.
    // Without a sprite they shrink to a point at the object's position.
    EXPECT_EQ(off->GetBounds().min(), Vector3(-13, -3, 0));
    EXPECT_EQ(hidden->GetBounds().max(), Vector3(13, 3, 0));
    EXPECT_EQ(none->GetBounds().center, Vector3(0, 10, 0));
    EXPECT_EQ(none->GetBounds().size(), Vector3(0, 0, 0));
}

// The mask covers x from -16 to 0, and both sprites cover -12 to 12. At x = -8 the blue sprite,
// later in order, would hide the green one if the mask did not reject it; at x = 8 the green one
// has to be cut away and blue remains.
TEST_F(RenderComponentsTest, SpriteMaskComponentMasksInsideAndOutside) {
    MakeCamera();
    SceneObject* m = SceneObject::Create("Mask");
    m->GetTransform()->SetPosition({-8, 0, 0});
    m->GetTransform()->SetLocalScale({16, 16, 1});
    m->AddComponent<SpriteMask>()->SetSprite(square.get());
    SpriteRenderer* inside = MakeSprite({0, 0, 0}, 24, Color::Green());
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = MakeSprite({0, 0, 0}, 24, Color::Blue(), "Default", 1);
    outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Step();
    ExpectNear(At(-8, 0), {0, 255, 0, 255}, "inside");
    ExpectNear(At(8, 0), {0, 0, 255, 255}, "outside");
}

TEST_F(RenderComponentsTest, MasksWorkInACameraTargetingARenderTexture) {
    // 32 pixels for 64 units: two units a pixel. The screen stays black.
    RenderTexture rt(32, 32, "target");
    Camera* cam = MakeCamera();
    cam->SetTargetTexture(&rt);
    cam->SetBackgroundColor(Color::White());
    SceneObject* m = SceneObject::Create("Mask");
    m->GetTransform()->SetPosition({-8, 0, 0});
    m->GetTransform()->SetLocalScale({16, 16, 1});
    m->AddComponent<SpriteMask>()->SetSprite(square.get());
    SpriteRenderer* inside = MakeSprite({0, 0, 0}, 24, Color::Green());
    inside->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = MakeSprite({0, 0, 0}, 24, Color::Blue(), "Default", 1);
    outside->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Step(2);
    const auto rtAt = [&rt](float x, float y) {
        std::vector<std::uint8_t> rgba;
        // World units run from -32 to 32, so adding 32 and halving gives the texel: (-8, 0) reads
        // texel (12, 16), and (-25, 25) reads (3, 28), well clear of the sprites.
        EXPECT_TRUE(Graphics::ReadPixels(&rt, static_cast<int>((x + 32.0f) / 2.0f),
                                         static_cast<int>((y + 32.0f) / 2.0f), 1, 1, rgba));
        return Px{rgba[0], rgba[1], rgba[2], rgba[3]};
    };
    ExpectNear(rtAt(-8, 0), {0, 255, 0, 255}, "inside the mask");
    ExpectNear(rtAt(8, 0), {0, 0, 255, 255}, "outside the mask");
    ExpectNear(rtAt(-25, 25), {255, 255, 255, 255}, "the camera's clear colour");
    ExpectNear(At(0, 0), {0, 0, 0, 255}, "nothing on the screen");
    // The texture is a local that ends with this test while the camera stays in the scene, so the
    // camera lets go of it first.
    cam->SetTargetTexture(nullptr);
}

TEST_F(RenderComponentsTest, MeshRendererDrawsItsFiltersMeshWithVertexColours) {
    MakeCamera();
    Mesh mesh("tri");
    const std::vector<Vector3> v = {{-20, -20, 0}, {0, 20, 0}, {20, -20, 0}};
    const std::vector<Color> c = {Color::Green(), Color::Green(), Color::Green()};
    const std::vector<int> t = {0, 1, 2};
    mesh.SetVertices(v);
    mesh.SetColors(c);
    mesh.SetTriangles(t);
    SceneObject* o = SceneObject::Create("Mesh");
    o->AddComponent<MeshFilter>()->SetSharedMesh(&mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    // The vertices span -20 to 20 on both axes, and the object has no scale or offset, so the
    // bounds are 40 by 40 and flat in z.
    EXPECT_EQ(r->GetBounds().size(), Vector3(40, 40, 0));
    Step();
    // At y = -10 the triangle reaches 15 units to either side of the middle; at y = 18 it reaches
    // just 1, so x = -18 is outside there.
    ExpectNear(At(0, -10), {0, 255, 0, 255}, "inside the triangle");
    ExpectNear(At(-18, 18), {0, 0, 0, 255}, "outside");
    // The mesh lives on this function's stack, so the object whose filter refers to it is
    // destroyed before the mesh goes out of scope.
    DestroyImmediate(o);
}

TEST_F(RenderComponentsTest, CullingMaskAndTheMainCamera) {
    Camera* cam = MakeCamera();
    Camera* other = MakeCamera("Untagged");
    other->SetDepth(-1.0f);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), cam);
    // The disabled camera is registered but not counted, so the lists depend on the enabled state
    // at the moment of the call.
    EXPECT_EQ(Camera::AllCamerasCount(), 1);
    other->SetEnabled(true);
    EXPECT_EQ(Camera::AllCameras().front(), other);  // lower depth first
    other->SetEnabled(false);
    // Clears bit 9 and leaves the other 31 set, so a sprite on layer 9 is the one thing this
    // camera skips.
    cam->SetCullingMask(~(1 << 9));
    SpriteRenderer* preview = MakeSprite({0, 0, 0}, 8, Color::Red());
    preview->GetSceneObject()->SetLayer(9);
    Step();
    ExpectNear(At(0, 0), {0, 0, 0, 255}, "layer 9 culled by the mask");
    cam->GetSceneObject()->SetActive(false);
    // Deactivating the object is enough, with the component itself still enabled; the other camera
    // is disabled and carries a different tag, so no candidate remains.
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Passes come from cameras, so a scene without one must issue no draw call at all, and repeated
// steps must still run through and leave the screen black.
TEST_F(RenderComponentsTest, NoCameraDrawsBlackAndTheFrameGoesOn) {
    MakeSprite({0, 0, 0}, 8, Color::Red());
    Step(3);
    ExpectNear(At(0, 0), {0, 0, 0, 255}, "nothing drawn");
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 0);
}

TEST_F(RenderComponentsTest, PerspectiveCameraAndProjectionOverride) {
    Camera* cam = MakeCamera();
    cam->SetOrthographic(false);
    cam->SetFieldOfView(90.0f);
    // At 90 degrees the half height of the view equals the distance, so from 32 units away the
    // plane z = 0 again shows one unit per pixel and At stays valid.
    cam->GetTransform()->SetPosition({0, 0, -32});
    MakeSprite({20, 20, 0}, 4, Color::Red());
    Step();
    ExpectNear(At(20, 20), {255, 0, 0, 255}, "perspective mapping");
    const Vector3 s = cam->WorldToScreenPoint({20, 20, 0});
    // The point is 20 pixels right of the centre at 32, hence 52; its depth is the 32 units
    // between camera and sprite.
    EXPECT_NEAR(s.x, 52.0f, 1e-3f);
    EXPECT_NEAR(s.z, 32.0f, 1e-3f);
    // A set projection is used until reset.
    const Matrix4x4 ortho = Render::CameraView::OrthographicProjection(8.0f, 1.0f, 0.3f, 1000.0f);
    cam->SetProjectionMatrix(ortho);
    EXPECT_EQ(cam->ProjectionMatrix(), ortho);
    // The override has size 8 and aspect 1, so the left edge of the screen is x = -8. The field of
    // view of 90 degrees would have put it at -32, which shows that conversions use the set matrix
    // as well as drawing.
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 32}).x, -8.0f, 1e-3f);
    cam->ResetProjectionMatrix();
    EXPECT_NE(cam->ProjectionMatrix(), ortho);
}

// The 200 sprites stand in five rows of 40 and use five sorting orders, but share one texture and
// material, so they should merge into a single draw call. Two triangles for each quad make 400.
TEST_F(RenderComponentsTest, AWarmFrameAllocatesNothingAndBatchesOneAtlas) {
    MakeCamera();
    for (int i = 0; i < 200; ++i) {
        MakeSprite({static_cast<float>(i % 40) - 20.0f, static_cast<float>(i / 40) * 4.0f - 10.0f, 0}, 2,
                   Color::White(), "Default", i % 5);
    }
    // The first frames let the reused buffers grow to the size this scene needs; the count starts
    // after that.
    Step(3);
    Testing::AllocationScope scope;
    Graphics::RenderFrame();
    EXPECT_EQ(scope.Allocations(), 0u);
    // The first measurement covers rendering alone; restarting the count then measures a full
    // step, so a failure tells which of the two allocated.
    scope.Restart();
    Step();
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(Graphics::LastFrameStats().drawCalls, 1);
    EXPECT_EQ(Graphics::LastFrameStats().triangles, 400);
}

}  // namespace
}  // namespace Engine
