#pragma once
// The mesh a UI graphic builds: vertices in the graphic's rect-local space
// and triangles. The storage keeps its capacity between rebuilds, so a warm
// rebuild allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace Engine {

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
};

class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_indices.size()); }

    void AddVert(const UIVertex& v) { _vertices.push_back(v); }
    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    // Indices of vertices added so far; a triangle naming a missing vertex
    // is an ArgumentOutOfRangeError.
    void AddTriangle(int a, int b, int c);
    // Corners bottom-left, top-left, top-right, bottom-right: triangles 0-1-2, 2-3-0.
    void AddUIVertexQuad(const UIVertex quad[4]);

    // Out-of-range indices are an ArgumentOutOfRangeError.
    void PopulateUIVertex(UIVertex& v, int i) const;
    void SetUIVertex(const UIVertex& v, int i);

    std::span<const UIVertex> Vertices() const { return _vertices; }
    std::span<const int> Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace Engine
