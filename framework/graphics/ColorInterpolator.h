#pragma once
// A cyclic list of colours and a position along it: the colour at any
// position blends the two neighbours linearly, and the last colour blends back
// into the first. The whole list can be recoloured at once; the HSV rewrites
// (hue shift, brighten, darken, saturate, desaturate) rebuild each colour from
// hue, saturation and value, so its alpha becomes 1. The floor tints itself
// from one; the shell's panels and the montage texts read blended colours.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"

namespace Framework::Graphics {

// Packed hexadecimal colours. The factor is 0.00392, not 1/255, so a full
// channel reads 0.9996: colours authored against it stay as they were.
class ColorHelper {
public:
    static constexpr float ChannelFactor = 0.00392f;
    // 0xRRGGBB, opaque.
    static Engine::Color FromHex(std::int32_t hex);
    // 0xRRGGBBAA.
    static Engine::Color FromHexWithAlpha(std::int32_t hex);
};

class ColorInterpolator {
public:
    ColorInterpolator() = default;
    ColorInterpolator(std::span<const Engine::Color> colors, float progress);
    ColorInterpolator(std::span<const std::int32_t> hexColors, float progress);

    int NumColors() const { return static_cast<int>(_colors.size()); }
    // Out of range: opaque white.
    Engine::Color operator[](int index) const;

    float Progress() const { return _progress; }
    // Wrapped into [0, NumColors); an empty list, NaN or infinity store 0.
    void SetProgress(float value);
    // 0 when the list is empty.
    float ProgressNormalized() const;
    void SetProgressNormalized(float value) { SetProgress(static_cast<float>(NumColors()) * value); }

    Engine::Color Color() const { return GetColor(_progress); }
    // No colours: opaque white. NaN or infinite positions count as 0.
    Engine::Color GetColor(float position) const;
    // The colour at the position's index, unblended.
    Engine::Color GetColorBanded(float position) const;

    void AddColor(const Engine::Color& color) { _colors.push_back(color); }
    void Clear() { _colors.clear(); }
    const std::vector<Engine::Color>& Colors() const { return _colors; }

    // Swaps each colour k with a uniformly drawn one (the process generator).
    void ShuffleColors();
    // hueAngle in turns (1 is a full turn).
    void ColorShift(float hueAngle);
    void Brighten(float amount);
    void Darken(float amount);
    void Saturate(float amount);
    void Desaturate(float amount);
    // r, g, b raised to 1 / amount; alpha kept.
    void GammaCorection(float amount);

private:
    // The wrapped position's index and blend; false with no colours.
    bool Locate(float position, int& index, int& next, float& t) const;

    std::vector<Engine::Color> _colors;
    float _progress = 0.0f;
};

}  // namespace Framework::Graphics
