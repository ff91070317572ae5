/*
 * Smooths the frame time in Update and draws it as text from a GUI callback that is registered in
 * OnEnable and removed in OnDisable. Visibility is separate from being enabled: a hidden meter
 * keeps its callback, which returns early, and its average stands still until it is shown again.
 */
#include "framework/utils/HudFPSMeter.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"

float HudFPSMeter::Truncate(float value, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    return std::trunc(value * scale) / scale;
}

void HudFPSMeter::Awake() {
    _rect = {};
    _guiStyle = Engine::GUIStyle{};
    _guiStyle.alignment = Engine::TextAnchor::UpperLeft;
    _guiStyle.normal.textColor = textColor;
}

void HudFPSMeter::OnEnable() {
    const bool debugShow = Engine::Application::IsDevelopmentBuild() && debugAlwaysShow;
    if (!(debugShow || showInProduction)) {
        SetEnabled(false);
        return;
    }
    // Visibility is only ever switched on here, so a meter hidden by key reappears when it is
    // enabled again with one of these conditions true.
    if (debugShow || alwaysShow) _visible = true;
    // Id 0 means unregistered, which prevents a second registration. The callback captures this,
    // so it must be removed before the meter goes away.
    if (_gui.id == 0) _gui.id = Engine::GUI::AddOnGUI([this] { OnGUI(); });
}

void HudFPSMeter::OnDisable() {
    if (_gui.id != 0) Engine::GUI::RemoveOnGUI(_gui.id);
    _gui.id = 0;
}

void HudFPSMeter::Update() {
    if (_visible) _deltaTime += (Engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    if (keyboard != nullptr && (*keyboard)[Engine::Key::Delete].wasPressedThisFrame()) ToggleVisible();
}

void HudFPSMeter::OnGUI() {
    if (!_visible) return;
    _rect = {0.0f, 0.0f, static_cast<float>(Engine::Screen::Width()),
             static_cast<float>(Engine::Screen::Height()) * 2.0f * 0.01f};
    // The font size is recomputed only when the screen height has changed.
    if (!Engine::Mathf::Approximately(_rect.height, _prevFontSize)) {
        _prevFontSize = _rect.height;
        _guiStyle.fontSize = Engine::Mathf::TruncToInt(_rect.height);
    }
    const float t = Engine::Time::ScaledTime();
    if (t > _nextUpdate) {
        _nextUpdate = t + 0.1f;
        const float ms = Truncate(_deltaTime * 1000.0f, 2);
        // Avoids dividing by zero before the first measurement.
        const float fps = _deltaTime > 0.0f ? std::trunc(1.0f / _deltaTime) : 0.0f;
        _text = Engine::Format("{0} ms ({1} fps)\n{2}", ms, Engine::Mathf::TruncToInt64(fps), Engine::Time::DeltaTime());
    }
    Engine::GUI::Label(_rect, _text, _guiStyle);
}
