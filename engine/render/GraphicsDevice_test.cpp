// The GPU layer on the headless context: clears, every built-in shader
// variant, textured quads through the batcher, and pixel readback.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/HeadlessGraphics.h"

namespace Engine::Render {
namespace {

// Width and height differ, so swapped axes would show up in the pixel checks.
constexpr int kW = 64;
constexpr int kH = 32;

// Each test starts from a fresh BeginFrame on the headless display. The viewport is set afterwards
// because BeginFrame marks it unknown. If no display can be made, the fatal assertion in SetUp
// keeps the test body from running.
class GraphicsDeviceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_NE(Testing::HeadlessDisplay(kW, kH, &error), nullptr) << error;
        device().BeginFrame();
        device().SetViewport(0, 0, kW, kH);
    }
    static GraphicsDevice& device() { return GraphicsDevice::Instance(); }

    // Reads a 1x1 rect of whichever framebuffer is bound, with (0, 0) at the bottom left.
    std::array<std::uint8_t, 4> Pixel(int x, int y) {
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(device().ReadPixels(x, y, 1, 1, px));
        return {px[0], px[1], px[2], px[3]};
    }

    // Keeps the order of the shader's uniform list, so an index into the result is the uniform's
    // place in that list. DrawKey takes a pointer into this vector, so tests keep it alive until
    // the batcher has ended.
    static std::vector<std::array<float, 4>> Defaults(int shader) {
        std::vector<std::array<float, 4>> v;
        for (const auto& u : ShaderLibrary::Instance().Desc(shader).uniforms) v.push_back(u.defaultValue);
        return v;
    }

    // Identity view-projection: positions are clip coordinates.
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Corners run bottom left, top left, top right, bottom right. u is 0 for the first two and v
    // is 1 for the middle two, so the image's first row lands at the bottom.
    static void Quad(RenderVertex q[4], float x0, float y0, float x1, float y1) {
        const float xs[4] = {x0, x0, x1, x1};
        const float ys[4] = {y0, y1, y1, y0};
        for (int i = 0; i < 4; ++i) {
            q[i] = RenderVertex{};
            q[i].x = xs[i];
            q[i].y = ys[i];
            q[i].uv0[0] = i < 2 ? 0.0f : 1.0f;
            q[i].uv0[1] = (i == 1 || i == 2) ? 1.0f : 0.0f;
        }
    }
};

// Stores the pixel first so the argument, usually a readback, runs once. The tolerance of 2
// absorbs rounding to 8 bits.
#define EXPECT_RGBA_NEAR(px, R, G, B, A)          \
    do {                                          \
        const auto p_ = (px);                     \
        EXPECT_NEAR(p_[0], R, 2);                 \
        EXPECT_NEAR(p_[1], G, 2);                 \
        EXPECT_NEAR(p_[2], B, 2);                 \
        EXPECT_NEAR(p_[3], A, 2);                 \
    } while (0)

// The expected bytes are the floats times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
// Opposite corners show that the clear covered the whole target.
TEST_F(GraphicsDeviceTest, ClearsColourAndReadsItBack) {
    const float c[4] = {0.2f, 0.4f, 0.6f, 1.0f};
    device().Clear(true, c, true);
    EXPECT_RGBA_NEAR(Pixel(0, 0), 51, 102, 153, 255);
    EXPECT_RGBA_NEAR(Pixel(kW - 1, kH - 1), 51, 102, 153, 255);
}

