// The image shaders' identities and the blend and alpha paths, checked on a
// few pixels: glitch at 0 equals UI/Default, HSL shifts hue by turns, the
// vignette keeps the centre and colours the edges, additive adds, and a split
// alpha texture supplies the alpha.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/render/FrameRenderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/HeadlessGraphics.h"

namespace Engine::Render {
namespace {

constexpr int kW = 64;
constexpr int kH = 64;
using Px = std::array<int, 4>;

// Each test draws through the real FrameRenderer and compares pixels read back from a 64 by 64
// target. The projection's half height is kH / 2 units, so one world unit is one pixel and
// expected positions can be worked out by hand.
class ShaderLookTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // display.
        ASSERT_NE(Testing::HeadlessDisplay(kW, kH, &error), nullptr) << error;
        tex = std::make_unique<Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Red rises by 25 per column and green falls by 20 per row, so each texel has its
                // own colour and a wrong sample position shows up. Both ramps stay within a byte:
                // red ends at 215, green at 60.
                tex->SetPixel(x, y, {static_cast<std::uint8_t>(40 + x * 25), static_cast<std::uint8_t>(200 - y * 20),
                                     90, 255});
            }
        }
        // Point filtering gives each 4 by 4 pixel block one exact texel colour, with no blending
        // across borders.
        tex->SetFilterMode(FilterMode::Point);
        sprite = Sprite::Create(tex.get(), {0, 0, 8, 8}, {4, 4}, 1.0f);
    }

    // Draws the sprite scaled to 32x32 px at the centre over `clear`, returns
    // the pixels at the given offsets from the centre.
    std::vector<Px> Draw(const Material* material, Color color, std::initializer_list<std::array<int, 2>> at,
                         Color clear = Color::Black(), const Sprite* s = nullptr) {
        // The camera sits 10 units back, so a sprite at z = 0 falls between the near and far
        // planes at 0.3 and 1000.
        PassDesc p;
        p.view.worldToCamera = CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
        p.view.projection = CameraView::OrthographicProjection(kH / 2.0f, 1.0f, 0.3f, 1000.0f);
        p.view.pixelRect = {0, 0, kW, kH};
        p.clearColor = clear;
        auto& fr = FrameRenderer::Instance();
        fr.BeginFrame(kW, kH);
        fr.BeginPass(p);
        SpriteDraw d;
        d.sprite = s != nullptr ? s : sprite.get();
        d.material = material;
        d.color = color;
        // The test sprites are 8 units wide, so a scale of 4 makes them 32 pixels wide, covering
        // horizontal offsets -16 to 15 from the centre.
        d.localToWorld = Matrix4x4::Scale({4, 4, 1});
        fr.Submit(d);
        fr.EndPass();
        std::vector<Px> out;
        // The pixels are read after the pass has ended but before EndFrame closes the frame.
        for (const auto& xy : at) {
            std::vector<std::uint8_t> rgba;
            EXPECT_TRUE(fr.ReadScreenPixels(kW / 2 + xy[0], kH / 2 + xy[1], 1, 1, rgba));
            out.push_back({rgba[0], rgba[1], rgba[2], rgba[3]});
        }
        fr.EndFrame();
        return out;
    }

    // Members are destroyed in reverse order, so the sprite goes before the texture it was created
    // from. Keep tex declared first.
    std::unique_ptr<Texture2D> tex;
    std::unique_ptr<Sprite> sprite;
};

void ExpectNear(const Px& got, const Px& want, int tol, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " channel " << i;
}

// The alpha of 0.8 makes the premultiply step count: a variant that skipped or repeated it would
// give different pixels.
TEST_F(ShaderLookTest, GlitchAtZeroAndHslAtZeroEqualUiDefault) {
    Material ui("UI/Default");
    Material glitch("Hidden/ImageGlitchEffect");
    glitch.SetVector("_DisplacementAmount", {0.3f, 0.2f, 0.1f, 0.1f});  // no effect while g = 0
    Material hsl("UI/Default");
    hsl.EnableKeyword("UI_HSL");
    const auto points = {std::array<int, 2>{-13, -13}, {0, 0}, {9, -5}, {13, 13}};
    const auto base = Draw(&ui, Color(1, 1, 1, 0.8f), points);
    const auto g = Draw(&glitch, Color(1, 1, 1, 0.8f), points);
    const auto h = Draw(&hsl, Color(1, 1, 1, 0.8f), points);
    for (std::size_t i = 0; i < base.size(); ++i) {
        // Exact equality is fair here, because a zero effect skips the displacement and leaves the
        // same arithmetic as UI/Default. The HSL path converts to hsl and back even with a zero
        // shift, so it gets a tolerance for rounding.
        EXPECT_EQ(g[i], base[i]) << "glitch point " << i;
        ExpectNear(h[i], base[i], 2, "hsl identity");
    }
}

