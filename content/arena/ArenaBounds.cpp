/*
 * Builds two flat outline meshes in the z = 0 plane and hangs each on its own hidden scene object.
 * The square and circle builders only place points, in loops half a line width outside and inside
 * the edge; one shared helper stitches and colours the band between them. CreateArenaBounds hands
 * the objects raw pointers to meshes that the returned struct owns, so the struct must outlive
 * their use.
 */
#include "content/arena/ArenaBounds.h"

#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Content {

namespace {

// Quads between an outer and an inner loop of the same number of points.
std::unique_ptr<Engine::Mesh> MakeBand(const char* name, const std::vector<Engine::Vector3>& outer,
                                       const std::vector<Engine::Vector3>& inner, Engine::Color color) {
    // Both loops need n points in matching order: outer point i lands at index i and its inner
    // partner at n + i, so a shorter inner loop would leave indices past the last vertex.
    const int n = static_cast<int>(outer.size());
    std::vector<Engine::Vector3> vertices(outer);
    vertices.insert(vertices.end(), inner.begin(), inner.end());
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(n) * 6);
    for (int i = 0; i < n; ++i) {
        // The wrap closes the band: with n = 4, i = 3 gives j = 0 and the triangles 3, 0, 7 and 0,
        // 4, 7.
        const int j = (i + 1) % n;
        triangles.insert(triangles.end(), {i, j, n + i, j, n + j, n + i});
    }
    auto mesh = std::make_unique<Engine::Mesh>(name);
    mesh->SetVertices(vertices);
    mesh->SetColors(std::vector<Engine::Color>(vertices.size(), color));
    mesh->SetTriangles(triangles);
    return mesh;
}

Engine::Transform* MakeBoundsObject(const char* name, Engine::Mesh* mesh, Engine::Transform* parent) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent, false);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<Engine::MeshRenderer>();
    return o->GetTransform();
}

}  // namespace

std::unique_ptr<Engine::Mesh> MakeSquareOutlineMesh(float lineWidth, Engine::Color color) {
    // A lineWidth of 0.005 puts the edges at 0.5025 and 0.4975; scaled by 7000 (R 3500) they run
    // at 3517.5 and 3482.5, 35 units apart.
    const float out = 0.5f + lineWidth * 0.5f;
    const float in = 0.5f - lineWidth * 0.5f;
    const std::vector<Engine::Vector3> outer = {{-out, -out, 0}, {out, -out, 0}, {out, out, 0}, {-out, out, 0}};
    const std::vector<Engine::Vector3> inner = {{-in, -in, 0}, {in, -in, 0}, {in, in, 0}, {-in, in, 0}};
    return MakeBand("ArenaSquareBounds", outer, inner, color);
}

std::unique_ptr<Engine::Mesh> MakeCircleOutlineMesh(float lineWidth, int segments, Engine::Color color) {
    // Fewer than three points enclose no area, so a zero or negative count still gives a triangle.
    const int n = Engine::Mathf::Max(3, segments);
    std::vector<Engine::Vector3> outer;
    std::vector<Engine::Vector3> inner;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        const float c = Engine::Mathf::Cos(a);
        const float s = Engine::Mathf::Sin(a);
        outer.push_back({c * (0.5f + lineWidth * 0.5f), s * (0.5f + lineWidth * 0.5f), 0});
        inner.push_back({c * (0.5f - lineWidth * 0.5f), s * (0.5f - lineWidth * 0.5f), 0});
    }
    return MakeBand("ArenaRoundBounds", outer, inner, color);
}

ArenaBounds CreateArenaBounds(Engine::Transform* parent, Engine::Color color) {
    ArenaBounds bounds;
    bounds.rectMesh = MakeSquareOutlineMesh(ArenaBoundsLineShare, color);
    bounds.circleMesh = MakeCircleOutlineMesh(ArenaBoundsLineShare, ArenaCircleBoundsSegments, color);
    bounds.rect = MakeBoundsObject("RectBounds", bounds.rectMesh.get(), parent);
    bounds.circle = MakeBoundsObject("CircleBounds", bounds.circleMesh.get(), parent);
    return bounds;
}

}  // namespace Content
