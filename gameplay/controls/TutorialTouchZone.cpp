/*
 * Shows one of two icons over a zone and fades the zone out again. Awake records the group's alpha
 * as the level Show returns to, and plays back a Show that came earlier.
 */
#include "gameplay/controls/TutorialTouchZone.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "ui/UILineRenderer.h"

namespace Gameplay {

// Leaves the recorded alpha, the created flag and any waiting request at their defaults, so a copy
// depends on its own Awake.
TutorialTouchZone::TutorialTouchZone(const TutorialTouchZone& other)
    : Behaviour(other),
      _boostIcon(other._boostIcon),
      _moveIcon(other._moveIcon),
      canvasGroup(other.canvasGroup),
      image(other.image),
      dashedLineRenderer(other.dashedLineRenderer),
      dashLineOffsetSpeed(other.dashLineOffsetSpeed) {}

void TutorialTouchZone::Awake() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) _defaultMoveZoneAlpha = group->alpha;
    _created = true;
    if (_delayedShow) {
        const bool boost = *_delayedShow;
        // Emptied after its value is read; _created is already true, so Show now runs through.
        _delayedShow.reset();
        Show(boost);
    }
}

void TutorialTouchZone::Show(bool boost) {
    if (!_created) {
        _delayedShow = boost;
        return;
    }
    if (Engine::SceneObject* icon = _boostIcon.Get()) icon->SetActive(boost);
    if (Engine::SceneObject* icon = _moveIcon.Get()) icon->SetActive(!boost);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Completing a running hide puts the alpha at 0, so the default must be written after this
        // call.
        Engine::TweenManager::Main().Kill(group, true);
        group->alpha = _defaultMoveZoneAlpha;
    }
}

void TutorialTouchZone::Hide() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    Engine::TweenManager::Main().Kill(group, true);
    Engine::Tweens::Fade(group, 0.0f, kHideDuration);
}

void TutorialTouchZone::Update() {
    if (Framework::UI::UIDashedLineRenderer* dashes = dashedLineRenderer.Get()) {
        dashes->offset = Engine::Time::ScaledTime() * dashLineOffsetSpeed;
    }
}

}  // namespace Gameplay
