/*
 * Builds tweens for a rectangle's size and anchored position and for an image's alpha. The public
 * methods work out an end value and pass it to a shared helper, or in the alpha case straight to
 * the main tween manager, which reads and writes the property through a getter and a setter.
 * Screen-relative targets are converted to canvas units first. End values are computed once, when
 * the tween is created, so a later change of screen, canvas or parent size does not move them.
 */
#include "framework/utils/MotionExtensions.h"

#include "engine/anim/TweenManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/view/SpriteExtensions.h"

namespace {

using Engine::RectTransform;
using Engine::Vector2;

// The rectangle is held weakly: a tween outliving it writes nothing.
Engine::Tween SizeDeltaTween(RectTransform& target, Vector2 end, float duration, Engine::AxisConstraint axis,
                             bool snapping) {
    // Captured by value in both callbacks, since they run after this function has returned.
    const Engine::Ref<RectTransform> ref(&target);
    // With the rectangle gone, the getter falls back to a zero vector and the setter does nothing.
    // The axis constraint limits the tween to one component, so the other one of the end value is
    // a mere filler.
    return Engine::TweenManager::Main()
        .To<Vector2>([ref]() { return ref ? ref->SizeDelta() : Vector2{}; },
                     [ref](const Vector2& v) {
                         if (ref) ref->SetSizeDelta(v);
                     },
                     end, duration)
        .SetAxisConstraint(axis)
        .SetSnapping(snapping)
        .SetTarget(&target);
}

// Works like the size tween, but on the anchored position; here the constraint may also be None,
// which moves both components.
Engine::Tween AnchorTween(RectTransform& target, Vector2 end, float duration, Engine::AxisConstraint axis,
                          bool snapping) {
    const Engine::Ref<RectTransform> ref(&target);
    return Engine::TweenManager::Main()
        .To<Vector2>([ref]() { return ref ? ref->AnchoredPosition() : Vector2{}; },
                     [ref](const Vector2& v) {
                         if (ref) ref->SetAnchoredPosition(v);
                     },
                     end, duration)
        .SetAxisConstraint(axis)
        .SetSnapping(snapping)
        .SetTarget(&target);
}

// The canvas the rectangle is drawn by scales it; a rectangle on no canvas is at scale 1.
float CanvasScale(const RectTransform& target) {
    // A rectangle without a scene object is treated like one on no canvas, so callers can divide
    // by the result in both cases.
    Engine::SceneObject* o = target.GetSceneObject();
    Engine::Canvas* canvas = o != nullptr ? Engine::Canvas::FindCanvasOf(*o) : nullptr;
    return canvas != nullptr ? canvas->AppliedScaleFactor() : 1.0f;
}

}  // namespace

Engine::Tween MotionExtensions::DOSizeDeltaX(RectTransform& target, float endValue, float duration, bool snapping) {
    // The 0 for the height is not a target: the X constraint keeps the tween off that component.
    return SizeDeltaTween(target, {endValue, 0.0f}, duration, Engine::AxisConstraint::X, snapping);
}

Engine::Tween MotionExtensions::DOSizeDeltaY(RectTransform& target, float endValue, float duration, bool snapping) {
    return SizeDeltaTween(target, {0.0f, endValue}, duration, Engine::AxisConstraint::Y, snapping);
}

Engine::Tween MotionExtensions::DOAnchorPosScreenPercentage(RectTransform& target, float endValuePercent,
                                                            float duration, bool snapping) {
    // The percentage is a fraction, so 0.5 means half the screen. Dividing by the scale turns
    // pixels into canvas units: on a 1920 pixel wide screen at scale 2, 0.5 gives 1920 * 0.5 / 2 =
    // 480.
    const float s = CanvasScale(target);
    const Vector2 end{static_cast<float>(Engine::Screen::Width()) * endValuePercent / s,
                      static_cast<float>(Engine::Screen::Height()) * endValuePercent / s};
    return AnchorTween(target, end, duration, Engine::AxisConstraint::None, snapping);
}

Engine::Tween MotionExtensions::DOAnchorPosYScreenPercentage(RectTransform& target, float endValuePercent,
                                                             float duration, bool snapping) {
    const float s = CanvasScale(target);
    // Only the height counts here, and the horizontal position is left to whatever else sets it.
    const Vector2 end{0.0f, static_cast<float>(Engine::Screen::Height()) * endValuePercent / s};
    return AnchorTween(target, end, duration, Engine::AxisConstraint::Y, snapping);
}

Engine::Tween MotionExtensions::DOAnchorPosXParentPercentage(RectTransform& target, float endValuePercent,
                                                             float duration, bool snapping) {
    // The parent's width is used as it is, with no division by the canvas scale, unlike the
    // screen-based variants. A parent 400 wide and a value of 0.25 give 100.
    const Vector2 end{target.ParentRect().width * endValuePercent, 0.0f};
    return AnchorTween(target, end, duration, Engine::AxisConstraint::X, snapping);
}

Engine::Tween MotionExtensions::DoAlpha(Engine::Image& image, float endValue, float duration) {
    // Held weakly: a tween outliving the image writes nothing.
    const Engine::Ref<Engine::Image> ref(&image);
    // Only alpha is read and written, so the colour channels can be changed by other code while
    // the tween runs.
    return Engine::TweenManager::Main().To<float>([ref]() { return ref ? ref->GetColor().a : 0.0f; },
                                                  [ref](const float& a) {
                                                      if (ref) ImageExtensions::SetAlpha(*ref, a);
                                                  },
                                                  endValue, duration);
}
