#pragma once
// Draws one live snake: every rendered frame its view hands over the render
// points, and this rebuilds two meshes on the CPU into lists shared by all
// snakes, then uploads them. The body mesh holds, in draw order, the back
// sprite under the tail, the strip from tail to head, the head sprite and the
// hat; the lights mesh one glowing quad per lit point while boosting.
//
// The body shader gets per-vertex colour, a 4D uv (u along the body, v
// across, the colour-white push, 0) and the sprite's rectangle in the atlas as
// the second uv, so one atlas sprite repeats along u. Because the lists are
// shared, a build must be uploaded before the next snake builds.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace DataStructures {
class RenderPoint;
}
namespace Shell {
class HatChallenge;
}

namespace Arena {

class ISkinDef;
class ISnake;
class RuntimeSnakeSkin;
class SnakeView;
class SnakeViewConfig;

class SnakeRender : public Engine::Behaviour {
    SA_COMPONENT(SnakeRender, "Arena.SnakeRender", Engine::Behaviour)

public:
    static constexpr int STARTUP_LIST_CAPACITY = 100;
    // Body and back in silhouette mode (shared with the preview builder).
    static constexpr Engine::Color SilhouetteBodyColor{0.35f, 0.35f, 0.35f, 0.0f};
    // Lights and the bulge show only above this smoothed boost factor.
    static constexpr float LightsMinSpeedFactor = 0.1f;
    // Render points per wave of the bulge and the lights.
    static constexpr float WavePoints = 20.0f;
    static constexpr float BulgeAmplitude = 0.3f;
    static constexpr float BulgePhaseScale = 0.6f;
    // A light quad's half size beyond the point's radius.
    static constexpr float LightExtraHalfSize = 25.0f;
    // Lights lie under every body on the snakes' layer.
    static constexpr int LightsSortingOrder = -32768;
    static constexpr const char* SnakesLayer = "Snakes";

    struct MeshInfo {
        Engine::Mesh* mesh = nullptr;
        Engine::Ref<Engine::MeshRenderer> renderer;
    };

    struct ClippingData {
        Engine::Vector4 textureRect{0.0f, 0.0f, 1.0f, 1.0f};
        const Engine::Sprite* sprite = nullptr;
        Engine::Vector2 normalizedPivot{0.5f, 0.5f};
    };

    struct GeneratedMeshDataInput {
        const ISkinDef* skin = nullptr;
        ISnake* snake = nullptr;
        const Shell::HatChallenge* hat = nullptr;
        float opacity = 1.0f;
        float colorOffset = 0.0f;
        const std::vector<std::unique_ptr<DataStructures::RenderPoint>>* renderPoints = nullptr;
        int numRenderPoints = 0;
        Engine::Material* bodyMeshMaterial = nullptr;
        bool drawSilhouette = false;
        Engine::Color silhouetteColor{0.5f, 0.5f, 0.5f, 1.0f};
        float lightPhase = 0.0f;
        float lightsAlpha = 0.0f;
        float speedFactor = 0.0f;
        bool dead = false;
        float deathAlpha = 1.0f;
        float radius = 0.0f;
        float headVisualRotation = 0.0f;
    };
    struct GeneratedMeshDataOutput {};

    SnakeRender();
    SnakeRender(const SnakeRender& other);
    ~SnakeRender() override;

