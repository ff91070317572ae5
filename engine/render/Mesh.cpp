/*
 * Stores mesh channels as copies of the caller's spans and checks them on the way in. Vertices go
 * in before triangles, because SetTriangles tests each index against the current vertex count and
 * by default derives the bounds from the current positions. A refused call logs and returns before
 * it changes anything. Colour and uv lengths are not compared on setting but when the Usable
 * checks are asked, so channels may arrive in any order.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr LogTag kTag{"[Mesh] "};
}  // namespace

// The dynamic flag survives. Resetting _warned lets a refilled mesh report a mismatch again.
void Mesh::Clear() {
    _vertices.clear();
    _colors.clear();
    _uv[0].clear();
    _uv[1].clear();
    _uvDimension[0] = 0;
    _uvDimension[1] = 0;
    _triangles.clear();
    _bounds = Bounds();
    _warned = false;
}

// Triangles and bounds do not follow new positions: call SetTriangles afterwards, or
// RecalculateBounds when the indices stay valid.
void Mesh::SetVertices(std::span<const Vector3> vertices) {
    if (vertices.size() > static_cast<std::size_t>(kMaxVertices)) {
        kTag.Error(Format("{0}: {1} vertices refused; at most {2} per mesh", Name(), vertices.size(), kMaxVertices));
        return;
    }
    _vertices.assign(vertices.begin(), vertices.end());
}

void Mesh::SetColors(std::span<const Color> colors) { _colors.assign(colors.begin(), colors.end()); }

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    if (channel < 0 || channel > 1) {
        kTag.Warning(Format("{0}: uv channel {1} is not kept (only 0 and 1)", Name(), channel));
        return;
    }
    auto& out = _uv[channel];
    out.resize(uvs.size());
    for (std::size_t i = 0; i < uvs.size(); ++i) out[i] = {uvs[i].x, uvs[i].y, 0.0f, 0.0f};
    _uvDimension[channel] = 2;
}

void Mesh::SetUVs(int channel, std::span<const Vector4> uvs) {
    if (channel < 0 || channel > 1) {
        kTag.Warning(Format("{0}: uv channel {1} is not kept (only 0 and 1)", Name(), channel));
        return;
    }
    _uv[channel].assign(uvs.begin(), uvs.end());
    _uvDimension[channel] = 4;
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh, bool calculateBounds) {
    if (submesh != 0) {
        kTag.Error(Format("{0}: submesh {1} refused; meshes have one triangle list", Name(), submesh));
        return;
    }
    // An empty list passes, since 0 % 3 is 0; it clears the triangles and still recalculates the
    // bounds when asked.
    if (triangles.size() % 3 != 0) {
        kTag.Error(Format("{0}: {1} indices refused; not a multiple of 3", Name(), triangles.size()));
        return;
    }
    const int count = VertexCount();
    // The whole list is checked before the assignment, so a bad index near the end cannot leave a
    // half-replaced list.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || triangles[i] >= count) {
            kTag.Error(Format("{0}: triangle index {1} at {2} is out of range for {3} vertices; list refused", Name(),
                              triangles[i], i, count));
            return;
        }
    }
    _triangles.assign(triangles.begin(), triangles.end());
    if (calculateBounds) RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 4 give 2 to 4,
    // not 0 to 4. Vertices that no triangle uses count too.
    Vector3 mn = _vertices[0];
    Vector3 mx = _vertices[0];
    for (const auto& v : _vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    _bounds.SetMinMax(mn, mx);
}

std::span<const Vector4> Mesh::UVs(int channel) const {
    if (channel < 0 || channel > 1) return {};
    return _uv[channel];
}

int Mesh::UVDimension(int channel) const { return channel < 0 || channel > 1 ? 0 : _uvDimension[channel]; }

bool Mesh::UVsUsable(int channel) const {
    // An empty channel on a mesh without vertices counts as usable, since both sizes are 0.
    return channel >= 0 && channel <= 1 && _uv[channel].size() == _vertices.size();
}

void Mesh::WarnMismatchOnce(const char* channel) const {
    // One flag serves all channels: after a warning about one, a mismatch in another stays silent
    // until Clear.
    if (_warned) return;
    _warned = true;
    kTag.Warning(Format("{0}: {1} channel length differs from the {2} vertices; drawn without it", Name(), channel,
                        _vertices.size()));
}

}  // namespace Engine
