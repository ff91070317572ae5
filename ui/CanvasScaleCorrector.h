#pragma once
// Sets the canvas scaler's width-or-height match from the screen's aspect
// ratio, through a curve, after every frame's updates.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Framework::UI {

class CanvasScaleCorrector : public Engine::Behaviour {
    SA_COMPONENT(CanvasScaleCorrector, "Framework.UI.CanvasScaleCorrector", Engine::Behaviour)

public:
    CanvasScaleCorrector();
    CanvasScaleCorrector(const CanvasScaleCorrector& other)
        : Behaviour(other), aspectToRatio(other.aspectToRatio) {}

    // Width / height of the display the canvas renders to.
    float AspectRatio() const;
    void Apply();

    // Screen aspect -> match: width below 1, an even mix to 2, height above.
    Engine::AnimationCurve aspectToRatio;

protected:
    void Awake() override;
    void LateUpdate() override { Apply(); }

private:
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
};

}  // namespace Framework::UI
