#pragma once
// Plain render state shared by textures, materials, the batcher and the
// device. No GL types: GL stays inside the renderer's implementation files.
#include <cstdint>

namespace Engine {

enum class FilterMode : std::uint8_t { Point = 0, Bilinear = 1 };

// Repeat holds only for power-of-two sizes (OpenGL ES 2); other sizes clamp.
enum class TextureWrapMode : std::uint8_t { Clamp = 0, Repeat = 1 };

// Alpha8 is the glyph atlas format (GL_ALPHA): it samples as (0, 0, 0, a).
enum class TextureFormat : std::uint8_t { RGBA32 = 0, Alpha8 = 1 };

// The game's blend ints, as materials store them in _BlendSrc / _BlendDst.
enum class BlendFactor : std::uint8_t {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// Blend state: colour and alpha factors separately (the additive shader keeps
// the destination alpha).
struct BlendState {
    BlendFactor srcColor = BlendFactor::One;
    BlendFactor dstColor = BlendFactor::OneMinusSrcAlpha;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::OneMinusSrcAlpha;

    static constexpr BlendState Premultiplied() { return {}; }
    static constexpr BlendState Additive() {
        return {BlendFactor::One, BlendFactor::One, BlendFactor::Zero, BlendFactor::One};
    }
    static constexpr BlendState Of(BlendFactor src, BlendFactor dst) { return {src, dst, src, dst}; }
    friend constexpr bool operator==(const BlendState&, const BlendState&) = default;
};

enum class StencilCompare : std::uint8_t { Always = 0, Equal, NotEqual, LessEqual, Never };
enum class StencilOp : std::uint8_t { Keep = 0, Replace, IncrementSaturate, DecrementSaturate, Zero };

// Stencil test and write for one draw; the default leaves the stencil alone.
struct StencilState {
    StencilCompare compare = StencilCompare::Always;
    std::uint8_t reference = 0;
    std::uint8_t readMask = 0xFF;
    std::uint8_t writeMask = 0;
    StencilOp pass = StencilOp::Keep;
    bool colorWrite = true;

    bool IsDefault() const { return *this == StencilState{}; }
    friend constexpr bool operator==(const StencilState&, const StencilState&) = default;
};

// Scissor in framebuffer pixels from the bottom-left.
struct ScissorRect {
    bool enabled = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const ScissorRect&, const ScissorRect&) = default;
};

// Counters of one frame (and of each camera pass), for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;
    int triangles = 0;
    int vertices = 0;
    int programSwitches = 0;
    int textureBinds = 0;
    int culled = 0;

    void Reset() { *this = RenderStats{}; }
    RenderStats& operator+=(const RenderStats& o) {
        drawCalls += o.drawCalls;
        batches += o.batches;
        triangles += o.triangles;
        vertices += o.vertices;
        programSwitches += o.programSwitches;
        textureBinds += o.textureBinds;
        culled += o.culled;
        return *this;
    }
};

// The vertex every draw streams: world position, 8-bit colour, two 4D uv
// channels and the position local to the graphic (image effects read it).
struct RenderVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float uv0[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float uv1[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float localX = 0.0f, localY = 0.0f;
};
static_assert(sizeof(RenderVertex) == 56, "the attribute layout assumes a packed 56-byte vertex");

// OpenGL ES 2 draws with 16-bit indices: a draw holds at most this many vertices.
inline constexpr int kMaxVerticesPerDraw = 65535;

}  // namespace Engine
