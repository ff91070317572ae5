/*
 * Switches sound and vibration through buttons that each flip a shared bool variable.
 * HCButtonBase::Awake ties a click to OnClick, which stores the new value, passes it to the audio
 * or haptics system and then calls ResetState to choose the icon. ResetState reads the variable,
 * so it must come after the change.
 */
#include "sdk/hypercasual/HCButtons.h"

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace HyperCasualUI {

namespace {

void ShowIcon(Engine::Image* icon, bool on, Engine::Sprite* enabled, Engine::Sprite* disabled) {
    if (icon != nullptr) icon->SetSprite(on ? enabled : disabled);
}

// Stores the negated value and returns it.
bool Toggle(SharedDataSystem::SharedVarBoolRef& variable) {
    const bool value = !variable.Value();
    variable.SetValue(value);
    return value;
}

}  // namespace

// The buttons read or write a value only behind this check, so a variable that is unset or of
// another type makes them do nothing.
bool IsUsable(SharedDataSystem::SharedVarBoolRef& variable) {
    SharedDataSystem::ISharedVar* v = variable.CachedVariable();
    return v != nullptr && v->VariableType() == SharedDataSystem::SharedVarType::Bool;
}

void HCButtonBase::Awake() {
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>()) {
        button->onClick.Add(Engine::Delegate::Of(this, [this] { OnClick(); }));
    }
}

void SoundButton::ResetState() {
    if (!IsUsable(soundEnableVar)) return;
    ShowIcon(icon.Get(), soundEnableVar.Value(), enabledSprite.Get(), disabledSprite.Get());
}

void SoundButton::OnClick() {
    if (!IsUsable(soundEnableVar)) return;
    const bool enabled = Toggle(soundEnableVar);
    // The variable says whether sound is on, the call whether it is muted, hence the negation.
    Framework::Audio::AudioPlayer2D::SetMuted(!enabled);
    ResetState();
}

void VibrationButton::ResetState() {
    if (!IsUsable(variable)) return;
    ShowIcon(icon.Get(), variable.Value(), enabledSprite.Get(), disabledSprite.Get());
}

void VibrationButton::OnClick() {
    if (!IsUsable(variable)) return;
    Engine::Haptics::SetEnabled(Toggle(variable));
    ResetState();
}

}  // namespace HyperCasualUI
