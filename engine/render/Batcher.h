#pragma once
// Collects consecutive draws that share a program, material, textures, blend,
// stencil and scissor into one stream of world-space vertices, and issues one
// draw call per run (split at 65,535 vertices: 16-bit indices). The buffers
// keep their high-water mark, so a warm frame allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderLibrary.h"

namespace Engine::Render {

struct DrawKey {
    ShaderProgram* program = nullptr;
    const void* material = nullptr;  // identity: equal values in two materials still split
    // One value per uniform of the program's shader, read when the batch is drawn.
    const std::array<float, 4>* uniforms = nullptr;
    std::size_t uniformCount = 0;
    std::uint32_t textures[2] = {0, 0};  // _MainTex, _AlphaTex
    // >= 0: overrides _EnableExternalAlpha (a sprite with a split alpha sets 1).
    float externalAlpha = -1.0f;
    int mainTextureWidth = 1;
    int mainTextureHeight = 1;
    BlendState blend;
    StencilState stencil;
    ScissorRect scissor;

    bool SameBatch(const DrawKey& o) const {
        return program == o.program && material == o.material && textures[0] == o.textures[0] &&
               textures[1] == o.textures[1] && externalAlpha == o.externalAlpha && blend == o.blend && stencil == o.stencil && scissor == o.scissor;
    }
};

class Batcher {
public:
    // Starts a pass with a column-major view-projection matrix.
    void Begin(const float viewProjection[16]);

    // Room for `vertexCount` vertices and `indexCount` indices; the caller
    // fills both, each index offset by `baseVertex`. Flushes first when the
    // key differs or the draw would pass 65,535 vertices. Null when
    // vertexCount is 0 or above the per-draw limit.
    RenderVertex* Append(const DrawKey& key, int vertexCount, int indexCount, std::uint16_t*& indices,
                         std::uint16_t& baseVertex);
    // A quad: vertices in the order bottom-left, top-left, top-right,
    // bottom-right; triangles (0, 1, 2), (2, 3, 0).
    void AppendQuad(const DrawKey& key, const RenderVertex quad[4]);

    // Draws what is pending.
    void Flush();
    // Flushes and ends the pass.
    void End();

    std::size_t PendingVertices() const { return _vertices.size(); }

private:
    std::vector<RenderVertex> _vertices;
    std::vector<std::uint16_t> _indices;
    DrawKey _key;
    bool _hasKey = false;
    float _viewProjection[16] = {};
};

}  // namespace Engine::Render
