/*
 * Turns a string and its settings into one quad per laid-out character and measures the same
 * string for the layout system. Setters store a value and mark the vertices dirty, and the layout
 * too where the preferred size may change. The rebuild then goes through OnPopulateMesh, which
 * lays out the string, copies the result into the text info, lets listeners edit it and emits the
 * quads. Measuring runs on separate scratch layouts, so the drawn layout stays as the last rebuild
 * left it. While enabled, the text also listens for rebuilds of its font's atlas.
 */
#include "engine/text/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

// Copies the settings only. The generated layout, text info and bounds start empty, the pre-render
// listeners stay with the source, and _subscribed stays null, because the copy has not registered
// with any font until its own OnEnable.
Text::Text(const Text& other)
    : Graphic(other),
      _text(other._text),
      _font(other._font),
      _fontSize(other._fontSize),
      _alignment(other._alignment),
      _lineSpacing(other._lineSpacing),
      _horizontalOverflow(other._horizontalOverflow),
      _fontStyle(other._fontStyle),
      _fontSizeMin(other._fontSizeMin),
      _fontSizeMax(other._fontSizeMax),
      _enableAutoSizing(other._enableAutoSizing),
      _margin(other._margin),
      _overflowMode(other._overflowMode),
      _characterSpacing(other._characterSpacing),
      _wordSpacing(other._wordSpacing),
      _paragraphSpacing(other._paragraphSpacing),
      _enableVertexGradient(other._enableVertexGradient),
      _colorGradient(other._colorGradient),
      _colorGradientPreset(other._colorGradientPreset),
      _richText(other._richText),
      _overrideColorTags(other._overrideColorTags),
      _extraPadding(other._extraPadding),
      _spriteAsset(other._spriteAsset),
      _geometrySortingOrder(other._geometrySortingOrder) {}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _havePropertiesChanged = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

// _font stays null when the default is used, so the default is looked up anew on each call.
Font* Text::GetFont() const { return _font != nullptr ? _font : Font::GetDefault(); }

void Text::SetFont(Font* font) {
    if (font == _font) return;
    _font = font;
    _havePropertiesChanged = true;
    // A non-null _subscribed means the text is listening to a font, so the handler moves to the
    // new one. A disabled text connects to its font in OnEnable.
    if (_subscribed != nullptr) Subscribe();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (size == _fontSize) return;
    _fontSize = size;
    _havePropertiesChanged = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    _havePropertiesChanged = true;
    // The layout is not marked: alignment moves the lines within the rect and leaves the preferred
    // size alone.
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    _havePropertiesChanged = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == _horizontalOverflow) return;
    _horizontalOverflow = mode;
    _havePropertiesChanged = true;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetColor(Color color) {
    if (color == GetColor()) return;
    // The colour itself is kept by Graphic. It is baked into the vertices through Settings, so a
    // change also counts as a changed property here.
    Graphic::SetColor(color);
    _havePropertiesChanged = true;
}

void Text::SetFontStyle(FontStyles style) { SetProperty(_fontStyle, style); }

void Text::SetMargin(Vector4 margin) {
    if (margin == _margin) return;
    SetProperty(_margin, margin);
    // SetProperty marks only the vertices, but margins also change the width available for
    // wrapping and with it the preferred height.
    SetLayoutDirty();
}

void Text::SetSpriteAsset(Object* asset) {
    if (asset == _spriteAsset.Get()) return;
    _spriteAsset = Ref<Object>(asset);
    _havePropertiesChanged = true;
    SetVerticesDirty();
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
    // Disconnects first, so that the font keeps no delegate to a disabled text.
    Unsubscribe();
    Graphic::OnDisable();
}

