#pragma once
// The GL state cache and the calls the renderer makes, over the OpenGL ES 2.0
// function table. Redundant state changes are skipped; the counters feed the
// frame statistics. Handles are plain GL names (0 = none) so this header stays
// free of GL. One device per process, tied to the display's context.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine::Render {

class GraphicsDevice {
public:
    static GraphicsDevice& Instance();

    // True while a GL context is current (the function table is loaded).
    bool IsAvailable() const;
    // Changes whenever a new context is made; GL names from another
    // generation must be made again.
    unsigned ContextGeneration() const;
    // Forgets every cached state and the GL objects of a lost context; the
    // next frame starts over. Called when the display goes away.
    void ContextLost();

    // Puts GL into the renderer's known state; call once per frame, since the
    // cache may disagree with GL after foreign code ran.
    void BeginFrame();
    // BeginFrame when the cache does not know GL's state yet (drawing before
    // the first frame).
    void EnsureKnownState();

    // What drawing outside camera passes changes and puts back afterwards.
    struct TargetState {
        std::uint32_t framebuffer = 0;
        int viewport[4] = {-1, -1, -1, -1};  // -1: not known
        ScissorRect scissor;
        BlendState blend;
        StencilState stencil;
    };
    TargetState SaveTargetState() const;
    void RestoreTargetState(const TargetState& state);

    // ---- textures -----------------------------------------------------
    // Pixels: rows from the bottom, tightly packed; null leaves the storage undefined.
    std::uint32_t CreateTexture(int width, int height, TextureFormat format, const std::uint8_t* pixels);
    void UpdateTexture(std::uint32_t texture, int x, int y, int width, int height, TextureFormat format,
                       const std::uint8_t* pixels);
    // Non-power-of-two sizes always clamp (OpenGL ES 2 cannot repeat them).
    void SetSampling(std::uint32_t texture, int width, int height, FilterMode filter, TextureWrapMode wrap);
    void DeleteTexture(std::uint32_t texture);

    // ---- render targets -------------------------------------------------
    // A framebuffer over `colorTexture` with an 8-bit stencil buffer (masks
    // work inside render textures too). 0 with `error` set when incomplete.
    std::uint32_t CreateFramebuffer(std::uint32_t colorTexture, int width, int height, std::uint32_t& stencilBuffer,
                                    std::string& error);
    void DeleteFramebuffer(std::uint32_t framebuffer, std::uint32_t stencilBuffer);
    // 0 = the display's framebuffer.
    void BindFramebuffer(std::uint32_t framebuffer);
    std::uint32_t BoundFramebuffer() const { return _framebuffer; }

    // ---- state ------------------------------------------------------------
    void SetViewport(int x, int y, int width, int height);
    void SetScissor(const ScissorRect& scissor);
    void SetBlend(const BlendState& blend);
    void SetStencil(const StencilState& stencil);
    void UseProgram(std::uint32_t program);
    void BindTexture(int unit, std::uint32_t texture);
    // Clears colour (premultiplied RGBA 0..1) and/or the stencil inside the
    // current scissor; the stencil clears to 0.
    void Clear(bool color, const float rgba[4], bool stencil);

    // ---- drawing ------------------------------------------------------------
    // Streams the vertices and 16-bit indices and draws them as triangles.
    void DrawTriangles(const RenderVertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount);

    // RGBA8 pixels of the bound framebuffer, rows from the bottom. False when
    // no context or the rect is empty.
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba);

    RenderStats& Stats() { return _stats; }
    const RenderStats& Stats() const { return _stats; }

private:
    // Binds to unit 0 and makes it active, for texture uploads and parameters.
    void BindForEdit(std::uint32_t texture);
    GraphicsDevice() = default;
    void EnsureStreamBuffers();
    // Available, with the cache reset if the context changed.
    bool Ready();

    RenderStats _stats;
    bool _stateKnown = false;
    std::uint32_t _framebuffer = 0;
    std::uint32_t _program = 0;
    static constexpr int kTextureUnits = 4;
    std::uint32_t _textures[kTextureUnits] = {};
    int _activeUnit = -1;
    int _viewport[4] = {-1, -1, -1, -1};
    ScissorRect _scissor;
    BlendState _blend;
    StencilState _stencil;
    std::uint32_t _vertexBuffer = 0;
    std::uint32_t _indexBuffer = 0;
    std::size_t _vertexCapacity = 0;  // bytes
    std::size_t _indexCapacity = 0;   // bytes
    bool _attributesSet = false;
    unsigned _generation = 0;
};

}  // namespace Engine::Render
