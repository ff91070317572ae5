#pragma once
// One hint zone of the controls tutorial: a move icon or a boost icon over a
// fading area with an animated dashed outline.
#include <optional>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/UILineRenderer.h"

namespace Gameplay {

class TutorialTouchZone : public Engine::Behaviour {
    SA_COMPONENT(TutorialTouchZone, "Gameplay.TutorialTouchZone", Engine::Behaviour)

public:
    static constexpr float kHideDuration = 0.1f;

    TutorialTouchZone() = default;
    TutorialTouchZone(const TutorialTouchZone& other);

    Engine::Ref<Engine::SceneObject> _boostIcon;
    Engine::Ref<Engine::SceneObject> _moveIcon;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Framework::UI::UIDashedLineRenderer> dashedLineRenderer;
    float dashLineOffsetSpeed = 20.0f;

    // The boost icon exactly when `boost`, the move icon otherwise, at full
    // alpha at once (a running fade completes first). Before the zone's
    // creation the request waits for it.
    void Show(bool boost);
    // Fades the zone out over kHideDuration.
    void Hide();

    float DefaultAlpha() const { return _defaultMoveZoneAlpha; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _defaultMoveZoneAlpha = 1.0f;
    bool _created = false;
    std::optional<bool> _delayedShow;
};

}  // namespace Gameplay
