/*
 * Keeps a button's image in step with one boolean setting: becoming active and a tap both end in
 * Refresh, while the derived buttons only choose which property Value reads and SetValue writes.
 */
#include "shell/hud/HudToggleButtons.h"

#include "framework/services/ServiceLocator.h"
#include "shell/profile/GameSettings.h"

namespace Shell {

void HudSettingToggle::Awake() {
    // A reference assigned before waking is kept, so the services are asked just for an empty one.
    if (gameSettings.Get() == nullptr) gameSettings = Engine::Ref<GameSettings>(::ServiceLocator::ResolveAny<GameSettings>());
}

void HudSettingToggle::OnEnable() { Refresh(); }

void HudSettingToggle::Refresh() {
    const GameSettings* settings = gameSettings.Get();
    Engine::Image* target = image.Get();
    if (settings == nullptr || target == nullptr) return;
    const bool on = Value(*settings);
    target->SetSprite(on ? enabledSprite.Get() : disabledSprite.Get());
    Engine::Color c = target->GetColor();
    c.a = on ? 1.0f : DisabledAlpha;
    target->SetColor(c);
}

void HudSettingToggle::SwitchState() {
    GameSettings* settings = gameSettings.Get();
    if (settings == nullptr) return;
    SetValue(*settings, !Value(*settings));
    // Refresh reads the setting back through Value, so the image shows what the setter really
    // left.
    Refresh();
}

bool HudKraxEffectsButton::Value(const GameSettings& settings) const { return settings.KraxEnabled(); }
void HudKraxEffectsButton::SetValue(GameSettings& settings, bool value) { settings.SetKraxEnabled(value); }

bool HudMusicButton::Value(const GameSettings& settings) const { return settings.Sound(); }
void HudMusicButton::SetValue(GameSettings& settings, bool value) { settings.SetSound(value); }

}  // namespace Shell
