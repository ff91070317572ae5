#pragma once
// The small settings kit's button and panel. The button pops the panel up
// from its template at its own place and closes it on the next press; a
// closing panel is already forgotten by the button, so a press during the
// close animation opens a new one. The panel grows from height 0 to its
// laid-out height in 0.2 s with a slight overshoot (back-out), shrinks back
// in 0.1 s with a slight pull back first (back-in) and is then destroyed; it
// saves its data storage when it goes.
#include "engine/anim/Tween.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "sdk/hypercasual/HCButtons.h"

namespace Engine {
class ContentSizeFitter;
class RectTransform;
class SceneObject;
class VerticalLayoutGroup;
}  // namespace Engine

namespace HyperCasualUI {

class SettingsPanel : public Engine::Behaviour {
    SA_COMPONENT(SettingsPanel, "HyperCasualUI.SettingsPanel", Engine::Behaviour)

public:
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kCloseSeconds = 0.1f;

    SettingsPanel() = default;
    SettingsPanel(const SettingsPanel&) = default;

    Engine::Ref<Framework::DataStorageBase> _dataStorage;
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup;
    Engine::Ref<Engine::ContentSizeFitter> containerContentSizeFitter;
    Engine::Ref<SoundButton> soundButton;
    Engine::Ref<VibrationButton> vibrationButton;
    // Its button opens the privacy page.
    Engine::Ref<Engine::SceneObject> privacyPolicyButton;
    SharedDataSystem::SharedVarBoolRef soundEnableVar;
    SharedDataSystem::SharedVarBoolRef vibrationEnableVar;

    void Init(Framework::DataStorageBase* dataStorage, float buttonsSpacing);
    // Ignored once closing.
    void Close();
    void OnPrivacyPolicyClick();

    bool IsClosed() const { return _closed; }
    const std::vector<Engine::Ref<HCButtonBase>>& AllButtons() const { return _allButtons; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Tween AnimateHeight(float to, float seconds, Engine::Ease ease);

    std::vector<Engine::Ref<HCButtonBase>> _allButtons;
    bool _closed = false;
    Engine::Tween _heightTween;
};

class SettingsButton : public Engine::Behaviour {
    SA_COMPONENT(SettingsButton, "HyperCasualUI.SettingsButton", Engine::Behaviour)

public:
    SettingsButton() = default;
    SettingsButton(const SettingsButton&) = default;

    Engine::Ref<Framework::DataStorageBase> settingsDataStorage;
    bool hasSound = true;  // editor only
    SharedDataSystem::SharedVarBoolRef soundEnableVar;
    bool hasVibration = true;  // editor only
    SharedDataSystem::SharedVarBoolRef vibrationEnableVar;
    float buttonsSpacing = 15.0f;
    Engine::Event<> onSettingsPanelOpened;
    Engine::Event<> onSettingsPanelClosed;
    // The template's root component.
    Engine::Ref<SettingsPanel> settingsPanelTemplate;

    void OnClick();
    // False when no panel was open.
    bool CloseSettingsPanel();
    SettingsPanel* OpenPanel() const { return _settingsPanel.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<SettingsPanel> _settingsPanel;
};

}  // namespace HyperCasualUI
