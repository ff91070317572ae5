// Small scenes drawn headless through the frame renderer and read back: a few
// pixels each check order, colour, tint, masks, the body shader and cameras.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/HeadlessGraphics.h"

namespace Engine::Render {
namespace {

// Under OrthoPass the 64 by 64 view shows world -32 to 32 on both axes, so a world coordinate plus
// 32 is its pixel.
constexpr int kW = 64;
constexpr int kH = 64;

using Px = std::array<int, 4>;

// gtest builds a new fixture for each test, so the texture and sprite are fresh while the renderer
// is shared. Draws hold raw pointers to what a test creates, so those objects must live until
// EndPass has run.
class FrameRendererTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT returns from SetUp and gtest then skips the test body, so no test runs
        // with the sprite still null.
        ASSERT_NE(Testing::HeadlessDisplay(kW, kH, &error), nullptr) << error;
        SortingLayer::ResetToProjectLayers();
        white = std::make_unique<Texture2D>(4, 4);
        std::vector<Color32> px(16, Color32{255, 255, 255, 255});
        white->SetPixels32(px);
        // The pivot is in pixels and the scale is one pixel per unit, so the sprite spans -2 to 2
        // on both axes around its position. A test that scales it by 3 covers 6 units to each
        // side.
        whiteSprite = Sprite::Create(white.get(), {0, 0, 4, 4}, {2, 2}, 1.0f);
    }

    // An orthographic camera at z = -10 showing one unit per pixel, centred on the origin.
    static PassDesc OrthoPass(Color clear = Color::Black()) {
        PassDesc p;
        p.view.worldToCamera = CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
        // The half height of 32 at aspect 1 is what gives one unit per pixel. With the camera at z
        // = -10, the plane z = 0 lies at depth 10, well inside the clip range of 0.3 to 1000.
        p.view.projection = CameraView::OrthographicProjection(kH / 2.0f, 1.0f, 0.3f, 1000.0f);
        p.view.pixelRect = {0, 0, kW, kH};
        p.clearColor = clear;
        return p;
    }

