/*
 * Awake looks the scaler up on its own object, and Apply later feeds the screen's aspect through
 * the curve into it; without a scaler Apply does nothing.
 */
#include "ui/CanvasScaleCorrector.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace Framework::UI {

// The keys at 2.0 and 2.001 lie almost together, so the match jumps from 0.5 to 1 just past 2:1.
CanvasScaleCorrector::CanvasScaleCorrector()
    : aspectToRatio{Engine::Keyframe(0.2f, 0.0f, 0.0f, 0.0f), Engine::Keyframe(1.0f, 0.5f, 0.0f, 0.0f),
                    Engine::Keyframe(2.0f, 0.5f, 0.0f, 0.0f), Engine::Keyframe(2.001f, 1.0f, 0.0f, 0.0f)} {}

void CanvasScaleCorrector::Awake() {
    _canvas = GetSceneObject()->GetComponentInParent<Engine::Canvas>();
    _canvasScaler = GetSceneObject()->GetComponent<Engine::CanvasScaler>();
}

float CanvasScaleCorrector::AspectRatio() const {
    // One display: the canvas renders to the screen.
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    // 800 by 600 gives about 1.33; a zero height gives 0 instead of a division by zero.
    return h > 0.0f ? w / h : 0.0f;
}

void CanvasScaleCorrector::Apply() {
    Engine::CanvasScaler* scaler = _canvasScaler.Get();
    if (scaler == nullptr) return;
    scaler->matchWidthOrHeight = aspectToRatio.Evaluate(AspectRatio());
}

}  // namespace Framework::UI