void Text::Subscribe() {
    // Read before Unsubscribe clears it: the test below needs the old font to tell whether the
    // current material came from it.
    Font* previous = _subscribed;
    // Dropping the old subscription first keeps repeated calls from adding the handler twice.
    Unsubscribe();
    Font* font = GetFont();
    if (font == nullptr) return;
    font->textureRebuilt.Add(Delegate::Of<&Text::OnFontTextureRebuilt>(this));
    _subscribed = font;
    // Texts draw the font's distance field, not a plain image: the font's
    // material unless another one was chosen.
    Material* m = GetMaterial();
    // The previous font's material is replaced along with the font, since it belongs to the old
    // atlas. A material that is neither of these two is kept.
    if (m == Render::FrameRenderer::DefaultUIMaterial() || (previous != nullptr && m == previous->GetMaterial())) {
        SetMaterial(font->GetMaterial());
    }
}

void Text::Unsubscribe() {
    if (_subscribed != nullptr) _subscribed->textureRebuilt.Remove(Delegate::Of<&Text::OnFontTextureRebuilt>(this));
    _subscribed = nullptr;
}

// The characters' texture coordinates point into the atlas, so they must be fetched again; the
// text's size is unaffected.
void Text::OnFontTextureRebuilt() { SetVerticesDirty(); }

// Leaves pixelsPerUnit at its default. Only OnPopulateMesh sets it, from the canvas.
TextLayoutSettings Text::Settings(const Rect& rect) const {
    TextLayoutSettings s;
    s.font = GetFont();
    s.fontSize = _fontSize;
    s.lineSpacing = _lineSpacing;
    s.alignment = _alignment;
    s.horizontalOverflow = _horizontalOverflow;
    s.color = GetColor();
    s.rect = LayoutRect(rect);
    return s;
}

// y grows upwards, so the bottom margin moves the origin and the top one only takes height. A 200
// x 40 rect at 0, 0 with margins 10, 5, 20, 8 becomes 170 x 27 at 10, 8.
Rect Text::LayoutRect(const Rect& rect) const {
    // Margins: left, top, right, bottom; never a negative size.
    Rect r = rect;
    r.x += _margin.x;
    r.y += _margin.w;
    r.width = std::max(0.0f, r.width - _margin.x - _margin.z);
    r.height = std::max(0.0f, r.height - _margin.y - _margin.w);
    return r;
}

// The scratch layout is shared by all texts, so its result is read before returning. A string that
// cannot be laid out measures 0.
float Text::Measure(bool wrapToRect, bool height) const {
    // A scratch layout: measuring must not disturb the drawn one.
    static TextLayout scratch;
    TextLayoutSettings s = Settings(BuildRect());
    if (!wrapToRect) s.horizontalOverflow = HorizontalWrapMode::Overflow;
    if (!scratch.Populate(_text, s)) return 0.0f;
    return height ? scratch.Height() : scratch.Width();
}

float Text::preferredWidth() const { return Measure(false, false); }

Vector2 Text::GetPreferredValues(float width) const {
    static TextLayout scratch;
    Rect rect = BuildRect();
    // width is the room for the characters alone. Settings takes the margins off again, so 100
    // with side margins of 10 and 20 is 130 here and 100 in s.rect.
    rect.width = width + _margin.x + _margin.z;
    TextLayoutSettings s = Settings(rect);
    const float horizontal = _margin.x + _margin.z;
    const float vertical = _margin.y + _margin.w;
    Vector2 size;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    if (!scratch.Populate(_text, s)) return {horizontal, vertical};
    // Taken before the second pass, which overwrites the scratch layout with the wrapped one.
    size.x = scratch.Width() + horizontal;
    if (_horizontalOverflow == HorizontalWrapMode::Wrap) {
        s.horizontalOverflow = HorizontalWrapMode::Wrap;
        s.rect.width = std::max(0.0f, width);
        scratch.Populate(_text, s);
    }
    size.y = scratch.Height() + vertical;
    return size;
}

// Wraps at the rect's current width, so the value holds only for that width.
float Text::preferredHeight() const { return Measure(_horizontalOverflow == HorizontalWrapMode::Wrap, true); }

