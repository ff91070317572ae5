#pragma once
// Sets the scale factor of the root canvas on its object, once per frame in
// the canvas stage, before the canvases are placed and laid out (so a match
// value written during the frame's updates shows in the same frame).
//   ConstantPixelSize: scaleFactor as set.
//   ScaleWithScreenSize: the screen against a reference resolution. Matching
//     width or height blends the two ratios in log space, so 2x wider and 2x
//     taller balance: scale = 2^lerp(log2(w / refW), log2(h / refH), match).
//     Expand takes the smaller ratio, Shrink the larger.
//   ConstantPhysicalSize: one canvas unit is one physical unit at the
//     screen's dpi (the fallback dpi when the screen reports none).
// The screen is the canvas's rendering size: its camera's pixel rect for a
// camera canvas (so one drawing into a texture scales to the texture).
// World-space canvases are left alone.
#include <cstdint>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

class CanvasScaler : public Behaviour {
    SA_COMPONENT(CanvasScaler, "Engine.UI.CanvasScaler", Behaviour)

public:
    static constexpr bool DisallowMultiple = true;

    enum class ScaleMode : std::uint8_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit : std::uint8_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    ~CanvasScaler() override;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float referencePixelsPerUnit = 100.0f;
    float scaleFactor = 1.0f;
    // The game's design size.
    Vector2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; clamped to 0..1 when applied.
    float matchWidthOrHeight = 0.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // The scale this scaler gives for a screen of that size and dpi.
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;
    // Writes the scale factor to the canvas on its object now.
    void Handle();

    // Every enabled scaler's Handle (the canvas stage runs it).
    static void HandleAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _registered = false;
};

}  // namespace Engine
