#pragma once
// Debug overlay of the smoothed frame time and rate in the top-left corner.
// The label is rebuilt at most ten times per second of game time; measuring
// runs on unscaled time, so it goes on while the game is paused.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/Component.h"
#include "engine/text/GUI.h"

class HudFPSMeter : public Engine::Behaviour {
    SA_COMPONENT(HudFPSMeter, "HudFPSMeter", Engine::Behaviour)

public:
    HudFPSMeter() = default;
    HudFPSMeter(const HudFPSMeter&) = default;

    // value x 10^digits truncated towards zero, then scaled back.
    static float Truncate(float value, int digits);

    bool Visible() const { return _visible; }
    // What the Delete key does.
    void ToggleVisible() { _visible = !_visible; }
    // The label as last laid out: text, screen rectangle (top-left, 2 % of the
    // screen height) and font size in pixels.
    const std::string& Text() const { return _text; }
    const Engine::Rect& LabelRect() const { return _rect; }
    int FontSize() const { return _guiStyle.fontSize; }
    const Engine::GUIStyle& Style() const { return _guiStyle; }
    // One pass of the overlay: draws the label when visible. The GUI pass of
    // the render stage runs it while the meter is enabled.
    void OnGUI();

    bool alwaysShow = true;
    bool debugAlwaysShow = true;
    bool showInProduction = true;
    // Kept for the scene data that sets it; the toggle is the Delete key.
    Engine::Key toggleKey = Engine::Key::Menu;
    Engine::Color textColor{0.0f, 0.0f, 0.5f, 1.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

private:
    bool _visible = false;
    float _deltaTime = 0.0f;
    Engine::Rect _rect;
    Engine::GUIStyle _guiStyle;
    std::string _text;
    float _prevFontSize = 0.0f;
    float _nextUpdate = -1.0f;
    // The GUI pass registration; a copy starts unregistered.
    struct GuiRegistration {
        int id = 0;
        GuiRegistration() = default;
        GuiRegistration(const GuiRegistration&) {}
        GuiRegistration& operator=(const GuiRegistration&) { return *this; }
    } _gui;
};
