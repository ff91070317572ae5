#pragma once
// The text component of the canvas: a UTF-8 string laid out in its rect with
// a font, size, alignment, line spacing and wrapping, drawn as one quad per
// visible character from the font's atlas. After a rebuild the layout's
// per-character records tell which four vertices belong to which character,
// for effects that move or recolour characters (mesh modifiers).
//
// Effects that work on characters rather than on the finished mesh listen to
// onPreRenderText: after each generation, before the vertices reach the mesh,
// it hands over a TextInfo whose position and colour arrays the listener
// edits in place (four vertices per visible character: bottom-left,
// top-left, top-right, bottom-right). Marking the text dirty in Update or
// LateUpdate regenerates it, and fires the event again, in the same frame's
// canvas stage.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace Engine {

// Style flags of a text, a bit mask. The layout draws every style plain; the
// flags are kept for copies between texts and for effects.
enum class FontStyles : std::uint32_t {
    Normal = 0x0,
    Bold = 0x1,
    Italic = 0x2,
    Underline = 0x4,
    LowerCase = 0x8,
    UpperCase = 0x10,
    SmallCaps = 0x20,
    Strikethrough = 0x40,
    Superscript = 0x80,
    Subscript = 0x100,
    Highlight = 0x200,
    All = 0x3FF,
};
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr FontStyles operator~(FontStyles a) {
    return static_cast<FontStyles>(~static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(FontStyles::All));
}

// What happens to text that does not fit (kept for copies; the layout overflows).
enum class TextOverflowModes : std::uint8_t { Overflow, Ellipsis, Masking, Truncate, ScrollRect, Page, Linked };
enum class VertexSortingOrder : std::uint8_t { Normal, Reverse };

// Corner colours multiplied into each character's quad when the vertex
// gradient is on.
struct VertexGradient {
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();
    bool operator==(const VertexGradient&) const = default;
};

// One character of the last generation. Only drawn characters are listed,
// so every entry is visible today; the flag is there for listeners.
struct TextCharacterData {
    char32_t character = 0;
    bool isVisible = false;
    int materialReferenceIndex = 0;  // its mesh in TextInfo::meshInfo
    int vertexIndex = 0;             // its first vertex there
    float baseLine = 0.0f;           // y of its line's baseline
    int lineNumber = 0;
};

// One mesh of the generated text, edited in place by pre-render listeners.
struct TextMeshData {
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
    std::vector<Vector4> uvs0;
    int vertexCount = 0;
};

