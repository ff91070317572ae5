#pragma once
// Tween shortcuts on the canvas, on the main tween manager: a canvas group's
// alpha, a graphic's colour or alpha (texts are graphics). Each tween has its
// object as target, so killing by target stops it, and stops writing once
// the object is destroyed.
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"

namespace Engine {
class CanvasGroup;
class Graphic;
}  // namespace Engine

namespace Engine::Tweens {

Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween Fade(Graphic* graphic, float endAlpha, float duration);
Tween ColorTo(Graphic* graphic, const Color& end, float duration);

}  // namespace Engine::Tweens