TEST_F(ShaderLookTest, GlitchDisplacesAndClipsOutsideItsRect) {
    Material glitch("Hidden/ImageGlitchEffect");
    glitch.SetFloat("_GlitchEffect", 1.0f);
    glitch.SetFloat("_StripesFill", 1.0f);  // every stripe on
    glitch.SetVector("_DisplacementAmount", {0.25f, 0.0f, 0.0f, 0.0f});
    Material ui("UI/Default");
    // Pixel -10 has its centre at 6.5 / 32 = 0.203 of the width; adding 0.25 gives 0.453, which is
    // where pixel -2 lies at 14.5 / 32.
    const auto moved = Draw(&glitch, Color::White(), {{-10, 0}, {12, 0}});
    const auto base = Draw(&ui, Color::White(), {{-2, 0}, {12, 0}});
    // p.x += 0.25: the left of the image shows what was a quarter further right.
    ExpectNear(moved[0], base[0], 2, "shifted");
    // Pixel 12 lies at 28.5 / 32 = 0.89 and moves to 1.14, outside the rect, so the shader returns
    // zero and the black clear colour remains.
    ExpectNear(moved[1], {0, 0, 0, 255}, 2, "beyond the rect: transparent");
    glitch.EnableKeyword("_WRAP_DISP_COORDS");
    // With wrapping, 1.14 becomes 0.14, which is column 1 of the texture, so a texel colour
    // appears instead of the background.
    const auto wrapped = Draw(&glitch, Color::White(), {{12, 0}});
    EXPECT_GT(wrapped[0][3], 0);
    EXPECT_NE(wrapped[0], (Px{0, 0, 0, 255}));
}

TEST_F(ShaderLookTest, HslShiftsHueByTurns) {
    Texture2D red(1, 1);
    red.SetPixel(0, 0, {255, 0, 0, 255});
    auto redSprite = Sprite::Create(&red, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.125f);
    Material hsl("UI/Default");
    hsl.EnableKeyword("UI_HSL");
    hsl.SetVector("_HSL", {0.5f, 0, 0, 0});
    ExpectNear(Draw(&hsl, Color::White(), {{0, 0}}, Color::Black(), redSprite.get())[0], {0, 255, 255, 255}, 2,
               "red + half a turn = cyan");
    // Lightness 0.5 - 0.25 = 0.25 at full saturation gives q = 0.5 and p = 0. A hue of a third
    // puts q in green, and 0.5 * 255 rounds to 128.
    hsl.SetVector("_HSL", {1.0f / 3.0f, 0, -0.25f, 0});
    ExpectNear(Draw(&hsl, Color::White(), {{0, 0}}, Color::Black(), redSprite.get())[0], {0, 128, 0, 255}, 3,
               "a third of a turn, darker: dark green");
}

TEST_F(ShaderLookTest, VignetteKeepsTheCentreAndColoursTheEdges) {
    Texture2D grey(1, 1);
    grey.SetPixel(0, 0, {200, 200, 200, 255});
    auto greySprite = Sprite::Create(&grey, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.125f);  // 8 units across
    Material v("Hidden/Sprite-Default-Vignette");
    // The bounds are in the sprite's local units, -4 to 4, before the scale of 4 in Draw.
    v.SetVector("_Bounds", {-4, -4, 8, 8});
    v.SetColor("_VignetteColor", Color(1, 0, 0, 1));
    const auto px = Draw(&v, Color::White(), {{0, 0}, {-15, 0}, {15, 15}}, Color::Black(), greySprite.get());
    ExpectNear(px[0], {200, 200, 200, 255}, 5, "centre within 2 %");
    // Toward the edges the colour takes over: 40 % at mid-left, 75 % in the corner pixel.
    EXPECT_GT(px[1][0], 215);
    // The pixel at -15 is 0.047 across and about halfway up, which gives a vignette factor of
    // 0.64, so green falls to about 200 * 0.64 = 128.
    EXPECT_LT(px[1][1], 130);
    EXPECT_GT(px[2][0], 235);
    // In the corner both coordinates are 0.984, the factor drops to 0.24 and green to about 49,
    // while red climbs toward the vignette colour's 255.
    EXPECT_LT(px[2][1], 60);
}

