#pragma once
// Meshes as CPU data, rebuilt freely every frame: positions, float colours,
// two uv channels of up to 4 components and one triangle list whose order is
// the draw order (no depth test: later triangles cover earlier ones).
// Clear keeps the capacity and setters copy, so a warm rebuild allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace Engine {

class Mesh : public Object {
    SA_TYPE(Mesh, "Engine.Mesh", Object)

public:
    // OpenGL ES 2 draws with 16-bit indices.
    static constexpr int kMaxVertices = 65535;

    explicit Mesh(std::string name = {}) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;

    // Empties every channel and the triangles; capacity is kept.
    void Clear();
    // A hint that the mesh changes often; stored only.
    void MarkDynamic() { _dynamic = true; }
    bool IsDynamic() const { return _dynamic; }

    // More than 65,535 vertices is refused (error logged, mesh unchanged).
    void SetVertices(std::span<const Vector3> vertices);
    void SetColors(std::span<const Color> colors);
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void SetUVs(int channel, std::span<const Vector4> uvs);
    // Indices must be below the vertex count and a multiple of 3 long;
    // otherwise the list is refused (error logged, triangles unchanged).
    // Bounds are recomputed from the vertices unless told not to.
    void SetTriangles(std::span<const int> triangles, int submesh = 0, bool calculateBounds = true);

    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    std::span<const Vector3> Vertices() const { return _vertices; }
    std::span<const Color> Colors() const { return _colors; }
    // Channels 0 and 1; 2-component uvs read with z = w = 0.
    std::span<const Vector4> UVs(int channel) const;
    int UVDimension(int channel) const;
    std::span<const int> Triangles() const { return _triangles; }

    // The renderer's check: a channel whose length differs from the vertex
    // count is drawn as absent (colours white, uvs zero) with one warning.
    bool ColorsUsable() const { return _colors.size() == _vertices.size(); }
    bool UVsUsable(int channel) const;
    // Warns once per mesh for a channel of the wrong length.
    void WarnMismatchOnce(const char* channel) const;

private:
    std::vector<Vector3> _vertices;
    std::vector<Color> _colors;
    std::vector<Vector4> _uv[2];
    int _uvDimension[2] = {0, 0};
    std::vector<int> _triangles;
    Bounds _bounds;
    bool _dynamic = false;
    mutable bool _warned = false;
};

}  // namespace Engine
