// Drawing outside camera passes, headless and read back: blits (plain and
// through a material, into render textures and onto the screen), clears and
// single draws into render textures, and the GL state each call puts back.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/platform/Device.h"
#include "engine/gpu/Gles2.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Sprite.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/HeadlessGraphics.h"

namespace Engine {
namespace {

// The screen is 64 by 64 pixels, so a half height of kH / 2 gives one world unit per pixel, and
// the positions checked below follow from that.
constexpr int kW = 64;
constexpr int kH = 64;
using Px = std::array<int, 4>;

// Compares channel by channel, so a failure names the one that is off. The default tolerance of 2
// absorbs 8-bit rounding; tests that need exact bytes pass 0.
void ExpectNear(const Px& got, const Px& want, const char* what, int tolerance = 2) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
}

// An orthographic view from z = -10, `halfHeight` units above the centre, square.
Matrix4x4 OrthoViewProjection(float halfHeight) {
    // Things at z = 0 lie 10 units in front of this view, between the 0.3 and 1000 limits of the
    // projection. The aspect of 1 fits the square render textures it is used with.
    Render::CameraView v;
    v.worldToCamera = Render::CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
    v.projection = Render::CameraView::OrthographicProjection(halfHeight, 1.0f, 0.3f, 1000.0f);
    return v.ViewProjection();
}

// A camera pass at one unit per pixel for a rect kH high. The aspect comes from the rect, so a 32
// by 64 half screen sees x from -16 to 16, and the world origin lands in the middle of the rect:
// pixel (16, 32) for the left half, (48, 32) for the right.
Render::PassDesc ScreenPass(Rect pixelRect, CameraClearFlags clear = CameraClearFlags::SolidColor) {
    Render::PassDesc p;
    p.view.worldToCamera = Render::CameraView::WorldToCameraFrom({0, 0, -10}, Quaternion::Identity());
    p.view.projection =
        Render::CameraView::OrthographicProjection(kH / 2.0f, pixelRect.width / pixelRect.height, 0.3f, 1000.0f);
    p.view.pixelRect = pixelRect;
    p.clearFlags = clear;
    return p;
}

// Shared setup: a headless display and a white 4 by 4 sprite that the tests tint and scale. White
// times a tint is the tint itself, which keeps the expected colours easy to read.
class GraphicsTest : public Testing::EngineTest {
protected:
    // The display comes first. A failed ASSERT in SetUp makes gtest skip the test body, so no test
    // runs without a context.
    void SetUp() override {
        std::string error;
        ASSERT_NE(Testing::HeadlessDisplay(kW, kH, &error), nullptr) << error;
        white = Solid(4, 4, {255, 255, 255, 255});
        // Pivot (2, 2) is the middle of the 4 by 4 rect and one pixel is one unit, so unscaled the
        // sprite covers -2 to 2 on both axes.
        whiteSprite = Sprite::Create(white.get(), {0, 0, 4, 4}, {2, 2}, 1.0f);
    }

    static std::unique_ptr<Texture2D> Solid(int w, int h, Color32 c) {
        auto t = std::make_unique<Texture2D>(w, h);
        std::vector<Color32> px(static_cast<std::size_t>(w * h), c);
        t->SetPixels32(px);
        return t;
    }

    // Reads a single pixel, row 0 being the bottom; a null target reads the screen. A short buffer
    // yields -1 in each channel instead of indexing past its end, after the EXPECT_TRUE has
    // recorded a failed read.
    static Px At(RenderTexture* target, int x, int y) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Graphics::ReadPixels(target, x, y, 1, 1, rgba));
        if (rgba.size() < 4) return {-1, -1, -1, -1};
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // Takes the size from the target, so unlike At it needs a real render texture and not null.
    static std::vector<std::uint8_t> All(RenderTexture* target) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Graphics::ReadPixels(target, 0, 0, target->Width(), target->Height(), rgba));
        return rgba;
    }

    // One instance serves all tests in a process, so a test that begins a frame or a pass also has
    // to end it.
    Render::FrameRenderer& fr = Render::FrameRenderer::Instance();
    std::unique_ptr<Texture2D> white;
    // Declared after the texture it is cut from, so it is destroyed before it.
    std::unique_ptr<Sprite> whiteSprite;
};

