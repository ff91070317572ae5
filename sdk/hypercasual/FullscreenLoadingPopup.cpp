/*
 * Turns the spinner each frame and offers setters for the overlay's colour and transparency; a
 * reference that is not set makes the matching call do nothing.
 */
#include "sdk/hypercasual/FullscreenLoadingPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/utils/SceneExtensions.h"

namespace HyperCasualUI {

void FullscreenLoadingPopup::Awake() {
    // With no content object the group stays unset and SetLoaderAlpha has nothing to change.
    if (Engine::Transform* content = _content.Get()) {
        _contentCanvasGroup = content->GetSceneObject()->GetComponent<Engine::CanvasGroup>();
    }
}

void FullscreenLoadingPopup::Update() {
    // At the default 300 degrees per second, a frame of 0.02 s turns it by -6 degrees.
    Engine::Image* spinner = _loadingImage.Get();
    if (spinner == nullptr) return;
    // Clockwise: a negative turn about the screen axis.
    TransformExtensions::AddRotationZ(*spinner->GetTransform(),
                                      -_loaderRotationSpeed * Engine::Time::DeltaTime());
}

void FullscreenLoadingPopup::SetBackgroundColor(Engine::Color color) {
    if (Engine::Image* quad = _quad.Get()) quad->SetColor(color);
}

void FullscreenLoadingPopup::SetBackgroundAlpha(float alpha) {
    if (Engine::Image* quad = _quad.Get()) {
        // The colour is read back first so that red, green and blue keep their values.
        Engine::Color c = quad->GetColor();
        c.a = alpha;
        quad->SetColor(c);
    }
}

void FullscreenLoadingPopup::SetLoaderAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _contentCanvasGroup.Get()) group->alpha = alpha;
}

}  // namespace HyperCasualUI
