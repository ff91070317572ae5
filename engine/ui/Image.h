#pragma once
// A UI image: a sprite (or plain colour without one) filling its rect.
// Simple stretches the sprite over the rect (or fits it, keeping its aspect);
// Sliced keeps the sprite's borders at their size and stretches the middle;
// Tiled keeps the borders too and repeats the middle at its own size (the
// last row and column cut short); Filled shows a share (fillAmount) of the
// sprite: a bar from one side (Horizontal, Vertical) or a sweep about a
// corner (Radial90), an edge's middle (Radial180) or the centre (Radial360),
// starting at fillOrigin and turning clockwise or not.
// A sprite at 100 pixels per unit maps one texel to one canvas unit. An
// image is a layout element: its preferred size is the sprite's.
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
    SA_COMPONENT(Image, "Engine.UI.Image", Graphic, ILayoutElement)

public:
    enum class Type : std::uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : std::uint8_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal : std::uint8_t { Left = 0, Right = 1 };
    enum class OriginVertical : std::uint8_t { Bottom = 0, Top = 1 };
    enum class Origin90 : std::uint8_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 : std::uint8_t { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 : std::uint8_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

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

    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // 0..1.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);

    // Sizes the rect to the sprite's own size (anchors drawn together first).
    void SetNativeSize();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    const Texture* MainTexture() const override;
    const Texture* AlphaTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void AddQuad(VertexHelper& vh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 c) const;
    void PopulateTiled(VertexHelper& vh, const Sprite& s, Color32 c) const;
    void PopulateFilled(VertexHelper& vh, Color32 c) const;

    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    std::vector<SpriteQuad> _quads;  // kept between rebuilds
};

}  // namespace Engine