// Follows the same texels from a texture to a render texture, on to a second one and then to a
// larger one, so each step is checked against the one before.
TEST_F(GraphicsTest, PlainBlitCopiesRenderTexturesExactlyAndPremultipliesTextures) {
    // Every texel different, one of them half transparent.
    Texture2D src(4, 4);
    // Red tells the column (10, 70, 130, 190) and green the row (5, 75, 145, 215), so a flipped,
    // mirrored or shifted copy cannot pass.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            src.SetPixel(x, y, {static_cast<std::uint8_t>(x * 60 + 10), static_cast<std::uint8_t>(y * 70 + 5),
                                static_cast<std::uint8_t>(200 - x * y * 10), 255});
        }
    }
    // With alpha 128 the colour is scaled by 128 / 255 on the way in: 200 becomes 100, 100 becomes
    // 50 and 50 becomes 25.
    src.SetPixel(3, 3, {200, 100, 50, 128});
    // Point sampling returns one texel unmixed, which is what allows a tolerance of 0 below.
    src.SetFilterMode(FilterMode::Point);
    RenderTexture a(4, 4, "a");
    RenderTexture b(4, 4, "b");
    RenderTexture big(8, 8, "big");

    ASSERT_TRUE(Graphics::Blit(&src, &a));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (x == 3 && y == 3) continue;
            const Color32 want = src.GetPixel(x, y);
            ExpectNear(At(&a, x, y), {want.r, want.g, want.b, want.a}, "opaque texel", 0);
        }
    }
    // A texture holds straight alpha; render textures hold premultiplied colour.
    ExpectNear(At(&a, 3, 3), {100, 50, 25, 128}, "half transparent texel", 1);

    // Render texture to render texture: byte for byte.
    ASSERT_TRUE(Graphics::ClearRenderTarget(&b, true, Color::Green(), true));
    // The opaque green already in b would show if the blit blended instead of copying: texel (3,
    // 3) would read about (100, 177, 25, 255), not (100, 50, 25, 128).
    ASSERT_TRUE(Graphics::Blit(&a, &b));
    EXPECT_EQ(All(&a), All(&b));

    // Another size stretches over the whole destination.
    a.SetFilterMode(FilterMode::Point);
    // Each source texel becomes a block of 2 by 2. Pixel (5, 6) has its centre at (5.5, 6.5),
    // which halves to (2.75, 3.25) and so falls in texel (2, 3).
    ASSERT_TRUE(Graphics::Blit(&a, &big));
    ExpectNear(At(&big, 0, 0), At(&a, 0, 0), "bottom-left", 0);
    ExpectNear(At(&big, 7, 0), At(&a, 3, 0), "bottom-right", 0);
    ExpectNear(At(&big, 5, 6), At(&a, 2, 3), "inside", 0);
    ExpectNear(At(&big, 7, 7), {100, 50, 25, 128}, "top-right", 1);
}

