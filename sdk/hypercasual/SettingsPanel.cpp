/*
 * Runs a settings popup from the press that opens it to its destruction. SettingsButton clones the
 * template, copies its shared variable refs into the panel and then calls Init, which passes them
 * on to the toggles, so the refs have to be set first. Start measures the laid-out height and
 * tweens the container up to it; Close tweens it back to 0 and destroys the object. Both use
 * _heightTween, and the size fitter stays off while a tween drives the height.
 */
#include "sdk/hypercasual/SettingsPanel.h"

#include "engine/anim/TweenManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "sdk/zentiq/ZentiqGdpr.h"

namespace HyperCasualUI {

// ---- SettingsPanel ----

void SettingsPanel::Awake() {
    // The defaulted copy constructor copies this list as well, so it is emptied before this
    // panel's own toggles are collected.
    _allButtons.clear();
    if (Engine::RectTransform* c = container.Get()) {
        std::vector<HCButtonBase*> found;
        c->GetSceneObject()->GetComponentsInChildren(found, false);
        for (HCButtonBase* b : found) _allButtons.emplace_back(b);
    }
    if (Engine::SceneObject* privacy = privacyPolicyButton.Get()) {
        if (auto* button = privacy->GetComponent<Engine::Button>()) {
            button->onClick.Add(Engine::Delegate::Of<&SettingsPanel::OnPrivacyPolicyClick>(this));
        }
    }
}

void SettingsPanel::Init(Framework::DataStorageBase* dataStorage, float buttonsSpacing) {
    _dataStorage = dataStorage;
    if (Engine::VerticalLayoutGroup* layout = verticalLayoutGroup.Get()) {
        layout->SetSpacing(buttonsSpacing);
        // Adds to the padding already there, so a second Init would widen it again: with a spacing
        // of 15, a top of 4 becomes 19, then 34.
        Engine::RectOffset padding = layout->padding();
        const int extra = static_cast<int>(buttonsSpacing);  // truncated, as the padding is whole units
        padding.top += extra;
        padding.bottom += extra;
        layout->SetPadding(padding);
    }
    if (SoundButton* sound = soundButton.Get()) sound->soundEnableVar = soundEnableVar;
    if (VibrationButton* vibration = vibrationButton.Get()) vibration->variable = vibrationEnableVar;
    // Comes after the variables are handed over, because ResetState draws from their current
    // value.
    for (auto& b : _allButtons) {
        if (HCButtonBase* button = b.Get()) button->ResetState();
    }
}

// Both lambdas hold a Ref instead of a raw pointer, so once the container is gone a read gives 0
// and a write does nothing.
Engine::Tween SettingsPanel::AnimateHeight(float to, float seconds, Engine::Ease ease) {
    Engine::Ref<Engine::RectTransform> rect = container;
    auto get = [rect]() -> float {
        Engine::RectTransform* r = rect.Get();
        return r != nullptr ? r->SizeDelta().y : 0.0f;
    };
    auto set = [rect](const float& h) {
        if (Engine::RectTransform* r = rect.Get()) r->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, h);
    };
    return Engine::TweenManager::Main()
        .To<float>(get, set, to, seconds)
        .SetEase(ease)
        .SetTarget(container.Get())
        .SetLink(GetSceneObject());
}

void SettingsPanel::Start() {
    Engine::RectTransform* c = container.Get();
    if (c == nullptr) return;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
    const float height = Engine::LayoutUtility::GetPreferredHeight(*c);
    c->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    // Left on, the fitter could write the preferred height back over the animated one.
    if (Engine::ContentSizeFitter* fitter = containerContentSizeFitter.Get()) fitter->SetEnabled(false);
    c->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 0.0f);
    Engine::Ref<Engine::ContentSizeFitter> fitter = containerContentSizeFitter;
    _heightTween = AnimateHeight(height, kOpenSeconds, Engine::Ease::OutBack).OnComplete([fitter] {
        if (Engine::ContentSizeFitter* f = fitter.Get()) f->SetEnabled(true);
    });
}

void SettingsPanel::Close() {
    if (_closed) return;
    _closed = true;
    // An opening still running would switch the fitter back on halfway through the close.
    _heightTween.Kill();
    if (Engine::ContentSizeFitter* fitter = containerContentSizeFitter.Get()) fitter->SetEnabled(false);
    Engine::Ref<Engine::SceneObject> self(GetSceneObject());
    _heightTween = AnimateHeight(0.0f, kCloseSeconds, Engine::Ease::InBack).OnComplete([self] {
        if (Engine::SceneObject* o = self.Get()) Engine::Destroy(o);
    });
}

// Answers a plain disabling as well as destruction, so hiding the panel also saves.
void SettingsPanel::OnDisable() {
    if (Framework::DataStorageBase* storage = _dataStorage.Get()) storage->Save();
}

void SettingsPanel::OnPrivacyPolicyClick() { ZentiqSDK::GDPRDialogBase::OpenPrivacyPage(); }

// ---- SettingsButton ----

void SettingsButton::Awake() {
    if (auto* button = GetSceneObject()->GetComponent<Engine::Button>()) {
        button->onClick.Add(Engine::Delegate::Of<&SettingsButton::OnClick>(this));
    }
}

void SettingsButton::OnClick() {
    if (CloseSettingsPanel()) return;
    SettingsPanel* original = settingsPanelTemplate.Get();
    if (original == nullptr) return;
    Engine::Transform* t = GetTransform();
    SettingsPanel* panel = Engine::Instantiate(original, t->Position(), Engine::Quaternion::Identity(), t->Parent());
    if (panel == nullptr) return;
    _settingsPanel = panel;
    panel->soundEnableVar = soundEnableVar;
    panel->vibrationEnableVar = vibrationEnableVar;
    panel->Init(settingsDataStorage.Get(), buttonsSpacing);
    // Raised last, so a listener finds the new panel through OpenPanel() with its spacing and
    // variables already set.
    onSettingsPanelOpened.Invoke();
}

bool SettingsButton::CloseSettingsPanel() {
    SettingsPanel* panel = _settingsPanel.Get();
    if (panel == nullptr) return false;
    panel->Close();
    // Forgotten before the event, so a listener that calls OpenPanel() gets null although the old
    // panel is still shrinking.
    _settingsPanel.Reset();
    onSettingsPanelClosed.Invoke();
    return true;
}

// Destroys the panel component, not its scene object. A panel already closing was forgotten
// earlier and finishes by itself.
void SettingsButton::OnDestroy() {
    if (SettingsPanel* panel = _settingsPanel.Get()) Engine::Destroy(panel);
}

}  // namespace HyperCasualUI
