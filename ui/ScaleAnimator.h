#pragma once
// Pulses an object's local scale with sine waves, one for all axes or one per axis.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/utils/RangedValues.h"

namespace Framework::Animations {

class ScaleAnimator : public Engine::Behaviour {
    SA_COMPONENT(ScaleAnimator, "Framework.Animations.ScaleAnimator", Engine::Behaviour)

public:
    struct AxisSettings {
        float speed = 5.0f;  // radians per second
        float phase = 0.0f;  // radians
        RangedFloat range{0.0f, 1.0f};

        // The range blended (unclamped) by sin(phase + speed t) / 2 + 1/2.
        float Evaluate(float t) const;
    };

    ScaleAnimator() = default;
    ScaleAnimator(const ScaleAnimator& other);

    // The scale at time t, as one frame applies it.
    void Apply(float t);

    bool unscaledTime = false;
    bool uniformScale = true;
    AxisSettings uniformSettings;
    AxisSettings xAxisSettings;
    AxisSettings yAxisSettings;
    AxisSettings zAxisSettings;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> _transform;
};

}  // namespace Framework::Animations