    // The pixel covering world point (x, y) under OrthoPass.
    Px At(float x, float y) {
        std::vector<std::uint8_t> rgba;
        // The cast drops the fraction: x = -9.5 gives 22.5, hence pixel 22, whose centre is world
        // -9.5 again. A whole number such as 0 gives pixel 32, whose centre is world 0.5. Rows are
        // read from the bottom, so y needs no flip.
        const int px = static_cast<int>(x + kW / 2.0f);
        const int py = static_cast<int>(y + kH / 2.0f);
        EXPECT_TRUE(FrameRenderer::Instance().ReadScreenPixels(px, py, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // Builds a plain draw that covers the position plus and minus twice the scale when given the
    // white sprite. The sequence stays 0, so a test about creation order has to set it itself.
    static SpriteDraw Quad(const Sprite* s, Vector3 pos, float scale, Color color, int layer = 0, int order = 0) {
        SpriteDraw d;
        d.sprite = s;
        d.localToWorld = Matrix4x4::TRS(pos, Quaternion::Identity(), {scale, scale, 1.0f});
        d.color = color;
        d.sortingLayerId = layer;
        d.sortingOrder = order;
        return d;
    }

    FrameRenderer& fr = FrameRenderer::Instance();
    std::unique_ptr<Texture2D> white;
    std::unique_ptr<Sprite> whiteSprite;
};

// Allows 2 steps of 255 per channel for rounding in blending and interpolation. The label and
// channel number tell which of a test's several samples failed.
void ExpectNear(const Px& got, const Px& want, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
}

// No camera pass runs here, so the opaque black read back comes from BeginFrame's clear alone.
TEST_F(FrameRendererTest, NoPassLeavesTheFrameBlack) {
    fr.BeginFrame(kW, kH);
    fr.EndFrame();
    ExpectNear(At(0, 0), {0, 0, 0, 255}, "cleared frame");
}

// In each of the four pairs the sprite expected on top is submitted first. Drawing in submission
// order would cover it with the other one and fail the check. The quads are 12 units wide and
// their columns 12 apart, so the pairs touch but never overlap.
TEST_F(FrameRendererTest, SortsByLayerPositionThenOrderThenDepthThenCreation) {
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    const int glow = SortingLayer::NameToID("Glow");
    const int food = SortingLayer::NameToID("Food");
    const int background = SortingLayer::NameToID("Background");
    // Left column: a Food item below order 0 still covers a Glow item of a
    // higher order; Background lies under Default despite its larger id.
    fr.Submit(Quad(whiteSprite.get(), {-20, 0, 0}, 3, Color::Red(), food, -42768));
    // Order 5 against -42768 would put Glow on top if order counted before the layer's position.
    fr.Submit(Quad(whiteSprite.get(), {-20, 0, 0}, 3, Color::Green(), glow, 5));
    fr.Submit(Quad(whiteSprite.get(), {-8, 0, 0}, 3, Color::Red(), 0, 0));
    fr.Submit(Quad(whiteSprite.get(), {-8, 0, 0}, 3, Color::Blue(), background, 100));
    // Same layer and order: the nearer one (smaller depth) draws last.
    fr.Submit(Quad(whiteSprite.get(), {4, 0, -1}, 3, Color::Green(), 0, 1));
    // With the camera at z = -10 this one is at depth 15 and the green one at depth 9, so blue is
    // drawn first and green covers it.
    fr.Submit(Quad(whiteSprite.get(), {4, 0, 5}, 3, Color::Blue(), 0, 1));
    // Same everything: created later draws later.
    Sprite* s = whiteSprite.get();
    SpriteDraw a = Quad(s, {16, 0, 0}, 3, Color::Blue(), 0, 2);
    SpriteDraw b = Quad(s, {16, 0, 0}, 3, Color::Red(), 0, 2);
    // Everything else in the two keys is equal. Sequence 2 must draw after sequence 1 although it
    // is submitted first, which leaves blue on top.
    a.sequence = 2;
    b.sequence = 1;
    fr.Submit(a);
    fr.Submit(b);
    fr.EndPass();
    ExpectNear(At(-20, 0), {255, 0, 0, 255}, "food over glow");
    ExpectNear(At(-8, 0), {255, 0, 0, 255}, "default over background");
    ExpectNear(At(4, 0), {0, 255, 0, 255}, "nearer over farther");
    ExpectNear(At(16, 0), {0, 0, 255, 255}, "later sequence on top");
    fr.EndFrame();
}

// Covers the two sources of colour: the draw's own colour with alpha, and the material's _Color
// multiplied onto a white draw. The quads overlap between x = 4 and 8, and both samples lie
// outside that band.
TEST_F(FrameRendererTest, TintAndAlphaBlendPremultiplied) {
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass(Color::White()));
    fr.Submit(Quad(whiteSprite.get(), {0, 0, 0}, 4, Color(1.0f, 0.0f, 0.0f, 0.5f)));
    auto material = std::make_unique<Material>("Sprites/Default");
    material->SetColor("_Color", Color(0.0f, 0.0f, 1.0f, 1.0f));
    SpriteDraw tinted = Quad(whiteSprite.get(), {12, 0, 0}, 4, Color::White());
    // The draw keeps only a raw pointer, so the material's owner has to stay in scope until the
    // pass has ended.
    tinted.material = material.get();
    fr.Submit(tinted);
    fr.EndPass();
    // Half red over white.
    ExpectNear(At(0, 0), {255, 128, 128, 255}, "half red");
    // White sprite times white draw colour times blue _Color gives pure blue. For the half red
    // sample, premultiplied red (0.5, 0, 0) plus half of the white behind it gives (1, 0.5, 0.5),
    // or 255, 128, 128.
    ExpectNear(At(12, 0), {0, 0, 255, 255}, "material tint");
    fr.EndFrame();
}

TEST_F(FrameRendererTest, ThousandsOfSpritesOfOneAtlasAreOneDrawCall) {
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    for (int i = 0; i < 5000; ++i) {
        // Positions run from -30 to 29 and each quad reaches 2 units to either side, so all stay
        // within the view and none is culled. The seven sorting orders must not split the batch,
        // since texture and material are the same throughout.
        fr.Submit(Quad(whiteSprite.get(), {static_cast<float>(i % 60) - 30.0f, 0, 0}, 1, Color::White(), 0, i % 7));
    }
    fr.EndPass();
    EXPECT_EQ(fr.LastPassStats().drawCalls, 1);
    // Two triangles per quad times 5000 sprites; a lower count would mean that sprites were
    // dropped, not batched.
    EXPECT_EQ(fr.LastPassStats().triangles, 10000);
    fr.EndFrame();
}

TEST_F(FrameRendererTest, MeshDrawsVertexColoursInIndexOrder) {
    Mesh mesh("strip");
    // A red-to-blue quad, then a green one over its top edge: later indices cover earlier.
    const std::vector<Vector3> v = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0},
                                    {-10, 6, 0},   {-10, 14, 0}, {10, 14, 0}, {10, 6, 0}};
    std::vector<Color> c = {Color::Red(), Color::Red(), Color::Blue(), Color::Blue()};
    // Vertices 4 to 7 take the fill colour green and form the second quad. It overlaps the first
    // between y = 6 and 10, where the sample at y = 8 checks which of them wins.
    c.resize(8, Color::Green());
    const std::vector<int> t = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    mesh.SetVertices(v);
    mesh.SetColors(c);
    mesh.SetTriangles(t);
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    MeshDraw d;
    d.mesh = &mesh;
    fr.Submit(d);
    fr.EndPass();
    // Colour runs linearly from red at x = -10 to blue at x = 10. At -9.5 the blue share is 0.5 /
    // 20 = 0.025, or 6 of 255. The sample at 0.5 has 10.5 / 20 = 0.525, or 134 blue and 121 red.
    ExpectNear(At(-9.5f, 0), {249, 0, 6, 255}, "red side");
    ExpectNear(At(9.5f, 0), {6, 0, 249, 255}, "blue side");
    ExpectNear(At(0, 8), {0, 255, 0, 255}, "the later quad on top");
    ExpectNear(At(0.5f, 0), {121, 0, 134, 255}, "blend in the middle");
    ExpectNear(At(15, 0), {0, 0, 0, 255}, "outside");
    fr.EndFrame();
}

