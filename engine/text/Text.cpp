#include "engine/text/Text.h"

#include "engine/core/Delegate.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _font(other._font),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _lineSpacing(other._lineSpacing),
      _horizontalOverflow(other._horizontalOverflow) {}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    SetVerticesDirty();
    SetLayoutDirty();
}

Font* Text::GetFont() const { return _font != nullptr ? _font : Font::GetDefault(); }

void Text::SetFont(Font* font) {
    if (font == _font) return;
    _font = font;
    if (_subscribed != nullptr) Subscribe();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == _horizontalOverflow) return;
    _horizontalOverflow = mode;
    SetVerticesDirty();
    SetLayoutDirty();
}

const Texture* Text::MainTexture() const {
    const Font* font = GetFont();
    return font != nullptr ? font->AtlasTexture() : Graphic::MainTexture();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    Subscribe();
}

void Text::OnDisable() {
    Unsubscribe();
    Graphic::OnDisable();
}

void Text::Subscribe() {
    Font* previous = _subscribed;
    Unsubscribe();
    Font* font = GetFont();
    if (font == nullptr) return;
    font->textureRebuilt.Add(Delegate::Of<&Text::OnFontTextureRebuilt>(this));
    _subscribed = font;
    // Texts draw the font's distance field, not a plain image: the font's
    // material unless another one was chosen.
    Material* m = GetMaterial();
    if (m == Render::FrameRenderer::DefaultUIMaterial() || (previous != nullptr && m == previous->GetMaterial())) {
        SetMaterial(font->GetMaterial());
    }
}

void Text::Unsubscribe() {
    if (_subscribed != nullptr) _subscribed->textureRebuilt.Remove(Delegate::Of<&Text::OnFontTextureRebuilt>(this));
    _subscribed = nullptr;
}

void Text::OnFontTextureRebuilt() { SetVerticesDirty(); }

TextLayoutSettings Text::Settings(const Rect& rect) const {
    TextLayoutSettings s;
    s.font = GetFont();
    s.fontSize = _fontSize;
    s.lineSpacing = _lineSpacing;
    s.alignment = _alignment;
    s.horizontalOverflow = _horizontalOverflow;
    s.color = GetColor();
    s.rect = rect;
    return s;
}

float Text::Measure(bool wrapToRect, bool height) const {
    // A scratch layout: measuring must not disturb the drawn one.
    static TextLayout scratch;
    TextLayoutSettings s = Settings(BuildRect());
    if (!wrapToRect) s.horizontalOverflow = HorizontalWrapMode::Overflow;
    if (!scratch.Populate(_text, s)) return 0.0f;
    return height ? scratch.Height() : scratch.Width();
}

float Text::preferredWidth() const { return Measure(false, false); }

float Text::preferredHeight() const { return Measure(_horizontalOverflow == HorizontalWrapMode::Wrap, true); }

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    TextLayoutSettings s = Settings(BuildRect());
    if (Canvas* canvas = GetCanvas()) s.pixelsPerUnit = canvas->AppliedScaleFactor();
    if (!_layout.Populate(_text, s)) return;
    for (const TextCharInfo& c : _layout.Characters()) {
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            quad[k].position = {c.corners[k].x, c.corners[k].y, 0.0f};
            quad[k].color = c.color;
            quad[k].uv0 = c.uvs[k];
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace Engine
