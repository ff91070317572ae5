/*
 * Measures a text and writes the result, held within limits and padded, to its own rect and, if
 * asked, to the text's. Resize is the one place that measures: OnEnable, LateUpdate and
 * ForceUpdate lead there, and the layout getters answer from the _preferredSize it stores. Two
 * kinds of dirty stay apart: _dirty makes Resize measure again, while SetDirty only asks the
 * layout system for a rebuild.
 */
#include "ui/RichTextAutoSizer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace Framework::UI::RichText {

// Copies the settings only. The last text, the cached text rect and a waiting layout mark start
// from their defaults, so the copy measures on its first Resize.
RichTextAutoSizer::RichTextAutoSizer(const RichTextAutoSizer& o)
    : UIBehaviour(o),
      ILayoutElement(o),
      ILayoutController(o),
      textComponent(o.textComponent),
      resizeTextObject(o.resizeTextObject),
      padding(o.padding),
      maxSize(o.maxSize),
      minSize(o.minSize),
      controlAxes(o.controlAxes),
      flexibleWidth_(o.flexibleWidth_),
      flexibleHeight_(o.flexibleHeight_),
      layoutPriority_(o.layoutPriority_) {}

Engine::RectTransform* RichTextAutoSizer::SelfRect() const { return rectTransform(); }

Engine::RectTransform* RichTextAutoSizer::TextRect() {
    Engine::Text* t = textComponent.Get();
    if (t == nullptr) return nullptr;
    if (_textRectTransform.Get() == nullptr) _textRectTransform = Engine::Ref<Engine::RectTransform>(&t->GetRectTransform());
    return _textRectTransform.Get();
}

// An uncontrolled width gives the same number here and in MaxX, which fixes the wrapping width: a
// rect 120 wide with padding 20 gives 100 for both.
float RichTextAutoSizer::MinX() const {
    if (Controls(Mode::Horizontal)) return minSize.x;
    const Engine::RectTransform* rt = SelfRect();
    return rt != nullptr ? rt->GetRect().width - padding.x : 0.0f;
}

float RichTextAutoSizer::MaxX() const {
    if (Controls(Mode::Horizontal)) return maxSize.x;
    const Engine::RectTransform* rt = SelfRect();
    return rt != nullptr ? rt->GetRect().width - padding.x : 0.0f;
}

// Resize takes zero as no limit, so an uncontrolled height follows the wrapped text.
float RichTextAutoSizer::MinY() const { return Controls(Mode::Vertical) ? minSize.y : 0.0f; }

float RichTextAutoSizer::MaxY() const { return Controls(Mode::Vertical) ? maxSize.y : 0.0f; }

float RichTextAutoSizer::minWidth() const { return Controls(Mode::Horizontal) ? std::max(MinX(), _preferredSize.x) : 0.0f; }

float RichTextAutoSizer::preferredWidth() const {
    return Controls(Mode::Horizontal) ? std::min(_preferredSize.x, MaxX()) : 0.0f;
}

float RichTextAutoSizer::minHeight() const { return Controls(Mode::Vertical) ? std::max(MinY(), _preferredSize.y) : 0.0f; }

float RichTextAutoSizer::preferredHeight() const {
    return Controls(Mode::Vertical) ? std::min(_preferredSize.y, MaxY()) : 0.0f;
}

void RichTextAutoSizer::SetDirty() {
    if (!IsActive()) return;
    Engine::RectTransform* rt = SelfRect();
    if (rt == nullptr) return;
    if (Engine::CanvasUpdateRegistry::IsRebuildingLayout()) {
        // Marking now would be dropped by the running layout: next frame.
        _markLayoutAfterFrame = Engine::Time::FrameCount();
        return;
    }
    Engine::LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void RichTextAutoSizer::ForceUpdate() {
    // This leaves _dirty alone, so Resize still returns early when the text is unchanged.
    SetDirty();
    Resize();
}

void RichTextAutoSizer::OnEnable() {
    UIBehaviour::OnEnable();
    _dirty = true;
    Resize();
}

void RichTextAutoSizer::Update() {
    // -1 means no mark is waiting. A mark made in frame 7 is taken by the first Update after frame
    // 7, and cleared first because SetDirty may set it again.
    if (_markLayoutAfterFrame >= 0 && Engine::Time::FrameCount() > _markLayoutAfterFrame) {
        _markLayoutAfterFrame = -1;
        SetDirty();
    }
}

void RichTextAutoSizer::LateUpdate() { Resize(); }

void RichTextAutoSizer::Resize() {
    Engine::Text* text = textComponent.Get();
    if (text == nullptr || !text->IsEnabled()) return;
    // _lastTextSet tells an empty text already measured from one never measured.
    if (!_dirty && _lastTextSet && text->GetText() == _lastText) return;

    // The unwrapped width within the limits, then the height wrapped at it.
    Engine::Vector2 size{text->GetPreferredValues(0.0f).x, 0.0f};
    const float maxX = MaxX();
    const float minX = MinX();
    const float maxY = MaxY();
    const float minY = MinY();
    // The minimum comes second and so wins a conflict: a text 400 wide with maximum 300 and
    // minimum 350 ends at 350.
    if (maxX != 0.0f) size.x = std::min(size.x, maxX);
    if (minX != 0.0f) size.x = std::max(size.x, minX);
    size.y = text->GetPreferredValues(size.x).y;
    if (maxY != 0.0f) size.y = std::min(size.y, maxY);
    if (minY != 0.0f) size.y = std::max(size.y, minY);
    // A limit that is not a number must not reach the rects.
    if (!std::isfinite(size.x)) size.x = 0.0f;
    if (!std::isfinite(size.y)) size.y = 0.0f;
    _preferredSize = size + padding;

    Engine::RectTransform* self = SelfRect();
    Engine::RectTransform* textRect = resizeTextObject ? TextRect() : nullptr;
    using Axis = Engine::RectTransform::Axis;
    if (Controls(Mode::Horizontal)) {
        if (self != nullptr) self->SetSizeWithCurrentAnchors(Axis::Horizontal, _preferredSize.x);
        if (textRect != nullptr) textRect->SetSizeWithCurrentAnchors(Axis::Horizontal, _preferredSize.x);
    }
    if (Controls(Mode::Vertical)) {
        if (self != nullptr) self->SetSizeWithCurrentAnchors(Axis::Vertical, _preferredSize.y);
        if (textRect != nullptr) textRect->SetSizeWithCurrentAnchors(Axis::Vertical, _preferredSize.y - padding.y);
    }
    // Recorded only after sizing. A missing or disabled text returns earlier and keeps _dirty, so
    // the sizing still happens once the text can be used.
    _lastText = text->GetText();
    _lastTextSet = true;
    _dirty = false;
}

}  // namespace Framework::UI::RichText
