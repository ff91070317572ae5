/*
 * Collects the vertices and triangle indices of a UI mesh in two growing arrays. Vertices go in
 * before the triangles that name them, because AddTriangle checks against the current count.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Errors.h"

namespace Engine {

void VertexHelper::Clear() {
    _vertices.clear();
    _indices.clear();
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    _vertices.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = CurrentVertCount();
    // All three are checked before the first push, so a refused triangle leaves the index list in
    // whole triples.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        throw ArgumentOutOfRangeError("A triangle names a vertex that was not added", "index");
    }
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex quad[4]) {
    // Indices count from the vertices already present: with four there, the quad adds 4-5-6 and
    // 6-7-4.
    const int first = CurrentVertCount();
    for (int i = 0; i < 4; ++i) _vertices.push_back(quad[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int i) const {
    // Checked before the copy, so the caller's vertex is unchanged when this throws.
    if (i < 0 || i >= CurrentVertCount()) throw ArgumentOutOfRangeError("No vertex at this index", "i");
    v = _vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& v, int i) {
    if (i < 0 || i >= CurrentVertCount()) throw ArgumentOutOfRangeError("No vertex at this index", "i");
    _vertices[static_cast<std::size_t>(i)] = v;
}

}  // namespace Engine
