#pragma once
// Tweens of one part of a UI rectangle's size or anchored position, with
// targets given as fractions of the screen or of the parent. Each returns the
// tween as made; the tween engine plays it by its defaults.
#include "engine/anim/Tween.h"
#include "engine/scene/RectTransform.h"

class MotionExtensions {
public:
    static Engine::Tween DOSizeDeltaX(Engine::RectTransform& target, float endValue, float duration,
                                      bool snapping = false);
    static Engine::Tween DOSizeDeltaY(Engine::RectTransform& target, float endValue, float duration,
                                      bool snapping = false);
    // A fraction of the screen over the canvas scale (1 until rectangles sit on canvases).
    static Engine::Tween DOAnchorPosScreenPercentage(Engine::RectTransform& target, float endValuePercent,
                                                     float duration, bool snapping = false);
    static Engine::Tween DOAnchorPosYScreenPercentage(Engine::RectTransform& target, float endValuePercent,
                                                      float duration, bool snapping = false);
    // A fraction of the parent's width, read when the tween is made.
    static Engine::Tween DOAnchorPosXParentPercentage(Engine::RectTransform& target, float endValuePercent,
                                                      float duration, bool snapping = false);
};
