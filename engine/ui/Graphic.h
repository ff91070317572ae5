#pragma once
// The base of everything a canvas draws. A graphic builds its mesh in its
// rect's local space when something changed (colour, size, content), during
// the frame's canvas pre-render stage; the canvas then draws the kept mesh
// every frame through the graphic's world matrix, tinted by the alphas of the
// canvas groups above it. A graphic belongs on a rect object.
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Canvas;

namespace UI {
struct CanvasStage;
}

// Components on a graphic's object that change its mesh after it is built,
// in component order. A disabled behaviour is skipped.
class IMeshModifier {
    SA_INTERFACE(IMeshModifier, "Engine.UI.IMeshModifier")

public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Components on a graphic's object that change the material it draws with,
// in component order (the graphic itself first when it is one of them). A
// disabled behaviour is skipped.
class IMaterialModifier {
    SA_INTERFACE(IMaterialModifier, "Engine.UI.IMaterialModifier")

public:
    virtual ~IMaterialModifier() = default;
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

// Clips and animators write its colour: "color.r", "color.g", "color.b",
// "color.a" and "alpha" (the same as "color.a").
class Graphic : public Behaviour, public IAnimatedProperties, public IMaterialModifier {
    SA_COMPONENT(Graphic, "Engine.UI.Graphic", Behaviour, IAnimatedProperties, IMaterialModifier)

public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color GetColor() const { return _color; }
    virtual void SetColor(Color color);

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& value) const override;

    // The material set, or the shared "UI/Default" one.
    Material* GetMaterial() const;
    // Null goes back to "UI/Default".
    void SetMaterial(Material* material);
    // What the canvas draws with: GetMaterial passed through the material
    // modifiers on the object. Allocates nothing.
    virtual Material* MaterialForRendering();
    // The graphic's own step in that pass: masks are the canvas's stencil
    // work, so the material passes unchanged.
    Material* GetModifiedMaterial(Material* baseMaterial) override { return baseMaterial; }
    // The texture drawn; null draws the material's own (white by default).
    virtual const Texture* MainTexture() const;
    // A sprite's split alpha texture; null when there is none.
    virtual const Texture* AlphaTexture() const { return nullptr; }

    bool raycastTarget = true;

    // A tint over the built mesh, applied as the canvas lays the mesh out
    // each frame, so changing it needs no rebuild: widgets show their states
    // through it (a button's pressed colour, a toggle's checkmark alpha).
    // Multiplies the vertex colours; white by default.
    Color CanvasTint() const { return _tint; }
    void SetCanvasTint(Color tint) { _tint = tint; }
    // The tint's colour, optionally with its alpha.
    void CrossFadeColor(Color target, bool useAlpha = true);
    void CrossFadeAlpha(float alpha) { _tint.a = alpha; }

    // The mesh is rebuilt before the next drawing.
    void SetVerticesDirty() { _verticesDirty = true; }
    // The graphic's layout sizes changed: its layout root relays out this frame.
    void SetLayoutDirty();
    // Materials are read at every draw; this only says that the look changed.
    void SetMaterialDirty() {}
    bool IsVerticesDirty() const { return _verticesDirty; }

    // Throws InvalidOperationError on an object without a rect transform.
    RectTransform& GetRectTransform();
    const RectTransform& GetRectTransform() const;
    // The nearest enabled canvas up the parents (this object first); null when none.
    Canvas* GetCanvas();

    // The mesh as last built (rect-local space).
    const VertexHelper& Mesh() const { return _mesh; }
    // Builds the mesh now: OnPopulateMesh, then the mesh modifiers on the object.
    // A graphic that supplies its own mesh keeps it untouched.
    void Rebuild();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The rect as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

    // The rect to fill, in local space.
    Rect BuildRect() const;

    // For graphics whose owner hands over the finished mesh (CustomMeshGraphic):
    // from then on the engine's rebuild leaves the kept mesh as it is.
    void SupplyOwnMesh() { _ownMesh = true; }
    bool SuppliesOwnMesh() const { return _ownMesh; }
    VertexHelper& KeptMesh() { return _mesh; }
    // The enabled mesh modifiers on the object, in component order, over vh.
    void ApplyMeshModifiers(VertexHelper& vh);
    // A material through the enabled material modifiers on the object, in component order.
    Material* ApplyMaterialModifiers(Material* material);

private:
    friend struct UI::CanvasStage;

    // Dirty, or the rect changed since the last build.
    bool NeedsRebuild() const;

    Color _color = Color::White();
    Color _tint = Color::White();
    Ref<Material> _material;
    VertexHelper _mesh;
    Rect _builtRect;
    bool _verticesDirty = true;
    bool _ownMesh = false;
};

}  // namespace Engine