TEST_F(FrameRendererTest, MaskedSpritesShowInsideOrOutsideTheMask) {
    // A mask sprite whose right half is transparent: only its left half masks.
    Texture2D maskTex(2, 1);
    maskTex.SetPixel(0, 0, {255, 255, 255, 255});
    maskTex.SetPixel(1, 0, {255, 255, 255, 0});
    // Point filtering keeps the alpha step at the middle of the mask. Linear filtering would leave
    // an alpha of about 0.23 at the right-hand sample, above the default cutoff of 0.2, and that
    // pixel would count as masked.
    maskTex.SetFilterMode(FilterMode::Point);
    auto maskSprite = Sprite::Create(&maskTex, {0, 0, 2, 1}, {1, 0.5f}, 1.0f);

    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    MaskDraw m;
    m.sprite = maskSprite.get();
    // The 2 by 1 sprite grows to x -20 to 20 and y 5 to 15. Its opaque texel masks x from -20 to
    // 0.
    m.localToWorld = Matrix4x4::TRS({0, 10, 0}, Quaternion::Identity(), {20, 10, 1});
    fr.SubmitMask(m);
    SpriteDraw inside = Quad(whiteSprite.get(), {0, 10, 0}, 5, Color::Green());
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Both sprites cover the same square, and order 1 draws the red one last. Without a working
    // stencil test red would hide green at the left sample too.
    SpriteDraw outside = Quad(whiteSprite.get(), {0, 10, 0}, 5, Color::Red(), 0, 1);
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    fr.Submit(inside);
    fr.Submit(outside);
    fr.EndPass();
    ExpectNear(At(-5, 10), {0, 255, 0, 255}, "inside the mask: the inside sprite");
    ExpectNear(At(5, 10), {255, 0, 0, 255}, "outside the mask: the outside sprite");
    ExpectNear(At(0, -10), {0, 0, 0, 255}, "nothing else");
    fr.EndFrame();
}

