#pragma once
// The text component of the canvas: a UTF-8 string laid out in its rect with
// a font, size, alignment, line spacing and wrapping, drawn as one quad per
// visible character from the font's atlas. After a rebuild the layout's
// per-character records tell which four vertices belong to which character,
// for effects that move or recolour characters (mesh modifiers).
#include <span>
#include <string>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

// A layout element too: its preferred width is the widest line unwrapped,
// its preferred height the wrapped block's height at the rect's width.
class Text : public Graphic, public ILayoutElement {
    SA_COMPONENT(Text, "Engine.Text", Graphic, ILayoutElement)

public:
    Text() = default;
    Text(const Text& other);

    const std::string& GetText() const { return _text; }
    // The same text again changes nothing (no rebuild).
    void SetText(std::string_view text);

    // Null: the default font.
    Font* GetFont() const;
    void SetFont(Font* font);
    int GetFontSize() const { return _fontSize; }
    void SetFontSize(int size);
    TextAnchor GetAlignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    float GetLineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    HorizontalWrapMode GetHorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);

    // The font's atlas.
    const Texture* MainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // The layout of the last rebuild.
    const TextLayout& Layout() const { return _layout; }
    std::span<const TextCharInfo> Characters() const { return _layout.Characters(); }
    int LineCount() const { return _layout.LineCount(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void OnFontTextureRebuilt();
    void Subscribe();
    void Unsubscribe();
    TextLayoutSettings Settings(const Rect& rect) const;
    float Measure(bool wrapToRect, bool height) const;

    std::string _text;
    Font* _font = nullptr;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    TextLayout _layout;
    Font* _subscribed = nullptr;
};

}  // namespace Engine
