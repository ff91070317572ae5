// Canvases drawn by the frame on the headless context and read back: overlay
// placement and scale, canvas-group alpha, camera canvases, sibling order,
// sprite images, what makes a graphic rebuild, and warm frames that allocate
// nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

// Each test builds a small scene through the fixture's helpers, calls Step to run whole frames,
// then reads single pixels back and compares them with colours worked out by hand. Pixel
// coordinates start at the bottom-left, as the canvas positions do, so with a scale factor of 1 a
// position in canvas units is also a pixel. Changes made between two Steps show up only in the
// pixels read after the second one. Rebuilds are counted by a mesh modifier placed next to the
// image, and allocations by a scope opened after warm-up frames. The last test needs no canvas and
// checks the mesh builder by itself.
constexpr int kW = Testing::DrawingFixture::kScreenWidth;
constexpr int kH = Testing::DrawingFixture::kScreenHeight;
using Px = std::array<int, 4>;

// Counts rebuilds: the canvas runs mesh modifiers after every build.
class CountingModifier : public Behaviour, public IMeshModifier {
    SA_COMPONENT(CountingModifier, "Tests.CountingModifier", Behaviour, IMeshModifier)

public:
    CountingModifier() = default;
    CountingModifier(const CountingModifier&) = default;
    void ModifyMesh(VertexHelper& vh) override {
        // Counted before the tint check, so a modifier that leaves the mesh alone still records
        // the build.
        ++builds;
        if (!tint) return;
        UIVertex v;
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            // Vertices are copied out, changed and written back. Only the colour is replaced, so
            // position and uvs survive the round trip.
            vh.PopulateUIVertex(v, i);
            v.color = {0, 0, 255, 255};
            vh.SetUIVertex(v, i);
        }
    }
    int builds = 0;
    // A plain field: setting it tells the graphic nothing, so a test must also call
    // SetVerticesDirty to see the effect.
    bool tint = false;
};

// Owns the texture and sprite behind RingSprite. Scene objects come back as raw pointers, and
// tests destroy them by hand only where a later loop pass or a local asset depends on it.
class CanvasTest : public Testing::DrawingFixture {
protected:
    void TearDown() override {
        // The sprite was cut from the texture, so it goes first, and both go before the base
        // fixture is torn down.
        sprite.reset();
        texture.reset();
        DrawingFixture::TearDown();
    }

    Canvas* MakeCanvas(RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        Canvas* c = o->AddComponent<Canvas>();
        // Set before the first Step, so no frame is drawn in another mode.
        c->renderMode = mode;
        return c;
    }

    // Anchored at the parent's lower-left, pivot lower-left: pos and size in canvas units.
    Image* MakeImage(Component* parent, Vector2 pos, Vector2 size, Color color) {
        SceneObject* o = SceneObject::Create("Image", parent->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), pos, size);
        Image* img = o->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }

    Camera* MakeCamera(bool orthographic) {
        SceneObject* o = SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        // Ten units in front of the z = 0 plane, looking along +z: a canvas at plane distance 5
        // lands at z = -5, nearer than anything at z = 0.
        o->GetTransform()->SetPosition({0, 0, -10});
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographic(orthographic);
        // The orthographic size is half the view height, so the full view is kH units high and one
        // world unit covers one pixel.
        c->SetOrthographicSize(kH / 2.0f);
        // Blue 0.2 reads back as 0.2 x 255 = 51, which tells the camera's background apart from
        // the black seen in overlay tests.
        c->SetBackgroundColor(Color(0, 0, 0.2f, 1));
        return c;
    }

    static Px At(int x, int y) { return PixelAt(x, y); }

    // 4x4 texels: a one-texel red ring around a green centre, point-sampled.
    Sprite* RingSprite(float pixelsPerUnit) {
        // The fixture keeps ownership: the returned sprite is valid until TearDown or the next
        // call, which replaces both objects.
        texture = std::make_unique<Texture2D>(4, 4);
        texture->SetFilterMode(FilterMode::Point);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool ring = x == 0 || y == 0 || x == 3 || y == 3;
                texture->SetPixel(x, y, ring ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
            }
        }
        // The last argument is the border, one texel on each side, matching the red ring. Sliced
        // images keep that ring at a fixed width.
        sprite = Sprite::Create(texture.get(), {0, 0, 4, 4}, {2, 2}, pixelsPerUnit, {1, 1, 1, 1});
        return sprite.get();
    }

    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Sprite> sprite;
};