TEST_F(FrameRendererTest, SnakeBodyRepeatsTheAtlasSpriteAlongUAndPushesTowardWhite) {
    // An 8x4 atlas: the sprite is its left 4x4, red on its left half and blue on
    // its right; the rest of the sheet is green and must never show.
    Texture2D atlas(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            atlas.SetPixel(x, y, x < 2 ? Color32{255, 0, 0, 255} : x < 4 ? Color32{0, 0, 255, 255}
                                                                          : Color32{0, 255, 0, 255});
        }
    }
    // With linear filtering the colours would mix at the texel borders, and green from the rest of
    // the sheet could bleed into the last column.
    atlas.SetFilterMode(FilterMode::Point);
    auto sprite = Sprite::Create(&atlas, {0, 0, 4, 4}, {2, 2}, 1.0f);
    const Vector4 rect = sprite->NormalizedRect();
    Material body("Snake/Body");
    body.SetMainTexture(&atlas);

    // A strip from x = -24 to 24 with u from 0 to 3: three copies, 16 px each.
    Mesh mesh;
    const std::vector<Vector3> v = {{-24, 0, 0}, {-24, 8, 0}, {24, 8, 0}, {24, 0, 0},
                                    {-24, -16, 0}, {-24, -8, 0}, {24, -8, 0}, {24, -16, 0}};
    // The third component is 0 on the upper strip, which shows the texture, and 1 on the lower
    // strip, which must come out white.
    const std::vector<Vector4> uv0 = {{0, 0, 0, 0}, {0, 1, 0, 0}, {3, 1, 0, 0}, {3, 0, 0, 0},
                                      {0, 0, 1, 0}, {0, 1, 1, 0}, {3, 1, 1, 0}, {3, 0, 1, 0}};
    // All eight vertices carry the same rect, so interpolation leaves it constant across the strip
    // while u runs past 1.
    const std::vector<Vector4> uv1(8, rect);
    const std::vector<int> t = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    mesh.SetVertices(v);
    mesh.SetUVs(0, uv0);
    mesh.SetUVs(1, uv1);
    mesh.SetTriangles(t);
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    MeshDraw d;
    d.mesh = &mesh;
    d.material = &body;
    fr.Submit(d);
    fr.EndPass();
    for (int copy = 0; copy < 3; ++copy) {
        const float x0 = -24.0f + 16.0f * static_cast<float>(copy);
        // The copies start at x = -24, -8 and 8. An offset of 3.5 is 3.5 / 16 of a copy, or 0.875
        // of the sprite's 4 texels, hence the first, red one. Offset 15.5 lands at 3.875, still in
        // the last blue texel; the next one on the sheet is green.
        ExpectNear(At(x0 + 3.5f, 4), {255, 0, 0, 255}, "left half of a copy");
        ExpectNear(At(x0 + 12.5f, 4), {0, 0, 255, 255}, "right half of a copy");
        ExpectNear(At(x0 + 15.5f, 4), {0, 0, 255, 255}, "the edge stays inside the rect");
    }
    ExpectNear(At(0, -12), {255, 255, 255, 255}, "w = 1: white");
    fr.EndFrame();
}

TEST_F(FrameRendererTest, FloorShaderLightsFlatGreyToTheKnownColour) {
    Texture2D grey(4, 4);
    // Each texel is the same grey, so the result depends on the shader and the draw colour, not on
    // where the texture is sampled.
    std::vector<Color32> px(16, Color32{128, 128, 128, 255});
    grey.SetPixels32(px);
    Material floor("Arena/Floor");
    floor.SetMainTexture(&grey);
    floor.SetVector("_LightPos", {0, 0, 300, 0});
    auto sprite = Sprite::Create(&grey, {0, 0, 4, 4}, {2, 2}, 1.0f);
    fr.BeginFrame(kW, kH);
    fr.BeginPass(OrthoPass());
    SpriteDraw d = Quad(sprite.get(), {0, 0, 0}, 8, Color::Green());
    d.material = &floor;
    fr.Submit(d);
    fr.EndPass();
    // The green draw colour fills its channel while red and blue stay at 0.25, and 0.25 * 255
    // rounds to 64.
    ExpectNear(At(0, 0), {64, 255, 64, 255}, "(0.25, 1, 0.25)");
    fr.EndFrame();
}

TEST_F(FrameRendererTest, PerspectiveCameraMapsTheGamePlane) {
    PassDesc p = OrthoPass();
    // 90 degrees at distance 32: the plane z = 0 shows 64 units across.
    p.view.projection = CameraView::PerspectiveProjection(90.0f, 1.0f, 0.3f, 1000.0f);
    // At 90 degrees the half height equals the distance, as tan 45 is 1. Distance 32 shows -32 to
    // 32 on the plane z = 0, the same mapping as OrthoPass, so At stays valid for points on that
    // plane.
    p.view.worldToCamera = CameraView::WorldToCameraFrom({0, 0, -32}, Quaternion::Identity());
    fr.BeginFrame(kW, kH);
    fr.BeginPass(p);
    fr.Submit(Quad(whiteSprite.get(), {20, -20, 0}, 2, Color::Red()));
    fr.EndPass();
    ExpectNear(At(20, -20), {255, 0, 0, 255}, "same place as the orthographic view");
    ExpectNear(At(-20, 20), {0, 0, 0, 255}, "elsewhere");
    const Vector3 screen = p.view.WorldToScreenPoint({20, -20, 0});
    // Screen x is 20 + 32 = 52 and y is -20 + 32 = 12, counted from the bottom. The z result is
    // the distance along the camera's forward axis, here 32.
    EXPECT_NEAR(screen.x, 52.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 12.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 32.0f, 1e-3f);
    fr.EndFrame();
}