    // --- settings ---
    Engine::Ref<Engine::SceneObject> bodyObject;
    Engine::Ref<Engine::SceneObject> lightsObject;
    float opacity = 1.0f;
    bool drawSilhouette = false;
    Engine::Color silhouetteColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::AnimationCurve snakeDeathColorFade{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 0.0f)};
    Engine::AnimationCurve snakeDeathAlphaFade{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 0.0f)};
    // Copied per texture; none: a plain "Snake/Body" material.
    Engine::Ref<Engine::Material> bodyMaterial;
    // The lights' material (additive, radial light texture); none leaves the renderer's.
    Engine::Ref<Engine::Material> lightsMaterial;

    void SetSkin(RuntimeSnakeSkin* skin, ISnake* snake);
    // Fills the input, builds, uploads; true when the body has vertices.
    bool UpdateMeshes(float colorOffset);
    // Writes the shared lists. False (lists emptied) when there is nothing to draw.
    static bool GenerateMeshLists(const SnakeViewConfig* config, const GeneratedMeshDataInput& input,
                                  GeneratedMeshDataOutput& output);
    void Hide();
    void OnSnakeDespawned();

    void SetSortingLayer(int layerId);
    void SetSortingOrder(int order);

    static ClippingData GetSpriteClipping(const Engine::Sprite* sprite);
    // Uncached; a texture size of 0 keeps the whole-texture rectangle.
    static ClippingData ComputeSpriteClipping(const Engine::Sprite* sprite, float textureWidth, float textureHeight);
    static Engine::Material* GetMaterialForTexture(Engine::Material* material, Engine::Texture* texture,
                                                   Engine::Texture* alphaTexture);
    static void ExtractTexturesFromSprite(const Engine::Sprite* sprite, Engine::Texture*& texture,
                                          Engine::Texture*& alphaTexture);
    // Recreates the material caches and clears the clipping cache.
    static void InitStatic();

    const GeneratedMeshDataInput& Input() const { return _generatedMeshDataInput; }
    const MeshInfo& BodyMesh() const { return _bodyMeshInfo; }
    const MeshInfo& LightsMesh() const { return _lightsMeshInfo; }

    // The shared lists, as the last build left them.
    static const std::vector<Engine::Vector3>& BodyVertices() { return Lists().verticesBody; }
    static const std::vector<int>& BodyTriangles() { return Lists().trianglesBody; }
    static const std::vector<Engine::Vector3>& LightsVertices() { return Lists().verticesLights; }
    static const std::vector<int>& LightsTriangles() { return Lists().trianglesLights; }
    static const std::vector<Engine::Color>& BodyColors() { return Lists().colorBody; }
    static const std::vector<Engine::Vector4>& BodyUVs() { return Lists().uvsBody; }
    static const std::vector<Engine::Vector4>& BodyClipping() { return Lists().clippingBody; }
    static const std::vector<Engine::Color>& LightsColors() { return Lists().colorsLights; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct StaticLists {
        StaticLists();
        std::vector<Engine::Vector3> verticesBody;
        std::vector<Engine::Vector4> uvsBody;
        std::vector<Engine::Color> colorBody;
        std::vector<Engine::Vector4> clippingBody;
        std::vector<int> trianglesBody;
        std::vector<Engine::Vector3> verticesLights;
        std::vector<Engine::Vector2> uvLights;
        std::vector<Engine::Color> colorsLights;
        std::vector<int> trianglesLights;
        void Clear();
    };
    static StaticLists& Lists();

    struct Caches {
        std::unordered_map<const Engine::Sprite*, ClippingData> clipping;
        std::unordered_map<const Engine::Texture*, std::unique_ptr<Engine::Material>> plain;
        std::unordered_map<const Engine::Texture*, std::unique_ptr<Engine::Material>> externalAlpha;
        std::unique_ptr<Engine::Material> defaultBase;
    };
    static Caches& GetCaches();

    MeshInfo MakeMeshInfo(Engine::SceneObject* child);
    void Upload(MeshInfo& info, bool body);

    ISnake* _snake = nullptr;
    const ISkinDef* _skin = nullptr;
    SnakeView* _view = nullptr;
    const SnakeViewConfig* _snakeViewConfig = nullptr;
    MeshInfo _bodyMeshInfo;
    MeshInfo _lightsMeshInfo;
    std::unique_ptr<Engine::Mesh> _bodyMesh;
    std::unique_ptr<Engine::Mesh> _lightsMesh;
    GeneratedMeshDataInput _generatedMeshDataInput;
    GeneratedMeshDataOutput _generatedMeshDataOutput;
};

}  // namespace Arena
