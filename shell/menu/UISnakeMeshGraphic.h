#pragma once
// The common part of the menus' live snakes (the main menu's spline snake,
// the wardrobe's and the new-hat popup's straight preview): a UI graphic that
// draws with the arena's preview body builder (SnakeMesh) instead of building
// geometry of its own. The subclass lays out render points each frame; the
// mesh is then built, passed through the mesh modifiers on the object and
// handed to the canvas with one body material and the head sprite's texture.
//
// One vertex builder and one pair of body materials serve every instance of
// a class (they are released with its last instance); render points are
// reused, so a warm frame allocates nothing.
#include <memory>
#include <vector>

#include "arena/legacy/SnakeMesh.h"
#include "arena/legacy/SnakeRenderPoint.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CustomMeshGraphic.h"
#include "engine/ui/VertexHelper.h"

namespace Shell {

class SkinDef;
class HatChallenge;

class UISnakeMeshGraphic : public Engine::CustomMeshGraphic {
    SA_COMPONENT(UISnakeMeshGraphic, "Shell.UISnakeMeshGraphic", Engine::CustomMeshGraphic)

public:
    static constexpr int RenderPointsCapacity = 100;

    // What one class's instances share.
    struct ClassShared {
        Engine::VertexHelper vertexBuilder;
        std::unique_ptr<Engine::Material> bodyMaterial;
        std::unique_ptr<Engine::Material> bodyMaterialEtc1;
        int instances = 0;
    };

    ~UISnakeMeshGraphic() override;

    // The editor's body material; both class-wide copies are made from it.
    Engine::Ref<Engine::Material> snakeMaterial;

    // The skin's head sprite, or none.
    const Engine::Sprite* MainSprite() const;
    // That sprite's texture, or none.
    const Engine::Texture* mainTexture() const;
    // GetBodyMaterial for the head sprite's alpha texture.
    Engine::Material* material();
    // The class-wide copy of snakeMaterial: with an alpha texture the one with
    // "ETC1_EXTERNAL_ALPHA" on and "_AlphaTex" set to it, else the plain one.
    // None while snakeMaterial is unset and no copy exists yet.
    Engine::Material* GetBodyMaterial(const Engine::Texture* alphaTexture);
    // Builds the mesh from the input data and hands it to the canvas.
    void UpdateMesh();

    const std::vector<Arena::SnakeRenderPoint>& RenderPoints() const { return _renderPoints; }
    int NumRenderPoints() const { return _numRenderPoints; }
    const Arena::SnakeMesh::InputData& MeshInput() const { return _snakeMeshInputData; }

protected:
    UISnakeMeshGraphic();
    UISnakeMeshGraphic(const UISnakeMeshGraphic& other);

    void Awake() override;
    void OnDestroy() override;

    virtual ClassShared& Shared() = 0;
    // The bracketed tag of the class's messages.
    virtual Engine::LogTag Tag() const = 0;

    void ClearPoints() { _numRenderPoints = 0; }
    // The next point: an existing entry reused, or a new one; scale 1.
    Arena::SnakeRenderPoint& AddPoint(Engine::Vector2 pos, float angle, float renderRadius);
    Arena::SnakeRenderPoint& PointAt(int i) { return _renderPoints[static_cast<std::size_t>(i)]; }

    // Fills the input data as both previews do, then UpdateMesh.
    void FillInputAndUpdate(const SkinDef& skin, const HatChallenge* hat, float radius);

    // A skin the body builder can draw: one with colours. Otherwise the
    // graphic draws nothing and says so once per instance.
    bool CheckSkinDrawable(const SkinDef& skin);
    // Draws nothing new this frame (what was handed over last stays) and
    // logs the reason once per instance.
    void DrawNothing(const char* why);

    std::vector<Arena::SnakeRenderPoint> _renderPoints;
    int _numRenderPoints = 0;
    std::unique_ptr<Arena::SnakeMesh> _snakeMesh;
    Arena::SnakeMesh::InputData _snakeMeshInputData;
    const SkinDef* _drawnSkin = nullptr;

private:
    bool _warned = false;
    bool _counted = false;
};

}  // namespace Shell
