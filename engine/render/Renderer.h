#pragma once
// Renderer components: SpriteRenderer, MeshFilter + MeshRenderer, and the
// SpriteMask. Each renderer carries a shared material, a sorting layer and an
// order; its world bounds are the box of its local bounds' corners, also
// while disabled or inactive.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/scene/Component.h"

namespace Engine {

class Transform;

// The world matrix of a transform (parent chain of translate-rotate-scale).
Matrix4x4 LocalToWorldMatrix(const Transform* transform);

class Renderer : public Behaviour {
    SA_TYPE(Renderer, "Engine.Renderer", Behaviour)

public:
    ~Renderer() override;

    Material* SharedMaterial() const { return _material.Get(); }
    void SetSharedMaterial(Material* material) { _material = Ref<Material>(material); }

    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    std::string SortingLayerName() const;
    // An unknown name is layer 0, "Default".
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World box, also while disabled or inactive.
    virtual Bounds GetBounds() const = 0;
    // Whether the frame draws it now: active and enabled, with something to draw.
    bool ShouldDraw() const;

    // Every live renderer, in creation order of registration (frame use).
    static const std::vector<Renderer*>& All();

    // The frame asks each drawable renderer for its draws.
    virtual void SubmitTo(Render::FrameRenderer& frame) const = 0;

protected:
    Renderer();
    Renderer(const Renderer& other);
    virtual bool HasContent() const = 0;

    Ref<Material> _material;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;

private:
    void Register();
};

class SpriteRenderer : public Renderer {
    SA_COMPONENT(SpriteRenderer, "Engine.SpriteRenderer", Renderer)

public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = Ref<Sprite>(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // Local units; used by sliced and tiled modes.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { _maskInteraction = m; }

    // The shared material, "Sprites/Default" when none is set.
    Material* SharedMaterialOrDefault() const;

    // No sprite: zero size at the renderer's position.
    Bounds GetBounds() const override;
    void SubmitTo(Render::FrameRenderer& frame) const override;

protected:
    bool HasContent() const override { return _sprite.Get() != nullptr; }

private:
    Ref<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1.0f, 1.0f};
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};

class MeshFilter : public Component {
    SA_COMPONENT(MeshFilter, "Engine.MeshFilter", Component)

public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    Mesh* SharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }

private:
    Ref<Mesh> _mesh;
};

class MeshRenderer : public Renderer {
    SA_COMPONENT(MeshRenderer, "Engine.MeshRenderer", Renderer)

public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    // The mesh of the MeshFilter on the same object.
    Mesh* GetMesh() const;
    Bounds GetBounds() const override;
    void SubmitTo(Render::FrameRenderer& frame) const override;

protected:
    bool HasContent() const override;
};

class SpriteMask : public Behaviour {
    SA_COMPONENT(SpriteMask, "Engine.SpriteMask", Behaviour)

public:
    SpriteMask();
    SpriteMask(const SpriteMask& other);
    ~SpriteMask() override;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = Ref<Sprite>(sprite); }
    // Texels at or below this alpha do not mask.
    float AlphaCutoff() const { return _alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { _alphaCutoff = cutoff; }

    Bounds GetBounds() const;
    bool ShouldDraw() const;
    void SubmitTo(Render::FrameRenderer& frame) const;

    static const std::vector<SpriteMask*>& All();

private:
    Ref<Sprite> _sprite;
    float _alphaCutoff = 0.2f;
};

}  // namespace Engine
