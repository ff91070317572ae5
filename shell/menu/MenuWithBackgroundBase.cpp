/*
 * Shows, scrolls and hides the floor with the menu's life; each override looks _ground up again
 * and does nothing when it is unset.
 */
#include "shell/menu/MenuWithBackgroundBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Shell {

void MenuWithBackgroundBase::OnInit() {
    Gameplay::Ground* ground = _ground.Get();
    if (ground == nullptr) return;
    ground->GetSceneObject()->SetActive(true);
    ground->InitGround();
}

void MenuWithBackgroundBase::OnCleanUp() {
    if (Gameplay::Ground* ground = _ground.Get()) ground->GetSceneObject()->SetActive(false);
}

void MenuWithBackgroundBase::StateUpdate() {
    Gameplay::Ground* ground = _ground.Get();
    if (ground == nullptr) return;
    // Scaled by frame time: with the default movement a 0.5 s frame adds (-50, 15).
    const Engine::Vector2 offset = ground->GetOffset() + _backgroundMovement * Engine::Time::DeltaTime();
    ground->UpdateOffset(offset, false);
}

}  // namespace Shell
