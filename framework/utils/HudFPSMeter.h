#pragma once
// Debug overlay of the smoothed frame time and rate in the top-left corner.
// The label is rebuilt at most ten times per second of game time; measuring
// runs on unscaled time, so it goes on while the game is paused.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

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
    int FontSize() const { return _fontSize; }
    // One pass of the overlay: lays the label out when visible. The frame
    // runs it after the updates.
    void OnGUI();

    bool alwaysShow = true;
    bool debugAlwaysShow = true;
    bool showInProduction = true;
    Engine::Color textColor{0.0f, 0.0f, 0.5f, 1.0f};

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override { OnGUI(); }

private:
    bool _visible = false;
    float _deltaTime = 0.0f;
    Engine::Rect _rect;
    std::string _text;
    float _prevFontSize = 0.0f;
    int _fontSize = 0;
    float _nextUpdate = -1.0f;
};
