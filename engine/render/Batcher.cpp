/*
 * Gathers the vertices and indices of successive draws until their state changes, then hands them
 * to the device as one indexed draw. Begin stores the matrix and empties the buffers, Append
 * reserves room under a key, and Flush sets the program, uniforms, textures and states before
 * drawing. The key of the first draw in a run stands for the whole run. End has to follow the last
 * draw, because the next Begin discards whatever is still pending.
 */
#include "engine/render/Batcher.h"

#include <algorithm>
#include <cstring>

#include "engine/render/GraphicsDevice.h"

namespace Engine::Render {

void Batcher::Begin(const float viewProjection[16]) {
    std::memcpy(_viewProjection, viewProjection, sizeof(_viewProjection));
    _vertices.clear();
    _indices.clear();
    _hasKey = false;
}

RenderVertex* Batcher::Append(const DrawKey& key, int vertexCount, int indexCount, std::uint16_t*& indices,
                              std::uint16_t& baseVertex) {
    indices = nullptr;
    baseVertex = 0;
    if (vertexCount <= 0 || vertexCount > kMaxVerticesPerDraw || indexCount < 0 || key.program == nullptr) {
        return nullptr;
    }
    const std::size_t vc = static_cast<std::size_t>(vertexCount);
    // The sum counts vertices already pending: 65,531 + 4 still fits, while 65,532 + 4 = 65,536
    // starts a new batch, so an index never outgrows 16 bits.
    if (_hasKey && (!_key.SameBatch(key) || _vertices.size() + vc > static_cast<std::size_t>(kMaxVerticesPerDraw))) {
        Flush();
    }
    if (!_hasKey) {
        _key = key;
        _hasKey = true;
    }
    const std::size_t base = _vertices.size();
    const std::size_t ibase = _indices.size();
    _vertices.resize(base + vc);
    _indices.resize(ibase + static_cast<std::size_t>(indexCount));
    indices = _indices.data() + ibase;
    baseVertex = static_cast<std::uint16_t>(base);
    // Both pointers lead into the vectors, and a later Append may move or clear that storage, so
    // the caller fills them before its next call.
    return _vertices.data() + base;
}

void Batcher::AppendQuad(const DrawKey& key, const RenderVertex quad[4]) {
    std::uint16_t* idx = nullptr;
    std::uint16_t b = 0;
    RenderVertex* v = Append(key, 4, 6, idx, b);
    if (v == nullptr) return;
    std::copy(quad, quad + 4, v);
    const std::uint16_t tris[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) idx[i] = static_cast<std::uint16_t>(b + tris[i]);
}

void Batcher::Flush() {
    if (!_hasKey) return;
    _hasKey = false;
    if (_vertices.empty() || _indices.empty()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    auto& device = GraphicsDevice::Instance();
    const DrawKey& k = _key;
    device.UseProgram(k.program->id);
    ApplyViewProjection(*k.program, _viewProjection);
    ApplyTexelSize(*k.program, k.mainTextureWidth, k.mainTextureHeight);
    if (k.uniforms != nullptr) ApplyUniforms(*k.program, k.uniforms, k.uniformCount);
    // Comes after the material's uniforms so that the draw's own value wins; the default of -1
    // leaves the material's value alone.
    if (k.externalAlpha >= 0.0f) ApplyFloatUniform(*k.program, kEnableExternalAlphaUniform, k.externalAlpha);
    device.BindTexture(0, k.textures[0]);
    device.BindTexture(1, k.textures[1]);
    device.SetBlend(k.blend);
    device.SetStencil(k.stencil);
    device.SetScissor(k.scissor);
    device.DrawTriangles(_vertices.data(), _vertices.size(), _indices.data(), _indices.size());
    ++device.Stats().batches;
    _vertices.clear();
    _indices.clear();
}

void Batcher::End() { Flush(); }

}  // namespace Engine::Render
