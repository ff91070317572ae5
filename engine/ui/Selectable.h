#pragma once
// The base of everything the player presses: interactable (also through the
// canvas groups above it), a colour tint of a target graphic by state, and
// selection. A left-button press on an interactable selectable selects it;
// other buttons only change nothing here. Derived widgets: Button, Toggle,
// Slider, Scrollbar, InputField.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class Graphic;

// The tint of each state, times the multiplier. The tint multiplies the
// target graphic's own colour (Graphic::CanvasTint).
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    // Kept for the game's data: tints change at once.
    float fadeDuration = 0.1f;

    static ColorBlock Default() { return {}; }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    SA_COMPONENT(Selectable, "Engine.UI.Selectable", Behaviour, IPointerDownHandler, IPointerUpHandler,
                 IPointerEnterHandler, IPointerExitHandler, ISelectHandler, IDeselectHandler)

public:
    enum class Transition : std::uint8_t { None = 0, ColorTint = 1 };
    enum class SelectionState : std::uint8_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own flag, and no enabled canvas group above it (itself included)
    // with interactable off.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool IsPressed() const { return _pointerDown; }
    bool IsHighlighted() const { return _pointerInside; }
    // Makes it the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Called when the visible state may have changed; the base applies the tint.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hasSelection = false;
    SelectionState _shown = SelectionState::Normal;
};

}  // namespace Engine
