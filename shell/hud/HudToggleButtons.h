#pragma once
// The HUD's two setting toggles: the montage effects and sound. Each shows
// its enabled sprite at full alpha while the setting is on and its disabled
// sprite at half alpha while it is off, refreshed whenever the button is
// shown. A tap inverts the setting through its property: the montage switch
// is stored at once, sound is applied at once but written only by the next
// save of the settings (as the settings menu does on close).
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace Shell {

class GameSettings;

class HudSettingToggle : public Engine::Behaviour {
    SA_COMPONENT(HudSettingToggle, "Shell.HudSettingToggle", Engine::Behaviour)

public:
    static constexpr float DisabledAlpha = 0.5f;

    HudSettingToggle() = default;
    HudSettingToggle(const HudSettingToggle&) = default;

    Engine::Ref<Engine::Sprite> enabledSprite;
    Engine::Ref<Engine::Sprite> disabledSprite;
    Engine::Ref<Engine::Image> image;
    // Resolved from the services at creation when not set.
    Engine::Ref<GameSettings> gameSettings;

    void SwitchState();
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    virtual bool Value(const GameSettings& /*settings*/) const { return false; }
    virtual void SetValue(GameSettings& /*settings*/, bool /*value*/) {}
};

class HudKraxEffectsButton : public HudSettingToggle {
    SA_COMPONENT(HudKraxEffectsButton, "Shell.HudKraxEffectsButton", Shell::HudSettingToggle)

public:
    HudKraxEffectsButton() = default;
    HudKraxEffectsButton(const HudKraxEffectsButton&) = default;

protected:
    bool Value(const GameSettings& settings) const override;
    void SetValue(GameSettings& settings, bool value) override;
};

class HudMusicButton : public HudSettingToggle {
    SA_COMPONENT(HudMusicButton, "Shell.HudMusicButton", Shell::HudSettingToggle)

public:
    HudMusicButton() = default;
    HudMusicButton(const HudMusicButton&) = default;

protected:
    bool Value(const GameSettings& settings) const override;
    void SetValue(GameSettings& settings, bool value) override;
};

}  // namespace Shell
