#pragma once
// The small settings kit's buttons: a common base and the two toggles over
// shared bool variables, so the game's own settings see the same values.
// The sound toggle mutes the audio player while its variable is false; the
// vibration toggle switches haptics with its variable. A toggle whose
// variable is not a registered bool neither changes nor redraws.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "shared_data/variables/SharedVarRef.h"

namespace Engine {
class Image;
}

namespace HyperCasualUI {

class HCButtonBase : public Engine::Behaviour {
    SA_COMPONENT(HCButtonBase, "HyperCasualUI.HCButtonBase", Engine::Behaviour)

public:
    HCButtonBase() = default;
    HCButtonBase(const HCButtonBase&) = default;

    // Refreshes the look from the current value.
    virtual void ResetState() {}
    // The press of the button on the same object.
    virtual void OnClick() {}

protected:
    // Binds OnClick to the object's button: listeners are not copied with a template.
    void Awake() override;
};

// A variable the toggles can use: registered, and holding bools.
bool IsUsable(SharedDataSystem::SharedVarBoolRef& variable);

class SoundButton : public HCButtonBase {
    SA_COMPONENT(SoundButton, "HyperCasualUI.SoundButton", HCButtonBase)

public:
    SoundButton() = default;
    SoundButton(const SoundButton&) = default;

    SharedDataSystem::SharedVarBoolRef soundEnableVar;
    Engine::Ref<Engine::Sprite> enabledSprite;
    Engine::Ref<Engine::Sprite> disabledSprite;
    Engine::Ref<Engine::Image> icon;

    void ResetState() override;
    void OnClick() override;
};

class VibrationButton : public HCButtonBase {
    SA_COMPONENT(VibrationButton, "HyperCasualUI.VibrationButton", HCButtonBase)

public:
    VibrationButton() = default;
    VibrationButton(const VibrationButton&) = default;

    SharedDataSystem::SharedVarBoolRef variable;
    Engine::Ref<Engine::Sprite> enabledSprite;
    Engine::Ref<Engine::Sprite> disabledSprite;
    Engine::Ref<Engine::Image> icon;

    void ResetState() override;
    void OnClick() override;
};

}  // namespace HyperCasualUI