struct TextInfo {
    int characterCount = 0;
    std::vector<TextCharacterData> characterInfo;  // sized to at least characterCount
    std::vector<TextMeshData> meshInfo;            // one mesh: one font atlas
};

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
    // Wrapping on is HorizontalWrapMode::Wrap.
    bool GetWordWrapping() const { return _horizontalOverflow == HorizontalWrapMode::Wrap; }
    void SetWordWrapping(bool wrap) { SetHorizontalOverflow(wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow); }

    void SetColor(Color color) override;

    FontStyles GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyles style);
    // Kept for copies: the layout uses the font size as it is.
    float GetFontSizeMin() const { return _fontSizeMin; }
    void SetFontSizeMin(float v) { SetProperty(_fontSizeMin, v); }
    float GetFontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeMax(float v) { SetProperty(_fontSizeMax, v); }
    bool GetEnableAutoSizing() const { return _enableAutoSizing; }
    void SetEnableAutoSizing(bool v) { SetProperty(_enableAutoSizing, v); }
    // Insets of the laid-out area from the rect: left, top, right, bottom.
    Vector4 GetMargin() const { return _margin; }
    void SetMargin(Vector4 margin);
    TextOverflowModes GetOverflowMode() const { return _overflowMode; }
    void SetOverflowMode(TextOverflowModes mode) { SetProperty(_overflowMode, mode); }
    // Kept for copies: the layout spaces by the font's advances.
    float GetCharacterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float v) { SetProperty(_characterSpacing, v); }
    float GetWordSpacing() const { return _wordSpacing; }
    void SetWordSpacing(float v) { SetProperty(_wordSpacing, v); }
    float GetParagraphSpacing() const { return _paragraphSpacing; }
    void SetParagraphSpacing(float v) { SetProperty(_paragraphSpacing, v); }
    bool GetEnableVertexGradient() const { return _enableVertexGradient; }
    void SetEnableVertexGradient(bool v) { SetProperty(_enableVertexGradient, v); }
    const VertexGradient& GetColorGradient() const { return _colorGradient; }
    void SetColorGradient(const VertexGradient& g) { SetProperty(_colorGradient, g); }
    // A shared gradient used instead of the own one when set (not owned).
    const VertexGradient* GetColorGradientPreset() const { return _colorGradientPreset; }
    void SetColorGradientPreset(const VertexGradient* g) { SetProperty(_colorGradientPreset, g); }
    // Plain flags: rich-text tags are not parsed.
    bool GetRichText() const { return _richText; }
    void SetRichText(bool v) { SetProperty(_richText, v); }
    bool GetOverrideColorTags() const { return _overrideColorTags; }
    void SetOverrideColorTags(bool v) { SetProperty(_overrideColorTags, v); }
    bool GetExtraPadding() const { return _extraPadding; }
    void SetExtraPadding(bool v) { SetProperty(_extraPadding, v); }
    Object* GetSpriteAsset() const { return _spriteAsset.Get(); }
    void SetSpriteAsset(Object* asset);
    VertexSortingOrder GetGeometrySortingOrder() const { return _geometrySortingOrder; }
    void SetGeometrySortingOrder(VertexSortingOrder order) { SetProperty(_geometrySortingOrder, order); }

    // A property changed since the mesh was last generated.
    bool HavePropertiesChanged() const { return _havePropertiesChanged; }
    // Generates the mesh now (and fires onPreRenderText).
    void ForceMeshUpdate() { Rebuild(); }

    // Fired after each generation with the editable text info.
    Event<TextInfo&> onPreRenderText;
    const TextInfo& GetTextInfo() const { return _textInfo; }
    // The box of the generated characters (rect-local, before listeners
    // edit them); a zero box at the laid-out area's centre when there are none.
    Bounds GetTextBounds() const { return _textBounds; }
    // The rect (rect-local).
    Rect GetRect() const { return BuildRect(); }
    // The unwrapped width and the height wrapped at `width` (at the rect's
    // width when wrapping is off it is the unwrapped height).
    Vector2 GetPreferredValues(float width) const;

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
    Rect LayoutRect(const Rect& rect) const;
    float Measure(bool wrapToRect, bool height) const;
    void FillTextInfo();
    template <typename T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        _havePropertiesChanged = true;
        SetVerticesDirty();
    }

    std::string _text;
    Font* _font = nullptr;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    FontStyles _fontStyle = FontStyles::Normal;
    float _fontSizeMin = 18.0f;
    float _fontSizeMax = 72.0f;
    bool _enableAutoSizing = false;
    Vector4 _margin;
    TextOverflowModes _overflowMode = TextOverflowModes::Overflow;
    float _characterSpacing = 0.0f;
    float _wordSpacing = 0.0f;
    float _paragraphSpacing = 0.0f;
    bool _enableVertexGradient = false;
    VertexGradient _colorGradient;
    const VertexGradient* _colorGradientPreset = nullptr;
    bool _richText = true;
    bool _overrideColorTags = false;
    bool _extraPadding = false;
    Ref<Object> _spriteAsset;
    VertexSortingOrder _geometrySortingOrder = VertexSortingOrder::Normal;
    bool _havePropertiesChanged = true;
    TextInfo _textInfo;
    Bounds _textBounds;
    TextLayout _layout;
    Font* _subscribed = nullptr;
};

}  // namespace Engine
