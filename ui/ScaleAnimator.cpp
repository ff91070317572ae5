/*
 * Each frame turns the chosen clock's time into a sine-blended value per axis, or one shared
 * value, and writes it over the object's local scale.
 */
#include "ui/ScaleAnimator.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Framework::Animations {

float ScaleAnimator::AxisSettings::Evaluate(float t) const {
    if (range.singleValue) return range.SingleValue();
    // Maps the sine to 0..1: range 1 to 3 with phase 0 gives 0.5 at t = 0, so scale 2.
    return range.Lerp(std::sin(phase + speed * t) * 0.5f + 0.5f);
}

// _transform is left out because it refers to the source's object.
ScaleAnimator::ScaleAnimator(const ScaleAnimator& other)
    : Behaviour(other),
      unscaledTime(other.unscaledTime),
      uniformScale(other.uniformScale),
      uniformSettings(other.uniformSettings),
      xAxisSettings(other.xAxisSettings),
      yAxisSettings(other.yAxisSettings),
      zAxisSettings(other.zAxisSettings) {}

void ScaleAnimator::Awake() { _transform = GetTransform(); }

void ScaleAnimator::Update() {
    Apply(unscaledTime ? Engine::Time::UnscaledTime() : Engine::Time::ScaledTime());
}

void ScaleAnimator::Apply(float t) {
    Engine::Transform* tr = _transform.Get();
    if (tr == nullptr) tr = GetTransform();
    if (tr == nullptr) return;
    if (uniformScale) {
        const float s = uniformSettings.Evaluate(t);
        tr->SetLocalScale({s, s, s});
    } else {
        tr->SetLocalScale({xAxisSettings.Evaluate(t), yAxisSettings.Evaluate(t), zAxisSettings.Evaluate(t)});
    }
}

}  // namespace Framework::Animations