void Text::FillTextInfo() {
    const auto chars = _layout.Characters();
    const auto lines = _layout.Lines();
    const int n = static_cast<int>(chars.size());
    if (_textInfo.meshInfo.empty()) _textInfo.meshInfo.resize(1);
    TextMeshData& mesh = _textInfo.meshInfo[0];
    // Grown, never shrunk: a warm text regenerates without allocating.
    if (static_cast<int>(_textInfo.characterInfo.size()) < n) _textInfo.characterInfo.resize(n);
    const std::size_t verts = static_cast<std::size_t>(n) * 4;
    // The three arrays are grown together, so the size of one stands for all.
    if (mesh.vertices.size() < verts) {
        mesh.vertices.resize(verts);
        mesh.colors32.resize(verts);
        mesh.uvs0.resize(verts);
    }
    // The counts and not the vector sizes tell what is live: after "hello" and then "hi" there are
    // still 5 entries and 20 vertices, but the counts say 2 and 8.
    _textInfo.characterCount = n;
    mesh.vertexCount = n * 4;
    const VertexGradient& g = _colorGradientPreset != nullptr ? *_colorGradientPreset : _colorGradient;
    // Corner order of a quad: bottom-left, top-left, top-right, bottom-right.
    const Color corners[4] = {g.bottomLeft, g.topLeft, g.topRight, g.bottomRight};
    // Starting from the infinities lets the first vertex set both corners. Without characters they
    // would stay infinite, which is why an empty text gets its box separately below.
    Vector3 lo{INFINITY, INFINITY, 0.0f};
    Vector3 hi{-INFINITY, -INFINITY, 0.0f};
    for (int i = 0; i < n; ++i) {
        const TextCharInfo& c = chars[i];
        TextCharacterData& d = _textInfo.characterInfo[i];
        d.character = c.codePoint;
        d.isVisible = true;
        d.materialReferenceIndex = 0;
        d.vertexIndex = i * 4;
        d.lineNumber = c.line;
        d.baseLine = c.line >= 0 && c.line < static_cast<int>(lines.size()) ? lines[c.line].baseline : 0.0f;
        for (int k = 0; k < 4; ++k) {
            const std::size_t v = static_cast<std::size_t>(i) * 4 + k;
            mesh.vertices[v] = {c.corners[k].x, c.corners[k].y, 0.0f};
            mesh.colors32[v] = _enableVertexGradient ? Color32(Color(c.color) * corners[k]) : c.color;
            mesh.uvs0[v] = c.uvs[k];
            lo = Vector3::Min(lo, mesh.vertices[v]);
            hi = Vector3::Max(hi, mesh.vertices[v]);
        }
    }
    if (n > 0) {
        _textBounds.SetMinMax(lo, hi);
    } else {
        const Rect r = LayoutRect(BuildRect());
        _textBounds = Bounds({r.center().x, r.center().y, 0.0f}, {0.0f, 0.0f, 0.0f});
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    TextLayoutSettings s = Settings(BuildRect());
    if (Canvas* canvas = GetCanvas()) s.pixelsPerUnit = canvas->AppliedScaleFactor();
    // A failed layout is emptied, so that the characters of an earlier text are not drawn again.
    if (!_layout.Populate(_text, s)) _layout.Clear();
    FillTextInfo();
    // Cleared before the event, so a property that a listener sets during the call still shows as
    // changed afterwards.
    _havePropertiesChanged = false;
    onPreRenderText.Invoke(_textInfo);
    const TextMeshData& mesh = _textInfo.meshInfo[0];
    // Read after the listeners ran, so they can draw fewer characters by lowering either count: 5
    // characters with a vertexCount of 12 give 3 quads.
    const int quads = std::min(_textInfo.characterCount, mesh.vertexCount / 4);
    for (int i = 0; i < quads; ++i) {
        UIVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            const std::size_t v = static_cast<std::size_t>(i) * 4 + k;
            quad[k].position = mesh.vertices[v];
            quad[k].color = mesh.colors32[v];
            quad[k].uv0 = mesh.uvs0[v];
        }
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace Engine
