/*
 * Reloads _timer on enable and takes the frame's delta off it in LateUpdate until it reaches zero.
 */
#include "shell/DelayedDisable.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Shell {

void DelayedDisable::OnEnable() { _timer = delayBeforeDisable; }

void DelayedDisable::LateUpdate() {
    _timer -= Engine::Time::DeltaTime();
    if (_timer <= 0.0f) GetSceneObject()->SetActive(false);
}

}  // namespace Shell