TEST_F(FrameRendererTest, ScreenshotIsTakenAtTheEndOfTheFrame) {
    char dir[] = "/tmp/sa-shot-XXXXXX";
    // mkdtemp overwrites the X characters in place, so the name must be a writable array and is
    // read only after this call.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/frame.png";
    fr.BeginFrame(kW, kH);
    // Requested before the pass on purpose of the check: the file must still hold the colour that
    // the later pass clears to.
    fr.RequestScreenshot(path);
    fr.BeginPass(OrthoPass(Color(0.0f, 0.5f, 1.0f, 1.0f)));
    fr.EndPass();
    fr.EndFrame();
    ImageData image;
    std::string error;
    ASSERT_TRUE(LoadImageFile(path, image, error)) << error;
    EXPECT_EQ(image.width, kW);
    EXPECT_EQ(image.height, kH);
    // Bytes 1 and 3 are green and alpha of the first pixel. Green 0.5 becomes 127.5, so 128 within
    // the tolerance.
    EXPECT_NEAR(image.rgba[1], 128, 2);
    EXPECT_EQ(image.rgba[3], 255);
    // The file goes first because rmdir removes only an empty directory.
    std::remove(path.c_str());
    rmdir(dir);
}

TEST_F(FrameRendererTest, ASpriteCopysSecondUvReachesTheShader) {
    // The body shader reads uv1 as the atlas rect: the copy's uv1 picks the half of the sheet shown.
    Texture2D atlas(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) atlas.SetPixel(x, y, x < 4 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
    }
    atlas.SetFilterMode(FilterMode::Point);
    auto sheet = Sprite::Create(&atlas, {0, 0, 8, 4}, {4, 2}, 1.0f);
    // The copy has vertex data of its own: uv1 is set on it below, while the sheet it came from
    // has none.
    auto copy = Sprite::CopyWithVertices(*sheet);
    ASSERT_EQ(copy->Vertices().size(), 4u);
    EXPECT_FLOAT_EQ(copy->Vertices()[0].x, -4.0f);
    EXPECT_FLOAT_EQ(copy->Vertices()[2].y, 2.0f);
    EXPECT_TRUE(sheet->UV1().empty());
    // With four vertices the valid indices are 0 to 3, so 4 is the first one that must throw.
    EXPECT_THROW(copy->SetUV1(4, {}), ArgumentOutOfRangeError);
    Material body("Snake/Body");
    body.SetMainTexture(&atlas);
    struct Case {
        Vector4 rect;
        Px colour;
    } cases[] = {{{0.5f, 0.0f, 0.5f, 1.0f}, {0, 255, 0, 255}}, {{0.0f, 0.0f, 0.5f, 1.0f}, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        // The rect is offset then size, so (0.5, 0, 0.5, 1) selects the right, green half. Setting
        // it again for the second case also checks that a changed uv1 reaches the next draw.
        for (int i = 0; i < 4; ++i) copy->SetUV1(i, c.rect);
        fr.BeginFrame(kW, kH);
        fr.BeginPass(OrthoPass());
        SpriteDraw d = Quad(copy.get(), {0, 0, 0}, 4.0f, Color::White());
        d.material = &body;
        fr.Submit(d);
        fr.EndPass();
        // The quad spans x from -16 to 16. Drawn plainly the sheet would be red on the left and
        // green on the right; one colour at both samples shows that uv1 chose the half.
        ExpectNear(At(-12.5f, 0.5f), c.colour, "left of the quad");
        ExpectNear(At(12.5f, 0.5f), c.colour, "right of the quad");
        fr.EndFrame();
    }
}

}  // namespace
}  // namespace Engine::Render
