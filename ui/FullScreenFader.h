#pragma once
// A full-screen coloured overlay on a canvas whose alpha fades over time,
// optionally destroying itself when the fade ends.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace Framework::UI {

class FullScreenFader : public Engine::Behaviour {
    SA_COMPONENT(FullScreenFader, "Framework.UI.FullScreenFader", Engine::Behaviour)

public:
    FullScreenFader() = default;
    FullScreenFader(const FullScreenFader& other) : Behaviour(other) {}

    // A new overlay named "FullScreenFader" under the canvas rect, in the
    // colour, sized to overhang its parent by half the screen on every side.
    static FullScreenFader* Create(Engine::Color color, Engine::RectTransform* canvasRectTransform);

    Engine::Color QuadColor() const;
    void SetQuadColor(Engine::Color color);

    // Sets fromAlpha at once and draws on top of its siblings.
    FullScreenFader* Fade(float duration, float fromAlpha, float toAlpha, bool destroyWhenFinished,
                          std::function<void()> onComplete = {});
    FullScreenFader* FadeIn(float duration, float toAlpha, bool destroyWhenFinished,
                            std::function<void()> onComplete = {});
    FullScreenFader* FadeOut(float duration, float toAlpha, bool destroyWhenFinished,
                             std::function<void()> onComplete = {});

    bool IsFading() const { return _fading; }
    // One fade step by dt seconds (the frame uses the smoothed frame time).
    void Advance(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float a);

    Engine::Ref<Engine::Image> _image;
    bool _fading = false;
    float _totalDuration = 0.0f;
    float _elapsedDuration = 0.0f;  // time still to run
    float _fromAlpha = 0.0f;
    float _toAlpha = 0.0f;
    std::function<void()> _onComplete;
    bool _destroyWhenFinished = false;
};

}  // namespace Framework::UI