void ExpectNear(const Px& got, const Px& want, const char* what) {
    // Blending rounds to whole channel values (half of 255 is 127.5), so each channel may be off
    // by 2.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
}

const Px kBlack{0, 0, 0, 255};
const Px kRed{255, 0, 0, 255};
const Px kGreen{0, 255, 0, 255};

TEST_F(CanvasTest, OverlayImageCoversItsPixelRectScaledByTheScaleFactor) {
    struct Case {
        float scale;
        int x0, y0, x1, y1;  // covered pixels, inclusive-exclusive
    };
    // At scale 2 the position (8, 16) becomes pixel (16, 32) and the size 20 x 10 becomes 40 x 20,
    // so the far edges are 16 + 40 = 56 and 32 + 20 = 52.
    for (const Case& k : {Case{1, 8, 16, 28, 26}, Case{2, 16, 32, 56, 52}}) {
        SCOPED_TRACE(k.scale);
        Canvas* canvas = MakeCanvas();
        canvas->scaleFactor = k.scale;
        MakeImage(canvas, {8, 16}, {20, 10}, Color::Red());
        Step();
        const RectTransform* root = canvas->GetSceneObject()->GetRectTransform();
        // The root rect is measured in canvas units, so it shrinks as the scale grows, and rect
        // size times scale stays the screen size.
        EXPECT_EQ(root->GetRect().size(), Vector2(kW / k.scale, kH / k.scale));
        ExpectNear(At(k.x0, k.y0), kRed, "lower-left pixel");
        // The far edges are exclusive: x1 - 1 is the last covered pixel and x1 the first one
        // outside.
        ExpectNear(At(k.x1 - 1, k.y1 - 1), kRed, "upper-right pixel");
        ExpectNear(At(k.x0 - 1, k.y0), kBlack, "left of it");
        ExpectNear(At(k.x1, k.y1 - 1), kBlack, "right of it");
        ExpectNear(At(k.x0, k.y1), kBlack, "above it");
        ExpectNear(At(k.x0, k.y0 - 1), kBlack, "below it");
        // Leaves the next pass with only its own canvas on the screen.
        DestroyImmediate(canvas->GetSceneObject());
    }
}

TEST_F(CanvasTest, CanvasGroupAlphasMultiplyDownTheTree) {
    Canvas* canvas = MakeCanvas();
    SceneObject* group = SceneObject::Create("Group", canvas->GetTransform(), true, true);
    // Anchors at both corners and a zero size delta make the group's rect equal to the canvas's,
    // so the children's positions are still measured from the canvas's lower-left.
    group->GetRectTransform()->SetAnchorMin({0, 0});
    group->GetRectTransform()->SetAnchorMax({1, 1});
    group->GetRectTransform()->SetSizeDelta({0, 0});
    CanvasGroup* outer = group->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    MakeImage(group->GetRectTransform(), {0, 0}, {16, 16}, Color::White());
    // Three factors meet here: its own colour alpha, its own group and the outer group. 0.5 x 0.5
    // x 0.5 = 0.125 of white over black gives about 32.
    Image* inner = MakeImage(group->GetRectTransform(), {32, 0}, {16, 16}, Color(1, 1, 1, 0.5f));
    inner->GetSceneObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Step();
    ExpectNear(At(8, 8), {128, 128, 128, 255}, "white at half alpha");
    ExpectNear(At(40, 8), {32, 32, 32, 255}, "colour alpha 0.5 x 0.5 x 0.5");
    outer->alpha = 0.0f;
    Step();
    ExpectNear(At(8, 8), kBlack, "a transparent group hides its children");
    outer->alpha = 1.0f;
    outer->SetEnabled(false);
    Step();
    ExpectNear(At(8, 8), {255, 255, 255, 255}, "a disabled group does not count");
}

