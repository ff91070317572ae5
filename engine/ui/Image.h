#pragma once
// A UI image: a sprite (or plain colour without one) filling its rect.
// Simple stretches the sprite over the rect (or fits it, keeping its aspect);
// Sliced keeps the sprite's borders at their size and stretches the middle.
// A sprite at 100 pixels per unit maps one texel to one canvas unit.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
    SA_COMPONENT(Image, "Engine.UI.Image", Graphic)

public:
    enum class Type : std::uint8_t { Simple = 0, Sliced = 1 };

    // Canvas units per sprite unit.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    Image() = default;
    Image(const Image&) = default;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite);
    Type GetImageType() const { return _type; }
    void SetImageType(Type type);
    // Simple images: fit the sprite inside the rect, placed by the pivot.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    // Sizes the rect to the sprite's own size (anchors drawn together first).
    void SetNativeSize();

    const Texture* MainTexture() const override;
    const Texture* AlphaTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void AddQuad(VertexHelper& vh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 c) const;

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    std::vector<SpriteQuad> _quads;  // kept between rebuilds
};

}  // namespace Engine
