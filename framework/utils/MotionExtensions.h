#pragma once
// Tweens of one part of a UI rectangle's size or anchored position, with
// targets given as fractions of the screen or of the parent, and of a UI
// image's alpha. Each returns the tween as made; the tween engine plays it by
// its defaults.
#include "engine/anim/Tween.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

class MotionExtensions {
public:
    static Engine::Tween DOSizeDeltaX(Engine::RectTransform& target, float endValue, float duration,
                                      bool snapping = false);
    static Engine::Tween DOSizeDeltaY(Engine::RectTransform& target, float endValue, float duration,
                                      bool snapping = false);
    // A fraction of the screen over the scale factor of the nearest canvas
    // above the rectangle (1 without one), read when the tween is made.
    static Engine::Tween DOAnchorPosScreenPercentage(Engine::RectTransform& target, float endValuePercent,
                                                     float duration, bool snapping = false);
    static Engine::Tween DOAnchorPosYScreenPercentage(Engine::RectTransform& target, float endValuePercent,
                                                      float duration, bool snapping = false);
    // A fraction of the parent's width, read when the tween is made.
    static Engine::Tween DOAnchorPosXParentPercentage(Engine::RectTransform& target, float endValuePercent,
                                                      float duration, bool snapping = false);
    // The image's alpha from its current value to endValue; no target is set.
    static Engine::Tween DoAlpha(Engine::Image& image, float endValue, float duration);
};
