#pragma once
// The shop's free-horns button: live (the button on, its "get" badge shown)
// or waiting (the button off, the timer badge shown). The shop writes the
// two texts.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"

namespace Shell {

class FreeCoinsButton : public Engine::Behaviour {
    SA_COMPONENT(FreeCoinsButton, "Shell.FreeCoinsButton", Engine::Behaviour)

public:
    FreeCoinsButton() = default;
    FreeCoinsButton(const FreeCoinsButton&) = default;

    // Each object is switched only when its state differs.
    void SetActive(bool active);

    Engine::Ref<Engine::Text> timerText;
    Engine::Ref<Engine::Text> numHornsText;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> timerBadge;
    Engine::Ref<Engine::SceneObject> activeButtonBadge;
};

}  // namespace Shell