TEST_F(CanvasTest, CameraCanvasFillsItsCameraViewAtThePlaneDistance) {
    // Both projections must give the same pixels, because the canvas is fitted to the camera's
    // view at the plane distance, whatever that view's world size is there.
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera(ortho);
        Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera);
        canvas->worldCamera = Ref<Camera>(cam);
        canvas->planeDistance = 5.0f;
        MakeImage(canvas, {16, 0}, {32, 16}, Color::Green());
        Step();
        const Transform* t = canvas->GetTransform();
        // Camera at z = -10 plus a plane distance of 5.
        EXPECT_NEAR(t->Position().z, -5.0f, 1e-4f);
        // The image covers x 16 to 47 and y 0 to 15, so these two samples are its opposite corners
        // and the next two lie one pixel outside.
        ExpectNear(At(16, 0), kGreen, "image lower-left");
        ExpectNear(At(47, 15), kGreen, "image upper-right");
        ExpectNear(At(15, 8), {0, 0, 51, 255}, "camera background beside it");
        ExpectNear(At(32, 16), {0, 0, 51, 255}, "camera background above it");
        // Its camera gone, the canvas falls back to the overlay.
        cam->SetEnabled(false);
        Step();
        ExpectNear(At(16, 0), kGreen, "overlay fallback");
        // The canvas has to go before the next pass: without its camera it draws as an overlay and
        // would paint the same pixels green over the perspective result.
        DestroyImmediate(canvas->GetSceneObject());
        DestroyImmediate(cam->GetSceneObject());
    }
}

