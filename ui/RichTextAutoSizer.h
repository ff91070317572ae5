#pragma once
// Sizes a UI rect to the preferred size of a text, plus padding, within
// limits, on the axes it controls, and reports the same numbers to the
// automatic layout as a layout element. It sizes after every frame's updates
// when the text changed (or the layout marked it dirty), once when enabled,
// and at once through ForceUpdate.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Framework::UI::RichText {

class RichTextAutoSizer : public Engine::UIBehaviour, public Engine::ILayoutElement, public Engine::ILayoutController {
    SA_COMPONENT(RichTextAutoSizer, "Framework.UI.RichText.RichTextAutoSizer", Engine::UIBehaviour,
                 Engine::ILayoutElement, Engine::ILayoutController)

public:
    enum class Mode : std::uint32_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    RichTextAutoSizer() = default;
    RichTextAutoSizer(const RichTextAutoSizer& other);

    Engine::Ref<Engine::Text> textComponent;
    // Also size the text's own rect.
    bool resizeTextObject = true;
    Engine::Vector2 padding;
    Engine::Vector2 maxSize{1000.0f, std::numeric_limits<float>::infinity()};
    Engine::Vector2 minSize;
    Mode controlAxes = Mode::None;
    float flexibleWidth_ = 0.0f;
    float flexibleHeight_ = 0.0f;
    int layoutPriority_ = 0;

    // Limits on the controlled axes; an uncontrolled width is pinned to the
    // current width less padding, an uncontrolled height is unlimited (0).
    virtual float MinX() const;
    virtual float MinY() const;
    virtual float MaxX() const;
    virtual float MaxY() const;

    // Marks the layout dirty and sizes at once (when the text changed or the
    // layout asked for it).
    void ForceUpdate();
    // Asks for a layout rebuild (the next frame when the layout is running).
    void SetDirty();

    Engine::Vector2 PreferredSize() const { return _preferredSize; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    void SetLayoutHorizontal() override { _dirty = true; }
    void SetLayoutVertical() override {}

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTransformChildrenChanged() override { SetDirty(); }

private:
    bool Controls(Mode axis) const {
        return (static_cast<std::uint32_t>(controlAxes) & static_cast<std::uint32_t>(axis)) != 0;
    }
    void Resize();
    Engine::RectTransform* TextRect();
    Engine::RectTransform* SelfRect() const;

    std::string _lastText;
    bool _lastTextSet = false;
    bool _dirty = true;
    Engine::Vector2 _preferredSize;
    Engine::Ref<Engine::RectTransform> _textRectTransform;
    std::int64_t _markLayoutAfterFrame = -1;
};

}  // namespace Framework::UI::RichText