TEST_F(GraphicsDeviceTest, EveryBuiltinShaderVariantCompilesAndLinks) {
    auto& lib = ShaderLibrary::Instance();
    for (int s = 0; s < lib.Count(); ++s) {
        const auto& desc = lib.Desc(s);
        // One bit per keyword: three keywords give 8 variants, masks 0 to 7.
        const std::uint32_t variants = 1u << desc.keywords.size();
        for (std::uint32_t mask = 0; mask < variants; ++mask) {
            EXPECT_NE(lib.Program(s, mask), nullptr) << desc.name << " keywords " << mask;
        }
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
}

TEST_F(GraphicsDeviceTest, ShadersStayInsideGlslEs100) {
    auto& lib = ShaderLibrary::Instance();
    for (int s = 0; s < lib.Count(); ++s) {
        // Checks the sources with no keywords on. rfind with position 0 can only match at the
        // start, so a result of 0 means the text begins with the version line.
        const std::string fs = FragmentSource(lib.Desc(s), 0);
        const std::string vs = VertexSource(lib.Desc(s), 0);
        EXPECT_EQ(fs.rfind("#version 100\n", 0), 0u) << lib.Desc(s).name;
        EXPECT_EQ(vs.rfind("#version 100\n", 0), 0u) << lib.Desc(s).name;
        // These belong to newer GLSL versions or to extensions. "texture(" does not match the
        // permitted "texture2D(", because the parenthesis must follow directly.
        for (const char* banned : {"texture(", "in vec", "out vec", "textureLod", "#extension"}) {
            EXPECT_EQ(fs.find(banned), std::string::npos) << lib.Desc(s).name << " uses " << banned;
        }
    }
}

TEST_F(GraphicsDeviceTest, TexturedQuadSamplesEachTexelWithTint) {
    // 2x2, rows from the bottom: red, green / blue, white.
    const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::uint32_t tex = device().CreateTexture(2, 2, TextureFormat::RGBA32, texels);
    ASSERT_NE(tex, 0u);
    // Point filtering replaces the bilinear default from CreateTexture, so a pixel shows one texel
    // with no blend of its neighbours.
    device().SetSampling(tex, 2, 2, FilterMode::Point, TextureWrapMode::Clamp);

    const float black[4] = {0, 0, 0, 1};
    device().Clear(true, black, true);
    auto& lib = ShaderLibrary::Instance();
    auto uniforms = Defaults(ShaderLibrary::kSpritesDefault);
    uniforms[2] = {1.0f, 1.0f, 1.0f, 0.5f};  // _Color: half alpha over black

    DrawKey key;
    key.program = lib.Program(ShaderLibrary::kSpritesDefault, 0);
    ASSERT_NE(key.program, nullptr);
    key.uniforms = uniforms.data();
    key.uniformCount = uniforms.size();
    key.textures[0] = tex;
    key.mainTextureWidth = 2;
    key.mainTextureHeight = 2;

    // Reset here so that the counts below cover the batcher's work alone.
    device().Stats().Reset();
    Batcher batcher;
    batcher.Begin(kIdentity);
    RenderVertex q[4];
    Quad(q, -1.0f, -1.0f, 1.0f, 1.0f);
    batcher.AppendQuad(key, q);
    batcher.End();

    // Each probe sits in the middle of one quarter of the screen: (16, 8) falls in the lower left,
    // on the red first texel. Half alpha over black turns 255 into about 128.
    EXPECT_RGBA_NEAR(Pixel(kW / 4, kH / 4), 128, 0, 0, 255);
    EXPECT_RGBA_NEAR(Pixel(3 * kW / 4, kH / 4), 0, 128, 0, 255);
    EXPECT_RGBA_NEAR(Pixel(kW / 4, 3 * kH / 4), 0, 0, 128, 255);
    EXPECT_RGBA_NEAR(Pixel(3 * kW / 4, 3 * kH / 4), 128, 128, 128, 255);
    EXPECT_EQ(device().Stats().drawCalls, 1);
    EXPECT_EQ(device().Stats().triangles, 2);
    device().DeleteTexture(tex);
}

// Quads are drawn in the order appended, so the last `a` cannot join the first batches across `b`.
// That makes two draws for the 20,000 quads, one for `b` and one for the final `a`.
TEST_F(GraphicsDeviceTest, BatchesSplitOnKeyChangeAndAtTheIndexLimit) {
    auto& lib = ShaderLibrary::Instance();
    auto uniforms = Defaults(ShaderLibrary::kSpritesDefault);
    DrawKey a;
    a.program = lib.Program(ShaderLibrary::kSpritesDefault, 0);
    ASSERT_NE(a.program, nullptr);
    a.uniforms = uniforms.data();
    a.uniformCount = uniforms.size();
    // Copied from `a` so that the blend state is the only difference that can split the batch.
    DrawKey b = a;
    b.blend = BlendState::Additive();

    Batcher batcher;
    device().Stats().Reset();
    batcher.Begin(kIdentity);
    RenderVertex q[4];
    Quad(q, -1.0f, -1.0f, -0.9f, -0.9f);
    // 20,000 quads = 80,000 vertices: two draws of at most 65,535 vertices.
    for (int i = 0; i < 20000; ++i) batcher.AppendQuad(a, q);
    batcher.AppendQuad(b, q);
    batcher.AppendQuad(a, q);
    batcher.End();
    EXPECT_EQ(device().Stats().drawCalls, 4);
    // Every quad adds two triangles, so 20,002 quads give 40,004 and none is lost at a split.
    EXPECT_EQ(device().Stats().triangles, 2 * 20002);
}

TEST_F(GraphicsDeviceTest, RenderTargetsDrawAndReadBack) {
    // Created without pixels, so its contents are undefined until the clear below.
    const std::uint32_t tex = device().CreateTexture(16, 8, TextureFormat::RGBA32, nullptr);
    std::uint32_t stencil = 0;
    std::string error;
    const std::uint32_t fbo = device().CreateFramebuffer(tex, 16, 8, stencil, error);
    ASSERT_NE(fbo, 0u) << error;
    device().BindFramebuffer(fbo);
    device().SetViewport(0, 0, 16, 8);
    const float c[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    device().Clear(true, c, true);
    // The far corner of the 16x8 target, read while its framebuffer is still bound.
    EXPECT_RGBA_NEAR(Pixel(15, 7), 255, 0, 255, 255);
    // Returns to the screen before the framebuffer goes, and the texture is deleted last because
    // the framebuffer refers to it.
    device().BindFramebuffer(0);
    device().DeleteFramebuffer(fbo, stencil);
    device().DeleteTexture(tex);
}

}  // namespace
}  // namespace Engine::Render