TEST_F(CanvasTest, CameraCanvasSortsWithSpritesByLayerAndOrder) {
    Camera* cam = MakeCamera(true);
    Canvas* canvas = MakeCanvas(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = Ref<Camera>(cam);
    // By distance alone the canvas would cover the sprite, so a red pixel proves that the sorting
    // order is compared before depth.
    canvas->planeDistance = 5.0f;  // nearer than the sprite at z = 0
    MakeImage(canvas, {0, 0}, {64, 64}, Color::Green());
    auto white = std::make_unique<Texture2D>(1, 1);
    white->SetPixel(0, 0, {255, 255, 255, 255});
    // One texel at 1/16 pixels per unit is 16 units wide, which is 16 pixels here. Centred on
    // pixel 32 it spans 24 to 40, leaving (2, 2) to the canvas.
    auto square = Sprite::Create(white.get(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / 16.0f);
    SceneObject* so = SceneObject::Create("Sprite");
    auto* r = so->AddComponent<SpriteRenderer>();
    r->SetSprite(square.get());
    r->SetColor(Color::Red());
    r->SetSortingOrder(1);
    Step();
    ExpectNear(At(32, 32), kRed, "the sprite's higher order wins");
    ExpectNear(At(2, 2), kGreen, "the canvas elsewhere");
    canvas->sortingOrder = 2;
    Step();
    ExpectNear(At(32, 32), kGreen, "now the canvas is on top");
    // The renderer uses the local sprite and texture, so its object is destroyed before they go
    // out of scope.
    DestroyImmediate(so);
}

TEST_F(CanvasTest, WorldCanvasDrawsInCameraPassesOnItsLayer) {
    Camera* cam = MakeCamera(true);
    Canvas* canvas = MakeCanvas(RenderMode::WorldSpace);
    RectTransform* root = canvas->GetSceneObject()->GetRectTransform();
    // A world canvas is not fitted to the screen, so the test sets its size itself: 20 units
    // around the centre pixel 32 reach from 22 up to 42.
    root->SetSizeDelta({20, 20});
    root->SetPosition({0, 0, 0});  // world units are pixels under this camera
    MakeImage(canvas, {0, 0}, {20, 20}, Color::Red());
    Step();
    ExpectNear(At(32, 32), kRed, "centre");
    ExpectNear(At(22, 22), kRed, "lower-left corner");
    ExpectNear(At(20, 20), {0, 0, 51, 255}, "outside");
    // Clears bit 5 and leaves the other layers visible. The image is moved to that layer along
    // with its canvas.
    cam->SetCullingMask(~(1 << 5));
    canvas->GetSceneObject()->SetLayerRecursively(5);
    Step();
    ExpectNear(At(32, 32), {0, 0, 51, 255}, "culled by layer");
}

TEST_F(CanvasTest, LaterSiblingDrawsOnTop) {
    Canvas* canvas = MakeCanvas();
    Image* first = MakeImage(canvas, {0, 0}, {32, 32}, Color::Red());
    MakeImage(canvas, {16, 16}, {32, 32}, Color::Green());
    Step();
    ExpectNear(At(24, 24), kGreen, "overlap: the later sibling");
    ExpectNear(At(8, 8), kRed, "the first elsewhere");
    // With two children, index 1 is the last place, and children are drawn in index order.
    first->GetTransform()->SetSiblingIndex(1);
    Step();
    ExpectNear(At(24, 24), kRed, "moved last, the first is on top");
}

TEST_F(CanvasTest, SpriteImageSimpleStretchesAndSlicedKeepsBorders) {
    // 20 pixels per unit: a one-texel border is 5 canvas units.
    Sprite* ring = RingSprite(20.0f);
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, {0, 0}, {40, 40}, Color::White());
    img->SetSprite(ring);
    struct Sample {
        int x;
        Px simple, sliced;
    };
    // Simple stretches each texel to 40 / 4 = 10 units: red below 10 and from 30 on. Sliced keeps
    // 5-unit borders: red below 5 and from 35 on. Only x = 7 and x = 33 tell the two apart.
    const Sample samples[] = {{2, kRed, kRed}, {7, kRed, kGreen}, {20, kGreen, kGreen}, {33, kRed, kGreen},
                              {37, kRed, kRed}};
    Step();
    for (const auto& s : samples) ExpectNear(At(s.x, 20), s.simple, "simple");
    img->SetImageType(Image::Type::Sliced);
    Step();
    for (const auto& s : samples) ExpectNear(At(s.x, 20), s.sliced, "sliced");
    ExpectNear(At(20, 2), kRed, "sliced bottom border");
    ExpectNear(At(20, 7), kGreen, "sliced centre above it");
    img->SetNativeSize();
    // Four texels at 5 canvas units each give 20.
    EXPECT_EQ(img->GetRectTransform().SizeDelta(), Vector2(20, 20));
}

TEST_F(CanvasTest, GraphicsRebuildOnlyWhenTheirLookOrSizeChanges) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, {0, 0}, {16, 16}, Color::Red());
    auto* counter = img->GetSceneObject()->AddComponent<CountingModifier>();
    // Several frames, so that a graphic rebuilt on every frame would show up as a count above 1.
    Step(3);
    EXPECT_EQ(counter->builds, 1);
    ExpectNear(At(8, 8), kRed, "first build");
    img->SetColor(Color::Red());
    img->GetRectTransform().SetAnchoredPosition({4, 0});
    Step(2);
    EXPECT_EQ(counter->builds, 1) << "same colour and a move keep the mesh";
    // The image now covers x 4 to 19, so pixel 19 is red only if the move was applied.
    ExpectNear(At(19, 8), kRed, "moved without a rebuild");
    img->SetColor(Color::Green());
    Step();
    EXPECT_EQ(counter->builds, 2);
    ExpectNear(At(8, 8), kGreen, "new colour");
    img->GetRectTransform().SetSizeDelta({20, 16});
    Step();
    EXPECT_EQ(counter->builds, 3) << "a new size rebuilds";
    counter->tint = true;
    img->SetVerticesDirty();
    Step();
    EXPECT_EQ(counter->builds, 4);
    ExpectNear(At(8, 8), {0, 0, 255, 255}, "the modifier's colours are drawn");
}

