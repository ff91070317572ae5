#pragma once
// A graphic that builds no geometry of its own: its owner hands over the
// finished mesh, the one material and the texture (and a split alpha
// texture) whenever it has new ones, typically every frame from Update or
// LateUpdate, and the canvas draws what was handed over last. The engine's
// rebuild (a colour change, a resize, a SetVerticesDirty) leaves that mesh
// alone, and mesh modifiers on the object run only when the owner applies
// them to what it builds (ApplyModifiers), so they never run twice.
//
//   vh.Clear(); BuildMyMesh(vh); graphic.ApplyModifiers(vh);
//   graphic.SetMesh(vh); graphic.SetRendererMaterial(m); graphic.SetRendererTexture(t);
//
// The kept mesh keeps its storage between pushes: a warm push of a mesh no
// larger than the last allocates nothing.
#include "engine/ui/Graphic.h"

namespace Engine {

class CustomMeshGraphic : public Graphic {
    SA_COMPONENT(CustomMeshGraphic, "Engine.UI.CustomMeshGraphic", Graphic)

public:
    CustomMeshGraphic();
    // A copy draws nothing until its owner pushes a mesh; it keeps the material and textures.
    CustomMeshGraphic(const CustomMeshGraphic& other);

    // The mesh drawn from now on, copied (rect-local space).
    void SetMesh(const VertexHelper& mesh);
    // Draws nothing until the next SetMesh.
    void ClearMesh();
    // The material drawn with; null goes back to the graphic's own
    // (GetMaterial). Material modifiers on the object still apply.
    void SetRendererMaterial(Material* material);
    Material* RendererMaterial() const { return _rendererMaterial.Get(); }
    // Null draws the material's own texture.
    void SetRendererTexture(const Texture* texture, const Texture* alphaTexture = nullptr);

    // The enabled mesh modifiers on the object, in component order, over a
    // mesh the owner is building.
    void ApplyModifiers(VertexHelper& vh) { ApplyMeshModifiers(vh); }

    Material* MaterialForRendering() override;
    const Texture* MainTexture() const override { return _texture.Get(); }
    const Texture* AlphaTexture() const override { return _alphaTexture.Get(); }

protected:
    void OnPopulateMesh(VertexHelper&) override {}

private:
    Ref<Material> _rendererMaterial;
    Ref<Texture> _texture;
    Ref<Texture> _alphaTexture;
};

}  // namespace Engine
