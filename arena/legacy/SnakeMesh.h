#pragma once
// Builds the body mesh of a preview snake (the older snake model and the
// menus' UI previews) from its render points, with the live body's sprite
// layout: back sprite under the tail, the strip from tail to head, the head
// sprite, the hat or glasses. Unlike the live builder it culls nothing, runs
// the texture along the real path length (the body sprite repeats every
// size x width / height units) and uses the colours as they are.
//
// The lists are shared by every preview: a caller uploads (GenerateMesh does)
// or copies them (FillVertexHelperWithBodyInfo) before the next one builds.
#include <memory>
#include <unordered_map>
#include <vector>

#include "arena/legacy/SnakeRenderPoint.h"
#include "arena/view/SnakeRender.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace Engine {
class VertexHelper;
}

namespace Arena {

class SnakeMesh {
public:
    static constexpr int STARTUP_LIST_CAPACITY = 100;
    // A sprite without a texture is measured against one this size.
    static constexpr float NoTextureSize = 128.0f;
    // Shared with the live builder's silhouette.
    static constexpr Engine::Color SilhouetteColor = SnakeRender::SilhouetteBodyColor;

    using ClippingData = SnakeRender::ClippingData;

    struct InputData {
        const ISkinDef* skin = nullptr;
        const Shell::HatChallenge* hat = nullptr;
        const std::vector<SnakeRenderPoint>* renderPoints = nullptr;
        int numRenderPoints = 0;
        float size = 0.0f;
        float radius = 0.0f;
        float lightPhase = 0.0f;
        float speedFactor = 0.0f;
        float headVisualRotation = 0.0f;
        bool dead = false;
    };

    SnakeMesh();
    SnakeMesh(const SnakeMesh&) = delete;
    SnakeMesh& operator=(const SnakeMesh&) = delete;
    ~SnakeMesh();

    Engine::Mesh* mesh() const { return _mesh.get(); }

    // Fills the shared lists and uploads them into this mesh. With no render
    // points the mesh and the shared lists are emptied.
    void GenerateMesh(const InputData& input, bool drawSilhouette, float colorOffset);
    void Clear();
    void Dispose();

    // Appends the shared lists to a UI mesh being built: position (x, y, 0),
    // 8-bit colour, uv0 the 4D uv, uv1 the atlas rectangle. False when empty.
    static bool FillVertexHelperWithBodyInfo(Engine::VertexHelper& helper);
    // Forgets the cached clipping rectangles.
    static void InitStatic();
    static ClippingData GetSpriteClipping(const Engine::Sprite* sprite);

    // The shared lists, as the last build left them.
    static const std::vector<Engine::Vector3>& Vertices() { return Lists().vertices; }
    static const std::vector<Engine::Vector4>& UVs() { return Lists().uvs; }
    static const std::vector<Engine::Color>& Colors() { return Lists().colors; }
    static const std::vector<Engine::Vector4>& Clipping() { return Lists().clipping; }
    static const std::vector<int>& Triangles() { return Lists().triangles; }

private:
    struct StaticLists {
        StaticLists();
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Vector4> uvs;
        std::vector<Engine::Color> colors;
        std::vector<Engine::Vector4> clipping;
        std::vector<int> triangles;
        std::unordered_map<const Engine::Sprite*, ClippingData> clippingData;
        void Clear();
    };
    static StaticLists& Lists();
    static void BuildLists(const InputData& input, bool drawSilhouette, float colorOffset);

    std::unique_ptr<Engine::Mesh> _mesh;
};

}  // namespace Arena