TEST_F(CanvasTest, WarmCanvasFramesAllocateNothing) {
    Camera* cam = MakeCamera(true);
    Canvas* overlay = MakeCanvas();
    Canvas* onCamera = MakeCanvas(RenderMode::ScreenSpaceCamera);
    onCamera->worldCamera = Ref<Camera>(cam);
    Sprite* ring = RingSprite(20.0f);
    std::vector<Image*> images;
    for (int i = 0; i < 20; ++i) {
        // Even images go to the overlay and odd ones to the camera canvas. Every third one is
        // given the sprite, so both canvases mix plain and textured images.
        images.push_back(MakeImage(i % 2 == 0 ? static_cast<Component*>(overlay) : onCamera,
                                   {static_cast<float>(i * 2), 0}, {10, 10}, Color::White()));
        if (i % 3 == 0) images.back()->SetSprite(ring);
    }
    overlay->GetSceneObject()->AddComponent<CanvasGroup>()->alpha = 0.7f;
    // The first frames may allocate while buffers grow, so counting starts after them.
    Step(3);
    Testing::AllocationScope scope;
    Step();
    EXPECT_EQ(scope.Allocations(), 0u) << "settled frame";
    // One image on each canvas is changed: a colour on the overlay, a size on the camera canvas.
    images[4]->SetColor(Color::Blue());
    images[5]->GetRectTransform().SetSizeDelta({12, 10});
    // Restarted after the setters, so only the frame that does the rebuilding is measured.
    scope.Restart();
    Step();
    EXPECT_EQ(scope.Allocations(), 0u) << "rebuilding a warm graphic";
}

TEST_F(CanvasTest, FindCanvasOfAndRootCanvasSkipDisabledCanvases) {
    Canvas* root = MakeCanvas();
    root->scaleFactor = 2.0f;
    SceneObject* mid = SceneObject::Create("Nested", root->GetTransform(), true, true);
    Canvas* nested = mid->AddComponent<Canvas>();
    Image* img = MakeImage(nested, {0, 0}, {4, 4}, Color::White());
    EXPECT_EQ(img->GetCanvas(), nested);
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(nested->RootCanvas(), root);
    // The nested canvas reports its root's scale.
    EXPECT_EQ(nested->AppliedScaleFactor(), 2.0f);
    nested->SetEnabled(false);
    // The search passes over the disabled canvas and goes on to the next one above it. With the
    // root disabled as well, none is left and the result is null.
    EXPECT_EQ(Canvas::FindCanvasOf(*img->GetSceneObject()), root);
    root->SetEnabled(false);
    EXPECT_EQ(img->GetCanvas(), nullptr);
    root->SetEnabled(true);
    root->scaleFactor = 0.0f;
    // A scale factor of zero is replaced by 1 when applied.
    EXPECT_EQ(root->AppliedScaleFactor(), 1.0f);
}

TEST(VertexHelperTest, QuadsAndVertexAccessCheckIndices) {
    VertexHelper vh;
    UIVertex q[4];
    for (int i = 0; i < 4; ++i) q[i].position = {static_cast<float>(i), 0, 0};
    vh.AddUIVertexQuad(q);
    EXPECT_EQ(vh.CurrentVertCount(), 4);
    ASSERT_EQ(vh.CurrentIndexCount(), 6);
    // The quad is split along its 0-2 diagonal into the triangles 0, 1, 2 and 2, 3, 0.
    const std::vector<int> want{0, 1, 2, 2, 3, 0};
    EXPECT_EQ(std::vector<int>(vh.Indices().begin(), vh.Indices().end()), want);
    // Four vertices make 0 to 3 the valid indices, so 4 is the first one past the end.
    EXPECT_THROW(vh.AddTriangle(0, 1, 4), ArgumentOutOfRangeError);
    UIVertex v;
    EXPECT_THROW(vh.PopulateUIVertex(v, 4), ArgumentOutOfRangeError);
    EXPECT_THROW(vh.SetUIVertex(v, -1), ArgumentOutOfRangeError);
    vh.Clear();
    EXPECT_EQ(vh.CurrentVertCount(), 0);
    EXPECT_EQ(vh.CurrentIndexCount(), 0);
}

}  // namespace
}  // namespace Engine