// Uses one material that only tints and one whose result depends on the position in the image, so
// both the source binding and the local coordinates are covered.
TEST_F(GraphicsTest, BlitThroughAMaterialRunsItsShaderOnTheSource) {
    RenderTexture dst(16, 16);
    auto red = Solid(4, 4, {255, 0, 0, 255});

    // The source is _MainTex, whatever texture the material holds.
    Material tint("Sprites/Default");
    // A decoy: if the material's own red texture were sampled, red times the green tint would give
    // black instead of green.
    tint.SetMainTexture(red.get());
    tint.SetColor("_Color", Color(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(Graphics::Blit(white.get(), &dst, &tint));
    ExpectNear(At(&dst, 8, 8), {0, 255, 0, 255}, "tinted source");
    ExpectNear(At(&dst, 0, 15), {0, 255, 0, 255}, "tinted corner");

    // The vignette runs over the image's 0..1 local rect: the centre keeps the
    // source within 2 %, the corners lean to the colour, alpha is kept.
    Material vignette("Hidden/Sprite-Default-Vignette");
    vignette.SetColor("_VignetteColor", Color(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(Graphics::Blit(white.get(), &dst, &vignette));
    // Pixel 8 of 16 has its centre at 8.5 / 16 = 0.53, a little off the middle, and 2 % of 255 is
    // about 5, hence the wider tolerance of 6.
    ExpectNear(At(&dst, 8, 8), {255, 255, 255, 255}, "centre", 6);
    const Px corner = At(&dst, 0, 0);
    // White and the vignette colour both have full red, so red cannot change at the corner; only
    // green and blue drop as the colour takes over.
    EXPECT_EQ(corner[0], 255);
    EXPECT_LT(corner[1], 128);
    EXPECT_LT(corner[2], 128);
    EXPECT_EQ(corner[3], 255);
    // Opposite corners are equally far from the centre, so a difference would mean the local rect
    // is shifted or does not span the whole image.
    ExpectNear(At(&dst, 15, 15), corner, "the opposite corner alike");
}

// A null destination means the screen. The camera pass has to end before the blit, because blits
// are refused inside a pass.
TEST_F(GraphicsTest, BlitOntoTheScreenAfterTheCameras) {
    // Left half red, right half green, drawn into a render texture first.
    RenderTexture rt(4, 2);
    auto redGreen = std::make_unique<Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) redGreen->SetPixel(x, y, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
    }
    redGreen->SetFilterMode(FilterMode::Point);
    rt.SetFilterMode(FilterMode::Point);
    ASSERT_TRUE(Graphics::Blit(redGreen.get(), &rt));

    fr.BeginFrame(kW, kH);
    Render::PassDesc p = ScreenPass({0, 0, kW, kH});
    // Blue appears in neither half of the source, so blue left at a checked pixel would mean the
    // blit did not cover it.
    p.clearColor = Color::Blue();
    fr.BeginPass(p);
    fr.EndPass();
    ASSERT_TRUE(Graphics::Blit(&rt, nullptr));
    // Four texels stretch over 64 pixels, 16 each: column 5 falls in texel 0, which is red, and
    // column 40 in texel 2, which is green.
    ExpectNear(At(nullptr, 5, 60), {255, 0, 0, 255}, "left half");
    ExpectNear(At(nullptr, 40, 3), {0, 255, 0, 255}, "right half");
    fr.EndFrame();
}

// There is no BeginFrame here: clears and draws into a render texture work on their own. The steps
// build on one image, so later checks also show that earlier results survive.
TEST_F(GraphicsTest, ClearAndDrawIntoARenderTextureOutsideAnyFrame) {
    RenderTexture rt(32, 32);
    // A premultiplied clear: half red is (128, 0, 0, 128).
    ASSERT_TRUE(Graphics::ClearRenderTarget(&rt, true, Color(1.0f, 0.0f, 0.0f, 0.5f)));
    ExpectNear(At(&rt, 3, 3), {128, 0, 0, 128}, "half red clear");
    ASSERT_TRUE(Graphics::ClearRenderTarget(&rt, true, Color::Blue()));

    // 32 units high on 32 pixels: a sprite of 8 units at (4, 4) covers pixels 16..23.
    const Matrix4x4 vp = OrthoViewProjection(16.0f);
    const Matrix4x4 at = Matrix4x4::TRS({4, 4, 0}, Quaternion::Identity(), {2, 2, 1});
    ASSERT_TRUE(Graphics::DrawSprite(&rt, vp, *whiteSprite, at, Color::Red()));
    // Pixel 20 has its centre at world 20.5 - 16 = 4.5, inside the sprite's 0 to 8. Column 12 is
    // at -3.5, and row 24 at 8.5 is the first row above the sprite.
    ExpectNear(At(&rt, 20, 20), {255, 0, 0, 255}, "the sprite");
    ExpectNear(At(&rt, 12, 20), {0, 0, 255, 255}, "left of it");
    ExpectNear(At(&rt, 20, 24), {0, 0, 255, 255}, "above it");

    // A mesh with vertex colours over the bottom-left quarter.
    Mesh mesh("quarter");
    // World -16 to 0 maps to pixels 0 to 15 in both directions, so the mesh ends where the sprite
    // begins and does not touch it.
    const std::vector<Vector3> v = {{-16, -16, 0}, {-16, 0, 0}, {0, 0, 0}, {0, -16, 0}};
    const std::vector<Color> c(4, Color::Green());
    // Two triangles share the diagonal from corner 0 to corner 2, and both wind clockwise as seen
    // by the view.
    const std::vector<int> t = {0, 1, 2, 2, 3, 0};
    mesh.SetVertices(v);
    mesh.SetColors(c);
    mesh.SetTriangles(t);
    ASSERT_TRUE(Graphics::DrawMesh(&rt, vp, mesh, Matrix4x4::Identity()));
    ExpectNear(At(&rt, 2, 2), {0, 255, 0, 255}, "the mesh");
    ExpectNear(At(&rt, 2, 20), {0, 0, 255, 255}, "above the mesh");
    ExpectNear(At(&rt, 20, 20), {255, 0, 0, 255}, "the sprite stays");

    // Clearing only the stencil keeps the colour.
    ASSERT_TRUE(Graphics::ClearRenderTarget(&rt, false, Color::White(), true));
    // With the colour flag false the white passed to the clear must have no effect, so the red
    // sprite is still there.
    ExpectNear(At(&rt, 20, 20), {255, 0, 0, 255}, "colour kept");
}

// Leaves the state a masked camera pass ends with, adds a scissor, runs the Graphics calls and
// compares the state before and after. It checks the device's cached state, then GL itself, then
// what a second camera draws.
TEST_F(GraphicsTest, EachCallPutsBackTheStateCameraPassesRelyOn) {
    auto& device = Render::GraphicsDevice::Instance();
    const auto& gl = Gl::Get();
    // Asks GL directly and not the device's cache, so a cache that has drifted from the real state
    // is noticed.
    const auto glInt = [&gl](GLenum e) {
        GLint v = 0;
        gl.GetIntegerv(e, &v);
        return v;
    };
    // Only the left texel is opaque. Scaled by 20, that half of the mask covers world x from -20
    // to 0, which is where the masked sprite is checked later.
    Texture2D maskTex(2, 1);
    maskTex.SetPixel(0, 0, {255, 255, 255, 255});
    maskTex.SetPixel(1, 0, {255, 255, 255, 0});
    maskTex.SetFilterMode(FilterMode::Point);
    auto maskSprite = Sprite::Create(&maskTex, {0, 0, 2, 1}, {1, 0.5f}, 1.0f);
    RenderTexture rt(8, 8);
    Mesh mesh;
    // A triangle filling the upper left half of the square from -1 to 1. It has no vertex colours
    // and is expected to draw white.
    const std::vector<Vector3> v = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const std::vector<int> t = {0, 1, 2};
    mesh.SetVertices(v);
    mesh.SetTriangles(t);

    fr.BeginFrame(kW, kH);
    // A left-half camera whose last draw tests the stencil: what a later
    // camera would find bound.
    fr.BeginPass(ScreenPass({0, 0, kW / 2.0f, kH}));
    Render::MaskDraw m;
    m.sprite = maskSprite.get();
    m.localToWorld = Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {20, 20, 1});
    fr.SubmitMask(m);
    Render::SpriteDraw inside;
    inside.sprite = whiteSprite.get();
    inside.localToWorld = Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {3, 3, 1});
    inside.color = Color::Green();
    // This makes the last draw of the pass test the stencil. Without it there would be no stencil
    // state worth restoring.
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    fr.Submit(inside);
    fr.EndPass();
    // A small box that leaves out corners (0, 0) and (7, 7) of rt. If a blit kept this scissor,
    // those corners would stay black.
    device.SetScissor({true, 2, 3, 4, 5});
    // Taken after the scissor is set and before the first Graphics call, so it holds just what
    // those calls must put back.
    const auto before = device.SaveTargetState();
    const GLint stencilOn = glInt(GL_STENCIL_TEST);
    // Guards the test itself: with the stencil test off here, finding it unchanged later would
    // prove nothing.
    ASSERT_EQ(stencilOn, GL_TRUE);

    // Each call below changes target, viewport, scissor, blend or stencil.
    const Matrix4x4 vp = OrthoViewProjection(4.0f);
    ASSERT_TRUE(Graphics::ClearRenderTarget(&rt, true, Color::Black()));
    ASSERT_TRUE(Graphics::Blit(white.get(), &rt));
    ExpectNear(At(&rt, 0, 0), {255, 255, 255, 255}, "not scissored: bottom-left");
    ExpectNear(At(&rt, 7, 7), {255, 255, 255, 255}, "not scissored: top-right");
    ASSERT_TRUE(Graphics::DrawSprite(&rt, vp, *whiteSprite, Matrix4x4::Identity(), Color::Red()));
    ASSERT_TRUE(Graphics::DrawMesh(&rt, vp, mesh, Matrix4x4::Identity()));
    // The view maps one unit to one pixel of the 8 by 8 target, so pixel (5, 3) is at world (1.5,
    // -0.5): inside the sprite's -2 to 2 but outside the triangle.
    ExpectNear(At(&rt, 5, 3), {255, 0, 0, 255}, "the sprite, drawn without the stencil");
    // Pixel (3, 4) is at (-0.5, 0.5), inside both shapes. The sprite had turned it red, so white
    // shows that the mesh was drawn, and drawn later.
    ExpectNear(At(&rt, 3, 4), {255, 255, 255, 255}, "the mesh over it");

    const auto after = device.SaveTargetState();
    EXPECT_EQ(after.framebuffer, before.framebuffer);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.viewport[i], before.viewport[i]) << i;
    EXPECT_TRUE(after.scissor == before.scissor);
    EXPECT_TRUE(after.blend == before.blend);
    EXPECT_TRUE(after.stencil == before.stencil);
    // And GL agrees with the cache.
    EXPECT_EQ(glInt(GL_FRAMEBUFFER_BINDING), 0);
    GLint vpNow[4] = {};
    gl.GetIntegerv(GL_VIEWPORT, vpNow);
    // The left camera's viewport, 32 by 64, must be back, not the 8 by 8 one of rt.
    EXPECT_EQ(vpNow[2], kW / 2);
    EXPECT_EQ(vpNow[3], kH);
    EXPECT_EQ(glInt(GL_SCISSOR_TEST), GL_TRUE);
    EXPECT_EQ(glInt(GL_STENCIL_TEST), stencilOn);
    // One and one minus source alpha is the blend for premultiplied colour, which the sprite pass
    // left set.
    EXPECT_EQ(glInt(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(glInt(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    // Drops the scissor the test set itself, so the next camera starts without it.
    device.SetScissor({});

    // The next camera, on the right half, draws where and how it should.
    fr.BeginPass(ScreenPass({kW / 2.0f, 0, kW / 2.0f, kH}, CameraClearFlags::Nothing));
    // Copies the sprite and its scale of 3, so it spans 12 units. Without the mask interaction it
    // must show on both sides of its centre and not depend on the stencil left by the first
    // camera.
    Render::SpriteDraw red = inside;
    red.color = Color::Red();
    red.maskInteraction = SpriteMaskInteraction::None;
    fr.Submit(red);
    fr.EndPass();
    // The right camera's centre is pixel 48, so the sprite covers columns 42 to 53. Column 56 lies
    // beyond it and shows what the screen held, as this pass clears nothing.
    ExpectNear(At(nullptr, 48, 32), {255, 0, 0, 255}, "right camera's sprite");
    ExpectNear(At(nullptr, 56, 32), {0, 0, 0, 255}, "right camera's background");
    // Column 15 is at world x -0.5 in the left camera, within the mask's opaque half, and must
    // have survived the second pass.
    ExpectNear(At(nullptr, 15, 32), {0, 255, 0, 255}, "left camera's masked sprite kept");
    fr.EndFrame();
}

// Runs the same round twice and counts allocations only in the second, when whatever is made on
// first use already exists.
TEST_F(GraphicsTest, WarmCallsAllocateNothing) {
    RenderTexture a(16, 16);
    RenderTexture b(16, 16);
    Material vignette("Hidden/Sprite-Default-Vignette");
    const Matrix4x4 vp = OrthoViewProjection(8.0f);
    // The sprite and the three blits make four draw calls a round and the clear adds none, so two
    // rounds give the 8 checked at the end. That count also shows the calls really drew, since
    // their results are not checked here.
    const auto round = [&] {
        Graphics::ClearRenderTarget(&a, true, Color::Black());
        Graphics::DrawSprite(&a, vp, *whiteSprite, Matrix4x4::Identity(), Color::Red());
        Graphics::Blit(&a, &b);
        Graphics::Blit(white.get(), &b, &vignette);
        Graphics::Blit(&b, nullptr);
    };
    fr.BeginFrame(kW, kH);
    round();
    Testing::AllocationScope scope;
    round();
    // Read while the scope is still open and before EndFrame, so the end of the frame is not part
    // of the count.
    EXPECT_EQ(scope.Allocations(), 0u);
    fr.EndFrame();
    // The frame counts what was drawn outside its passes too.
    EXPECT_EQ(fr.FrameStats().drawCalls, 8);
}

// Each refused call must return false, log its own message and leave the target as it was. The
// expected message is named before the call that logs it.
TEST_F(GraphicsTest, RefusalsAreLoggedAndDrawNothing) {
    RenderTexture rt(4, 4, "rt");
    ASSERT_TRUE(Graphics::ClearRenderTarget(&rt, true, Color::Blue()));
    ExpectError("[Renderer] Blit: no source texture");
    // Null is refused as a source, although as a destination it stands for the screen.
    EXPECT_FALSE(Graphics::Blit(nullptr, &rt));
    // GL leaves sampling the texture being drawn into undefined.
    ExpectError("[Renderer] Blit: rt cannot be both source and destination");
    EXPECT_FALSE(Graphics::Blit(&rt, &rt));

    // Inside a camera pass its pending batches would be mixed up.
    ExpectError("[Renderer] Blit: refused inside a camera pass");
    ExpectError("[Renderer] ClearRenderTarget: refused inside a camera pass");
    ExpectError("[Renderer] DrawSprite: refused inside a camera pass");
    fr.BeginFrame(kW, kH);
    // The pass stays open over the next three calls; that alone is why they are refused, since
    // their arguments are usable.
    fr.BeginPass(ScreenPass({0, 0, kW, kH}));
    EXPECT_FALSE(Graphics::Blit(white.get(), &rt));
    EXPECT_FALSE(Graphics::ClearRenderTarget(&rt, true, Color::Red()));
    EXPECT_FALSE(Graphics::DrawSprite(&rt, Matrix4x4::Identity(), *whiteSprite, Matrix4x4::Identity()));
    fr.EndPass();
    fr.EndFrame();
    // Still the blue from the first clear: neither the white blit nor the red clear reached it.
    ExpectNear(At(&rt, 1, 1), {0, 0, 255, 255}, "untouched");
}

// Attaching switches the reported name and attaching null switches it back, which a caller can use
// to tell whether rendering is possible.
TEST_F(GraphicsTest, AttachingADisplayReportsTheGraphicsApi) {
    Device::Reset();
    EXPECT_EQ(Device::GraphicsApi(), "Null");
    Graphics::Attach(Testing::HeadlessDisplay(kW, kH));
    EXPECT_EQ(Device::GraphicsApi(), "OpenGLES2");
    Graphics::Attach(nullptr);
    EXPECT_EQ(Device::GraphicsApi(), "Null");
    // Device state is global, so it is reset again for whatever test runs next in this process.
    Device::Reset();
}

// No GL context in this process: everything is a quiet no-op. Run on its own
// (ctest runs each test in its own process); after another test made the
// headless context there is no way back to no-render mode.
class GraphicsNoRenderTest : public Testing::EngineTest {};

TEST_F(GraphicsNoRenderTest, CallsDoNothingAndSayNothing) {
    // Skips instead of failing when an earlier test in the process has made a context, because the
    // expectations below hold only without one.
    if (Render::GraphicsDevice::Instance().IsAvailable()) GTEST_SKIP() << "a GL context exists in this process";
    RenderTexture rt(4, 4);
    Texture2D tex(2, 2);
    // Textures and sprites can be built without GL, so game code can create them in a process that
    // draws nothing.
    auto sprite = Sprite::Create(&tex, {0, 0, 2, 2}, {1, 1}, 1.0f);
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(Graphics::Blit(&tex, &rt));
    EXPECT_FALSE(Graphics::Blit(&tex, nullptr));
    EXPECT_FALSE(Graphics::ClearRenderTarget(&rt, true, Color::Red()));
    EXPECT_FALSE(Graphics::DrawSprite(&rt, Matrix4x4::Identity(), *sprite, Matrix4x4::Identity()));
    EXPECT_FALSE(Graphics::ReadPixels(&rt, 0, 0, 1, 1, rgba));
    // The refused calls must not have created the render texture either.
    EXPECT_FALSE(rt.IsCreated());
    // Unlike the refusals with a context, these must not log, or a process without rendering would
    // fill its log with them.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace Engine
