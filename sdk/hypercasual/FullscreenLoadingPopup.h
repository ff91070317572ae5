#pragma once
// A full-screen loading overlay: a background quad and a spinner that turns
// clockwise at LoaderRotationSpeed degrees per second of scaled time (so it
// stands still while the game is paused by a time scale of 0).
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace Engine

namespace HyperCasualUI {

class FullscreenLoadingPopup : public Engine::Behaviour {
    SA_COMPONENT(FullscreenLoadingPopup, "HyperCasualUI.FullscreenLoadingPopup", Engine::Behaviour)

public:
    FullscreenLoadingPopup() = default;
    FullscreenLoadingPopup(const FullscreenLoadingPopup&) = default;

    Engine::Ref<Engine::Image> _quad;
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<Engine::Image> _loadingImage;

    float LoaderRotationSpeed() const { return _loaderRotationSpeed; }
    void SetLoaderRotationSpeed(float degreesPerSecond) { _loaderRotationSpeed = degreesPerSecond; }

    void SetBackgroundColor(Engine::Color color);
    // Only the background's alpha.
    void SetBackgroundAlpha(float alpha);
    // The alpha of the content's canvas group.
    void SetLoaderAlpha(float alpha);

protected:
    void Awake() override;
    void Update() override;

private:
    float _loaderRotationSpeed = 300.0f;
    Engine::Ref<Engine::CanvasGroup> _contentCanvasGroup;
};

}  // namespace HyperCasualUI