TEST_F(ShaderLookTest, AdditiveAddsColourTimesAlphaAndKeepsDestinationAlpha) {
    Texture2D white(1, 1);
    white.SetPixel(0, 0, {255, 255, 255, 255});
    auto whiteSprite = Sprite::Create(&white, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.125f);
    Material add("Mobile/Particles/Additive");
    // The clear colour is not black, so the destination's share can be seen: 0.4 is 102 and 0.2 is
    // 51. Green adds 1.0 * 0.5, or 128, on top.
    const auto px = Draw(&add, Color(0.0f, 1.0f, 0.0f, 0.5f), {{0, 0}}, Color(0.4f, 0.2f, 0.0f, 1.0f),
                         whiteSprite.get());
    ExpectNear(px[0], {102, 51 + 128, 0, 255}, 2, "dst + (0, 0.5, 0)");
}

TEST_F(ShaderLookTest, SplitAlphaTextureSuppliesTheSpritesAlpha) {
    // Both colour texels have alpha 255, so a see-through half can only come from the second
    // texture.
    Texture2D colour(2, 1);
    colour.SetPixel(0, 0, {0, 0, 255, 255});
    colour.SetPixel(1, 0, {0, 0, 255, 255});
    colour.SetFilterMode(FilterMode::Point);
    Texture2D alpha(2, 1);
    alpha.SetPixel(0, 0, {255, 0, 0, 255});
    alpha.SetPixel(1, 0, {0, 0, 0, 255});
    alpha.SetFilterMode(FilterMode::Point);
    auto split = Sprite::Create(&colour, {0, 0, 2, 1}, {1, 0.5f}, 0.25f, {}, &alpha);
    // No material is passed, so this also covers the renderer's own choice for a sprite with an
    // alpha texture. At 0.25 pixels per unit and scale 4 each texel is 16 pixels wide, so offsets
    // -4 and 4 fall in different texels. The white clear colour shows through where alpha is 0.
    const auto px = Draw(nullptr, Color::White(), {{-4, 0}, {4, 0}}, Color::White(), split.get());
    ExpectNear(px[0], {0, 0, 255, 255}, 2, "alpha texture red 1: opaque");
    ExpectNear(px[1], {255, 255, 255, 255}, 2, "alpha texture red 0: transparent");
}

TEST_F(ShaderLookTest, TextAlphaComesFromTheGlyphDistance) {
    Texture2D glyphs(2, 1, TextureFormat::Alpha8);
    glyphs.SetPixel(0, 0, {0, 0, 0, 255});  // well inside
    glyphs.SetPixel(1, 0, {0, 0, 0, 0});    // well outside
    glyphs.SetFilterMode(FilterMode::Point);
    Material text("UI/Text");
    text.SetMainTexture(&glyphs);
    Mesh quad;
    const std::vector<Vector3> v = {{-16, -4, 0}, {-16, 4, 0}, {16, 4, 0}, {16, -4, 0}};
    // The third component is the smoothing half-width. With 0.1 the edge runs from 0.4 to 0.6, so
    // distances of 1 and 0 land on full and zero coverage.
    const std::vector<Vector4> uv = {{0, 0, 0.1f, 0}, {0, 1, 0.1f, 0}, {1, 1, 0.1f, 0}, {1, 0, 0.1f, 0}};
    const std::vector<Color> c(4, Color(1.0f, 1.0f, 0.0f, 1.0f));
    const std::vector<int> t = {0, 1, 2, 2, 3, 0};
    quad.SetVertices(v);
    quad.SetUVs(0, uv);
    quad.SetColors(c);
    quad.SetTriangles(t);
    PassDesc p;
    p.view.worldToCamera = CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
    p.view.projection = CameraView::OrthographicProjection(kH / 2.0f, 1.0f, 0.3f, 1000.0f);
    p.view.pixelRect = {0, 0, kW, kH};
    auto& fr = FrameRenderer::Instance();
    fr.BeginFrame(kW, kH);
    fr.BeginPass(p);
    MeshDraw d;
    d.mesh = &quad;
    d.material = &text;
    fr.Submit(d);
    fr.EndPass();
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    // The quad spans -16 to 16 with two texels across, so offsets -8 and 8 sit in the middle of
    // each.
    ASSERT_TRUE(fr.ReadScreenPixels(kW / 2 - 8, kH / 2, 1, 1, a));
    ASSERT_TRUE(fr.ReadScreenPixels(kW / 2 + 8, kH / 2, 1, 1, b));
    fr.EndFrame();
    ExpectNear({a[0], a[1], a[2], a[3]}, {255, 255, 0, 255}, 2, "inside the glyph: vertex colour");
    ExpectNear({b[0], b[1], b[2], b[3]}, {0, 0, 0, 255}, 2, "outside: nothing");
}

}  // namespace
}  // namespace Engine::Render
